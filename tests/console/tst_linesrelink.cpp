// The console's lines panel when the link to the PBX drops and the program logs in again: the
// console window logged in as an agent of two queues with a parking chosen in the settings, the
// PBX test peer answering in a thread of its own. Calls wait in the queues and on the parking;
// the link drops, now and then while the GUI thread is busy (the link then logs in again and the
// reader announces the new login's queues before the GUI thread has heard of the loss), and calls
// leave while the link is down, so that no event of theirs ever comes. After every step one
// checker compares the panel with what the PBX holds: a tile for every waiting or parked call and
// none of a call that is gone; the preferences keep the parking chosen.

#include "../common/timerpass.h"
#include "consolestart.h"
#include "hlmb_linescontainerwidget.h"
#include "mainwindowhelmsboard.h"
#include "peerpark.h"
#include "peerqcc.h"
#include "preferenceswidget.h"
#include "tlinesgroup.h"
#include "hlmb_widgetforsinglecall.h"
#include "tsinglecall.h"

#include <QComboBox>
#include <QSemaphore>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

const QString kParking = QStringLiteral("700");
const QStringList kQueues = {QStringLiteral("300"), QStringLiteral("301")};

} // namespace

class TestLinesRelink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void panelFollowsThePbxOverRelinks_data();
    void panelFollowsThePbxOverRelinks();

private:
    template <typename F>
    void inPeer(F f)
    {
        QMetaObject::invokeMethod(m_peer, f, Qt::BlockingQueuedConnection);
    }
    HLMB_LinesContainerWidget *lines() const { return m_controller->console()->linesPanel(); }
    // one step of a row; false when it could not be taken (the reason in m_why)
    bool step(const QString &text);
    // the link drops at the peer, what gone names leaves with it ("300:A" a waiting call,
    // "702" a parked one); with hold this thread stays busy until the link has logged in again
    // and the reader has announced the new login's queues and parkings
    bool relink(bool hold, const QString &gone = QString());
    QString differs();

    QTemporaryDir m_dir;
    QThread m_peerThread;
    PbxPeer *m_peer = nullptr;
    PeerQcc *m_qcc = nullptr;
    PeerPark *m_park = nullptr;
    std::unique_ptr<Nimbletalker> m_controller;
    // the row's callers: alias -> queue and CW_Id
    QHash<QString, QPair<QString, int>> m_callers;
    QString m_why;
};

void TestLinesRelink::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ConsoleStart::prepareProcess(m_dir);
    // the parking chosen in the settings, as the operator left it
    QSettings().setValue(QStringLiteral("User/useParking"), kParking);
    // only the peer's drops end a connection: the link's watchdog would also end it while the
    // test holds this thread
    AppGlobals::setWatchdogDisabled(true);

    m_peer = new PbxPeer;
    auto *login = new PeerLogin(m_peer);
    PeerLogin::User user;
    user.password = QStringLiteral("demo201");
    user.rights = QStringList{QStringLiteral("Agent"), QStringLiteral("Park")};
    login->setUser(QStringLiteral("201"), user);
    (new PeerSync(m_peer))->generate(20, 2, 5, 5);
    m_qcc = new PeerQcc(m_peer);
    m_qcc->addQueue(QStringLiteral("Sales"), kQueues.at(0), 20);
    m_qcc->addQueue(QStringLiteral("Support"), kQueues.at(1), 10);
    m_park = new PeerPark(m_peer);
    m_park->addParking(kParking, 701, 6);
    m_peerThread.setObjectName(QStringLiteral("PBX test peer"));
    m_peer->moveToThread(&m_peerThread);
    m_peerThread.start();
    bool listening = false;
    quint16 port = 0;
    inPeer([&] {
        listening = m_peer->listen(PbxPeer::Transport::Tcp);
        port = m_peer->port();
    });
    QVERIFY(listening);

    m_controller = std::make_unique<Nimbletalker>();
    const QString failed = ConsoleStart::logIn(m_controller.get(), m_dir, port);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    PBXConnect *link = m_controller->link();
    PBXConnect::Intervals quick = link->intervals();
    quick.reconnect = 200;
    QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(differs(), QString(), TiedProcess::kEventLimitMs);
}

