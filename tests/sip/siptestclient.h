/*
 * Lets a test drive the SIP layer as a client and look afterwards at what happened. Calls append
 * each state, media status, digit and transfer code to public lists as the callbacks arrive, and
 * the tests poll those lists. The account makes a call object for every incoming call, keeps it
 * until its own destruction and answers it if told to. The log keeper collects messages under a
 * lock, and the free functions give an account configuration and the UDP ports this process holds.
 */
#pragma once
// The softphone side of the SIP layer's tests: an account that answers what the server sends,
// calls that note what they are told, a log writer that keeps the lines, and the start of the
// endpoint as the softphone does it.

#include "sipaccount.h"
#include "sipaudiodevices.h"
#include "sipcall.h"
#include "sipendpoint.h"
#include "siplogwriter.h"

#include <QDir>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// Each method that touches m_lines takes the lock itself and QMutex is not recursive, so
// saveIfFailed and linesWith call lines() and clear() without holding it.
class KeptLog : public sip::LogWriter
{
public:
    void write(const sip::LogEntry &entry) override
    {
        QMutexLocker lock(&m_mutex);
        m_lines << entry.msg;
    }
    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // the library's lines of a failed test, for whoever looks into it, beside the test program
    void saveIfFailed()
    {
        if (QTest::currentTestFailed()) {
            // Named after the test function, so a later failing row of the same function
            // overwrites the dump.
            QFile dump(QStringLiteral("%1.log").arg(QLatin1String(QTest::currentTestFunction())));
            if (dump.open(QIODevice::WriteOnly))
                dump.write(lines().join(QLatin1Char('\n')).toUtf8());
        }
        // Done after passed tests too, so that the next one starts with an empty log.
        clear();
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }
    QStringList linesWith(const QString &text) const
    {
        QStringList found;
        for (const QString &line : lines()) {
            if (line.contains(text))
                found << line;
        }
        return found;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// Counts its living objects in alive, so a test can check that none is left over. The flag passed
// as deleted is written in the destructor and must outlive the call.
class TestCall : public sip::Call
{
public:
    explicit TestCall(sip::Account &account, int id = -1, bool *deleted = nullptr)
        : sip::Call(account, id), m_deleted(deleted) { ++alive; }
    ~TestCall() override
    {
        --alive;
        if (m_deleted)
            *m_deleted = true;
    }
    void onCallState(sip::OnCallStateParam &) override { states << getInfo().state; }
    void onCallMediaState(sip::OnCallMediaStateParam &) override
    {
        const auto info = getInfo();
        // Only the first media stream is noted. A call without media adds MediaStatusNone, which
        // makes mediaActive() false again.
        media << (info.media.isEmpty() ? sip::MediaStatusNone : info.media.first().status);
    }
    void onDtmfDigit(sip::OnDtmfDigitParam &prm) override { digits += prm.digit; }
    void onCallTransferStatus(sip::OnCallTransferStatusParam &prm) override { transfer << prm.statusCode; }

    // Looks through the whole history, so it stays true after the call moves on, whereas
    // mediaActive() judges only the latest entry.
    bool reached(sip::InvState state) const { return states.contains(state); }
    bool ended() const { return reached(sip::InvStateDisconnected); }
    bool mediaActive() const { return !media.isEmpty() && media.last() == sip::MediaStatusActive; }

    QList<sip::InvState> states;
    QList<sip::MediaStatus> media;
    QString digits;
    QList<int> transfer;
    inline static int alive = 0;

private:
    bool *m_deleted;
};

class TestAccount : public sip::Account
{
public:
    // The account owns its incoming calls. They are deleted here, while the base account still
    // exists; a test that deletes one itself must take it off the list first.
    ~TestAccount() override { qDeleteAll(incoming); }
    void onIncomingCall(sip::OnIncomingCallParam &prm) override
    {
        ++offered;
        auto *call = new TestCall(*this, prm.callId);
        incoming << call;
        // With answerCode 0 the call is only recorded, and answering is left to the test.
        if (answerCode) {
            sip::CallOpParam op(true);
            op.statusCode = answerCode;
            call->answer(op);
        }
    }
    int answerCode = 200;
    int offered = 0;
    QList<TestCall *> incoming;
};

// The account of user 201 at the given server ("host:port"), as the softphone makes it.
inline sip::AccountConfig accountFor(const QString &server, const QString &password = QStringLiteral("5ee9P0ZeyIyxA6KL"))
{
    sip::AccountConfig config;
    config.idUri = QStringLiteral("sip:v201@") + server;
    config.regConfig.registrarUri = QStringLiteral("sip:") + server;
    config.regConfig.registerOnAdd = false;
    sip::AuthCredInfo cred;
    cred.username = QStringLiteral("v201");
    cred.data = password;
    config.sipConfig.authCreds << cred;
    config.callConfig.timerMinSESec = 90;
    config.callConfig.timerSessExpiresSec = 1800;
    return config;
}

// The local ports of this process's UDP sockets (SIP transports and RTP/RTCP streams).
inline QSet<quint16> ownUdpPorts()
{
    QSet<QString> inodes;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        // A socket's link reads like "socket:[12345]"; the number between the brackets is its
        // inode.
        if (target.contains(QLatin1String("socket:[")))
            inodes << target.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    }
    QSet<quint16> ports;
    for (const QString &table : {QStringLiteral("/proc/self/net/udp"), QStringLiteral("/proc/self/net/udp6")}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList rows = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
        // Row 0 holds the column titles.
        for (int i = 1; i < rows.size(); ++i) {
            const QStringList cols = rows.at(i).simplified().split(QLatin1Char(' '));
            // The table also lists other processes' sockets, so the inode in column 9 picks out
            // our own. Column 1 is the local address with a hexadecimal port: "0100007F:13C4"
            // gives 5060.
            if (cols.size() > 9 && inodes.contains(cols.at(9)))
                ports << quint16(cols.at(1).section(QLatin1Char(':'), 1).toUInt(nullptr, 16));
        }
    }
    return ports;
}
