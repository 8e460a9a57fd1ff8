// The link's ends (the user's disconnect, a dropped link, a frame the reader cannot read past)
// and the watchdog probe that tells a silent PBX from a quiet one.
#include "pbxconnect.h"
#include "appglobals.h"
#include "linktransport.h"
#include "loginflow.h"
#include "logtagwriter.h"
#include "pbxinfo.h"
#include "req_ans_manager.h"
#include "streamtagwriter.h"

#include <QDebug>
#include <QMutexLocker>

void PBXConnect::dropLink()
{
    if (!m_transport->isOpen())
        return;
    endConnection();
    {
        QMutexLocker locker(m_socketMutex);
        m_transport->close(m_schedule->intervals().connectWait);
    }
    emit writeToLogger(QStringLiteral("Rozłączono ... "), true);
    emit writeToLogger(QStringLiteral("<---------------- **************  ---------------->"), true);
    connectionGone("link closed");
    m_loginFlow->setStep(LoginFlow::Step::None);
    if (m_manager)
        m_manager->resetManager();
    m_savePassword = false;
    m_endRowHandled = false;
    m_statusREQSent = false;
    m_login.clear();
    m_password.clear();
    m_host.clear();
}

void PBXConnect::connectionGone(const char *why)
{
    // The session went with its connection: an answer the reader still hands on of it (read
    // together with the end of the link, queued behind it) belongs to no login and to no
    // watchdog of the next one. (A session that was up stays so for the count of unreadable
    // answers, which judges the attempt that logged in.)
    m_connectionGone = true;
    if (m_loginFlow->step() != LoginFlow::Step::Up)
        m_loginFlow->setStep(LoginFlow::Step::None);
    if (m_manager)
        m_manager->forgetBookChanges();
    emit awaitedAnswersGone();
    failPendingMessages(why);
    failPendingPasswordChange();
}

void PBXConnect::readerEndsLink()
{
    // more of the same read after the first: the connection is closed already
    if (!m_transport->isOpen())
        return;
    endDeadConnection("unreadable frame", QStringLiteral("A frame that cannot be read - the connection is closed."));
}

void PBXConnect::endDeadConnection(const char *why, const QString &logLine)
{
    qWarning().noquote() << "PBXConnect::endDeadConnection" << logLine;
    emit writeToLogger(logLine, true);
    // closed by the link, not reported by the sockets: the end is told once, here
    {
        QMutexLocker locker(m_socketMutex);
        m_transport->closeQuietly();
    }
    connectionGone(why);
    emit disconectedWithPBX();
}

void PBXConnect::disconnectPBX()
{
    dropLink();
    emit disconnectedPBX();
}

void PBXConnect::endConnection()
{
    m_schedule->stopAll();
    LogTagWriter writer;
    writeToSocket(writer.writeLogout(m_manager ? m_manager->getNewCId() : 1));
}

void PBXConnect::sendWDTest()
{
    // An idle program wakes for little else: the less each probe does, the less it costs.
    const QString codePage = PBXInfo::codePage();
    if (m_wdTestProbe.isEmpty() || codePage != m_wdTestCodePage) {
        StreamTagWriter writer;
        m_wdTestProbe = writer.writeWDTest();
        m_wdTestCodePage = codePage;
    }
    {
        QMutexLocker locker(m_socketMutex);
        m_schedule->markProbeOutstanding();
        sendBytes(m_wdTestProbe);
    }
    emit writeToLogger(QStringLiteral("request: <* <--WDTest *>"), true);
    m_schedule->awaitProbeAnswer();
}

void PBXConnect::startWatchdog()
{
    m_connectionGone = false;
    m_answersShown = false;
    m_loginFlow->loggedIn();
    m_schedule->stopAttemptWaits();
    m_schedule->stopProbing();
    m_schedule->forgetProbe();
    if (AppGlobals::isWatchdogDisabled())
        return;
    m_schedule->startProbing();
}

void PBXConnect::restartWDTestTimer()
{
    // an answer of a connection that is gone: the link is not up again because of it
    if (m_connectionGone) {
        qDebug() << "PBXConnect::restartWDTestTimer" << "a watchdog answer of a connection that is gone - dropped";
        return;
    }
    m_schedule->stopProbing();
    m_schedule->forgetProbe();
    // a watchdog answer the PBX sends of its own accord starts no probing the user switched off
    if (!AppGlobals::isWatchdogDisabled())
        m_schedule->startProbing();
    if (!m_answersShown) {
        m_answersShown = true;
        emit linkAnswers();
    }
}

void PBXConnect::readingFrameFinishedReceived()
{
    // a sign of life while the probe waits: the deadline counts from it
    m_schedule->frameRead();
}

void PBXConnect::wdOKTimerStart()
{
    readingFrameFinishedReceived();
}

void PBXConnect::stopWDTestTimer()
{
    m_schedule->stopProbing();
}

void PBXConnect::wdOKTimerStop()
{
    m_schedule->stopProbeDeadline();
}

void PBXConnect::wdOKTimerAtEnd()
{
    qDebug() << "PBXConnect::wdOKTimerAtEnd" << "WDOG TIMEOUT rozłączam z centralą.";
    emit writeToLogger(QStringLiteral("WDOG TIMEOUT rozłączam z centralą."), true);
    connectionGone("watchdog");
    emit wdOKTimerTimeout();
    emit disconectedWithPBX();
    m_schedule->stopProbeDeadline();
    initConnection();
}

void PBXConnect::syncAnswersLost()
{
    qWarning() << "PBXConnect::syncAnswersLost" << "the PBX answers no synchronisation request - connecting again";
    emit writeToLogger(QStringLiteral("No answer to the synchronisation - connecting again."), true);
    // the windows show the link as lost while it is opened again, as when the connection drops,
    // not a session that answers nothing
    connectionGone("synchronisation answers lost");
    emit disconectedWithPBX();
    initConnection();
}
