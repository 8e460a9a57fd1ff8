#include "req_ans_manager.h"
#include "stalldeadline.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

class tst_REQ_ANS_Manager : public QObject
{
    Q_OBJECT
private slots:
    void idsRunOnWhenNothingPending();
    void wrapSkipsPendingIds();
    void answerIsReportedByKindName_data();
    void answerIsReportedByKindName();
    void unknownAnswerOnlyWarns();
    void expiresAfterTenMinutes();
    void agentRequestsExpireSoon();
    void refusalCarriesTheReason();
    void resetDropsEverything();
    void expiryTickRestsWhileNothingIsDue();
    void expiryIsSeenWhenDue_data();
    void expiryIsSeenWhenDue();

private:
    static void tick(REQ_ANS_Manager &m) { QMetaObject::invokeMethod(&m, "checkIfFIFOExpired"); }
};

// An id freed by its answer, its expiry or a reset is not handed out again at once: an answer the
// PBX sends late or twice must find no newer request under it.
void tst_REQ_ANS_Manager::idsRunOnWhenNothingPending()
{
    REQ_ANS_Manager m;
    QCOMPARE(m.getNewCId(), 1u);
    QCOMPARE(m.getNewCId(TypeOfREQ::Hold_REQ), 2u);
    QCOMPARE(m.getNewCId(), 3u);
    m.setREQ_ANS_received(2, 0);
    QCOMPARE(m.getNewCId(), 4u);
    for (int id : {1, 3, 4})
        m.setREQ_ANS_received(id, 0);
    QCOMPARE(m.pendingCount(), 0);
    QCOMPARE(m.getNewCId(), 5u);
    m.resetManager();
    QCOMPARE(m.getNewCId(), 6u);
}

void tst_REQ_ANS_Manager::wrapSkipsPendingIds()
{
    REQ_ANS_Manager m;
    QCOMPARE(m.getNewCId(TypeOfREQ::Hold_REQ), 1u);
    for (uint i = 2; i <= REQ_ANS_Manager::MaxCId; ++i)
        QCOMPARE(m.getNewCId(), i);
    for (int i = 2; i < int(REQ_ANS_Manager::MaxCId); ++i)
        m.setREQ_ANS_received(i, 0);
    // 1 and 65535 pending: the ids wrap, and 1 keeps its request
    QCOMPARE(m.getNewCId(TypeOfREQ::Set_REQ), 2u);
    QCOMPARE(m.getNewCId(), 3u);
    QSignalSpy answers(&m, &REQ_ANS_Manager::REQ_ANS_Received);
    m.setREQ_ANS_received(1, 0);
    m.setREQ_ANS_received(2, 0);
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("Hold_REQ"));
    QCOMPARE(answers.at(1).at(0).toString(), QStringLiteral("Set_REQ"));
}

void tst_REQ_ANS_Manager::answerIsReportedByKindName_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("isError");
    QTest::newRow("hold") << int(TypeOfREQ::Hold_REQ) << "Hold_REQ" << 0;
    QTest::newRow("password, failed") << int(TypeOfREQ::ChangePass_confirm) << "ChangePass_confirm" << 3;
    QTest::newRow("edit lock") << int(TypeOfREQ::StaticConferenceEditLock_logs)
                               << "StaticConferenceEditLock_logs" << -1;
    QTest::newRow("history update") << int(TypeOfREQ::UPDATE_History) << "DEFAULT" << 0;
    QTest::newRow("untracked") << int(TypeOfREQ::DEFAULT) << "DEFAULT" << 0;
    QTest::newRow("out of range") << 77 << "DEFAULT" << 1;
}

void tst_REQ_ANS_Manager::answerIsReportedByKindName()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(int, isError);
    REQ_ANS_Manager m;
    QSignalSpy answers(&m, &REQ_ANS_Manager::REQ_ANS_Received);
    const uint id = m.getNewCId(static_cast<TypeOfREQ>(kind));
    m.setREQ_ANS_received(int(id), isError);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0), (QVariantList{name, int(id), isError}));
    QVERIFY(!m.isPending(id));
}

