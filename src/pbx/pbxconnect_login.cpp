// The login on a greeted connection (the salt, the encrypted login data, a password change the
// PBX forced) and the requests of the Log module in the session it opens.
#include "pbxconnect.h"

#include "loginflow.h"
#include "logtagwriter.h"
#include "linkdatabase.h"
#include "messageoutbox.h"
#include "req_ans_manager.h"
#include "synctagwriter.h"
#include "userinfo.h"

#include <QDebug>
#include <QTime>

// ---- Log module requests ----

void PBXConnect::getSalt()
{
    if (!m_loginFlow->advance(LoginFlow::Step::SaltAsked, "PBXConnect::getSalt"))
        return;
    m_schedule->stopAttemptWaits();
    LogTagWriter writer;
    writeToSocket(writer.writeGetSalt_REQ(m_manager->getNewCId(), m_login));
    m_schedule->awaitLoginAnswer();
}

bool PBXConnect::encryptOrReport(QByteArray &pass, const QByteArray &salt, bool forNewPass, QByteArray &out)
{
    const LoginFlow::Encryption result = m_loginFlow->encrypt(pass, salt, forNewPass, out);
    if (result == LoginFlow::Encryption::Done)
        return true;
    if (result == LoginFlow::Encryption::SaltTooLong) {
        // the PBX's own salt leaves no room for any password: its answer counts as a refusal
        qWarning() << "PBXConnect::loginUsingSaltedPass" << "the PBX sent a salt of" << salt.size()
                   << "bytes, too long to encrypt - login refused";
        m_schedule->stopLoginAnswerWait();
        reConnectIfError();
        return false;
    }
    const LoginDataProblem problem =
        result == LoginFlow::Encryption::PasswordTooLong ? PasswordTooLong : NoUsableKey;
    // Send nothing rather than an empty or cut password, and do not leave the link waiting
    // for an answer that cannot come: the user is told, and connects again.
    m_schedule->stopLoginAnswerWait();
    qCritical() << "PBXConnect::loginUsingSaltedPass"
                << (problem == PasswordTooLong ? "the password is too long to encrypt for this PBX"
                                               : "the login data could not be encrypted with the PBX key")
                << "- nothing sent";
    emit loginEncryptionFailed(problem);
    stopUntilUserConnects(problem == PasswordTooLong ? "the password is too long for this PBX"
                                                     : "no usable PBX key");
    return false;
}

void PBXConnect::loginUsingSaltedPass(const QByteArray &salt)
{
    if (!m_loginFlow->advance(LoginFlow::Step::LoginSent, "PBXConnect::loginUsingSaltedPass"))
        return;
    if (m_loginFlow->newPassword().isEmpty()) {
        QByteArray encrypted;
        if (!encryptOrReport(m_password, salt, false, encrypted))
            return;
        LogTagWriter writer;
        writeToSocket(writer.writeMakeLogSalted(m_manager->getNewCId(), m_login, encrypted, m_appToken));
        qDebug() << "! ! ! ! ! PBXConnect::loginUsingSaltedPass : end " << QTime::currentTime();
        return;
    }
    QByteArray newPass = m_loginFlow->newPassword().toUtf8();
    QByteArray newEncrypted;
    QByteArray oldEncrypted;
    if (!encryptOrReport(newPass, salt, true, newEncrypted) || !encryptOrReport(m_password, salt, true, oldEncrypted))
        return;
    const uint cId = m_manager->getNewCId(TypeOfREQ::ChangePass_confirm);
    LogTagWriter writer;
    writeToSocket(writer.writeChangePass_REQ(cId, newEncrypted, oldEncrypted));
    qDebug() << "! ! ! ! ! PBXConnect::loginUsingSaltedPass : ChangePass_REQ(cid:" << cId << ") time:"
             << QTime::currentTime();
    m_loginFlow->changeSent(cId);
}

QByteArray PBXConnect::generateCryptedFromSalt(QByteArray &pass, const QByteArray &salt, bool forNewPass)
{
    return m_loginFlow->encryptLoginData(pass, salt, forNewPass);
}

void PBXConnect::onRequestAnswered(const QString &REQType, int cId, int isError)
{
    if (REQType == typeOfREQName(TypeOfREQ::SMS_Send)) {
        const QSharedPointer<Message> message = m_outbox->take(static_cast<uint>(cId));
        if (!message)
            return;
        if (isError != 0) {
            qWarning() << "PBXConnect::onRequestAnswered : the PBX refused the message" << message->getSMSId();
            emit messageNotSent(message);
        } else {
            emit messageAccepted(message);
        }
        return;
    }
    if (REQType == typeOfREQName(TypeOfREQ::ChangePass_confirm))
        passwordChangeAnswered(uint(cId), isError);
}

void PBXConnect::getPermisions()
{
    if (!m_loginFlow->advance(LoginFlow::Step::Up, "PBXConnect::getPermisions"))
        return;
    m_schedule->stopAttemptWaits();
    SyncTagWriter syncWriter;
    writeToSocket(syncWriter.writeGetPermission_REQ_Book(m_manager->getNewCId()));
    LogTagWriter logWriter;
    writeToSocket(logWriter.writeGetTermType_REQ(m_manager->getNewCId()));
    emit updateViews();
    if (m_database->isUsable()) {
        const QByteArray marker =
            m_database->storedMarker("SELECT LastBookMarker FROM user_data", "PBXConnect::getPermisions");
        SyncTagWriter bookWriter;
        writeToSocket(bookWriter.writeSync_REQ_Book(m_manager->getNewCId(), marker, m_syncLimit));
        emit syncRequestSent(QStringLiteral("Book"));
        emit writeToLogger(QStringLiteral("sent request for data with last marker ") + QString::fromLatin1(marker),
                           true);
    } else {
        // The store cannot be opened or read (a data folder that cannot hold it, with or
        // without a store in it): nothing of the book or the histories could be kept, and asking
        // for them again and again would only load the PBX. What happens live is registered at once, as otherwise after the book.
        qWarning() << "PBXConnect::getPermisions" << "no store: the book and the histories are not asked for";
        emit writeToLogger(QStringLiteral("no store: the book and the histories are not asked for"), true);
        registerForLiveEvents(false);
    }
    sendVoipEnableREQ(UserInfo::isVoipAvailable());
    startWatchdog();
}

void PBXConnect::sendVoipEnableREQ(bool enable)
{
    LogTagWriter writer;
    writeToSocket(writer.writeSetVoIPMode_REQ(m_manager->getNewCId(), enable));
}

void PBXConnect::onGetWebToken()
{
    LogTagWriter writer;
    writeToSocket(writer.writeGetWebToken_REQ(m_manager->getNewCId()));
}

void PBXConnect::onFileSvAqured()
{
    LogTagWriter writer;
    writeToSocket(writer.writeGetFileSvToken_REQ(m_manager->getNewCId()));
}