void TestLinesRelink::cleanupTestCase()
{
    m_controller.reset();
    if (m_peer)
        inPeer([this] { delete m_peer; });
    m_peerThread.quit();
    m_peerThread.wait();
}

// every row starts from empty queues and an empty parking
void TestLinesRelink::init()
{
    inPeer([this] {
        for (const QString &queue : kQueues)
            for (const PeerQcc::WaitingCall &call : m_qcc->waitingCalls(queue))
                m_qcc->removeWaitingCall(queue, call.cwId);
        for (int space : m_park->takenSpaces(kParking))
            m_park->unpark(kParking, space);
    });
    m_callers.clear();
    QTRY_COMPARE_WITH_TIMEOUT(differs(), QString(), TiedProcess::kEventLimitMs);
}

QString TestLinesRelink::differs()
{
    QHash<QString, QStringList> waiting;
    QStringList parked;
    inPeer([&] {
        for (const QString &queue : kQueues)
            for (const PeerQcc::WaitingCall &call : m_qcc->waitingCalls(queue))
                waiting[queue] << QString::number(call.cwId);
        for (int space : m_park->takenSpaces(kParking))
            parked << QString::number(space);
    });
    const auto taken = [](const tLinesGroup *group, bool parking) {
        QStringList shown;
        if (group)
            for (const tSingleCall *line : group->lines)
                if (!line->free)
                    shown << (parking ? line->space : QString::number(line->cwId));
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    QStringList out;
    for (const QString &queue : kQueues) {
        QStringList expected = waiting.value(queue);
        std::sort(expected.begin(), expected.end());
        const tLinesGroup *group = lines()->queueGroup(queue);
        if (!group)
            out << QStringLiteral("no queue %1").arg(queue);
        else if (taken(group, false) != expected)
            out << QStringLiteral("queue %1 shows the calls [%2], the PBX holds [%3]")
                       .arg(queue, taken(group, false).join(' '), expected.join(' '));
    }
    std::sort(parked.begin(), parked.end());
    const tLinesGroup &parking = lines()->parkingGroup();
    if (!parking.inUse || parking.number != kParking)
        out << QStringLiteral("no parking");
    else if (taken(&parking, true) != parked)
        out << QStringLiteral("the parking shows [%1], the PBX holds [%2]").arg(taken(&parking, true).join(' '), parked.join(' '));
    auto *list = m_controller->preferencesWindow()->findChild<QComboBox *>(QStringLiteral("comboBox_parkingList"));
    if (!list || list->currentData().toString() != kParking)
        out << QStringLiteral("the preferences choose the parking \"%1\"").arg(list ? list->currentText() : QString());
    return out.join(QStringLiteral("; "));
}

bool TestLinesRelink::relink(bool hold, const QString &gone)
{
    PBXReader *reader = m_controller->reader();
    QSignalSpy loggedIn(reader, &PBXReader::loggedIn);
    // counted where the reader announces them, in the link's thread
    QSemaphore queues, parkings;
    const QMetaObject::Connection c1 = connect(reader, &PBXReader::addCcQueue, reader, [&queues] { queues.release(); },
                                               Qt::DirectConnection);
    const QMetaObject::Connection c2 = connect(reader, &PBXReader::addParking, reader,
                                               [&parkings] { parkings.release(); }, Qt::DirectConnection);
    const auto done = qScopeGuard([&] {
        disconnect(c1);
        disconnect(c2);
    });
    const QPair<QString, int> caller = m_callers.value(gone);
    // in one turn of the peer: the call leaves while no client is connected, its event goes nowhere
    inPeer([&] {
        m_peer->dropClients();
        if (!caller.first.isEmpty())
            m_qcc->removeWaitingCall(caller.first, caller.second);
        else if (!gone.isEmpty())
            m_park->unpark(kParking, gone.toInt());
    });
    m_why = QStringLiteral("the link did not read the queues and parkings of a new login");
    // busy: nothing of the link reaches this thread until the new login's lists are read
    if (hold && (!queues.tryAcquire(kQueues.size(), TiedProcess::kEventLimitMs) ||
                 !parkings.tryAcquire(1, TiedProcess::kEventLimitMs)))
        return false;
    m_why = QStringLiteral("the program did not log in again");
    return QTest::qWaitFor([&] { return loggedIn.count() >= 1 && (hold || queues.available() >= kQueues.size()); },
                           TiedProcess::kEventLimitMs);
}

bool TestLinesRelink::step(const QString &text)
{
    const QStringList a = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = a.value(0);
    m_why = QStringLiteral("no such step");
    bool ok = false;
    if (verb == QLatin1String("q")) {
        // "q 300 A": a caller enters the queue
        int cwId = 0;
        inPeer([&] {
            cwId = m_qcc->addWaitingCall(a.value(1), QStringLiteral("60010%1").arg(m_callers.size(), 2, 10, QLatin1Char('0')),
                                         QStringLiteral("Caller ") + a.value(2));
        });
        m_callers.insert(a.value(2), {a.value(1), cwId});
        m_why = QStringLiteral("the peer has no queue %1").arg(a.value(1));
        return cwId > 0;
    }
    if (verb == QLatin1String("p")) {
        // "p 702 A": a colleague parks a caller on the space
        inPeer([&] {
            ok = m_park->park(kParking, a.value(1).toInt(), QStringLiteral("60020%1").arg(a.value(1)),
                              QStringLiteral("Parked ") + a.value(2), QStringLiteral("205"), QStringLiteral("Colleague"));
        });
        m_why = QStringLiteral("the space %1 is taken").arg(a.value(1));
        return ok;
    }
    if (verb == QLatin1String("x")) {
        // "x A": the caller leaves the queue while the link is up
        const auto caller = m_callers.value(a.value(1));
        inPeer([&] { ok = m_qcc->removeWaitingCall(caller.first, caller.second); });
        m_why = QStringLiteral("%1 was not waiting").arg(a.value(1));
        return ok;
    }
    // "d [gone]": the link drops (and the caller or the parked call leaves meanwhile) and comes
    // back; "h [gone]": the same while this thread is busy
    if (verb == QLatin1String("d") || verb == QLatin1String("h"))
        return relink(verb == QLatin1String("h"), a.value(1));
    return false;
}

void TestLinesRelink::panelFollowsThePbxOverRelinks_data()
{
    QTest::addColumn<QStringList>("steps");
    const auto row = [](const char *name, const QStringList &steps) { QTest::newRow(name) << steps; };
    row("calls leave with the link", {"q 300 A", "q 301 B", "p 702 C", "d A", "d 702", "x B"});
    row("calls stay through a relink while busy", {"q 300 A", "q 301 B", "p 702 C", "h"});
    row("busy, then calls leave with the link", {"q 300 A", "q 301 B", "p 702 C", "h", "d A", "d 702", "x B"});
    row("calls leave with the link while busy", {"q 300 A", "p 703 B", "q 300 C", "h A", "h 703", "x C"});
    row("busy twice, then a call leaves with the link", {"q 301 A", "h", "p 701 B", "h", "d A", "d 701"});
    row("plain, busy, plain", {"q 300 A", "q 300 B", "d", "h B", "q 301 C", "d C", "x A"});
}

void TestLinesRelink::panelFollowsThePbxOverRelinks()
{
    QFETCH(QStringList, steps);
    for (int i = 0; i < steps.size(); ++i) {
        const QString where = QStringLiteral("step %1 \"%2\"").arg(i + 1).arg(steps.at(i));
        QVERIFY2(step(steps.at(i)), qPrintable(where + QStringLiteral(": ") + m_why));
        // the PBX's events have arrived once the panel agrees with it; the last look is the verdict
        (void)QTest::qWaitFor([this] { return differs().isEmpty(); }, NtTry::limit(20000));
        QVERIFY(passPostedEvents());
        const QString panel = differs();
        QVERIFY2(panel.isEmpty(), qPrintable(where + QStringLiteral(": ") + panel));
    }
}

QTEST_MAIN(TestLinesRelink)
#include "tst_linesrelink.moc"
