/*
 * Keeps what a login must remember between messages: the step the connection has reached, a
 * password change in flight, and separate counts of refusals and of attempts with unreadable
 * answers. A change passes through setNewPassword(), changeSent() and takeChangeAnswer() in that
 * order, or ends in forgetChange(). loggedIn() clears both counts, while userConnects() clears
 * only the refusals.
 */
#include "loginflow.h"

#include "rsaencryptor.h"

#include <QDebug>

#include <algorithm>

LoginFlow::LoginFlow(int maxRetries)
    : m_encryptor(new RsaEncryptor)
    , m_maxRetries(maxRetries)
{
}

LoginFlow::~LoginFlow() = default;

LoginFlow::Encryption LoginFlow::encrypt(QByteArray &pass, const QByteArray &salt, bool forNewPass, QByteArray &out)
{
    const int room = m_encryptor->maxPlainTextBytes();
    // Tested with an empty password first, so that a salt too long by itself is not blamed on the
    // password. A room of 0 or less skips both size checks and leaves the verdict to the
    // encryption.
    if (room > 0 && RsaEncryptor::loginPlainTextSize(0, salt.size(), forNewPass) > room)
        return Encryption::SaltTooLong;
    if (room > 0 && RsaEncryptor::loginPlainTextSize(pass.size(), salt.size(), forNewPass) > room)
        return Encryption::PasswordTooLong;
    const QByteArray encrypted = encryptLoginData(pass, salt, forNewPass);
    if (encrypted.isEmpty())
        return Encryption::NoUsableKey;
    out = encrypted;
    return Encryption::Done;
}

QByteArray LoginFlow::encryptLoginData(QByteArray &pass, const QByteArray &salt, bool forNewPass)
{
    return m_encryptor->encryptLoginData(pass, salt, forNewPass);
}

void LoginFlow::changeSent(uint cId)
{
    m_changeCId = cId;
    m_changedPassword = m_newPassword;
    m_newPassword.clear();
}

bool LoginFlow::takeChangeAnswer(uint cId, int isError, QString &accepted)
{
    // 0 stands for no change waiting, so an answer with id 0 must not match; a repeated answer
    // fails here too, because the first one resets the id.
    if (m_changeCId == 0 || cId != m_changeCId)
        return false;
    m_changeCId = 0;
    accepted = isError != 0 ? QString() : m_changedPassword;
    m_changedPassword.clear();
    return true;
}

void LoginFlow::forgetChange()
{
    m_newPassword.clear();
    m_changeCId = 0;
    m_changedPassword.clear();
}

bool LoginFlow::refusedMayRetry()
{
    ++m_refusals;
    // With m_maxRetries at 3, refusals 1 to 3 return true and the fourth returns false.
    return m_refusals <= m_maxRetries;
}

void LoginFlow::userConnects()
{
    m_stoppedForUser = false;
    m_refusals = 0;
}

bool LoginFlow::advance(Step to, const char *where)
{
    // Relies on the order of the Step enumerators: LoginSent is accepted only from SaltAsked, Up
    // only from LoginSent.
    const bool belongs = to == Step::SaltAsked ? m_step != Step::None
                                               : static_cast<int>(m_step) + 1 == static_cast<int>(to);
    if (!belongs) {
        qDebug() << where << "an answer of no login on its way on this connection - dropped";
        return false;
    }
    // Has to look at the old step, so it must stay above the assignment to m_step.
    if (to == Step::SaltAsked)
        m_saltAskedWhileUp = m_step == Step::Up;
    m_step = to;
    return true;
}

bool LoginFlow::noteUnreadable()
{
    // after the login the session's own checks judge what it reads
    if (m_step == Step::Up || m_unreadableInAttempt)
        return false;
    m_unreadableInAttempt = true;
    return true;
}

int LoginFlow::waitAfterUnreadable(int reconnectMs, int longestMs)
{
    if (!attemptMetUnreadable())
        return 0;
    if (!m_unreadableCounted) {
        m_unreadableCounted = true;
        ++m_unreadableAttempts;
    }
    // With reconnectMs 5000 and longestMs 60000, the first attempt waits 5000, the third 20000,
    // and the fifth 60000 instead of 80000. The limit of 20 keeps the shift within qint64.
    const int shift = std::min(m_unreadableAttempts - 1, 20);
    return int(std::min<qint64>(qint64(reconnectMs) << shift, std::max(longestMs, reconnectMs)));
}
