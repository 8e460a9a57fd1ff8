// No sent message is silently lost: while the user sends 1,000 messages from a conversation, the
// PBX test peer drops the link 50 times, at each of its three points (before it reads a message,
// after it stored one but before its answer, after its answer). The program runs as it does in
// use: the messaging window builds the messages, the link in its Connection Thread sends them and
// connects again by itself, the database object in its SQL Thread marks what did not go and
// stores what the PBX's message history brings back, all over one real database file.
//
// Afterwards every message is either in the PBX's history exactly once, with one row in the
// user's database that carries no "not sent" mark (a message the PBX stored although its answer
// was lost comes back through the synchronisation and loses its mark), or not in the PBX's
// history and marked "not sent" in one row. A PBX older than 3.6 returns no message history: there
// a message whose answer was lost stays marked although the PBX has it. Sending the marked ones
// again from the window delivers each exactly once.
//
// Messages still waiting for the PBX's answer when the program quits or is killed are not lost
// either: the program runs in a process of its own (the test binary with "--program <port>"),
// sends while the peer keeps some without answering and ignores others, and ends by its own quit
// or by SIGKILL. Each message is in its history at once; after a restart and the synchronisation
// each is in the PBX's history once without a mark, or marked "not sent", and its stored text is
// valid UTF-8.

#include "appglobals.h"
#include "chatterlywindow.h"
#include "conversationitemrole.h"
#include "dbconnection.h"
#include "jsonlineprogram.h"
#include "tiedprocess.h"
#include "message.h"
#include "messagingwiring.h"
#include "pbxpeer.h"
#include "peerfixture.h"
#include "peersms.h"
#include "sessionfixture.h"
#include "singlemessagingwidget.h"

#include <QApplication>
#include <QHash>
#include <QJsonArray>
#include <QSocketNotifier>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTimer>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace SessionFixture;

