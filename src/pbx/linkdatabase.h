#pragma once
// The link's own connection to the user's database (its thread's connection,
// never shared): what the link reads to connect (user_data) and the markers its
// synchronisation requests start from.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

class LinkDatabase
{
public:
    // the row of user_data the link connects with
    struct UserData
    {
        bool savePassword = false;
        QString catalogNumber;
        QString password;
        QString serverIp;
        QString appToken;
    };

    ~LinkDatabase();

    bool isOpen() const { return m_db.isOpen(); }
    // open, and not found unable even to read in this run (a store in a folder that cannot be
    // written opens, and every statement on it fails)
    bool isUsable() const;
    // the calling thread's connection for that user, opened
    bool open(const QString &userId);
    // lets go of the connection (the thread's registration is the caller's
    // affair)
    void release();

    // false when there is no row or the query failed (logged)
    bool readUserData(UserData &data);
    // a password the user does not want kept is not left in user_data
    void forgetPassword();
    // the first column of the statement's first row; empty when none (a failure
    // logged under head)
    QByteArray storedMarker(const char *statement, const char *head);
    // the message history's marker; an old store without the column gets it
    QString lastHistoryMsgMarker();

private:
    QSqlDatabase m_db;
    QString m_userId;
};
