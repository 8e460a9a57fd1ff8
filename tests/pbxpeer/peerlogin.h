#pragma once
// The "Log" module of the test peer: salt, decryption and check of the login data with the
// test key pair's private key, refusals, blocked logins, the forced password change, and the
// user's data with rights (LogInfo_ANS).

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class PbxPeer;
class PbxPeerSession;
class PeerElement;
typedef struct evp_pkey_st EVP_PKEY;

class PeerLogin : public QObject
{
    Q_OBJECT
public:
    struct User
    {
        QString password;
        bool blocked = false;
        // the next good login carries "PassTmp"; a confirmed change clears it (a new password must
        // differ from the old one)
        bool forcePasswordChange = false;
        // the user's id in the PBX (presence reports name the user by it) and extension number
        // (messages are addressed to it)
        QString id = QStringLiteral("7001");
        QString number = QStringLiteral("7001");
        QString name = QStringLiteral("Demo User");
        // elements of LogInfo_ANS that grant a right by their presence
        QStringList rights = {QStringLiteral("VoIP"), QStringLiteral("Join")};
        QString dbId = QStringLiteral("peer-db-1");
        int membersMax = 8;
    };

    // installs the module's handlers on the peer; pemPrivateKey empty: the built-in test key
    explicit PeerLogin(PbxPeer *peer, const QByteArray &pemPrivateKey = QByteArray());
    ~PeerLogin() override;

    void setUser(const QString &login, const User &user) { m_users.insert(login, user); }
    User user(const QString &login) const { return m_users.value(login); }
    // elements of LogInfo_ANS that every user gets besides its own rights (what the PBX offers all)
    void grantEveryone(const QStringList &rights) { m_everyonesRights += rights; }
    // every login is refused with this "Error" text while it is not empty
    void setRefusal(const QString &error) { m_refusal = error; }
    // the salt handed out next instead of a generated one (a login with it is not checked further
    // than its decryption: the peer knows the check characters of its own salts only)
    void setNextSalt(const QByteArray &salt) { m_nextSalt = salt; }

    // the login of the user logged in on that connection; empty before a good login
    QString loginOf(PbxPeerSession *session) const { return m_loggedIn.value(session); }
    // the connections on which the user with that extension number is logged in
    QList<PbxPeerSession *> sessionsOfNumber(const QString &number) const;

    // why the last login or password change was refused by the check, empty after a good one
    QString lastFailure() const { return m_lastFailure; }
    // the last softphone switch ("SetVoIPMode_REQ") of that login: "On", "Off", empty for none
    QString voipMode(const QString &login) const { return m_voipModes.value(login); }
    int successfulLogins() const { return m_successfulLogins; }

    // the plain text of an encrypted "Pass" (Base64 of the RSA block); empty when it fails
    QByteArray decrypt(const QString &base64) const;

signals:
    void loggedIn(QString login);

private:
    void onGetSalt(PbxPeerSession *session, const PeerElement &request);
    void onMakeLog(PbxPeerSession *session, const PeerElement &request);
    void onChangePass(PbxPeerSession *session, const PeerElement &request);
    void answer(PbxPeerSession *session, const QString &cId, const QString &error = QString());
    QString logInfo(const User &user) const;
    // checks Base64(";" check password salt) (login) or Base64(password salt) (change)
    bool checkLoginText(const QString &pass, const QByteArray &salt, bool login, QString *password);

    PbxPeer *m_peer;
    EVP_PKEY *m_key = nullptr;
    QMap<QString, User> m_users;
    QStringList m_everyonesRights;
    QString m_refusal;
    QByteArray m_nextSalt;
    // per connection: the salt handed out and the login it was asked for
    QMap<PbxPeerSession *, QPair<QString, QByteArray>> m_salts;
    // the check character each salt handed out must bring
    QMap<QByteArray, char> m_checks;
    QMap<PbxPeerSession *, QString> m_loggedIn;
    QString m_lastFailure;
    QMap<QString, QString> m_voipModes;
    int m_successfulLogins = 0;
    // web tokens handed out: each answer carries a token of its own, "web-token-<n>"
    int m_webTokens = 0;
};
