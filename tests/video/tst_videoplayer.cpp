// The player layer against real streams of the loopback RTSP server: MJPEG and H.264 reach the
// output widget as pictures, a server that dies or hangs is reported and leaves no still
// picture, addresses that cannot play are errors (never a crash), and the player may be
// stopped from its own reports.

#include "buildpaths.h"
#include "videofixture.h"
#include "vlcinstance.h"
#include "vlcmedia.h"
#include "vlcmediaplayer.h"
#include "vlcwidgetvideo.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>

using VideoFixture::shareOf;

namespace {

// the options every area of the program is made with
QStringList areaOptions()
{
    return {QStringLiteral("--intf=dummy"), QStringLiteral("--no-audio"), QStringLiteral("--rtsp-tcp"),
            QStringLiteral("--drop-late-frames"), QStringLiteral("--network-caching=900"), QString()};
}

QStringList s_log;
QMutex s_logMutex;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&s_logMutex);
    s_log << text;
}

// one area: instance, player and widget, as the video window makes them
struct Area
{
    Area()
        : instance(areaOptions())
        , player(new VlcMediaPlayer(&instance))
        , opening(player, &VlcMediaPlayer::opening)
        , playing(player, &VlcMediaPlayer::playing)
        , error(player, &VlcMediaPlayer::error)
        , end(player, &VlcMediaPlayer::end)
    {
        widget.resize(320, 240);
        widget.setMediaPlayer(player);
        widget.show();
    }
    void open(const QString &url)
    {
        media = std::make_unique<VlcMedia>(url, &instance);
        player->open(media.get());
    }
    QImage shot() { return widget.grab().toImage(); }

    VlcInstance instance;
    VlcMediaPlayer *player;
    VlcWidgetVideo widget;
    std::unique_ptr<VlcMedia> media;
    QSignalSpy opening, playing, error, end;
};

} // namespace

class TestVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Vlc::initialise();
        QTRY_VERIFY_WITH_TIMEOUT(Vlc::isInitialised(), 30000);
    }

    void showsStreamPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QRgb>("ground");
        QTest::newRow("MJPEG, red ground") << "/cam1" << qRgb(0xe5, 0x39, 0x35);
        QTest::newRow("MJPEG, yellow ground") << "/cam4" << qRgb(0xfd, 0xd8, 0x35);
        QTest::newRow("H.264 clip, blue ground") << "/clip" << qRgb(0x1e, 0x88, 0xe5);
    }
    void showsStreamPictures()
    {
        QFETCH(QString, path);
        QFETCH(QRgb, ground);
        RtspServerProcess server({QStringLiteral("--clip"), BuildPaths::testSourceDir() + QStringLiteral("/data/doorclip.mp4")});
        QVERIFY(server.start());
        if (path == QLatin1String("/clip")) {
            // The clip lasts 3 s, and the player keeps only the newest picture for this thread to
            // take (a camera is shown live, never behind). The first H.264 stream of a process
            // loads and builds its decoder, which on a busy machine took longer than the whole
            // clip: the clip's pictures then came out together, and the one left was its last.
            // A showing of the clip before the one looked at leaves the decoder loaded.
            Area first;
            first.open(server.url(path));
            QTRY_VERIFY(first.playing.count() + first.error.count() > 0);
        }
        Area area;
        QVERIFY(!area.widget.hasFrame());
        area.open(server.url(path));
        QCOMPARE(area.player->state(), Vlc::Opening);
        QTRY_COMPARE_WITH_TIMEOUT(area.playing.count(), 1, 5000);
        QCOMPARE(area.opening.count(), 1);
        QCOMPARE(area.player->state(), Vlc::Playing);
        QVERIFY(area.widget.hasFrame());
        QTRY_VERIFY(area.widget.framesPainted() > 0);
        // the ground fills most of the area; the ball moves over it
        const double share = shareOf(area.shot(), ground);
        QVERIFY2(share > 0.5, qPrintable(QStringLiteral("ground colour covers %1 of the area").arg(share)));
        const quint64 before = area.player->frameCount();
        // five more pictures, or the end of a stream that ends (the clip) first
        QTRY_VERIFY(area.player->frameCount() >= before + 5 || area.end.count() + area.error.count() > 0);
        QVERIFY2(area.player->frameCount() >= before + 5,
                 qPrintable(QStringLiteral("%1 more pictures before the stream %2")
                                .arg(area.player->frameCount() - before)
                                .arg(area.error.count() ? QStringLiteral("failed") : QStringLiteral("ended"))));
        QCOMPARE(area.error.count(), 0);
    }

    // the clip plays once: its end is reported and no last picture stays behind
    void endOfClipClearsPicture()
    {
        RtspServerProcess server({QStringLiteral("--clip"), BuildPaths::testSourceDir() + QStringLiteral("/data/doorclip.mp4")});
        QVERIFY(server.start());
        Area area;
        area.open(server.url(QStringLiteral("/clip")));
        QTRY_COMPARE_WITH_TIMEOUT(area.playing.count(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(area.end.count() + area.error.count(), 1, 12000);
        QVERIFY(!area.widget.hasFrame());
        QVERIFY(area.player->state() == Vlc::Ended || area.player->state() == Vlc::Error);
    }

    void deadServerIsAnError_data()
    {
        QTest::addColumn<bool>("freeze");
        QTest::newRow("server ends (SIGTERM): end") << false;
        QTest::newRow("server hangs (SIGSTOP): error") << true;
    }
    void deadServerIsAnError()
    {
        QFETCH(bool, freeze);
        RtspServerProcess server;
        QVERIFY(server.start());
        Area area;
        area.open(server.url(QStringLiteral("/pattern")));
        QTRY_COMPARE_WITH_TIMEOUT(area.playing.count(), 1, 5000);
        // A mark 1.5 s past the limit after the last frame the player took: the silent server's
        // error comes before it. Both are timers of this thread, which run in the order they fall
        // due however late the loop comes to them, so a busy machine does not change the order; a
        // limit longer than its own, or one not restarted by each frame, comes after the mark.
        bool marked = false;
        int reportsAtMark = 0;
        QTimer mark;
        mark.setSingleShot(true);
        mark.setTimerType(Qt::PreciseTimer);
        mark.setInterval(VlcMediaPlayer::frameTimeoutMs + 1500);
        connect(&mark, &QTimer::timeout, [&] {
            marked = true;
            reportsAtMark = area.error.count() + area.end.count();
        });
        quint64 framesSeen = area.player->frameCount();
        QTimer frames;
        frames.setInterval(1);
        connect(&frames, &QTimer::timeout, [&] {
            if (area.player->frameCount() == framesSeen)
                return;
            framesSeen = area.player->frameCount();
            mark.start();
        });
        mark.start();
        frames.start();
        if (freeze)
            server.freeze();
        else
            server.terminate();
        // a closed connection ends the stream (a watchdog's error instead would leave the state
        // at Error), a silent one is an error once no frame came for the limit
        QTRY_COMPARE_WITH_TIMEOUT(area.error.count() + area.end.count(), 1, VlcMediaPlayer::frameTimeoutMs + 2000);
        if (freeze) {
            QTRY_VERIFY(marked);
            QCOMPARE(reportsAtMark, 1);
        }
        QCOMPARE(area.player->state(), freeze ? Vlc::Error : Vlc::Ended);
        // what the area shows now is its idle look, not the last frame
        QVERIFY(!area.widget.hasFrame());
    }

    void addressesThatCannotPlay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("nothing listens") << "closed";
        QTest::newRow("server closes at once") << "refuses";
        QTest::newRow("no stream at that path") << "nopath";
        QTest::newRow("not an address") << "garbage";
    }
    void addressesThatCannotPlay()
    {
        QFETCH(QString, kind);
        RtspServerProcess server;
        QTcpServer refusing;
        QString url;
        if (kind == QLatin1String("closed")) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            url = QStringLiteral("rtsp://127.0.0.1:%1/cam1").arg(probe.serverPort());
        } else if (kind == QLatin1String("refuses")) {
            QVERIFY(refusing.listen(QHostAddress::LocalHost));
            connect(&refusing, &QTcpServer::newConnection, &refusing, [&refusing] {
                while (QTcpSocket *s = refusing.nextPendingConnection()) {
                    s->write("garbage\r\n\r\n");
                    s->disconnectFromHost();
                }
            });
            url = QStringLiteral("rtsp://127.0.0.1:%1/cam1").arg(refusing.serverPort());
        } else if (kind == QLatin1String("nopath")) {
            QVERIFY(server.start());
            url = server.url(QStringLiteral("/nothing-here"));
        } else {
            url = QStringLiteral("::not a url::");
        }
        Area area;
        area.open(url);
        QTRY_COMPARE_WITH_TIMEOUT(area.error.count(), 1, 8000);
        QCOMPARE(area.playing.count(), 0);
        QCOMPARE(area.player->state(), Vlc::Error);
        QVERIFY(!area.widget.hasFrame());
    }

    // a player stopped from a slot of its own report stays stopped and says nothing more
    void stopFromOwnReports()
    {
        RtspServerProcess server;
        QVERIFY(server.start());
        Area area;
        connect(area.player, &VlcMediaPlayer::playing, area.player, [&area] { area.player->stop(); });
        area.open(server.url(QStringLiteral("/cam2")));
        QTRY_COMPARE_WITH_TIMEOUT(area.playing.count(), 1, 5000);
        QCOMPARE(area.player->state(), Vlc::Stopped);
        QVERIFY(!area.widget.hasFrame());
        const quint64 frames = area.player->frameCount();

        // reopened from a slot of its error report, it plays again
        Area other;
        bool reopened = false;
        connect(other.player, &VlcMediaPlayer::error, other.player, [&] {
            if (reopened)
                return;
            reopened = true;
            other.player->stop();
            other.open(server.url(QStringLiteral("/cam3")));
        });
        other.open(QStringLiteral("rtsp://127.0.0.1:1/none"));
        QTRY_COMPARE_WITH_TIMEOUT(other.playing.count(), 1, 8000);
        QCOMPARE(other.error.count(), 1);
        QVERIFY(other.widget.hasFrame());
        // meanwhile another stream of the same server was set up and its frames came: the stopped
        // player, had its pipeline run on, would have counted frames of its own by now
        QCOMPARE(area.player->frameCount(), frames);
        QVERIFY(!area.widget.hasFrame());
    }

    // a new opening replaces the stream; stop then leaves the idle look
    void reopenReplacesStream()
    {
        RtspServerProcess server;
        QVERIFY(server.start());
        Area area;
        area.open(server.url(QStringLiteral("/cam1")));
        QTRY_COMPARE_WITH_TIMEOUT(area.playing.count(), 1, 5000);
        area.open(server.url(QStringLiteral("/cam3")));
        QVERIFY(!area.widget.hasFrame());
        QTRY_COMPARE_WITH_TIMEOUT(area.playing.count(), 2, 5000);
        QTRY_VERIFY(shareOf(area.shot(), qRgb(0x1e, 0x88, 0xe5)) > 0.5);
        area.player->stop();
        QCOMPARE(area.player->state(), Vlc::Stopped);
        QVERIFY(!area.widget.hasFrame());
        area.player->stop();
        QCOMPARE(area.error.count(), 0);
    }

    void readsTheOptionsItActsOn()
    {
        VlcInstance areaInstance(areaOptions() << QStringLiteral("--whatever"));
        QVERIFY(areaInstance.rtspTcpOnly());
        QCOMPARE(areaInstance.networkCachingMs(), 900);
        QVERIFY(!areaInstance.audioEnabled());
        QVERIFY(areaInstance.dropLateFrames());
        VlcInstance plain(QStringList{});
        QVERIFY(!plain.rtspTcpOnly());
        QVERIFY(plain.audioEnabled());
        QVERIFY(!plain.dropLateFrames());
    }

    // user and password of a stream address never reach the log
    void credentialsStayOutOfTheLog()
    {
        RtspServerProcess server;
        QVERIFY(server.start());
        s_log.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepLog);
        {
            Area area;
            area.open(server.url(QStringLiteral("/nothing"), QStringLiteral("door:s3cr3t")));
            QTRY_COMPARE_WITH_TIMEOUT(area.error.count(), 1, 8000);
        }
        qInstallMessageHandler(previous);
        QMutexLocker lock(&s_logMutex);
        const QString all = s_log.join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QLatin1String("rtsp://***@127.0.0.1")), qPrintable(all));
        QVERIFY2(!all.contains(QLatin1String("s3cr3t")), qPrintable(all));
    }
};

QTEST_MAIN(TestVideoPlayer)
#include "tst_videoplayer.moc"
