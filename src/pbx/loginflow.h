#pragma once
// The link's login: the encryption of the login data under the PBX's key, a
// forced password change waiting for its answer, and how often the PBX refused
// the login since the user last connected. Holds no socket: the link sends what
// this decides.

#include <QByteArray>
#include <QString>

#include <memory>

class RsaEncryptor;

class LoginFlow
{
public:
    enum class Encryption {
        Done,
        SaltTooLong, // the PBX's own salt leaves no room for any password
        PasswordTooLong, // the password and the salt do not fit one block of the
                         // key
        NoUsableKey, // the PBX's public key is missing or unusable
    };

    // a refused login is asked again on its own at most this often with the same
    // password
    explicit LoginFlow(int maxRetries);
    ~LoginFlow();

    // out is set only when the result is Done
    Encryption encrypt(QByteArray &pass, const QByteArray &salt, bool forNewPass, QByteArray &out);
    QByteArray encryptLoginData(QByteArray &pass, const QByteArray &salt, bool forNewPass);

    // -- forced password change
    void setNewPassword(const QString &password) { m_newPassword = password; }
    const QString &newPassword() const { return m_newPassword; }
    // the change went out under cId: its new password waits for the answer
    void changeSent(uint cId);
    // false when the answer is not the one to the change waiting; accepted then
    // holds the new password when the PBX took it, and is empty when it refused
    bool takeChangeAnswer(uint cId, int isError, QString &accepted);
    // a change the user asked for waits for its salt or for the PBX's answer
    bool changeAwaited() const { return !m_newPassword.isEmpty() || m_changeCId != 0; }
    // ... and it went out to the PBX (which may have made it)
    bool changeSent() const { return m_changeCId != 0; }
    // the connection went before the PBX answered: the change is not made at a later login
    void forgetChange();
    // the last salt was asked for by a session that was logged in (a change of the password
    // while logged in), not by a login on its way
    bool saltAskedWhileUp() const { return m_saltAskedWhileUp; }

    // -- the login's steps on the current connection. The reader's answers reach the link
    // queued: one read on a connection that the link has closed since (a deadline ran out, the
    // user connected again) finds the new connection at another step and is dropped, instead
    // of asking for a second salt or sending login data under a salt this connection never got.
    enum class Step {
        None, // no greeting sent on this connection (yet)
        Greeted,
        SaltAsked,
        LoginSent, // login data or a password change under the salt sent
        Up,
    };
    Step step() const { return m_step; }
    void setStep(Step step) { m_step = step; }
    // moves on to `to` when the connection is at the step before it (a salt is asked for at any
    // step after the greeting: a refused login asks again); false, with a log line naming
    // `where`, for an answer that does not belong to this connection's login
    bool advance(Step to, const char *where);

    // -- refusals
    // counts a refusal: true while the link may ask again on its own
    bool refusedMayRetry();
    void loggedIn()
    {
        m_refusals = 0;
        m_unreadableAttempts = 0;
    }
    // the user connects (again): what stopped the link is over
    void userConnects();
    // the link waits for the user (login refused too often, login data not
    // sendable)
    void stopForUser() { m_stoppedForUser = true; }
    bool waitsForUser() const { return m_stoppedForUser; }

    // -- answers to the greeting or the login that could not be read
    void attemptStarts() { m_unreadableInAttempt = m_unreadableCounted = false; }
    // true the first time in an attempt that has not logged in
    bool noteUnreadable();
    bool attemptMetUnreadable() const { return m_unreadableInAttempt && m_step != Step::Up; }
    // The attempt that ends now met unreadable answers: the wait before the next one, doubling
    // from reconnectMs with every such attempt in a row up to longestMs (the attempt is counted
    // once however often its end is reported); 0 when it met none.
    int waitAfterUnreadable(int reconnectMs, int longestMs);
    int unreadableAttempts() const { return m_unreadableAttempts; }

private:
    std::unique_ptr<RsaEncryptor> m_encryptor;
    const int m_maxRetries;
    int m_refusals = 0;
    bool m_stoppedForUser = false;
    Step m_step = Step::None;
    QString m_newPassword;
    // id of the password change waiting for its answer, 0 when none
    uint m_changeCId = 0;
    bool m_saltAskedWhileUp = false;
    bool m_unreadableInAttempt = false;
    bool m_unreadableCounted = false;
    int m_unreadableAttempts = 0;
    // the new password of that change, taken for the next login once the PBX
    // confirms it
    QString m_changedPassword;
};
