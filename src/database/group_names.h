#pragma once
// One contact group of the phone book. The four numbers start at notSent: a row that did not
// carry them leaves the stored values alone.

#include <QObject>
#include <QString>

class Group_Names : public QObject
{
    Q_OBJECT

public:
    static constexpr int notSent = 9999999;

    explicit Group_Names(QObject *parent = nullptr);

    int getGn_id() const { return id; }
    QString getGn_name() const { return name; }
    int getGn_favourite() const { return favourite; }
    int getGn_private() const { return isPrivate; }
    int getGn_owner() const { return owner; }
    int getGn_department() const { return department; }

public slots:
    void setGn_id(int value) { id = value; }
    void setGn_name(QString value) { name = value; }
    void setGn_favourite(int value) { favourite = value; }
    void setGn_private(int value) { isPrivate = value; }
    void setGn_owner(int value) { owner = value; }
    void setGn_department(int value) { department = value; }
    void clearGroupNameItem();

private:
    int id = 0;
    QString name;
    int favourite = notSent;
    int isPrivate = notSent;
    int owner = notSent;
    int department = notSent;
};
