// End to end: log in to the test peer, synchronise a phone book of a few hundred contacts and a
// few hundred history rows into a real database file through ChatterlySql in its own thread,
// then synchronise again from the stored markers.

#include "pbxpeer.h"
#include "peerlogin.h"
#include "peersync.h"
#include "peerfixture.h"
#include "sessionfixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace SessionFixture;

namespace {

QString text(const char *sql)
{
    return scalar(QLatin1String(sql)).toString();
}

int number(const char *sql)
{
    return scalar(QLatin1String(sql)).toInt();
}

} // namespace

class tst_LoginSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fullThenIncremental();

private:
    std::shared_ptr<HistoryLog> runSession(const std::function<void()> &whileConnected = {});

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerSync *m_sync = nullptr;
};

void tst_LoginSync::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Korvel"));
    QCoreApplication::setApplicationName(QStringLiteral("NimbletalkerSyncTest"));
    ChatterlySql::registerMetaTypes();
    m_sync = PeerFixture::servePeer(m_peer, catalogNumber, QStringLiteral("secret")).sync;
    QVERIFY(m_sync);
    m_sync->generate(300, 5, 250, 200);
    QVERIFY(prepareUser(m_peer.port(), QStringLiteral("secret")));
}

void tst_LoginSync::cleanupTestCase()
{
    DBConnection::removeUserData(catalogNumber);
}

// one connection of the program: logs in and runs until the book's marker and both histories'
// last rows have arrived
std::shared_ptr<HistoryLog> tst_LoginSync::runSession(const std::function<void()> &whileConnected)
{
    Session session;
    std::shared_ptr<HistoryLog> log = session.history;
    session.start();
    const QString bookMarker = m_sync->marker(PeerSync::Book);
    [&] {
        QVERIFY2(waitFor([&] { return text("SELECT lastBookMarker FROM user_data WHERE id = 1") == bookMarker; },
                         20000),
                 "the book's last marker was not stored");
        QVERIFY2(waitFor([log] { return log->bothEnded(); }, 20000),
                 "the histories did not reach their last row");
    }();
    if (whileConnected && !QTest::currentTestFailed())
        whileConnected();
    return log;
}

