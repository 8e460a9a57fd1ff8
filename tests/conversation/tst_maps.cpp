// Location maps in the real web engine: the map image of a location message drawn with tiles from
// a tile server on loopback, and drawn with no network at all; the page's texts and coordinates;
// the "Users location" window following up to four numbers, with its default place and its
// screenshots, and the location bubble with its map.
#include "../common/paintwait.h"
#include "../common/httpstestserver.h"
#include "../common/tiedprocess.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "chatterlysettings.h"
#include "conversationfixture.h"
#include "conversationharness.h"
#include "mapviewer.h"
#include "maptransfermanagerwidget.h"
#include "message.h"
#include "singlemapwidget.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

const QString kUser = QStringLiteral("100");

QByteArray tile(const QColor &colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void useTileServer(const QString &server)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("User_maps"));
    settings.setValue(QStringLiteral("TileServer"), server);
}

QSharedPointer<Message> position(const QString &number, const QString &lat, const QString &lon, int kind = 7)
{
    auto msg = QSharedPointer<Message>::create();
    msg->setNumber(number);
    msg->setLocation(kind, 0, lat, lon, QStringLiteral("2026-03-02 12:00:00"));
    return msg;
}

// takes the place of the desktop's browser
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class tst_Maps : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    HttpsTestServer m_tiles{HttpsTestServer::Scheme::Http};

    int locationRow(const QString &lat, const QString &lon)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("INSERT INTO attachments (type, state, subType, name, nameLong) VALUES (2, 7, 1, ?, ?)"));
        q.addBindValue(lat);
        q.addBindValue(lon);
        return ConversationFixture::exec(q) ? q.lastInsertId().toInt() : 0;
    }
    QString directoryOf(int id)
    {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT directory FROM attachments WHERE id = ?"));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

    // the still image of a location; its path, empty when none came within the time
    QString mapImage(int id)
    {
        mapTransferManagerWidget maps;
        maps.setGrabDelay(300);
        QSignalSpy done(&maps, &mapTransferManagerWidget::mapDownloadSuccess);
        maps.addMapToGet(id);
        if (!done.wait(TiedProcess::kEventLimitMs) || done.first().at(0).toInt() != id)
            return QString();
        if (!QTest::qWaitFor([&maps] { return maps.runningMaps() == 0; }, TiedProcess::kEventLimitMs))
            return QString();
        return directoryOf(id);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(ConversationFixture::openDatabase(m_dir.path(), kUser, m_db));
        m_tiles.setFallbackHandler([](const HttpsTestServer::Request &) {
            return HttpsTestServer::file(tile(QColor(200, 30, 30)), "image/png");
        });
        QVERIFY(m_tiles.start(QString()));
        useTileServer(m_tiles.baseUrl());
    }

    // Coordinates reach the page as numbers or not at all; a name or time cannot leave its string.
    void pageTexts_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<bool>("shown");
        QTest::newRow("position") << "52.25" << "-21.5" << true;
        QTest::newRow("edges") << "-90" << "180" << true;
        QTest::newRow("not a number") << "52.2; alert(1)" << "21" << false;
        QTest::newRow("beyond the pole") << "90.5" << "21" << false;
        QTest::newRow("too large") << "1e400" << "21" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void pageTexts()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(bool, shown);
        const QString name = QStringLiteral("Ann \"%5\" </script><script>alert(1)</script>");
        const QString page = singleMapWidget::pageFor(lat, lon, name, QStringLiteral("12:00 %1"), 15);
        QCOMPARE(!page.isEmpty(), shown);
        if (!shown)
            return;
        QVERIFY(page.contains(QStringLiteral("var ntPosition = [%1, %2];").arg(lat.toDouble()).arg(lon.toDouble())));
        QVERIFY(page.contains(QStringLiteral("var ntName = \"Ann \\\"%5\\\" \\u003c/script>\\u003cscript>alert(1)\\u003c/script>\";")));
        QVERIFY(page.contains(QStringLiteral("var ntTime = \"12:00 %1\";")));
        QCOMPARE(page.count(QStringLiteral("<script")), 2);
        QVERIFY(page.contains(QStringLiteral("setView(ntPosition, 15)")));
    }

    // The map image of a location message: the tiles of the tile server, without the header and
    // the sides; its path in the row.
    void mapImageWithTiles()
    {
        m_tiles.clearRequests();
        const int id = locationRow(QStringLiteral("52.2297"), QStringLiteral("21.0122"));
        const QString path = mapImage(id);
        QVERIFY2(path.endsWith(QStringLiteral("/map.png")), qPrintable(path));
        QVERIFY(path.startsWith(DBConnection::userFolder(kUser) + QStringLiteral("/attachments/maps/")));
        const QImage image(path);
        QCOMPARE(image.width(), 490 - 90);
        QVERIFY(image.height() > 200 && image.height() < 300);
        // the tiles are there: the corner away from the marker is the tile's colour
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(200, 30, 30));
        QVERIFY(!m_tiles.requests().isEmpty());
        for (const QString &r : m_tiles.requests())
            QVERIFY2(QRegularExpression(QStringLiteral("^/15/\\d+/\\d+\\.png$")).match(r).hasMatch(), qPrintable(r));
    }

    // No network at all: the compiled-in page and its library still draw the marker, and the
    // picture is taken once the tiles have failed.
    void mapImageWithoutNetwork()
    {
        useTileServer(QStringLiteral("http://127.0.0.1:1"));
        const int id = locationRow(QStringLiteral("50.06"), QStringLiteral("19.94"));
        const QString path = mapImage(id);
        useTileServer(m_tiles.baseUrl());
        QVERIFY(!path.isEmpty());
        // the marker's blue stands in the middle of an empty map
        const QImage image(path);
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 100)
                    ++blue;
            }
        QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
    }

    // A map drawn while the tile server cannot be reached is drawn again later: once the tiles
    // come, the row shows the full map and the empty picture is gone.
    void mapDrawnOfflineIsDrawnAgain()
    {
        useTileServer(QStringLiteral("http://127.0.0.1:1"));
        const int id = locationRow(QStringLiteral("49.3"), QStringLiteral("19.95"));
        mapTransferManagerWidget maps;
        maps.setGrabDelay(300);
        maps.setRefetchDelay(300);
        QSignalSpy done(&maps, &mapTransferManagerWidget::mapDownloadSuccess);
        maps.addMapToGet(id);
        QVERIFY(done.wait(TiedProcess::kEventLimitMs));
        const QString offline = directoryOf(id);
        QVERIFY(QFile::exists(offline));
        useTileServer(m_tiles.baseUrl());
        WAIT_COMPARE(done.count(), 2);
        const QString online = directoryOf(id);
        QVERIFY(online != offline);
        QCOMPARE(QColor(QImage(online).pixel(5, 5)), QColor(200, 30, 30));
        QVERIFY(!QFile::exists(offline));
        WAIT_COMPARE(maps.runningMaps(), 0);
    }

    // "Open in google maps" opens the position on the external map site of the settings; a map
    // without a valid position opens nothing.
    void externalMap()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        singleMapWidget map;
        auto *share = map.findChild<QPushButton *>(QStringLiteral("pushButton_shareToExternal"));
        QVERIFY(share);
        map.showLocation(QStringLiteral("Anna"), QStringLiteral("north"), QStringLiteral("21"), QString(), -1);
        QMetaObject::invokeMethod(share, "released");
        QVERIFY(catcher.urls.isEmpty());
        map.showLocation(QStringLiteral("Anna"), QStringLiteral("52.25"), QStringLiteral("21.5"), QString(), -1);
        QMetaObject::invokeMethod(share, "released");
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toString(),
                 QStringLiteral("https://www.google.com/maps/place/52.25N+21.5E/@52.25,21.5,17z"));
    }

    // A location that is no position shows no map and leaves nothing behind.
    void badLocation()
    {
        const int id = locationRow(QStringLiteral("north"), QStringLiteral("21"));
        mapTransferManagerWidget maps;
        QSignalSpy done(&maps, &mapTransferManagerWidget::mapDownloadSuccess);
        maps.addMapToGet(id);
        QCOMPARE(maps.runningMaps(), 0);
        // with no download under way, only what the request posted could still bring a map
        QVERIFY(passPostedEvents());
        QCOMPARE(done.count(), 0);
        QCOMPARE(directoryOf(id), QString());
    }

    // Up to four numbers, packed from the first slot: a fifth shows nothing but is still watched;
    // closing one moves the later ones up; the only map has no "Finish tracking"; positions are
    // confirmed only while the window is visible; the last map closes the window.
    void viewerFollowsUpToFourNumbers()
    {
        ChatterlySettings settings(&m_db);
        MapViewer viewer(&settings);
        QSignalSpy watch(&viewer, &MapViewer::startWatchingLocation);
        QSignalSpy confirmed(&viewer, &MapViewer::confirmLocationDataRecv);
        const auto numbers = [&viewer] {
            QStringList list;
            for (int i = 0; i < MapViewer::Slots; ++i)
                list << viewer.mapSlot(i)->getNumber();
            return list;
        };
        const auto closeVisible = [&viewer](int i) {
            return viewer.mapSlot(i)->findChild<QPushButton *>(QStringLiteral("pushButton_close"))->isVisibleTo(viewer.mapSlot(i));
        };

        viewer.openMapForUser(QStringLiteral("201"), QStringLiteral("Anna"), QString(), QString(), QString());
        QVERIFY(viewer.isVisible());
        QVERIFY(!closeVisible(0));
        QVERIFY(viewer.mapSlot(0)->view());
        QCOMPARE(viewer.mapSlot(0)->time(), QStringLiteral("Waiting for position..."));
        for (const char *n : {"202", "203", "204", "205"})
            viewer.openMapForUser(QLatin1String(n), QStringLiteral("User %1").arg(QLatin1String(n)),
                                  QStringLiteral("52.1"), QStringLiteral("21.1"), QStringLiteral("2026-03-02 11:00:00"));
        QCOMPARE(numbers(), (QStringList{"201", "202", "203", "204"}));
        QCOMPARE(watch.count(), 5);
        QCOMPARE(watch.last(), (QVariantList{QStringLiteral("205"), true}));
        for (int i = 0; i < 4; ++i)
            QVERIFY(closeVisible(i));
        // the same number again: its slot, no other
        viewer.openMapForUser(QStringLiteral("203"), QString(), QStringLiteral("52.2"), QStringLiteral("21.2"), QString());
        QCOMPARE(numbers(), (QStringList{"201", "202", "203", "204"}));
        QCOMPARE(viewer.mapSlot(2)->latitude(), QStringLiteral("52.2"));
        QCOMPARE(viewer.mapSlot(2)->name(), QStringLiteral("User 203"));

        // the fourth slot follows its number; a shown window confirms
        viewer.onReceivedGPSData(position(QStringLiteral("204"), QStringLiteral("50.5"), QStringLiteral("20.5")));
        QCOMPARE(viewer.mapSlot(3)->latitude(), QStringLiteral("50.5"));
        QCOMPARE(confirmed.count(), 1);
        viewer.onReceivedGPSData(position(QStringLiteral("204"), QStringLiteral("1"), QStringLiteral("1"), 5));
        QCOMPARE(viewer.mapSlot(3)->latitude(), QStringLiteral("50.5"));

        watch.clear();
        viewer.onCloseMap(1);
        QCOMPARE(watch.first(), (QVariantList{QStringLiteral("202"), false}));
        QCOMPARE(numbers(), (QStringList{"201", "203", "204", ""}));
        QCOMPARE(viewer.mapSlot(1)->latitude(), QStringLiteral("52.2"));
        QVERIFY(!viewer.mapSlot(3)->isVisibleTo(&viewer));
        QVERIFY(viewer.mapSlot(3)->view() == nullptr);
        viewer.onCloseMap(0);
        viewer.onCloseMap(0);
        QCOMPARE(numbers(), (QStringList{"204", "", "", ""}));
        QVERIFY(!closeVisible(0));

        // hidden: the map follows, but nothing is confirmed
        viewer.hide();
        confirmed.clear();
        viewer.onReceivedGPSData(position(QStringLiteral("204"), QStringLiteral("49"), QStringLiteral("19")));
        QCOMPARE(viewer.mapSlot(0)->latitude(), QStringLiteral("49"));
        QCOMPARE(confirmed.count(), 0);

        viewer.show();
        watch.clear();
        viewer.onCloseMap(0);
        QCOMPARE(watch.count(), 1);
        QCOMPARE(watch.first(), (QVariantList{QStringLiteral("204"), false}));
        QVERIFY(!viewer.isVisible());
    }

    // The default place: 750 x 450 at y 150, its left edge 300 pixels plus its width left of the
    // screen's right edge; stored for the next start.
    void defaultPlace()
    {
        ChatterlySettings settings(&m_db);
        MapViewer viewer(&settings);
        viewer.show();
        viewer.onResetWindowPosReq();
        QCOMPARE(viewer.size(), QSize(750, 450));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(viewer.frameGeometry().x(), available.right() - 300 - 750);
        QCOMPARE(viewer.frameGeometry().y(), 150);
        QCOMPARE(settings.getMapViewerGeometryFromDB(),
                 QRect(available.right() - 300 - 750, 150, 750, 450));
        viewer.hide();
    }

    // The window with several numbers, and a location bubble with its map, in both looks.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        WindowShots::applyLook(dark);
        {
            ChatterlySettings settings(&m_db);
            MapViewer viewer(&settings);
            viewer.resize(800, 600);
            const QStringList who{QStringLiteral("Anna Nowak"), QStringLiteral("Jan Kowalski"), QStringLiteral("Ewa Lis")};
            for (int i = 0; i < who.size(); ++i)
                viewer.openMapForUser(QString::number(201 + i), who.at(i), QString::number(52.2 + i * 0.01),
                                      QString::number(21.0 + i * 0.01), QStringLiteral("2026-03-02 12:0%1:00").arg(i));
            // every spy before the first wait: the pages load side by side
            std::vector<std::unique_ptr<QSignalSpy>> loaded;
            for (int i = 0; i < who.size(); ++i)
                loaded.emplace_back(new QSignalSpy(viewer.mapSlot(i)->view(), &QWebEngineView::loadFinished));
            for (const auto &spy : loaded)
                QVERIFY(spy->count() > 0 || spy->wait(TiedProcess::kEventLimitMs));
            QTest::qWait(1500); // the web pages paint after their load ends; nothing tells when
            WindowShots::save(&viewer, QStringLiteral("map-viewer"), dark);
            QCOMPARE(WindowShots::clippedTexts(&viewer), QStringList());
            viewer.hide();
        }
        // a location message with its picture, as the conversation shows it
        const int id = locationRow(QStringLiteral("52.2297"), QStringLiteral("21.0122"));
        QVERIFY(!mapImage(id).isEmpty());
        ConversationFixture::Row r = ConversationFixture::textRow(9100 + (dark ? 1 : 0), 17, QString(),
                                                                   QStringLiteral("2026-03-02 12:00:00"));
        r.attachmentId = id;
        QVERIFY(ConversationFixture::insert(m_db, r));
        std::unique_ptr<QStandardItemModel> model(
            ConversationFixture::load(m_db, QStringLiteral("h.attachmentID = ?"), {id}));
        ConversationHarness window(model.get(), m_db, QStringLiteral("201"));
        window.resize(480, 420);
        window.show();
        window.list->requestUpdate();
        QVERIFY(PaintWait::paintedAgain(&window));
        WindowShots::save(&window, QStringLiteral("conversation-location"), dark);
        QCOMPARE(WindowShots::clippedTexts(&window), QStringList());
        WindowShots::applyLook(false);
    }
};

int main(int argc, char *argv[])
{
    // the web engine's needs on a machine without a display or a sandbox (as root)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    tst_Maps test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maps.moc"
