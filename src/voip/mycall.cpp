#include "mycall.h"

#include "appglobals.h"
#include "myaccount.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const char *const kShippedMusic = ":/Ringtones/moh.wav";

} // namespace

MyCall::MyCall(MyAccount *account, int callId) : sip::Call(*account, callId), m_account(account)
{
    m_started = getId() >= 0;
}

MyCall::~MyCall()
{
    if (!m_started || m_endLogged)
        return;
    if (!m_endReason.isEmpty())
        logEnd(m_endReason);
    else
        logEnd(isActive() ? QStringLiteral("its object was deleted") : QStringLiteral("the SIP library stopped"));
}

void MyCall::logEnd(const QString &reason)
{
    if (m_endLogged)
        return;
    m_endLogged = true;
    const sip::CallInfo info = getInfo();
    qInfo().noquote() << "MyCall::logEnd" << (info.incoming ? "the SIP call from" : "the SIP call to") << info.remoteUri
                      << (info.wasConfirmed ? "(answered)" : "(not answered)") << "ended:" << reason;
}

void MyCall::hangupFor(const QString &reason)
{
    if (!isActive())
        return;
    logEnd(reason);
    hangup(sip::CallOpParam(true));
}

void MyCall::onCallState(sip::OnCallStateParam &)
{
    m_started = true;
    const sip::CallInfo info = getInfo();
    qDebug().noquote() << "PJSIP log ==>> *** Call: " + info.remoteUri + " [" + info.stateText + "]";
    if (info.state == sip::InvStateEarly && m_ringHandler) {
        const auto handler = std::move(m_ringHandler);
        m_ringHandler = nullptr;
        handler(this);
        return;
    }
    if (info.state != sip::InvStateDisconnected)
        return;
    m_ringHandler = nullptr;
    m_disconnected = true;
    logEnd(m_endReason.isEmpty() || info.end != sip::EndHere ? sip::describeEnd(info) : m_endReason);
    // the layer closed the player with the call: the button must not stay on
    m_mohOn = false;
    if (m_account && m_account->calls().contains(this)) {
        // an answered call nobody else holds: it goes with its end
        m_account->removeCall(this);
        release();
        return;
    }
    m_mediaHandler = nullptr;
    if (m_endHandler) {
        const auto handler = std::move(m_endHandler);
        m_endHandler = nullptr;
        handler(this);
    }
}

void MyCall::logMedia(const char *where) const
{
    for (const sip::CallMediaInfo &media : getInfo().media) {
        qDebug().noquote() << "PJSIP log ==>>" << where << "dir " << media.dir << " status " << media.status
                           << " type " << media.type << " audioConfSlot " << media.audioConfSlot;
    }
}

void MyCall::onCallMediaState(sip::OnCallMediaStateParam &)
{
    // the layer connects the call's audio to the chosen devices itself, and keeps the mute
    // states over every new stream of the call (a re-INVITE included)
    logMedia("MyCall::onCallMediaState");
    if (m_mediaHandler) {
        // a copy: the handler may drop its own registration
        const auto handler = m_mediaHandler;
        handler(this);
    }
}

bool MyCall::setMute(bool mute, bool alsoPlayback)
{
    m_muted = mute;
    logMedia("MyCall::setMute");
    if (mute) {
        setMicrophoneMuted(true);
        if (alsoPlayback)
            setSpeakerMuted(true);
    } else {
        setMicrophoneMuted(false);
        setSpeakerMuted(false);
    }
    return m_muted;
}

bool MyCall::changeMute() { return setMute(!m_muted, false); }

QString MyCall::mohFile()
{
    const QString folder = AppGlobals::privateTempFolder();
    if (folder.isEmpty())
        return QString();
    const QString path = folder + QStringLiteral("/moh.wav");
    QFile shipped(QString::fromLatin1(kShippedMusic));
    if (QFileInfo(path).size() == shipped.size() && shipped.size() > 0)
        return path;
    if (!shipped.open(QIODevice::ReadOnly)) {
        qWarning() << "MyCall::mohFile" << "no music in the program:" << kShippedMusic;
        return QString();
    }
    QSaveFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(shipped.readAll()) != shipped.size() || !copy.commit()) {
        qWarning() << "MyCall::mohFile" << "cannot write" << path << copy.errorString();
        return QString();
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

bool MyCall::changeMoh()
{
    if (!m_mohOn) {
        const QString file = mohFile();
        qDebug() << "MyCall::changeMoh" << "Plik moh:" << file;
        // the other party hears only the music, the user nothing of the call (muted before the
        // music starts: the loudspeaker's stream stays silent then)
        setMute(true, true);
        try {
            if (file.isEmpty())
                throw sip::Error(sip::Error::PlayerFailed, QStringLiteral("MyCall::changeMoh"),
                                 QStringLiteral("no music file"));
            startPlayer(file);
        } catch (const sip::Error &e) {
            qWarning().noquote() << "MyCall::changeMoh" << "ERROR: Nie moge utworzyc playera dla MOH:" << e.status
                                 << e.info();
            setMute(false, true);
            return false;
        }
        m_mohOn = true;
        return true;
    }
    // also when the music already stopped by itself: both directions come back
    stopPlayer();
    m_mohOn = false;
    setMute(false, true);
    return false;
}
