#pragma once
// Remembered account passwords live in the desktop's secret store (Secret Service, through
// QtKeychain), never in the user's database or the installation settings. Every operation is
// asynchronous: the GUI thread never waits for the store.

#include <QObject>
#include <QString>

class PasswordStore : public QObject
{
    Q_OBJECT

public:
    explicit PasswordStore(QObject *parent = nullptr);

    // the store's service name: the application name, so instances keep apart
    static QString serviceName();

    void writePassword(const QString &login, const QString &password);
    void readPassword(const QString &login);
    void deletePassword(const QString &login);

signals:
    // ok false: no secret store answered or it refused; the password is not remembered
    void passwordWritten(QString login, bool ok);
    // found false: nothing stored for login, or no secret store answered
    void passwordRead(QString login, QString password, bool found);
    void passwordDeleted(QString login, bool ok);
};
