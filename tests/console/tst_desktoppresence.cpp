// The console desktops fed by the PBX test peer on loopback: a program logged in for real, its
// reader's presence records handed to the desktop manager as the console window hands them on.
// After the burst of the book's presence every tile shows what the records of its subscriber,
// taken one by one, would leave on a tile; a later change of one subscriber reaches its tiles.

#include "../common/tiedprocess.h"
#include "../pbx/peerlink.h"
#include "desktopfixture.h"
#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "peerlogin.h"
#include "peerstatus.h"
#include "peersync.h"
#include "qtextcodecibm852.h"
#include "statusitem.h"
#include "userdatabasepreparation.h"
#include "widgetfordesktop.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

PBXConnect::Intervals loginIntervals()
{
    PBXConnect::Intervals i;
    i.reconnect = 200;
    i.greetingRetry = 200;
    i.login = 5000;
    i.noAnswer = 5000;
    i.connectWait = 2000;
    return i;
}

// what a tile shows of its presence
QString shown(const WidgetForDesktop &tile)
{
    return QStringLiteral("%1 dnd=%2 custom=%3").arg(tile.phoneState()).arg(tile.isDnd()).arg(tile.customState());
}

} // namespace

class TestDesktopPresence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void presenceFromThePeerReachesTheTiles();

private:
    QTemporaryDir m_dir;
};

void TestDesktopPresence::initTestCase()
{
    QVERIFY(m_dir.isValid());
    useRunFolders(m_dir, QStringLiteral("tst_desktoppresence"));
    QVERIFY(QTextCodecIBM852::registerCodec());
    qRegisterMetaType<QSharedPointer<StatusItem>>("QSharedPointer<StatusItem>");
}

void TestDesktopPresence::presenceFromThePeerReachesTheTiles()
{
    PeerLink peerLink;
    PbxPeer &peer = peerLink.peer;
    auto *login = new PeerLogin(&peer);
    PeerLogin::User user;
    user.password = QStringLiteral("secret");
    user.number = QStringLiteral("201");
    login->setUser(QString::fromLatin1(kCatalogNumber), user);
    auto *book = new PeerSync(&peer);
    book->generate(600, 2, 0, 0);
    auto *status = new PeerStatus(&peer, book, login, 11);
    QVERIFY(peerLink.listen(PbxPeer::Transport::Tcp, m_dir.filePath(QStringLiteral("tls"))));

    // the user's database as the preferences prepare it, and the console window's own
    // connection to it
    QSqlDatabase db;
    QVERIFY(UserDatabasePreparation::connectToDatabase(db, QString::fromLatin1(kCatalogNumber), true));
    std::unique_ptr<Link> client =
        peerLink.connectClient(Link::Login::Real, QString::fromLatin1(kCatalogNumber), loginIntervals());
    QVERIFY(client);
    QVERIFY(peer.waitForRequest(QStringLiteral("Sync"), QStringLiteral("GetPermission_REQ"), TiedProcess::kEventLimitMs));

    // tiles of 60 subscribers on two desktops, the first of them on both
    const QStringList subscribers = status->subscribers().mid(0, 60);
    QCOMPARE(subscribers.size(), 60);
    for (int i = 0; i < subscribers.size(); ++i)
        QVERIFY(DesktopFixture::addTile(db, i % 2, (i / 2) % 4, (i / 2) / 4, subscribers.at(i), 0,
                                        QStringLiteral("S%1").arg(i), QString::number(2000 + i)));
    QVERIFY(DesktopFixture::addTile(db, 1, 3, 9, subscribers.first(), 0, QStringLiteral("S0 again"),
                                    QStringLiteral("2000")));
    QSettings().setValue(QStringLiteral("User/hlmb_desktops/activeNumber"), 2);

    HLMB_DesktopManager manager;
    QSignalSpy ready(&manager, &HLMB_DesktopManager::desktopsReady);
    manager.setDatabase(&db);
    manager.resize(1400, 700);
    manager.show();
    QVERIFY(ready.wait(NtTry::limit(10000)));

    // every record of a subscriber, in the order the reader relayed them
    QHash<QString, QVector<QSharedPointer<StatusItem>>> records;
    int received = 0;
    connect(client->reader, &PBXReader::statusChanged, &manager,
            [&records, &received](QSharedPointer<StatusItem> item) {
                records[item->id].append(item);
                ++received;
            });
    // the desktops alone over a real link: in the program the console window, which holds them,
    // relays the reader's presence to them (tst_consoledemo's colleaguePresenceReachesTheTile)
    connect(client->reader, &PBXReader::statusChanged, &manager, &HLMB_DesktopManager::applyStatusItem);

    // the end of the book registers for presence: one refresh per subscriber of the book
    client->call(&PBXConnect::endRowSignalReceived);
    QTRY_VERIFY_WITH_TIMEOUT(received >= status->subscribers().size(), 60000);
    QTRY_COMPARE(manager.pendingPresence(), 0);

    const auto expected = [&records](const QString &id) {
        WidgetForDesktop reference;
        for (const QSharedPointer<StatusItem> &r : records.value(id)) {
            reference.setPhoneState(r->state, r->dndStat);
            if (r->customState != StatusItem::CustomStateNotSet)
                reference.setCustomState(r->customState);
        }
        return shown(reference);
    };
    QStringList busyOrDnd;
    for (int i = 0; i < subscribers.size(); ++i) {
        const QString &id = subscribers.at(i);
        QVERIFY2(records.contains(id), qPrintable(id));
        WidgetForDesktop *tile = manager.desktop(i % 2)->tileAt((i / 2) % 4, (i / 2) / 4);
        QCOMPARE(tile->getContactId(), id);
        QCOMPARE(shown(*tile), expected(id));
        if (tile->isDnd() || !tile->phoneStatePixmap().isNull())
            busyOrDnd << id;
    }
    // the seed gives a mix, not one state for everybody
    QVERIFY(!busyOrDnd.isEmpty());
    QVERIFY(busyOrDnd.size() < subscribers.size());
    QCOMPARE(shown(*manager.desktop(1)->tileAt(3, 9)), expected(subscribers.first()));

    // one subscriber changes: both of its tiles follow
    const int before = received;
    status->changeSubscriber(subscribers.first());
    QTRY_VERIFY_WITH_TIMEOUT(received > before, 10000);
    QTRY_COMPARE(manager.pendingPresence(), 0);
    QCOMPARE(shown(*manager.desktop(0)->tileAt(0, 0)), expected(subscribers.first()));
    QCOMPARE(shown(*manager.desktop(1)->tileAt(3, 9)), expected(subscribers.first()));

    disconnect(client->reader, nullptr, &manager, nullptr);
    client.reset();
    DesktopFixture::closeUser(db);
}

QTEST_MAIN(TestDesktopPresence)
#include "tst_desktoppresence.moc"
