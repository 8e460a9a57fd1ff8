#pragma once
// Presence of one subscriber as one "Status" event reported it. Created per event by the
// status reader and only read once it has been emitted.

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class StatusItem : public QObject
{
    Q_OBJECT
public:
    // values that no element can give, so receivers tell "not reported" from a real value
    static constexpr int DoorNotSet = 128;
    static constexpr int CameraNotSet = 260;
    static constexpr int CustomStateNotSet = 260;
    static constexpr int MobileNotSet = 255;

    explicit StatusItem(QObject *parent = nullptr);

    void doorStateFromStr(const QString &text);
    bool isDoorStateSet() const { return doorState != DoorNotSet; }

    bool isRefresh = false;
    bool appInfoSet = false;
    QString id;
    QString state;
    QString dndStat;
    QString appState;
    QString appInfo; // HTML: escaped by the reader, line feeds as "<br>" (RichText::toPlain to edit it)
    QString appInfoTime;
    int doorState = DoorNotSet;
    int camera = CameraNotSet;
    int customState = CustomStateNotSet;
    int mobile = MobileNotSet;
};