namespace {

constexpr int kRounds = 50;
constexpr int kPerRound = 20;
// the contact the messages go to (a subscriber of the peer's phone book) and its extension
const QString kContact = QStringLiteral("3");
const QString kNumber = QStringLiteral("2003");

// what the user's database holds for one SMS id
struct Rows
{
    int count = 0;
    int marked = 0;  // Status 3
    int synced = 0;  // rows of the PBX's history (with its MId)
    int waiting = 0; // Status 1 without the PBX's record: sent, not answered
    QByteArray text; // as stored, byte for byte
};

// the user's database read over a connection of the test's own: the thread's connection is the
// messaging window's
template <typename F>
void readDatabase(F read)
{
    const QString name = QStringLiteral("reliability check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(DBConnection::databasePath(catalogNumber));
        if (db.open()) {
            QSqlQuery q(db);
            read(q);
        }
    }
    QSqlDatabase::removeDatabase(name);
}

int number(const QString &sql)
{
    int value = -1;
    readDatabase([&](QSqlQuery &q) {
        if (q.exec(sql) && q.next())
            value = q.value(0).toInt();
    });
    return value;
}

QHash<QString, Rows> rowsBySmsId()
{
    QHash<QString, Rows> rows;
    readDatabase([&rows](QSqlQuery &q) {
        q.exec(QStringLiteral("SELECT smsId, COUNT(*), SUM(Status = 3), SUM(MId IS NOT NULL), "
                              "SUM(Status = 1 AND MId IS NULL), CAST(MAX(text) AS BLOB) FROM history "
                              "WHERE source = 2 AND smsId IS NOT NULL GROUP BY smsId"));
        while (q.next())
            rows.insert(q.value(0).toString(), {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                                                q.value(4).toInt(), q.value(5).toByteArray()});
    });
    return rows;
}

bool validUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

const QString kOrganisation = QStringLiteral("Korvel");
const QString kApplication = QStringLiteral("NimbletalkerReliabilityTest");

void prepareProcess()
{
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setApplicationName(kApplication);
    ChatterlySql::registerMetaTypes();
    qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
    AppGlobals::initGpsPermissionSettings();
    AppGlobals::initEmojiSettings();
    AppGlobals::setRegisterInfoReceived(true);
    // only the peer's drops end a connection here
    AppGlobals::setWatchdogDisabled(true);
}

// ---- the program in a process of its own, wired by the controller's own wiring of the messages

class Program : public QObject
{
public:
    explicit Program(const PBXConnect::Intervals &intervals)
        : m_session(intervals)
        , m_commands([this](const QJsonObject &c) { return run(c); })
    {
        ChatterlyWindow *w = &m_window;
        PBXConnect *link = m_session.link;
        ChatterlySql *sql = m_session.sql;
        m_window.resetOldConnection(catalogNumber);
        wireMessageStore(link, m_session.reader, sql);
        wireMessagingWithLink(w, link, m_session.reader, sql);
        m_session.start();
    }

private:
    QJsonObject run(const QJsonObject &c)
    {
        const QString what = c.value(QLatin1String("do")).toString();
        if (what == QLatin1String("quit")) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return {{"done", what}};
        }
        if (what != QLatin1String("send"))
            return {{"error", QStringLiteral("cannot %1").arg(what)}};
        m_window.changeToConnected();
        m_window.createNewMessagingTabFromContactList(kContact);
        SingleMessagingWidget *chat = m_window.conversation(kContact);
        if (!chat)
            return {{"error", QStringLiteral("no conversation")}};
        QJsonArray ids;
        QMetaObject::Connection noted = connect(&m_window, &ChatterlyWindow::buttonSendMessageClicked, this,
                                                [&ids](QSharedPointer<Message> m) { ids << m->getSMSId(); });
        // "<half>": half of a surrogate pair, which no line of JSON carries
        for (const QJsonValue &text : c.value(QLatin1String("texts")).toArray())
            m_window.onButtonSendMessageClicked(kNumber, text.toString().replace(QLatin1String("<half>"), QChar(0xD83D)),
                                                chat, QString());
        disconnect(noted);
        return {{"ids", ids}};
    }

    SessionFixture::Session m_session;
    ChatterlyWindow m_window;
    JsonLineCommands m_commands;
};

int runProgram(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareProcess();
    const quint16 port = quint16(QByteArray(argv[2]).toUInt());
    if (!prepareUser(port, QStringLiteral("secret")))
        return 3;
    PBXConnect::Intervals intervals;
    intervals.reconnect = 200;
    // what the peer leaves unanswered stays waiting until the program ends
    intervals.noAnswer = 120000;
    Program program(intervals);
    return app.exec();
}

} // namespace

class tst_SendReliability : public QObject
{
    Q_OBJECT

    // the CTest entries name the functions they run (tests/messaging/CMakeLists.txt): a new
    // function is named there too
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noMessageIsLost_data();
    void noMessageIsLost();
    void openViewFollowsTheStoredMessage();
    void waitingMessagesOutliveTheProgram_data();
    void waitingMessagesOutliveTheProgram();

private:
    // the messages that do not stand as they must: either held by the PBX and shown once without
    // a mark, or not held and shown once with the mark; those in `unanswered` may be held and
    // marked
    QStringList misplaced(const QStringList &ids, const QSet<QString> &unanswered = {}) const;

    QTemporaryDir m_dir;
    PeerSync *m_sync = nullptr;
    PeerSms *m_sms = nullptr;
};

void tst_SendReliability::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    prepareProcess();
}

void tst_SendReliability::cleanupTestCase()
{
    AppGlobals::setWatchdogDisabled(false);
}

