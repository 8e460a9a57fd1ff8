// The console desktops at their full size: twelve desktops of 200 tiles each, filled from the
// user's database, fed with presence by the PBX test peer (a separate pbxpeer process on
// loopback) through the link and reader in their own thread, as the program runs them.
//
// Start: the time to the first painted desktop and to all twelve desktops laid out, the longest
// gap between two repaints of the progress window, and the peak memory, beside a bare SELECT of
// the same rows.
// Presence: a burst of 5,000 presence records (the registration at the end of the phone book),
// then the peer's moving presence: the longest time the GUI thread could not react, and the time
// until the last tile shows its state, beside merging the same records into a bare QHash.
//
// Usage: bench_desktops [moving-seconds] [--window WxH] (default 5 s; the window 2,810 x 1,160,
// ten columns of tiles of the normal width and twenty rows below the tab bar, all 200 tiles of a
// desktop in sight). The console itself is as large as its screen: --window 1920x1080 times the
// desktops in a window of that size (the same tiles, narrower, as a desktop arranged on a wider
// screen shows them). Build Release. Without a display the windows are drawn off screen.

#include "buildpaths.h"
#include "benchsupport.h"
#include "guiprobe.h"
#include "procstatus.h"
#include "sessionfixture.h"
#include "startup.h"

#include "hlmb_desktopmanager.h"
#include "hlmb_desktopwidget.h"
#include "iconchooser.h"
#include "widgetfordesktop.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSize>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>

using namespace SessionFixture;

namespace {

constexpr int kDesktops = 12;
constexpr int kColumns = 10;
constexpr int kTilesPerDesktop = 200;
constexpr int kContacts = 15000; // every third one a subscriber: 5,000 presence records

// Paint events of the first desktop and of the progress window, as they are delivered.
class DesktopPaintWatch : public QObject
{
public:
    QElapsedTimer clock;
    HLMB_DesktopManager *manager = nullptr;
    qint64 firstDesktopPaintMs = -1;
    qint64 cpuAtStartNs = 0;
    double firstDesktopPaintCpuMs = -1;
    long faultsAtStart = 0;
    long firstDesktopPaintFaults = -1;
    qint64 lastProgressPaintMs = -1;
    qint64 longestProgressGapMs = 0;
    int progressPaints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (qobject_cast<QProgressDialog *>(watched) || qobject_cast<QProgressBar *>(watched)) {
            const qint64 now = clock.elapsed();
            if (lastProgressPaintMs >= 0)
                longestProgressGapMs = qMax(longestProgressGapMs, now - lastProgressPaintMs);
            lastProgressPaintMs = now;
            ++progressPaints;
        } else if (firstDesktopPaintMs < 0 && manager) {
            HLMB_DesktopWidget *first = manager->desktop(0);
            auto *tile = qobject_cast<WidgetForDesktop *>(watched);
            if (tile && first && tile->parent() == first && !tile->isFree()) {
                firstDesktopPaintMs = clock.elapsed();
                firstDesktopPaintCpuMs = (threadCpuNs() - cpuAtStartNs) / 1e6;
                firstDesktopPaintFaults = threadPageFaults() - faultsAtStart;
            }
        }
        return false;
    }
};

