#include "pbxconnect.h"
#include "linkschedule.h"
#include "loginflow.h"
#include "userinfo.h"

#include <QDebug>

// The change of the password: sent under a fresh salt, in place of the login data (the link's
// login, Log module), and answered by the PBX as a request.

void PBXConnect::newPasswordSet(const QString &newPass)
{
    qDebug() << "PBXConnect::newPasswordSet" << "Będę zmieniał hasło po wymuszeniu z centrali.";
    m_loginFlow->setNewPassword(newPass);
    UserInfo::setPendingNewPassword(newPass);
    getSalt();
}

void PBXConnect::failPendingPasswordChange()
{
    // A change given while no session was up waits for the next login and goes in its place:
    // that one is not given up. One that a session had begun, or that went out, is.
    const bool sent = m_loginFlow->changeSent();
    if (!sent && !(m_loginFlow->changeAwaited() && m_loginFlow->saltAskedWhileUp()))
        return;
    qWarning() << "PBXConnect::failPendingPasswordChange" << "the connection went before the PBX answered the"
               << (sent ? "password change" : "salt of the password change");
    m_loginFlow->forgetChange();
    // an answer read after this belongs to no change the user still waits for
    if (m_manager)
        m_manager->forgetPasswordChange();
    UserInfo::setPendingNewPassword(QString());
    emit passwordChangeUnconfirmed(sent);
}

void PBXConnect::passwordChangeAnswered(uint cId, int isError)
{
    QString changed;
    if (!m_loginFlow->takeChangeAnswer(cId, isError, changed))
        return;
    if (changed.isEmpty()) {
        qDebug() << "PBXConnect::onRequestAnswered" << "the PBX refused the new password";
        if (m_loginFlow->saltAskedWhileUp()) {
            // the session that asked is still logged in with its password: no login is on its
            // way, and the deadline of one must not end the session as a wrong password
            m_schedule->stopAttemptWaits();
            m_loginFlow->setStep(LoginFlow::Step::Up);
        } else {
            // the change went in place of a login: the login follows with the password there is
            getSalt();
        }
        return;
    }
    // the old password no longer opens the session: log in again at once with the new one
    qDebug() << "PBXConnect::onRequestAnswered" << "password changed, logging in again";
    m_password = changed.toUtf8();
    UserInfo::setPassword(changed);
    getSalt();
}