QStringList tst_SendReliability::misplaced(const QStringList &ids, const QSet<QString> &unanswered) const
{
    const QHash<QString, Rows> rows = rowsBySmsId();
    QStringList wrong;
    for (const QString &id : ids) {
        const Rows r = rows.value(id);
        const bool held = m_sync->holdsMessage(id);
        const bool right = held ? r.marked == 0 || (r.marked == 1 && unanswered.contains(id)) : r.marked == 1;
        if (r.count != 1 || !right)
            wrong << QStringLiteral("%1 (PBX %2, rows %3, marked %4, synchronised %5)")
                         .arg(id, held ? QStringLiteral("holds it") : QStringLiteral("has none"))
                         .arg(r.count)
                         .arg(r.marked)
                         .arg(r.synced);
    }
    return wrong;
}

void tst_SendReliability::noMessageIsLost_data()
{
    QTest::addColumn<QString>("version");
    // the PBX returns each message through its history at once
    QTest::newRow("3.9") << QStringLiteral("3.9");
    // the program stores each message when it sends it, and synchronises no message history
    QTest::newRow("3.5") << QStringLiteral("3.5");
}

void tst_SendReliability::noMessageIsLost()
{
    QFETCH(QString, version);
    // the PBX's message history comes back to the program
    const bool synchronised = version == QLatin1String("3.9");
    DBConnection::removeUserData(catalogNumber); // the previous row's, when there is one
    PbxPeer peer;
    peer.setServerInfo(version, QStringLiteral("IPX-PEER"), QStringLiteral("9.99"), QStringLiteral("000001"));
    const PeerFixture::PeerModules modules = PeerFixture::servePeer(peer, catalogNumber, QStringLiteral("secret"));
    QVERIFY(modules.sync);
    m_sync = modules.sync;
    m_sync->generate(9, 1, 0, 5);
    m_sms = new PeerSms(&peer, m_sync, modules.login);
    const int historyBefore = m_sync->count(PeerSync::HistoryMsg);
    QVERIFY(prepareUser(peer.port(), QStringLiteral("secret")));

    PBXConnect::Intervals intervals;
    intervals.reconnect = 50;
    Session session(intervals);
    wireMessageStore(session.link, session.reader, session.sql);
    const auto q = Qt::QueuedConnection;
    QHash<QString, int> notSent;
    QHash<QString, int> accepted;
    int lost = 0;
    connect(session.link, &PBXConnect::messageNotSent, this,
            [&notSent](QSharedPointer<Message> m) { ++notSent[m->getSMSId()]; }, q);
    connect(session.link, &PBXConnect::messageAccepted, this,
            [&accepted](QSharedPointer<Message> m) { ++accepted[m->getSMSId()]; }, q);
    connect(session.link, &PBXConnect::disconectedWithPBX, this, [&lost] { ++lost; }, q);
    session.start();
    QVERIFY2(waitFor([] { return number(QStringLiteral("SELECT COUNT(*) FROM contacts WHERE contactid = 3")) == 1; },
                     TiedProcess::kEventLimitMs),
             "the phone book did not arrive");
    QVERIFY(peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs));

    ChatterlyWindow window;
    window.resetOldConnection(catalogNumber);
    // the link logged in before the window was made: the login's report has gone by
    window.changeToConnected();
    wireMessagingWithLink(&window, session.link, session.reader, session.sql);
    QStringList ids;
    connect(&window, &ChatterlyWindow::buttonSendMessageClicked, this,
            [&ids](QSharedPointer<Message> m) { ids << m->getSMSId(); });
    window.createNewMessagingTabFromContactList(kContact);
    SingleMessagingWidget *chat = window.conversation(kContact);
    QVERIFY(chat);

    // ---- 50 rounds of 20 messages; in each the peer drops the link at one of the first ten
    const PeerSms::SendPlay drops[] = {PeerSms::SendPlay::DropBeforeRead, PeerSms::SendPlay::DropAfterStore,
                                       PeerSms::SendPlay::DropAfterAnswer};
    int written = 0;
    // one message at a time, as a user sends them while the answers to the earlier ones come in
    const auto send = [&](int count) {
        for (int i = 0; i < count; ++i, ++written) {
            window.onButtonSendMessageClicked(kNumber, QStringLiteral("Message %1").arg(written), chat, QString());
            QCoreApplication::processEvents();
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        const int at = (round * 7) % 10; // the drop's place among the first ten
        for (int i = 0; i < at; ++i)
            m_sms->playNextSend(PeerSms::SendPlay::Deliver);
        m_sms->playNextSend(drops[round % 3]);
        // the first half meets the drop on its way
        send(kPerRound / 2 + 2);
        QVERIFY2(waitFor([&] { return lost >= round + 1; }, TiedProcess::kEventLimitMs), qPrintable(QStringLiteral("round %1").arg(round)));
        // the rest while the program connects and logs in again
        send(kPerRound - kPerRound / 2 - 2);
        QVERIFY2(peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs, round + 2),
                 qPrintable(QStringLiteral("no new login after round %1").arg(round)));
    }
    QCOMPARE(ids.size(), kRounds * kPerRound);
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
    QCOMPARE(peer.connectionCount(), kRounds + 1);
    QCOMPARE(lost, kRounds);

    // every message has its one outcome
    QVERIFY2(waitFor([&] { return notSent.size() + accepted.size() >= ids.size(); }, TiedProcess::kEventLimitMs),
             qPrintable(QStringLiteral("%1 messages without an outcome")
                            .arg(ids.size() - notSent.size() - accepted.size())));
    for (const QString &id : qAsConst(ids))
        QVERIFY2(notSent.value(id) + accepted.value(id) == 1, qPrintable(id));

    // once the message history is synchronised, the database agrees with the PBX
    QSet<QString> unanswered;
    if (!synchronised) {
        for (auto it = notSent.cbegin(); it != notSent.cend(); ++it)
            unanswered.insert(it.key());
    }
    QVERIFY(waitFor([&] { return misplaced(ids, unanswered).isEmpty(); }, TiedProcess::kEventLimitMs));
    QStringList wrong = misplaced(ids, unanswered);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1String("; "))));

    const QHash<QString, Rows> rows = rowsBySmsId();
    QStringList marked;
    int held = 0;
    for (const QString &id : qAsConst(ids)) {
        held += m_sync->holdsMessage(id) ? 1 : 0;
        if (rows.value(id).marked)
            marked << id;
    }
    // the peer stored none of them twice
    QCOMPARE(m_sync->count(PeerSync::HistoryMsg) - historyBefore, held);
    // each drop played as it should
    int dropped[3] = {0, 0, 0};
    for (const auto &p : m_sms->played()) {
        for (int d = 0; d < 3; ++d) {
            if (p.second != drops[d])
                continue;
            ++dropped[d];
            QCOMPARE(m_sync->holdsMessage(p.first), p.second != PeerSms::SendPlay::DropBeforeRead);
            // its answer never came: reported not sent (the PBX's record takes the mark away)
            if (p.second == PeerSms::SendPlay::DropAfterStore)
                QCOMPARE(notSent.value(p.first), 1);
            // its answer came before the drop
            if (p.second == PeerSms::SendPlay::DropAfterAnswer)
                QCOMPARE(accepted.value(p.first), 1);
        }
    }
    QCOMPARE(dropped[0], 17);
    QCOMPARE(dropped[1], 17);
    QCOMPARE(dropped[2], 16);
    QVERIFY(marked.size() >= dropped[0]);

    // ---- the marked ones again, on a link that holds
    const int connections = peer.connectionCount();
    const QStringList sent = ids;
    notSent.clear();
    accepted.clear();
    ids.clear();
    for (const QString &id : qAsConst(marked))
        window.resendMessage(id);
    QCOMPARE(ids, marked);
    QVERIFY2(waitFor([&] { return accepted.size() == marked.size(); }, TiedProcess::kEventLimitMs),
             qPrintable(QStringLiteral("%1 of %2 sent again were taken, %3 not sent")
                            .arg(accepted.size())
                            .arg(marked.size())
                            .arg(notSent.size())));
    QVERIFY(notSent.isEmpty());
    QVERIFY(waitFor([&] { return misplaced(sent).isEmpty(); }, TiedProcess::kEventLimitMs));
    wrong = misplaced(sent);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1String("; "))));
    for (const QString &id : qAsConst(marked))
        QVERIFY2(m_sync->holdsMessage(id), qPrintable(id));
    QCOMPARE(m_sync->count(PeerSync::HistoryMsg) - historyBefore, kRounds * kPerRound);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM history WHERE source = 2 AND Status = 3")), 0);
    // with the PBX's history every message is shown as the PBX's record
    if (synchronised) {
        QVERIFY(waitFor([&] {
            const QHash<QString, Rows> rows = rowsBySmsId();
            return std::all_of(sent.cbegin(), sent.cend(), [&rows](const QString &id) { return rows.value(id).synced == 1; });
        }, TiedProcess::kEventLimitMs));
    }
    QCOMPARE(peer.connectionCount(), connections);
}

