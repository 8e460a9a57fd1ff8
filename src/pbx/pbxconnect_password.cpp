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