void tst_REQ_ANS_Manager::unknownAnswerOnlyWarns()
{
    REQ_ANS_Manager m;
    QSignalSpy answers(&m, &REQ_ANS_Manager::REQ_ANS_Received);
    m.getNewCId();
    m.setREQ_ANS_received(1, 0);
    QTest::ignoreMessage(QtWarningMsg, "REQ_ANS_Manager::setREQ_ANS_received : answer came for 1 after timeout");
    m.setREQ_ANS_received(1, 0);
    QTest::ignoreMessage(QtWarningMsg, "REQ_ANS_Manager::setREQ_ANS_received : answer came for 42 after timeout");
    m.setREQ_ANS_received(42, 0);
    QCOMPARE(answers.count(), 1);
}

void tst_REQ_ANS_Manager::expiresAfterTenMinutes()
{
    REQ_ANS_Manager m;
    const qint64 t0 = REQ_ANS_Manager::monotonicMs();
    qint64 now = t0;
    m.setClock([&now] { return now; });
    QSignalSpy expired(&m, &REQ_ANS_Manager::REQ_Expired);
    m.getNewCId(TypeOfREQ::Transfer_REQ);
    now = t0 + 1;
    m.getNewCId();

    now = t0 + REQ_ANS_Manager::ExpiryMs;
    tick(m);
    QCOMPARE(expired.count(), 0);
    now = t0 + REQ_ANS_Manager::ExpiryMs + 1;
    tick(m);
    QCOMPARE(expired.count(), 1);
    QCOMPARE(expired.at(0), (QVariantList{QStringLiteral("Transfer_REQ"), 1}));
    tick(m);
    QCOMPARE(expired.count(), 1);
    now = t0 + REQ_ANS_Manager::ExpiryMs + 2;
    tick(m);
    QCOMPARE(expired.count(), 2);
    QCOMPARE(expired.at(1), (QVariantList{QStringLiteral("DEFAULT"), 2}));
    QCOMPARE(m.pendingCount(), 0);
}

// The agent waits at the button: a log-in or pause is due after seconds, the rest keep their minutes.
void tst_REQ_ANS_Manager::agentRequestsExpireSoon()
{
    REQ_ANS_Manager m;
    const qint64 t0 = REQ_ANS_Manager::monotonicMs();
    qint64 now = t0;
    m.setClock([&now] { return now; });
    QSignalSpy expired(&m, &REQ_ANS_Manager::REQ_Expired);
    const uint login = m.getNewCId(TypeOfREQ::AgentLog_REQ);
    const uint pause = m.getNewCId(TypeOfREQ::AgentPause_REQ);
    const uint transfer = m.getNewCId(TypeOfREQ::Transfer_REQ);
    now = t0 + REQ_ANS_Manager::AgentExpiryMs;
    tick(m);
    QCOMPARE(expired.count(), 0);
    now = t0 + REQ_ANS_Manager::AgentExpiryMs + 1;
    tick(m);
    QCOMPARE(expired.count(), 2);
    QCOMPARE(expired.at(0), (QVariantList{QStringLiteral("AgentLog_REQ"), int(login)}));
    QCOMPARE(expired.at(1), (QVariantList{QStringLiteral("AgentPause_REQ"), int(pause)}));
    QVERIFY(m.isPending(transfer));
}

// A refusal carries the PBX's error name ahead of the answer itself.
void tst_REQ_ANS_Manager::refusalCarriesTheReason()
{
    REQ_ANS_Manager m;
    QSignalSpy refused(&m, &REQ_ANS_Manager::REQ_Refused);
    QSignalSpy answered(&m, &REQ_ANS_Manager::REQ_ANS_Received);
    const uint taken = m.getNewCId(TypeOfREQ::AgentPause_REQ);
    m.setREQ_ANS_received(int(taken), 0, QString());
    QCOMPARE(refused.count(), 0);
    const uint pause = m.getNewCId(TypeOfREQ::AgentPause_REQ);
    m.setREQ_ANS_received(int(pause), 1, QStringLiteral("NoRights"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0), (QVariantList{QStringLiteral("AgentPause_REQ"), int(pause), QStringLiteral("NoRights")}));
    QCOMPARE(answered.count(), 2);
}