bool fillDesktops(QSqlDatabase &db)
{
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO hlmb_desktop_contacts (posX, posY, desktopNum, contactid, isConference, "
                             "name, number) VALUES (?, ?, ?, ?, 0, ?, ?)"));
    int subscriber = 0;
    for (int d = 0; d < kDesktops; ++d) {
        for (int k = 0; k < kTilesPerDesktop; ++k) {
            const int id = 3 * (++subscriber);
            q.addBindValue(k % kColumns);
            q.addBindValue(k / kColumns);
            q.addBindValue(d);
            q.addBindValue(QString::number(id));
            q.addBindValue(QStringLiteral("Subscriber %1").arg(id));
            q.addBindValue(QString::number(2000 + id));
            if (!q.exec()) {
                std::printf("insert failed: %s\n", qPrintable(q.lastError().text()));
                return false;
            }
        }
    }
    return db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    useOffscreenUnlessSet();
    TimedApplication app(argc, argv);
    int movingSeconds = 5;
    // ten columns and at least twenty rows of tiles below the tab bar
    QSize window(kColumns * 280 + 10, 20 * 50 + 160);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--window" && i + 1 < argc) {
            const QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            window = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        } else {
            movingSeconds = arg.toInt();
        }
    }
    if (window.width() < 280 || window.height() < 200) {
        std::printf("usage: bench_desktops [moving-seconds] [--window WxH]\n");
        return 1;
    }

    QTemporaryDir dir;
    prepareBenchEnvironment(dir);
    // the console's own look (light) and font, as the program starts it
    StartUp::applyStyle(app, true, false);
    StartUp::applyFont(app);
    ChatterlySql::registerMetaTypes();
    qRegisterMetaType<QSharedPointer<StatusItem>>("QSharedPointer<StatusItem>");

    QProcess peer;
    peer.start(BuildPaths::binaryDir() + QStringLiteral("/tests/pbxpeer/pbxpeer"), {"--demo", "--quiet", "--port", "0", "--user", catalogNumber, "--password",
                                         "bench", "--contacts", QString::number(kContacts), "--calls", "0",
                                         "--messages", "0", "--presence-period", "1"});
    if (!peer.waitForReadyRead(20000)) {
        std::printf("pbxpeer did not start: %s\n", qPrintable(peer.errorString()));
        return 1;
    }
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromLatin1(peer.readLine()));
    if (!port.hasMatch() || !prepareUser(quint16(port.captured(1).toUInt()), QStringLiteral("bench"))) {
        std::printf("no port from pbxpeer or no user database\n");
        return 1;
    }

    QSqlDatabase db;
    if (!UserDatabasePreparation::connectToDatabase(db, catalogNumber, false) || !fillDesktops(db))
        return 1;
    QSettings().setValue(QStringLiteral("User/hlmb_desktops/activeNumber"), kDesktops);

    // the bare figure: the same rows read by one SELECT
    QElapsedTimer bare;
    bare.start();
    int bareRows = 0;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT posX, posY, desktopNum, contactid, isConference, name, number FROM "
                              "hlmb_desktop_contacts ORDER BY desktopNum"));
        while (q.next()) {
            for (int c = 0; c < 7; ++c)
                q.value(c);
            ++bareRows;
        }
    }
    const double bareMs = bare.nsecsElapsed() / 1e6;

    {
        Session session;
        // presence registers at the end of the book; here when the desktops are up
        QObject::disconnect(session.reader, &PBXReader::endRowSignal, session.link, nullptr);
        std::atomic<bool> bookEnded{false};
        QObject::connect(
            session.reader, &PBXReader::endRowSignal, session.reader, [&bookEnded] { bookEnded = true; },
            Qt::DirectConnection);
        session.start();
        if (!waitFor([&] { return bookEnded.load(); }, 300000)) {
            std::printf("the phone book did not arrive\n");
            return 1;
        }
        // let the database object store the book before anything is timed
        waitFor([] { return false; }, 2000);

        // --- start
        // The program has drawn its windows and pictures before the console's desktops are made
        // (its preferences are built first): the fonts and the picture formats are ready. Here a
        // label and the icons are drawn once before the clock starts, so that it times the
        // desktops and not the start of the process.
        {
            QLabel warm(QStringLiteral("Subscriber 3"));
            IconChooser icons;
            warm.setPixmap(*icons.chosePhonePixmapForSubscriber(QStringLiteral("BUSY")));
            warm.grab();
        }
        const long rssBefore = statusKb("VmRSS");
        DesktopPaintWatch watch;
        app.installEventFilter(&watch);
        watch.clock.start();
        watch.cpuAtStartNs = threadCpuNs();
        watch.faultsAtStart = threadPageFaults();
        HLMB_DesktopManager manager;
        watch.manager = &manager;
        bool ready = false;
        QObject::connect(&manager, &HLMB_DesktopManager::desktopsReady, [&ready] { ready = true; });
        manager.setDatabase(&db);
        manager.resize(window);
        manager.show();
        if (!waitUntil([&] { return ready; }, 120000)) {
            std::printf("the desktops were not laid out\n");
            return 1;
        }
        const qint64 allMs = watch.clock.elapsed();
        waitUntil([&] { return watch.firstDesktopPaintMs >= 0; }, 5000);
        app.removeEventFilter(&watch);
        int tiles = 0;
        int inSight = 0;
        for (WidgetForDesktop *t : manager.desktop(0)->findChildren<WidgetForDesktop *>())
            inSight += !t->isFree() && t->isVisible() ? 1 : 0;
        for (int d = 0; d < kDesktops; ++d) {
            for (WidgetForDesktop *t : manager.desktop(d)->findChildren<WidgetForDesktop *>())
                tiles += t->isFree() ? 0 : 1;
        }
        std::printf("start: %d desktops, %d tiles filled (bare SELECT of %d rows: %.1f ms)\n", kDesktops, tiles,
                    bareRows, bareMs);
        // the window's surface, 4 bytes a pixel, is written whole at its first paint
        std::printf("  window %d x %d: its surface %ld pages of 4 kB; %d filled tiles of the first desktop in "
                    "sight\n",
                    window.width(), window.height(), (long(window.width()) * window.height() * 4 + 4095) / 4096,
                    inSight);
        std::printf("  first painted desktop: %lld ms (target 300 ms; GUI thread's own time %.1f ms, %ld pages "
                    "touched first)\n",
                    watch.firstDesktopPaintMs, watch.firstDesktopPaintCpuMs, watch.firstDesktopPaintFaults);
        std::printf("  all twelve desktops laid out: %lld ms\n", allMs);
        std::printf("  progress window: %d repaints, longest gap %lld ms (target 100 ms)\n", watch.progressPaints,
                    watch.longestProgressGapMs);
        std::printf("  memory: RSS before %ld kB, peak %ld kB\n", rssBefore, statusKb("VmHWM"));

        // --- presence burst
        QVector<QSharedPointer<StatusItem>> records;
        QElapsedTimer clock;
        qint64 lastRecordMs = 0;
        QObject::connect(session.reader, &PBXReader::statusChanged, &manager,
                         [&](QSharedPointer<StatusItem> item) {
                             records.append(item);
                             lastRecordMs = clock.elapsed();
                         });
        // the desktops alone: the console window that holds them relays the presence in the program
        QObject::connect(session.reader, &PBXReader::statusChanged, &manager, &HLMB_DesktopManager::applyStatusItem);
        waitUntil([] { return false; }, 200);
        app.resetLongest();
        clock.start();
        QMetaObject::invokeMethod(session.link, &PBXConnect::endRowSignalReceived, Qt::QueuedConnection);
        const bool burst = waitUntil([&] { return records.size() >= 5000 && manager.pendingPresence() == 0; }, 120000);
        const qint64 shownMs = clock.elapsed();
        const double burstStall = app.longestMs();
        const double burstStallCpu = app.longestCpuMs();
        const QString burstWhat = app.longestWhat;
        int showing = 0;
        for (int d = 0; d < kDesktops; ++d) {
            for (WidgetForDesktop *t : manager.desktop(d)->findChildren<WidgetForDesktop *>())
                showing += !t->isFree() && t->phoneState() != QLatin1String("EMPTY") ? 1 : 0;
        }
        QElapsedTimer merge;
        merge.start();
        QHash<QString, QSharedPointer<StatusItem>> merged;
        for (const QSharedPointer<StatusItem> &r : records)
            merged.insert(r->id, r);
        const double mergeMs = merge.nsecsElapsed() / 1e6;
        std::printf("presence burst: %d records%s, %d tiles with a state\n", int(records.size()),
                    burst ? "" : " (INCOMPLETE)", showing);
        std::printf("  last record arrived at %lld ms, last tile shows its state at %lld ms\n", lastRecordMs,
                    shownMs);
        std::printf("  bare QHash merge of the same records: %.2f ms (%d ids)\n", mergeMs, int(merged.size()));
        std::printf("  longest GUI event: %.1f ms wall, %.1f ms GUI thread CPU (%s) (target 16 ms)\n", burstStall,
                    burstStallCpu, qPrintable(burstWhat));

        // --- moving presence
        app.resetLongest();
        const int before = records.size();
        waitUntil([] { return false; }, movingSeconds * 1000);
        waitUntil([&] { return manager.pendingPresence() == 0; }, 5000);
        std::printf("moving presence for %d s: %d records, longest GUI event %.1f ms wall, %.1f ms CPU (%s)\n",
                    movingSeconds, int(records.size()) - before, app.longestMs(), app.longestCpuMs(),
                    qPrintable(app.longestWhat));
        QObject::disconnect(session.reader, nullptr, &manager, nullptr);
    }
    db = QSqlDatabase();
    DBConnection::removeThreadConnection();
    peer.kill();
    peer.waitForFinished(5000);
    return 0;
}
