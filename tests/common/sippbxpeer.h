#pragma once
// The PBX's SIP side in a test: a second SIP core in the test process, on loopback with free
// ports, in files mode (it "speaks" a tone of its own frequency and records what it hears into a
// WAV file). It answers the INVITEs it gets (200 at once, or a refusal code the test sets),
// calls the client when asked, and keeps what it saw: request users, headers, DTMF digits,
// transfers and how many calls ended. Its core is driven by a timer in the GUI thread.
//
// The SIP library's log service is process-wide: the peer's log lines reach the client's log
// writer too, so a test that reads the client's log filters them out (their calls have the
// peer's own user agent "PbxPeer").

#include "tiedprocess.h"
#include "tonewav.h"

#include <linphone++/linphone.hh>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

class SipPbxPeer : public QObject
{
public:
    struct Seen
    {
        QString user;          // user part of the request URI ("*connect4711")
        QString userAgent;
        QString sessionExpires;
        QString minSE;
        QString from;
    };

    // the length of the pieces a recording is judged in (pieceLevels)
    static constexpr int kPieceMs = 100;

    explicit SipPbxPeer(double toneHz = 660) : m_tone(toneHz) {}
    ~SipPbxPeer() override { stop(); }

    bool start()
    {
        if (!m_dir.isValid())
            return false;
        const std::string dir = m_dir.path().toStdString();
        TestTones::writeTone(m_dir.filePath(QStringLiteral("tone.wav")), m_tone, 30);
        auto factory = linphone::Factory::get();
        auto config = factory->createConfigFromString("");
        config->setString("storage", "uri", dir + "/peer.db");
        config->setString("rtp", "bind_address", "127.0.0.1");
        config->setInt("sip", "guess_hostname", 0);
        config->setString("sound", "remote_ring", "");
        config->setInt("misc", "tone_indications", 0);
        m_core = factory->createCoreWithConfig(config, nullptr);
        if (!m_core)
            return false;
        m_core->setCallLogsDatabasePath(dir + "/calls.db");
        m_core->setZrtpSecretsFile(dir + "/zrtp");
        m_core->setUserCertificatesPath(dir);
        m_core->setFriendsDatabasePath(dir + "/friends.db");
        m_core->enableVideoCapture(false);
        m_core->enableVideoDisplay(false);
        m_core->enableIpv6(false);
        m_core->setRing("");
        m_core->setRingback("");
        m_core->setUserAgent("PbxPeer", "");
        auto transports = factory->createTransports();
        transports->setUdpPort(-1);
        transports->setTcpPort(-1);
        transports->setTlsPort(0);
        m_core->setTransports(transports);
        m_core->setAudioPortRange(20000, 30000); // below the system's ephemeral ports, apart from the client's
        for (const auto &pt : m_core->getAudioPayloadTypes())
            pt->enable(pt->getMimeType() == "PCMU" || pt->getMimeType() == "PCMA");
        m_core->setUseFiles(true);
        m_core->setPlayFile(m_dir.filePath(QStringLiteral("tone.wav")).toStdString());
        setRecordFile(m_dir.filePath(QStringLiteral("heard.wav")));
        m_core->setPrimaryContact("sip:pbx@127.0.0.1");
        m_events = std::make_shared<Events>(this);
        m_core->addListener(m_events);
        if (m_core->start() != 0)
            return false;
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_core)
                m_core->iterate();
        });
        m_timer.start(10);
        return port() > 0;
    }

    void stop()
    {
        if (!m_core)
            return;
        m_timer.stop();
        m_core->terminateAllCalls();
        for (int i = 0; i < 50 && m_core->getCallsNb() > 0; ++i) {
            m_core->iterate();
            QThread::msleep(10);
        }
        m_core->removeListener(m_events);
        m_core->stop();
        m_core.reset();
        m_calls.clear();
    }

    int port() const { return m_core ? m_core->getTransportsUsed()->getUdpPort() : 0; }
    int tcpPort() const { return m_core ? m_core->getTransportsUsed()->getTcpPort() : 0; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }
    double tone() const { return m_tone; }

    // what the peer hears from now on goes to this file (read at the start of each call)
    void setRecordFile(const QString &path)
    {
        m_record = path;
        QFile::remove(path);
        m_core->setRecordFile(path.toStdString());
    }
    QString recordFile() const { return m_record; }
    TestTones::Samples heard() const { return TestTones::readWav(m_record); }

    // The recording gets its WAV header only when its call ends: during the call a test marks
    // stretches of it by file size and reads them after the hang-up.
    struct Stretch
    {
        qint64 from = 0;
        qint64 to = 0;
        double seconds(const TestTones::Samples &heard) const
        {
            return heard.rate ? (to - from) / (heard.rate * 2.0 * heard.channels) : 0;
        }
    };
    Stretch listen(int msecs) const
    {
        Stretch stretch;
        stretch.from = QFileInfo(m_record).size();
        QTest::qWait(msecs); // the stretch of sound to record
        stretch.to = QFileInfo(m_record).size();
        return stretch;
    }
    // the level of a tone in a stretch, leaving out its first part (skip seconds), while the
    // audio of the moment before is still under way (on a busy machine the way is long)
    static double level(const TestTones::Samples &heard, const Stretch &stretch, double tone, double skip = 1.0)
    {
        if (!heard.rate)
            return -1;
        const double bytesPerSecond = heard.rate * 2.0 * heard.channels;
        return TestTones::level(heard, tone, (stretch.from - 44) / bytesPerSecond + skip, (stretch.to - 44) / bytesPerSecond);
    }
    // The level of a tone in each piece of a stretch (kPieceMs long, from its start less its
    // first part, skip seconds): a tone the far end heard chopped (a busy machine drops and delays
    // the sound) stands out in the pieces it came through, where the level of the whole stretch
    // loses it in the jumps between them.
    static QVector<double> pieceLevels(const TestTones::Samples &heard, const Stretch &stretch, double tone, double skip = 0)
    {
        QVector<double> levels;
        if (!heard.rate)
            return levels;
        const double bytesPerSecond = heard.rate * 2.0 * heard.channels;
        const double piece = kPieceMs / 1000.0;
        const double to = qMin((stretch.to - 44) / bytesPerSecond, heard.seconds());
        for (double at = (stretch.from - 44) / bytesPerSecond + skip; at + piece <= to; at += piece)
            levels << TestTones::level(heard, tone, at, at + piece);
        return levels;
    }
    // how many pieces of the stretch carry the tone above the level
    static int piecesAbove(const TestTones::Samples &heard, const Stretch &stretch, double tone, double above, double skip = 0)
    {
        const QVector<double> levels = pieceLevels(heard, stretch, tone, skip);
        return int(std::count_if(levels.begin(), levels.end(), [above](double level) { return level > above; }));
    }
    // the level of the tone in the middle piece by level: a few pieces where a jump of the
    // sound spread another tone over the band count for nothing
    static double medianPieceLevel(const TestTones::Samples &heard, const Stretch &stretch, double tone, double skip = 0)
    {
        QVector<double> levels = pieceLevels(heard, stretch, tone, skip);
        if (levels.isEmpty())
            return -1;
        std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
        return levels.at(levels.size() / 2);
    }

    // how many pieces at the stretch's end are below the level of the tone, in a row
    static int quietPiecesAtTheEnd(const TestTones::Samples &heard, const Stretch &stretch, double tone, double below)
    {
        const QVector<double> levels = pieceLevels(heard, stretch, tone);
        int quiet = 0;
        for (int i = levels.size() - 1; i >= 0 && levels.at(i) < below; --i)
            ++quiet;
        return quiet;
    }

    // Listens from now on until the far end has heard one of the tones above the level in the
    // number of pieces given (its first skip seconds left out), or the event limit passes: how
    // long the sound takes to come through is the machine's (on two busy cores it comes
    // chopped). The verdict is the caller's, on the recording read after the call.
    Stretch listenUntilHeard(const QList<double> &tones, double above, int pieces, double skip = 0) const
    {
        return listenUntil([&](const TestTones::Samples &growing, const Stretch &read) {
            for (double tone : tones) {
                if (piecesAbove(growing, read, tone, above, skip) >= pieces)
                    return true;
            }
            return false;
        });
    }
    // Listens from now on until the far end has heard the tone below the level in the number of
    // pieces given, in a row, or the event limit passes: sound already on its way when the
    // listening starts comes first, later on a busy machine.
    Stretch listenUntilQuiet(double tone, double below, int pieces) const
    {
        return listenUntil([&](const TestTones::Samples &growing, const Stretch &read) {
            return quietPiecesAtTheEnd(growing, read, tone, below) >= pieces;
        });
    }

    static QString levels(const TestTones::Samples &heard, const Stretch &stretch, const QList<double> &tones)
    {
        QStringList list;
        for (double tone : tones)
            list << QStringLiteral("%1 Hz: %2").arg(tone).arg(level(heard, stretch, tone), 0, 'f', 0);
        return list.join(QLatin1String(", "));
    }

    // the status the peer answers INVITEs with (200: it takes the call; 180: it lets them ring
    // until the caller gives up; 183: early audio until the test accepts the call)
    void setAnswerCode(int code) { m_answerCode = code; }

    // calls the client; the URI names the client's SIP port
    std::shared_ptr<linphone::Call> call(const QString &uri)
    {
        auto address = linphone::Factory::get()->createAddress(uri.toStdString());
        auto params = m_core->createCallParams(nullptr);
        return address ? m_core->inviteAddressWithParams(address, params) : nullptr;
    }

    std::shared_ptr<linphone::Call> currentCall() const { return m_core ? m_core->getCurrentCall() : nullptr; }
    std::shared_ptr<linphone::Call> lastCall() const { return m_calls.isEmpty() ? nullptr : m_calls.last(); }
    linphone::Call::State lastState() const { return m_lastState; }
    bool lastCallIn(linphone::Call::State state) const { return lastCall() && lastCall()->getState() == state; }
    void hangupAll() { if (m_core) m_core->terminateAllCalls(); }
    int liveCalls() const { return m_core ? m_core->getCallsNb() : 0; }

    QList<Seen> invites() const { return m_invites; }
    int released() const { return m_released; }
    QString dtmf() const { return m_dtmf; }
    QStringList referTo() const { return m_referTo; }
    QList<linphone::Call::State> states() const { return m_states; }
    std::shared_ptr<linphone::Core> core() const { return m_core; }

