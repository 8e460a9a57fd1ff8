// bench_linespanel [seconds]: the console's lines panel fed by the real link from the PBX test
// peer, which runs in a thread of its own: a queue of 200 waiting calls with 50 call events a
// second (calls entering, and calls leaving with the calls behind them moving up), then a parking
// of 50 spaces filling at 50 calls a second. Prints the longest GUI-thread event, the time from
// the reader's event to its tile (median, 95 %, worst), beside the same events applied to a bare
// QHash.

#include "appglobals.h"
#include "benchsupport.h"
#include "guiprobe.h"
#include "hlmb_linescontainerwidget.h"
#include "linkfixture.h"
#include "pbxpeer.h"
#include "peerlogin.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "peersync.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// reader-to-tile times: the Connection Thread stamps each event, the GUI thread takes the stamp
// in the same order once the panel has applied the event
struct Stamps
{
    QMutex mutex;
    std::deque<qint64> pending;
    std::vector<double> latenciesMs;
    QElapsedTimer clock;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * (v.size() - 1)))];
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    QTemporaryDir dir;
    useRunFolders(dir, QStringLiteral("bench_linespanel"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    qRegisterMetaType<QccCallEvItem>("QccCallEvItem");
    qRegisterMetaType<ParkCallEvItem>("ParkCallEvItem");
    AppGlobals::setWatchdogDisabled(true);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    QTextStream out(stdout);

    // the peer in its own thread, so that its work is not the GUI thread's
    QThread peerThread;
    peerThread.start();
    PbxPeer *peer = nullptr;
    PeerQcc *qcc = nullptr;
    PeerPark *park = nullptr;
    quint16 port = 0;
    auto *anchor = new QObject;
    anchor->moveToThread(&peerThread);
    QMetaObject::invokeMethod(anchor, [&] {
        peer = new PbxPeer;
        auto *login = new PeerLogin(peer);
        PeerLogin::User user;
        user.password = QStringLiteral("secret");
        user.rights << QStringLiteral("Agent");
        login->setUser(QString::fromLatin1(kCatalogNumber), user);
        (new PeerSync(peer))->generate(3, 1, 0, 0);
        qcc = new PeerQcc(peer);
        qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"), 250);
        for (int i = 0; i < 200; ++i)
            qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("600%1").arg(i), QStringLiteral("Caller %1").arg(i),
                                i % 10 == 0 ? 1 : 0, i);
        park = new PeerPark(peer);
        park->addParking(QStringLiteral("700"), 701, 50);
        peer->listen(PbxPeer::Transport::Tcp);
        port = peer->port();
    }, Qt::BlockingQueuedConnection);
    if (!port || !writeUserData(QStringLiteral("127.0.0.1:%1").arg(port))) {
        out << "bench_linespanel: the peer could not listen" << Qt::endl;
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
    QObject::connect(client.reader, &PBXReader::loggedIn, &app, [&loggedIn] { loggedIn = true; }, Qt::QueuedConnection);
    client.call(&PBXConnect::initConnection);
    if (!waitUntil([&loggedIn] { return loggedIn; }, 20000)) {
        out << "bench_linespanel: no login" << Qt::endl;
        return 1;
    }

    HLMB_LinesContainerWidget panel;
    panel.resize(380, 900);
    panel.show();
    panel.addCCqueue(QStringLiteral("Sales"), QStringLiteral("300"), false, 250);
    panel.useParking(QStringLiteral("700"), QStringLiteral("701"), 50);
    // the window's first exposure and the panel's first refill are not the events'
    QElapsedTimer settle;
    settle.start();
    waitUntil([&settle] { return settle.elapsed() > 500; });

    Stamps stamps;
    stamps.clock.start();
    QVector<QccCallEvItem> recorded;
    QObject::connect(client.reader, &PBXReader::recvQccCallEv, client.reader, [&stamps](const QccCallEvItem &) {
        QMutexLocker lock(&stamps.mutex);
        stamps.pending.push_back(stamps.clock.nsecsElapsed());
    }, Qt::DirectConnection);
    QObject::connect(client.reader, &PBXReader::recvQccCallEv, &panel, [&](const QccCallEvItem &ev) {
        panel.onRecvQccCallEv(ev);
        recorded.append(ev);
        QMutexLocker lock(&stamps.mutex);
        stamps.latenciesMs.push_back((stamps.clock.nsecsElapsed() - stamps.pending.front()) / 1e6);
        stamps.pending.pop_front();
    }, Qt::QueuedConnection);
    std::vector<double> parkLatencies;
    QObject::connect(client.reader, &PBXReader::recvParkedCallEv, client.reader, [&stamps](const ParkCallEvItem &) {
        QMutexLocker lock(&stamps.mutex);
        stamps.pending.push_back(stamps.clock.nsecsElapsed());
    }, Qt::DirectConnection);
    QObject::connect(client.reader, &PBXReader::recvParkedCallEv, &panel, [&](const ParkCallEvItem &ev) {
        panel.onRecvParkedCallEv(ev);
        QMutexLocker lock(&stamps.mutex);
        parkLatencies.push_back((stamps.clock.nsecsElapsed() - stamps.pending.front()) / 1e6);
        stamps.pending.pop_front();
    }, Qt::QueuedConnection);

    // the initial 200 calls
    app.resetLongest();
    client.call(&PBXConnect::registerQueueCalls);
    waitUntil([&recorded] { return recorded.size() >= 200; });
    const double initialLongest = app.longestMs();
    const QString initialWhat = app.longestWhat;
    stamps.latenciesMs.clear();

    // 50 events a second: a call enters, a call leaves (the calls behind it move up)
    app.resetLongest();
    int ticks = 0;
    QMetaObject::invokeMethod(anchor, [&] {
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
            if (++ticks > seconds * 50) {
                timer->stop();
                return;
            }
            const QVector<PeerQcc::WaitingCall> waiting = qcc->waitingCalls(QStringLiteral("300"));
            if (ticks % 2 && !waiting.isEmpty()) {
                // mostly near the end of the queue, as calls are answered in order elsewhere
                const int at = waiting.size() - 1 - int(QRandomGenerator::global()->bounded(qMin(10, waiting.size())));
                qcc->removeWaitingCall(QStringLiteral("300"), waiting.at(at).cwId);
            } else {
                qcc->addWaitingCall(QStringLiteral("300"), QStringLiteral("601%1").arg(ticks), QString(), ticks % 7 ? 0 : 2);
            }
        });
        timer->start(20);
    }, Qt::BlockingQueuedConnection);
    waitUntil([&ticks, seconds] { return ticks > seconds * 50; }, (seconds + 30) * 1000);
    waitUntil([&stamps] {
        QMutexLocker lock(&stamps.mutex);
        return stamps.pending.empty();
    });
    const double queueLongest = app.longestMs();
    const double queueLongestCpu = app.longestCpuMs();
    const std::vector<double> queueLatencies = stamps.latenciesMs;

    // the parking fills at 50 calls a second
    QMetaObject::invokeMethod(client.link, [&client] { client.link->writeParkingRegister_REQ(QStringLiteral("700")); },
                              Qt::QueuedConnection);
    QThread::msleep(200);
    app.resetLongest();
    int parked = 0;
    QMetaObject::invokeMethod(anchor, [&] {
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
            if (parked >= 50) {
                timer->stop();
                return;
            }
            park->park(QStringLiteral("700"), 701 + parked, QStringLiteral("602%1").arg(parked), QString(),
                       QStringLiteral("100"), QStringLiteral("Me"));
            ++parked;
        });
        timer->start(20);
    }, Qt::BlockingQueuedConnection);
    waitUntil([&parkLatencies] { return parkLatencies.size() >= 50; }, 30000);
    const double parkLongest = app.longestMs();

    // the same queue events on a bare hash
    QElapsedTimer clock;
    clock.start();
    QHash<int, QccCallEvItem> bare;
    for (const QccCallEvItem &ev : qAsConst(recorded)) {
        if (ev.exit)
            bare.remove(ev.cwId);
        else
            bare.insert(ev.cwId, ev);
    }
    const double bareUs = recorded.isEmpty() ? 0 : clock.nsecsElapsed() / 1e3 / recorded.size();

    out << "queue: " << queueLatencies.size() << " call events in " << seconds << " s beside 200 waiting calls"
        << Qt::endl;
    out << "  longest GUI event " << QString::number(queueLongest, 'f', 2) << " ms ("
        << QString::number(queueLongestCpu, 'f', 2) << " ms own time; " << app.longestWhat << "); initial 200: "
        << QString::number(initialLongest, 'f', 2) << " ms (" << initialWhat << ")" << Qt::endl;
    out << "  event to tile: median " << QString::number(percentile(queueLatencies, 0.5), 'f', 2) << " ms, 95 % "
        << QString::number(percentile(queueLatencies, 0.95), 'f', 2) << " ms, worst "
        << QString::number(percentile(queueLatencies, 1.0), 'f', 2) << " ms" << Qt::endl;
    out << "  bare QHash: " << QString::number(bareUs, 'f', 3) << " us per event" << Qt::endl;
    out << "parking: 50 calls parked, longest GUI event " << QString::number(parkLongest, 'f', 2)
        << " ms, event to tile median " << QString::number(percentile(parkLatencies, 0.5), 'f', 2) << " ms, worst "
        << QString::number(percentile(parkLatencies, 1.0), 'f', 2) << " ms" << Qt::endl;
    out << "target: no GUI stall above 16 ms" << Qt::endl;

    QMetaObject::invokeMethod(anchor, [&] { delete peer; }, Qt::BlockingQueuedConnection);
    peerThread.quit();
    peerThread.wait();
    return 0;
}
