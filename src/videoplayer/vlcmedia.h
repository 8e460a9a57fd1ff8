#pragma once
// One stream address to be opened by a player of the given instance.

#include <QObject>
#include <QString>

class VlcInstance;

class VlcMedia : public QObject
{
    Q_OBJECT
public:
    VlcMedia(const QString &location, VlcInstance *instance);

    QString currentLocation() const { return m_location; }
    VlcInstance *instance() const { return m_instance; }

private:
    QString m_location;
    VlcInstance *m_instance;
};