private:
    // Listens from now on until done() says so for what was recorded since, or the event limit
    // passes. The recording is read while it grows: 16-bit samples after the header's place, at
    // the rate of the call's codec.
    template <typename Done>
    Stretch listenUntil(Done done) const
    {
        Stretch stretch;
        stretch.from = QFileInfo(m_record).size();
        TestTones::Samples growing;
        growing.rate = 8000;
        if (auto call = lastCall()) {
            auto payload = call->getCurrentParams() ? call->getCurrentParams()->getUsedAudioPayloadType() : nullptr;
            if (payload && payload->getClockRate() > 0)
                growing.rate = payload->getClockRate();
        }
        (void)QTest::qWaitFor(
            [&] {
                QFile file(m_record);
                if (!file.open(QIODevice::ReadOnly) || !file.seek(stretch.from))
                    return false;
                const QByteArray raw = file.readAll();
                growing.values.resize(raw.size() / 2);
                for (int i = 0; i < growing.values.size(); ++i)
                    growing.values[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i);
                return done(growing, Stretch{44, 44 + 2 * qint64(growing.values.size())});
            },
            TiedProcess::kEventLimitMs);
        stretch.to = QFileInfo(m_record).size();
        return stretch;
    }

    class Events : public linphone::CoreListener
    {
    public:
        explicit Events(SipPbxPeer *peer) : peer(peer) {}
        SipPbxPeer *peer;
        void onCallStateChanged(const std::shared_ptr<linphone::Core> &core, const std::shared_ptr<linphone::Call> &call,
                                linphone::Call::State state, const std::string &) override
        {
            peer->m_lastState = state;
            peer->m_states << state;
            if (!peer->m_calls.contains(call))
                peer->m_calls << call;
            using S = linphone::Call::State;
            if (state == S::IncomingReceived) {
                Seen seen;
                auto params = call->getRemoteParams();
                auto header = [&params](const char *name) {
                    return params ? QString::fromStdString(params->getCustomHeader(name)) : QString();
                };
                seen.user = QString::fromStdString(call->getToAddress()->getUsername());
                seen.userAgent = header("User-Agent");
                seen.sessionExpires = header("Session-Expires");
                seen.minSE = header("Min-SE");
                seen.from = QString::fromStdString(call->getRemoteAddress()->asStringUriOnly());
                peer->m_invites << seen;
                if (peer->m_answerCode == 200) {
                    call->acceptWithParams(core->createCallParams(call));
                } else if (peer->m_answerCode == 180) {
                    // the core has sent its 180 Ringing itself
                } else if (peer->m_answerCode == 183) {
                    // 183 Session Progress with its SDP: early audio until the test answers
                    call->acceptEarlyMedia();
                } else {
                    auto info = linphone::Factory::get()->createErrorInfo();
                    info->set("SIP", linphone::Reason::Unknown, peer->m_answerCode, "Refused by the test", "");
                    call->declineWithErrorInfo(info);
                }
            } else if (state == S::Referred) {
                peer->m_referTo << QString::fromStdString(call->getReferTo());
            } else if (state == S::Released) {
                ++peer->m_released;
                peer->m_calls.removeOne(call);
            }
        }
        void onDtmfReceived(const std::shared_ptr<linphone::Core> &, const std::shared_ptr<linphone::Call> &, int dtmf) override
        {
            peer->m_dtmf += QChar(dtmf);
        }
    };

    double m_tone;
    QTemporaryDir m_dir;
    std::shared_ptr<linphone::Core> m_core;
    std::shared_ptr<Events> m_events;
    QTimer m_timer;
    QString m_record;
    int m_answerCode = 200;
    QList<std::shared_ptr<linphone::Call>> m_calls;
    QList<Seen> m_invites;
    QList<linphone::Call::State> m_states;
    linphone::Call::State m_lastState = linphone::Call::State::Idle;
    int m_released = 0;
    QString m_dtmf;
    QStringList m_referTo;
};