// The PBX stores a message and drops the link before it answers: the open conversation shows the
// "not sent" mark, then, once the synchronisation brought the PBX's record into the same row, that
// record's state, without the offer to send it again.
void tst_SendReliability::openViewFollowsTheStoredMessage()
{
    DBConnection::removeUserData(catalogNumber);
    PbxPeer peer;
    peer.setServerInfo(QStringLiteral("3.9"), QStringLiteral("IPX-PEER"), QStringLiteral("9.99"),
                       QStringLiteral("000001"));
    const PeerFixture::PeerModules modules = PeerFixture::servePeer(peer, catalogNumber, QStringLiteral("secret"));
    QVERIFY(modules.sync);
    m_sync = modules.sync;
    m_sync->generate(9, 1, 0, 5);
    m_sms = new PeerSms(&peer, m_sync, modules.login);
    QVERIFY(prepareUser(peer.port(), QStringLiteral("secret")));
    PBXConnect::Intervals intervals;
    // long enough for the mark to be shown before the link is back
    intervals.reconnect = 3000;
    Session session(intervals);
    wireMessageStore(session.link, session.reader, session.sql);
    session.start();
    // the conversation opens with a colleague of the phone book
    QVERIFY2(waitFor([] { return number(QStringLiteral("SELECT COUNT(*) FROM contacts WHERE contactid = 3")) == 1; },
                     TiedProcess::kEventLimitMs),
             "the phone book did not arrive");
    QVERIFY(peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs));

    ChatterlyWindow window;
    window.resetOldConnection(catalogNumber);
    // the link logged in before the window was made: the login's report has gone by
    window.changeToConnected();
    wireMessagingWithLink(&window, session.link, session.reader, session.sql);
    QVector<QSharedPointer<Message>> sent;
    connect(&window, &ChatterlyWindow::buttonSendMessageClicked, this, [&sent](QSharedPointer<Message> m) { sent << m; });
    window.createNewMessagingTabFromContactList(kContact);
    SingleMessagingWidget *chat = window.conversation(kContact);
    QVERIFY(chat);

    m_sms->playNextSend(PeerSms::SendPlay::DropAfterStore);
    window.onButtonSendMessageClicked(kNumber, QStringLiteral("Stored, then the line went"), chat, QString());
    QCOMPARE(sent.size(), 1);
    const QString smsId = sent.first()->getSMSId();
    const QStandardItemModel *model = chat->model();
    const auto shown = [model, &smsId] {
        for (int i = model->rowCount() - 1; i >= 0; --i) {
            if (model->item(i)->data(SmsIdRole).toString() == smsId)
                return model->index(i, 0);
        }
        return QModelIndex();
    };
    // waiting, then marked
    QVERIFY(shown().isValid());
    WAIT_VERIFY2(SingleMessagingWidget::canResend(shown()), "the waiting message was not marked not sent");
    // the PBX's record joins the row
    WAIT_VERIFY2(!shown().data(MIdRole).toString().isEmpty(), "the PBX's record did not join the row");
    QCOMPARE(shown().data(StatusRole).toInt(), 2);
    QVERIFY(!SingleMessagingWidget::canResend(shown()));
    QCOMPARE(rowsBySmsId().value(smsId).count, 1);
    // a "Send again" that was offered before the record came sends nothing and leaves the row right
    emit chat->resendMessageClicked(smsId);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(shown().data(StatusRole).toInt(), 2);
}