void tst_REQ_ANS_Manager::resetDropsEverything()
{
    REQ_ANS_Manager m;
    const qint64 t0 = REQ_ANS_Manager::monotonicMs();
    qint64 now = t0;
    m.setClock([&now] { return now; });
    QSignalSpy expired(&m, &REQ_ANS_Manager::REQ_Expired);
    QSignalSpy answers(&m, &REQ_ANS_Manager::REQ_ANS_Received);
    m.getNewCId();
    m.getNewCId();
    m.resetManager();
    now = t0 + 3600 * 1000LL;
    tick(m);
    QTest::ignoreMessage(QtWarningMsg, "REQ_ANS_Manager::setREQ_ANS_received : answer came for 2 after timeout");
    m.setREQ_ANS_received(2, 0);
    QCOMPARE(expired.count(), 0);
    QCOMPARE(answers.count(), 0);
    // the ids of the dropped requests stay free of new ones for a while
    QCOMPARE(m.getNewCId(), 3u);
}

// The idle program is not woken every second or minute for nothing: no tick while nothing is
// pending, the next one when the oldest request is due, planned when the link's thread
// takes a request, as the link does; a due request still expires on the timer's own tick.
void tst_REQ_ANS_Manager::expiryTickRestsWhileNothingIsDue()
{
    REQ_ANS_Manager m;
    const qint64 t0 = REQ_ANS_Manager::monotonicMs();
    qint64 now = t0;
    m.setClock([&now] { return now; });
    QSignalSpy expired(&m, &REQ_ANS_Manager::REQ_Expired);
    auto *timer = m.findChild<QTimer *>();
    QVERIFY(timer);
    // the ticks that were judged: one that came late is set once more first
    auto *deadline = m.findChild<StallDeadline *>();
    QVERIFY(deadline);
    QSignalSpy ticks(deadline, &StallDeadline::passed);
    // the first tick finds nothing pending
    QVERIFY(ticks.wait(NtTry::limit(20000)));
    QCOMPARE(timer->isActive(), false);

    const auto takeInAnotherThread = [&m](TypeOfREQ kind) {
        std::unique_ptr<QThread> link(QThread::create([&m, kind] { m.getNewCId(kind); }));
        link->start();
        QVERIFY(link->wait(20000));
    };
    // taken, and due by the time the tick is planned
    takeInAnotherThread(TypeOfREQ::Hold_REQ);
    now = t0 + REQ_ANS_Manager::ExpiryMs + 1;
    QVERIFY(expired.wait(NtTry::limit(20000)));
    QCOMPARE(expired.at(0), (QVariantList{QStringLiteral("Hold_REQ"), 1}));
    QCOMPARE(timer->isActive(), false);

    // a fresh request is due in ten minutes: the tick waits for it, not a second nor a minute
    takeInAnotherThread(TypeOfREQ::Transfer_REQ);
    QTRY_VERIFY_WITH_TIMEOUT(timer->isActive(), 20000);
    QVERIFY2(timer->remainingTime() > 9 * 60 * 1000, qPrintable(QString::number(timer->remainingTime())));
    QCOMPARE(expired.count(), 1);
}

