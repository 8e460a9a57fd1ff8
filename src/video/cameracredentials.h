#pragma once
// A camera address may carry "user:password@". Like every other password of the program the
// credentials go to the desktop's secret store (under the address without them), while the
// installation settings keep only the address without them. Where no secret store answers they
// are kept for the run only, as the account password is. One object for the whole run.
//
// An older version kept them in the stored addresses of the video windows: at start they move
// to the secret store, and each stored address loses them once the store has taken them (where
// no store answers they stay where they were, so no camera loses its password).

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class PasswordStore;

class CameraCredentials : public QObject
{
    Q_OBJECT

public:
    static CameraCredentials *instance();

    // the address without "user:password@"; an address without them comes back unchanged
    static QString withoutCredentials(const QString &url);

    // An address opened with credentials: known for the run from now on, and written to the
    // secret store.
    void remember(const QString &url);
    // the address with its credentials when they are known (else as given)
    QString withCredentials(const QString &address) const;
    // Asks the secret store for the credentials of these addresses (without credentials); restored
    // is emitted when every one asked has answered.
    void restore(const QStringList &addresses);
    bool isRestoring() const { return m_waiting > 0; }
    // forgets what the run learned, as a new run starts
    void forgetRun();
    // Credentials in the stored addresses of both video windows ("listOfUrls" of "User_VID" and
    // "User_Call"): known for the run at once, written to the secret store, and taken out of the
    // settings when the store has them. Returns how many addresses held credentials.
    int moveStoredCredentials();

signals:
    void restored();

private:
    explicit CameraCredentials(QObject *parent = nullptr);
    static QString key(const QString &address);
    void onRead(const QString &login, const QString &userInfo, bool found);
    void onWritten(const QString &login, bool ok);

    PasswordStore *m_store;
    // address without credentials -> address as opened
    QHash<QString, QString> m_known;
    QSet<QString> m_asked;
    int m_waiting = 0;
    // store key -> stored address with credentials, until the store has answered
    QHash<QString, QString> m_moving;
};