void tst_SendReliability::waitingMessagesOutliveTheProgram_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("killed");
    QTest::newRow("3.9, quit") << QStringLiteral("3.9") << false;
    QTest::newRow("3.9, kill -9") << QStringLiteral("3.9") << true;
    QTest::newRow("3.5, kill -9") << QStringLiteral("3.5") << true;
}

void tst_SendReliability::waitingMessagesOutliveTheProgram()
{
    QFETCH(QString, version);
    QFETCH(bool, killed);
    const bool synchronised = version == QLatin1String("3.9");
    DBConnection::removeUserData(catalogNumber);
    PbxPeer peer;
    peer.setServerInfo(version, QStringLiteral("IPX-PEER"), QStringLiteral("9.99"), QStringLiteral("000001"));
    const PeerFixture::PeerModules modules = PeerFixture::servePeer(peer, catalogNumber, QStringLiteral("secret"));
    QVERIFY(modules.sync);
    m_sync = modules.sync;
    m_sync->generate(9, 1, 0, 5);
    m_sms = new PeerSms(&peer, m_sync, modules.login);
    using P = PeerSms::SendPlay;
    const QList<P> plays = {P::Deliver, P::StoreSilently, P::Ignore, P::StoreSilently, P::Ignore, P::Deliver};
    for (P play : plays)
        m_sms->playNextSend(play);
    QJsonArray texts;
    for (int i = 0; i < plays.size(); ++i)
        texts << QStringLiteral("Waiting %1: za\u017c\u00f3\u0142\u0107 \U0001F600").arg(i);
    // half of a surrogate pair, as a paste may bring: stored and sent as a replacement character
    texts[plays.size() - 1] = QStringLiteral("Half <half> here");
    const QString halfStored = QStringLiteral("Half \uFFFD here");

    JsonLineProgram first(QStringLiteral("first run"));
    QProcessEnvironment quiet;
    quiet.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false"));
    QVERIFY(first.start({QStringLiteral("--program"), QString::number(peer.port())}, quiet));
    QVERIFY(peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs));
    QVERIFY2(waitFor([] { return number(QStringLiteral("SELECT COUNT(*) FROM contacts WHERE contactid = 3")) == 1; },
                     TiedProcess::kEventLimitMs),
             "the phone book did not arrive");
    const QJsonObject sent = first.ask({{"do", "send"}, {"texts", texts}});
    QStringList ids;
    for (const QJsonValue &id : sent.value(QLatin1String("ids")).toArray())
        ids << id.toString();
    QVERIFY2(ids.size() == plays.size(), QJsonDocument(sent).toJson().constData());
    QVERIFY(peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Send_REQ"), TiedProcess::kEventLimitMs, plays.size()));
    // the PBX answered those it delivered
    QVERIFY(waitFor([&] {
        const QHash<QString, Rows> rows = rowsBySmsId();
        return rows.value(ids.first()).waiting == 0 && rows.value(ids.last()).waiting == 0;
    }, TiedProcess::kEventLimitMs));
    if (killed) {
        first.kill();
    } else {
        QVERIFY(first.quit());
        QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.process.exitCode(), 0);
    }

    // in the history at once, waiting or marked, never twice
    QHash<QString, Rows> rows = rowsBySmsId();
    for (int i = 0; i < ids.size(); ++i) {
        const Rows r = rows.value(ids.at(i));
        QCOMPARE(r.count, 1);
        QVERIFY2(validUtf8(r.text), r.text.toHex().constData());
        QCOMPARE(QString::fromUtf8(r.text), i == ids.size() - 1 ? halfStored : texts.at(i).toString());
    }
    // the answers that never came leave the two ignored waiting after a kill (the two kept may
    // have come back through the PBX's history already)
    if (killed) {
        for (int i : {2, 4})
            QCOMPARE(rows.value(ids.at(i)).waiting, 1);
    }

    QStringList leftWaiting;
    for (const QString &id : qAsConst(ids)) {
        if (rows.value(id).waiting)
            leftWaiting << id;
    }
    if (killed)
        QVERIFY(leftWaiting.size() >= 2);

    // ---- the next start: until the PBX's history has been read, a message left waiting may be
    // one the PBX got; the history that settles them (below 3.6 the call history ends the
    // synchronisation) is held back while the rest of the synchronisation goes through the store
    const PeerSync::Set settling = synchronised ? PeerSync::HistoryMsg : PeerSync::HistoryCall;
    m_sync->holdAnswers(settling);
    const int contactsBefore = number(QStringLiteral("SELECT COUNT(*) FROM contacts"));
    const int callsBefore = number(QStringLiteral("SELECT COUNT(*) FROM history WHERE source = 1 AND HId IS NOT NULL"));
    m_sync->addContacts(1);
    m_sync->addCalls(2);
    JsonLineProgram second(QStringLiteral("second run"));
    QVERIFY(second.start({QStringLiteral("--program"), QString::number(peer.port())}, quiet));
    QVERIFY(peer.waitForRequest(QStringLiteral("SMS"), QStringLiteral("Register_REQ"), TiedProcess::kEventLimitMs, 2));
    QVERIFY(waitFor([&] { return m_sync->answersHeld(settling) > 0; }, TiedProcess::kEventLimitMs));
    // the store has taken the book's change, and with the PBX's message history the call
    // history's end as well
    QVERIFY(waitFor([&] { return number(QStringLiteral("SELECT COUNT(*) FROM contacts")) == contactsBefore + 1; },
                    TiedProcess::kEventLimitMs));
    if (synchronised) {
        QVERIFY(waitFor([&] {
            return number(QStringLiteral("SELECT COUNT(*) FROM history WHERE source = 1 AND HId IS NOT NULL"))
                   == callsBefore + 2;
        }, TiedProcess::kEventLimitMs));
    }
    rows = rowsBySmsId();
    for (const QString &id : qAsConst(leftWaiting)) {
        QVERIFY2(rows.value(id).waiting == 1 && rows.value(id).marked == 0,
                 qPrintable(QStringLiteral("%1 no longer waits before the PBX's history was read").arg(id)));
    }
    m_sync->releaseAnswers(settling);
    // below 3.6 the PBX returns no message history: what it kept without answering stays marked
    QSet<QString> unanswered;
    if (!synchronised)
        unanswered = {ids.at(1), ids.at(3)};
    QVERIFY(waitFor([&] {
        const QHash<QString, Rows> now = rowsBySmsId();
        return misplaced(ids, unanswered).isEmpty()
               && std::none_of(ids.cbegin(), ids.cend(), [&now](const QString &id) { return now.value(id).waiting; });
    }, TiedProcess::kEventLimitMs));
    QStringList wrong = misplaced(ids, unanswered);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
    rows = rowsBySmsId();
    for (int i : {2, 4})
        QCOMPARE(rows.value(ids.at(i)).marked, 1);
    if (synchronised) {
        for (int i : {1, 3})
            QCOMPARE(rows.value(ids.at(i)).synced, 1);
    }
    QVERIFY(second.quit());
}

int main(int argc, char **argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argc, argv);
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    tst_SendReliability test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sendreliability.moc"
