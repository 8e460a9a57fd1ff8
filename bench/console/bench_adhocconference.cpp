// bench_adhocconference [seconds]: the console's ad-hoc conference desktop fed by the real link
// from the PBX test peer, which runs in a thread of its own: a group of as many members as the
// peer allows (60), all connected, every member changing its talk state five times a second.
// Prints the longest GUI-thread event and the time from the reader's event to its tile (median,
// 95 %, worst), beside the same states applied to bare labels.

#include "appglobals.h"
#include "guiprobe.h"
#include "hlmb_conferencewidget.h"
#include "linkfixture.h"
#include "pbxinfo.h"
#include "pbxpeer.h"
#include "peergroupcall.h"
#include "peerlogin.h"
#include "peersync.h"
#include "userinfo.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMutex>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// Nearest-rank value with the rank rounded down. Ten values and p 0.95 give 0.95 * 9 = 8.55, so
// index 8, the ninth smallest; p 1.0 gives the largest. The vector is taken by value, so sorting
// leaves the caller's order alone.
double percentile(std::vector<double> v, double p)
{
    // Without this, size() - 1 would wrap around on an empty vector; -1 is what the report then
    // shows.
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1)))];
}

} // namespace

// Three threads take part: the peer's, the link's, and this one with the desktop. The order
// matters: the peer must listen before its port is written to the user data, the login must
// precede the group, and every member must be connected before the measured part starts.
int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    useRunFolders(dir, QStringLiteral("bench_adhocconference"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    AppGlobals::setWatchdogDisabled(true);
    // Text that is no number gives 0; the total is then 0 as well, and the first tick stops the
    // timer without a talk change.
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    const int members = 60;
    QTextStream out(stdout);

    QThread peerThread;
    peerThread.start();
    PbxPeer *peer = nullptr;
    PeerGroupCall *group = nullptr;
    quint16 port = 0;
    // A handle on the peer's thread: a lambda invoked on this object runs there. The peer and its
    // helpers are made that way, so they belong to that thread and its event loop.
    auto *anchor = new QObject;
    anchor->moveToThread(&peerThread);
    // Blocking, because the lambda writes peer, group and port through references and the next
    // lines read them.
    QMetaObject::invokeMethod(anchor, [&] {
        peer = new PbxPeer;
        auto *login = new PeerLogin(peer);
        PeerLogin::User user;
        user.password = QStringLiteral("secret");
        user.membersMax = members;
        login->setUser(QString::fromLatin1(kCatalogNumber), user);
        (new PeerSync(peer))->generate(3, 1, 0, 0);
        group = new PeerGroupCall(peer);
        group->setOperatorNumber(QString::fromLatin1(kCatalogNumber));
        peer->listen(PbxPeer::Transport::Tcp);
        port = peer->port();
    }, Qt::BlockingQueuedConnection);
    if (!port || !writeUserData(QStringLiteral("127.0.0.1:%1").arg(port))) {
        out << "bench_adhocconference: the peer could not listen" << Qt::endl;
        return 1;
    }
    PBXConnect::Intervals intervals;
    intervals.reconnect = 200;
    intervals.greetingRetry = 200;
    intervals.login = 5000;
    intervals.noAnswer = 5000;
    intervals.connectWait = 2000;
    Link client(intervals, Link::Login::Real);
    bool loggedIn = false;
    // Queued to app, so the flag is set on the GUI thread, the one that polls it.
    QObject::connect(client.reader, &PBXReader::loggedIn, &app, [&loggedIn] { loggedIn = true; }, Qt::QueuedConnection);
    client.call(&PBXConnect::initConnection);
    if (!waitUntil([&loggedIn] { return loggedIn; }, 20000)) {
        out << "bench_adhocconference: no login" << Qt::endl;
        return 1;
    }
    UserInfo::setCatalogNumber(QString::fromLatin1(kCatalogNumber));

    // 8 columns of 12 rows
    HLMB_ConferenceWidget desktop;
    desktop.resize(1440, 600);
    desktop.show();
    desktop.initConferenceDesktop(1440, 600);
    desktop.changeNameOrId(QStringLiteral("BENCH"), QStringLiteral("Bench"));
    // Members are numbered 2000 to 2059; the leg states, the talk changes and the bare labels
    // below use the same numbers.
    for (int i = 0; i < members; ++i)
        desktop.addPartToConference(QString::number(2000 + i), QStringLiteral("Member %1").arg(i), false);
    PBXConnect *link = client.link;
    // the desktop alone: the console window that holds it relays these in the program
    QObject::connect(&desktop, &HLMB_ConferenceWidget::callConference, link, &PBXConnect::callConference);
    QObject::connect(client.reader, &PBXReader::groupConferenceChangeState, &desktop,
                     &HLMB_ConferenceWidget::onGroupConferenceChangeState);

    // reader-to-tile times: the Connection Thread stamps each record, the GUI thread takes the
    // stamps in the same order once the tile has it
    QMutex mutex;
    std::deque<qint64> pending;
    std::vector<double> latencies;
    QElapsedTimer clock;
    clock.start();
    QVector<QSharedPointer<CallItem>> recorded;
    // Connected before the queued slot below, so a record's stamp is in the deque before its GUI
    // call is posted. The direct connection runs on the emitting thread, which keeps the wait in
    // the GUI queue inside the measured time.
    QObject::connect(client.reader, &PBXReader::callHasBeenReadFromHandler, client.reader,
                     [&](QSharedPointer<CallItem>) {
                         QMutexLocker lock(&mutex);
                         pending.push_back(clock.nsecsElapsed());
                     }, Qt::DirectConnection);
    QObject::connect(client.reader, &PBXReader::callHasBeenReadFromHandler, &desktop, [&](QSharedPointer<CallItem> c) {
        bool connected = false;
        desktop.onSetChannelInConference(c->userId, c->calledNumber, c->channel, c->state, c->relCause, c->relSource,
                                         c->accousticsType, c->talkState, connected);
        int all = 0, ringing = 0, up = 0;
        desktop.getPartsStats(all, ringing, up);
        recorded.append(c);
        QMutexLocker lock(&mutex);
        // The front stamp belongs to this record, since queued calls arrive in the order they were
        // posted. Painting done in later events is not counted.
        latencies.push_back((clock.nsecsElapsed() - pending.front()) / 1e6);
        pending.pop_front();
    }, Qt::QueuedConnection);

    // the group: created, the operator called in, everybody connected
    QMetaObject::invokeMethod(link, [link, &desktop] {
        link->conferenceGroupCreate(QStringLiteral("BENCH"), QStringLiteral("Bench"), desktop.getPartsNumbers(), true,
                                    true, 500, 1500, QStringLiteral("Normal"));
    });
    if (!waitUntil([&desktop] { return !desktop.groupId().isEmpty() && desktop.isConferenceLive(); }, 20000)) {
        out << "bench_adhocconference: the group did not come up" << Qt::endl;
        return 1;
    }
    const QString groupId = desktop.groupId();
    QMetaObject::invokeMethod(anchor, [&] {
        group->setLegState(groupId, QString::fromLatin1(kCatalogNumber), QStringLiteral("Connect_ST"));
        for (int i = 0; i < members; ++i)
            group->setLegState(groupId, QString::number(2000 + i), QStringLiteral("Connect_ST"));
    }, Qt::BlockingQueuedConnection);
    // The result is not checked: after 20 s the run goes on with the members connected so far.
    waitUntil([&] {
        int all = 0, ringing = 0, up = 0;
        desktop.getPartsStats(all, ringing, up);
        return up == members;
    }, 20000);
    {
        // Drops the times of the set-up. The pending stamps stay, because each still has a queued
        // call coming that will take one from the front.
        QMutexLocker lock(&mutex);
        latencies.clear();
    }
    recorded.clear();

    // five talk changes a second per member: six members every 20 ms
    app.resetLongest();
    int ticks = 0;
    // 50 ticks of 20 ms a second: 10 s make 500 ticks of six changes, 3000 in all or 50 for each
    // member.
    const int total = seconds * 50;
    QMetaObject::invokeMethod(anchor, [&] {
        auto *timer = new QTimer;
        // The timer pointer is copied because it is a local of the enclosing lambda, gone when
        // that returns; the references are to locals of main, which outlive the ticks.
        QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
            // The tick after the last one changes nothing; it takes the count past the total,
            // which is what main waits for.
            if (++ticks > total) {
                timer->stop();
                return;
            }
            for (int k = 0; k < members / 10; ++k) {
                // Tick 1 takes members 6 to 11 and tick 10 members 0 to 5, so each comes round
                // every ten ticks, or 200 ms. Ticks / 10 grows by one in between, which flips the
                // member's state: member 6 talks at tick 1 and is silent at tick 11.
                const int m = (ticks * (members / 10) + k) % members;
                group->setTalking(groupId, QString::number(2000 + m), (ticks / 10 + k) % 2 == 0);
            }
        });
        timer->start(20);
    }, Qt::BlockingQueuedConnection);
    waitUntil([&ticks, total] { return ticks > total; }, (seconds + 30) * 1000);
    waitUntil([&] {
        QMutexLocker lock(&mutex);
        return pending.empty();
    });
    // Read before the labels are built, so their events cannot count as the desktop's.
    const double longest = app.longestMs();
    const double longestCpu = app.longestCpuMs();
    const QString longestWhat = app.longestWhat;

    // the same states on bare labels
    QWidget bareHost;
    QHash<QString, QLabel *> labels;
    for (int i = 0; i < members; ++i)
        labels.insert(QString::number(2000 + i), new QLabel(&bareHost));
    bareHost.show();
    QElapsedTimer bareClock;
    bareClock.start();
    for (const QSharedPointer<CallItem> &c : qAsConst(recorded)) {
        // Records with a number outside the members have no label and are skipped, though they
        // still count in the average.
        if (QLabel *l = labels.value(c->calledNumber))
            l->setText(c->talkState);
    }
    const double bareUs = recorded.isEmpty() ? 0 : bareClock.nsecsElapsed() / 1e3 / recorded.size();

    out << "ad-hoc conference: " << members << " members, " << recorded.size() << " talk-state events in " << seconds
        << " s" << Qt::endl;
    out << "  longest GUI event " << QString::number(longest, 'f', 2) << " ms (" << QString::number(longestCpu, 'f', 2)
        << " ms own time; " << longestWhat << ")" << Qt::endl;
    out << "  event to tile: median " << QString::number(percentile(latencies, 0.5), 'f', 2) << " ms, 95 % "
        << QString::number(percentile(latencies, 0.95), 'f', 2) << " ms, worst "
        << QString::number(percentile(latencies, 1.0), 'f', 2) << " ms" << Qt::endl;
    out << "  bare labels: " << QString::number(bareUs, 'f', 3) << " us per event" << Qt::endl;
    out << "target: no GUI stall above 16 ms" << Qt::endl;

    // Deleted on its own thread, and blocking, so it is gone before that thread's event loop ends.
    QMetaObject::invokeMethod(anchor, [&] { delete peer; }, Qt::BlockingQueuedConnection);
    peerThread.quit();
    // A QThread must have finished before its object is destroyed.
    peerThread.wait();
    return 0;
}