void tst_REQ_ANS_Manager::expiryIsSeenWhenDue_data()
{
    QTest::addColumn<int>("secondAtMs");
    QTest::addColumn<int>("secondKind");
    const int transfer = int(TypeOfREQ::Transfer_REQ);
    QTest::newRow("half a second in") << 500 << transfer;
    QTest::newRow("in the middle of a tick") << 30500 << transfer;
    QTest::newRow("just before a tick") << 59999 << transfer;
    QTest::newRow("just after a tick") << 60001 << transfer;
    QTest::newRow("while the first is nearly due") << 599500 << transfer;
    QTest::newRow("between the first one's last ticks") << 600500 << transfer;
    QTest::newRow("after the first one expired") << 700300 << transfer;
    // an agent request's short limit, while a request of the long one is pending
    QTest::newRow("agent login half a second in") << 500 << int(TypeOfREQ::AgentLog_REQ);
    QTest::newRow("agent pause in the middle of a tick") << 30500 << int(TypeOfREQ::AgentPause_REQ);
    QTest::newRow("agent login just after a tick") << 60001 << int(TypeOfREQ::AgentLog_REQ);
}

// Each request's expiry is seen when it is due, a second late at most, also for one taken between
// two ticks while another is pending, and for an agent request, whose limit is shorter. The test follows the tracker's own ticks: it takes each
// planned tick off the timer and runs it at the moment it was planned for, on a clock it moves
// itself, so ten minutes pass in no time and a loaded machine changes nothing.
void tst_REQ_ANS_Manager::expiryIsSeenWhenDue()
{
    QFETCH(int, secondAtMs);
    QFETCH(int, secondKind);
    const bool agent = secondKind == int(TypeOfREQ::AgentLog_REQ) || secondKind == int(TypeOfREQ::AgentPause_REQ);
    const qint64 secondLimit = agent ? REQ_ANS_Manager::AgentExpiryMs : REQ_ANS_Manager::ExpiryMs;
    REQ_ANS_Manager m;
    const qint64 t0 = REQ_ANS_Manager::monotonicMs();
    qint64 now = t0;
    m.setClock([&now] { return now; });
    QSignalSpy expired(&m, &REQ_ANS_Manager::REQ_Expired);
    auto *timer = m.findChild<QTimer *>();
    QVERIFY(timer);
    timer->stop();
    qint64 at = 0;
    qint64 tickAt = -1;
    // a tick planned (in the tracker's thread, which is the test's) is the test's to run
    const auto takePlannedTick = [&] {
        QCoreApplication::sendPostedEvents(&m, QEvent::MetaCall);
        if (timer->isActive()) {
            tickAt = at + timer->interval();
            timer->stop();
        }
    };
    m.getNewCId(TypeOfREQ::Hold_REQ);
    takePlannedTick();
    bool secondTaken = false;
    QVector<qint64> seenAt;
    for (int ticks = 0; ticks < 1000 && expired.count() < 2; ++ticks) {
        if (!secondTaken && (tickAt < 0 || secondAtMs < tickAt)) {
            at = secondAtMs;
            now = t0 + at;
            m.getNewCId(TypeOfREQ(secondKind));
            secondTaken = true;
            takePlannedTick();
            continue;
        }
        QVERIFY2(tickAt >= 0, qPrintable(QStringLiteral("no tick planned at %1 ms with a request pending").arg(at)));
        QVERIFY(tickAt >= at);
        at = tickAt;
        now = t0 + at;
        tickAt = -1;
        tick(m);
        takePlannedTick();
        while (seenAt.size() < expired.count())
            seenAt << at;
    }
    QCOMPARE(expired.count(), 2);
    // the first request is the hold, whichever expires first
    for (int i = 0; i < 2; ++i) {
        const QString kind = expired.at(i).at(0).toString();
        const qint64 due = kind == QLatin1String("Hold_REQ") ? REQ_ANS_Manager::ExpiryMs : secondAtMs + secondLimit;
        QVERIFY2(seenAt.at(i) > due && seenAt.at(i) <= due + 1000,
                 qPrintable(QStringLiteral("%1 due at %2 ms, seen at %3 ms").arg(kind).arg(due).arg(seenAt.at(i))));
    }
    QCOMPARE(expired.at(agent ? 1 : 0), (QVariantList{QStringLiteral("Hold_REQ"), 1}));
    QCOMPARE(tickAt, qint64(-1));
}

QTEST_GUILESS_MAIN(tst_REQ_ANS_Manager)
#include "tst_req_ans_manager.moc"