void tst_LoginSync::fullThenIncremental()
{
    // ---- first connection: everything, in batches of 30 rows
    std::shared_ptr<HistoryLog> first = runSession();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 300);
    QCOMPARE(number("SELECT COUNT(*) FROM phones"), 450);
    QCOMPARE(number("SELECT COUNT(*) FROM group_names"), 5);
    QCOMPARE(number("SELECT COUNT(*) FROM groups"), 300);
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 3"), QStringLiteral("Contact 3"));
    QCOMPARE(text("SELECT extno FROM contacts WHERE contactid = 3"), QStringLiteral("2003"));
    QCOMPARE(text("SELECT phone_no FROM phones WHERE phoneoid = 41"), QStringLiteral("+48600000004"));
    QCOMPARE(number("SELECT groupid FROM groups WHERE contactid = 7"), 3);
    QCOMPARE(number("SELECT favorite FROM group_names WHERE id = 1"), 1);

    // 306 rows and the last one: eleven answers, each asked for with the previous one's marker
    // (the first answer: "DelAll", five groups and contacts 1 to 24)
    const QList<PeerElement> bookRequests = [this] {
        QList<PeerElement> book;
        for (const PeerElement &r : m_peer.received("Sync", "Sync_REQ"))
            if (r.value("SyncType") == QLatin1String("Book"))
                book << r;
        return book;
    }();
    QCOMPARE(bookRequests.size(), 11);
    QCOMPARE(bookRequests.first().value("Marker"), QString());
    QCOMPARE(bookRequests.at(1).value("Marker"), QStringLiteral("E1:F305/24"));

    QCOMPARE(first->rows[0], 250);
    QCOMPARE(first->rows[1], 200);
    QCOMPARE(first->lastMarker[0], m_sync->marker(PeerSync::HistoryCall));
    QCOMPARE(first->lastMarker[1], m_sync->marker(PeerSync::HistoryMsg));
    // the history rows and both history markers are stored
    QVERIFY(waitFor([this] {
        return text("SELECT lastHistMsgMarker FROM user_data WHERE id = 1") == m_sync->marker(PeerSync::HistoryMsg)
            && text("SELECT lastHistoryMarker FROM user_data WHERE id = 1") == m_sync->marker(PeerSync::HistoryCall);
    }));
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType < 17 OR HType = 72"), 250);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType BETWEEN 17 AND 20"), 200);
    // after the book's end: the registrations for events, the own status, then the histories
    QStringList afterBook;
    for (const PeerElement &r : m_peer.received()) {
        const QString type = r.value("SyncType");
        if (r.name == QLatin1String("Register_REQ") || r.name == QLatin1String("Update_REQ")
            || (r.name == QLatin1String("Sync_REQ") && type != QLatin1String("Book")))
            afterBook << r.module + QLatin1Char('/') + r.name + (type.isEmpty() ? QString() : QLatin1Char(' ') + type);
    }
    QCOMPARE(afterBook.mid(0, 10),
             QStringList({"Status/Register_REQ", "SMS/Register_REQ", "Service/Register_REQ",
                          "Sync/Register_REQ Book", "Sync/Register_REQ HistoryCall", "Sync/Register_REQ HistoryMsg",
                          "Calls/Register_REQ", "Status/Update_REQ", "Sync/Sync_REQ HistoryCall",
                          "Sync/Sync_REQ HistoryMsg"}));

    const QString storedCalls = text("SELECT lastHistoryMarker FROM user_data WHERE id = 1");
    const QString storedBook = text("SELECT lastBookMarker FROM user_data WHERE id = 1");

    // ---- changes at the PBX while the program is away
    m_sync->addContacts(5);
    m_sync->renameContact(10, QStringLiteral("Renamed Ten"));
    m_sync->deleteContact(11);
    m_sync->addCalls(7);
    m_sync->addMessages(3);
    const int bookRowsBefore = m_sync->rowsSent(PeerSync::Book);
    m_peer.clearReceived();

    // ---- second connection: from the stored markers
    // a change announced while connected is fetched from the in-memory marker; the second end
    // of the book on this connection registers nothing again
    const auto changeWhileConnected = [this] {
        const int registrations = m_peer.received("Sync", "Register_REQ").size();
        m_sync->addContacts(2);
        m_sync->announceChange(PeerSync::Book);
        const QString marker = m_sync->marker(PeerSync::Book);
        QVERIFY(waitFor([&] { return text("SELECT lastBookMarker FROM user_data WHERE id = 1") == marker; }));
        QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 306);
        QCOMPARE(m_peer.received("Sync", "Register_REQ").size(), registrations);
    };
    std::shared_ptr<HistoryLog> second = runSession(changeWhileConnected);
    if (QTest::currentTestFailed())
        return;
    const PeerElement again = m_peer.received("Sync", "Sync_REQ").first();
    QCOMPARE(again.value("SyncType"), QStringLiteral("Book"));
    QCOMPARE(again.value("Marker"), storedBook);
    // seven changes and the last row, then the two announced ones and the last row: no whole-book round
    QCOMPARE(m_sync->rowsSent(PeerSync::Book) - bookRowsBefore, 8 + 3);
    QCOMPARE(number("SELECT COUNT(*) FROM contacts"), 306);
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 10"), QStringLiteral("Renamed Ten"));
    QCOMPARE(number("SELECT COUNT(*) FROM contacts WHERE contactid = 11"), 0);
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 305"), QStringLiteral("Contact 305"));
    QCOMPARE(text("SELECT lastBookMarker FROM user_data WHERE id = 1"), m_sync->marker(PeerSync::Book));
    QCOMPARE(text("SELECT name FROM contacts WHERE contactid = 307"), QStringLiteral("Contact 307"));

    // the call history is asked for from its stored marker: only the new rows come
    for (const PeerElement &r : m_peer.received("Sync", "Sync_REQ")) {
        if (r.value("SyncType") == QLatin1String("HistoryCall")) {
            QCOMPARE(r.value("Marker"), storedCalls);
            break;
        }
    }
    QCOMPARE(second->rows[0], 7);
    QCOMPARE(second->rows[1], 3);
    QCOMPARE(second->lastMarker[0], m_sync->marker(PeerSync::HistoryCall));
    QVERIFY(waitFor([this] {
        return text("SELECT lastHistMsgMarker FROM user_data WHERE id = 1") == m_sync->marker(PeerSync::HistoryMsg);
    }));
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType < 17 OR HType = 72"), 257);
    QCOMPARE(number("SELECT COUNT(*) FROM history WHERE HType BETWEEN 17 AND 20"), 203);
}

QTEST_GUILESS_MAIN(tst_LoginSync)
#include "tst_loginsync.moc"
