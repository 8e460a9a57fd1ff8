// The video owners, their controllers and the players of the areas against real streams of
// the loopback RTSP server: where links land, what is stored and reopened, the call window's
// life around a call, the lock on four areas, the camera permission, and how an area keeps its
// stream alive or ends.

#include "../preferences/privatesecretservice.h"
#include "cameracredentials.h"
#include "chatterlyvid.h"
#include "chatterlyvidprocesshandler.h"
#include "instancewrapforvlc.h"
#include "mainvidwindow.h"
#include "modalscript.h"
#include "screennumber.h"
#include "videocallsprocesshandler.h"
#include "videofixture.h"
#include "vidmode.h"
#include "vlcmediaplayer.h"
#include "vlcwidgetvideo.h"

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QUrl>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using VideoFixture::ground;
using VideoFixture::shareOf;

namespace {

QAction *action(MainVidWindow *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}

bool areaShows(MainVidWindow *window, int area, QRgb colour)
{
    VlcWidgetVideo *video = window->videoWidget(area);
    return video->hasFrame() && shareOf(video->currentFrame(), colour) > 0.5;
}

QStringList activeUrls(MainVidWindow *window)
{
    QStringList urls;
    for (int area = 1; area <= 4; ++area) {
        InstanceWrapForVLC *player = window->getInstance(area);
        urls << (player && player->isActive() ? window->areaUrl(area) : QString());
    }
    return urls;
}

} // namespace

class TestVideoController : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<RtspServerProcess> m_server;
    PrivateSecretService m_secrets;

    QString cam(int n) const { return m_server->url(QStringLiteral("/cam%1").arg(n)); }

private slots:
    void initTestCase()
    {
        // the desktop's secret store, before anything in the process touches the session bus
        QVERIFY(m_secrets.start());
        VideoFixture::prepare(m_dir);
        m_server = std::make_unique<RtspServerProcess>();
        QVERIFY(m_server->start());
    }

    void init()
    {
        VideoFixture::clearSettings();
        AppGlobals::setCameraAllowed(true);
        AppGlobals::setCameraOverride(false);
    }

    // Links land in areas 1 to 4 in the order of their addresses, each address once; a fifth
    // goes to area 1 again and the layout stays. What the door window shows at its close is
    // what an empty request reopens.
    void linksFillAreasInAddressOrderAndComeBack()
    {
        ModalScript boxes;
        ChatterlyVidProcessHandler owner;
        owner.startTransmissionInChatterlyVID(
            {cam(3), QStringLiteral("  ") + cam(1) + QStringLiteral(" "), cam(2), cam(1), QStringLiteral("-other")});
        QVERIFY(owner.controller());
        MainVidWindow *window = owner.controller()->getWindow();
        QCOMPARE(owner.controller()->getScreenNumber()->getScreenNumber(), 4);
        QTRY_COMPARE(activeUrls(window), QStringList({cam(1), cam(2), cam(3), QString()}));
        for (int area = 1; area <= 3; ++area)
            QTRY_VERIFY2_WITH_TIMEOUT(areaShows(window, area, ground(area)), qPrintable(QString::number(area)), 5000);
        QVERIFY(window->isVisible());
        QCOMPARE(window->getClosingState(), int(MainVidWindow::Open));

        // an empty address opens nothing and leaves the area playing
        window->openInArea1(QString(), QStringLiteral("7"));
        QCOMPARE(window->areaUrl(1), cam(1));

        // five links while the window is open: the fifth in address order goes to area 1
        const QString fifth = m_server->url(QStringLiteral("/pattern"));
        owner.startTransmissionInChatterlyVID({cam(1), cam(2), cam(3), cam(4), fifth});
        QTRY_COMPARE(activeUrls(window), QStringList({fifth, cam(2), cam(3), cam(4)}));
        QCOMPARE(owner.controller()->getScreenNumber()->getScreenNumber(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 4, ground(4)), 5000);

        // the close stores what played, with each area's extension text
        owner.setApropriateModeForIncomingLinks(QStringLiteral("2050"), true);
        owner.startTransmissionInChatterlyVID({cam(2)});
        QTRY_COMPARE(activeUrls(window), QStringList({cam(2), QString(), QString(), QString()}));
        window->close();
        QCOMPARE(window->getClosingState(), int(MainVidWindow::Closed));
        QSettings settings;
        settings.beginGroup(QStringLiteral("User_VID"));
        QCOMPARE(settings.value(QStringLiteral("listOfUrls")).toMap(), QVariantMap({{cam(2), QStringLiteral("2050")}}));
        QCOMPARE(settings.value(QStringLiteral("isFourScreensForced")).toBool(), false);
        QCOMPARE(activeUrls(window), QStringList({QString(), QString(), QString(), QString()}));

        owner.startTransmissionInChatterlyVID({});
        QTRY_COMPARE(activeUrls(window), QStringList({cam(2), QString(), QString(), QString()}));
        QCOMPARE(window->areaIdExtNo(1), QStringLiteral("2050"));
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 1, ground(2)), 5000);
        QVERIFY(boxes.titles().isEmpty());
    }

    // A camera address with "user:password@": the settings keep the address without them, the
    // secret store the credentials; the next run opens the stream with them again. A settings
    // file of an older version, with the credentials in the address, is rewritten at first read.
    void cameraCredentialsLiveInTheSecretStore()
    {
        ModalScript boxes;
        QUrl parsed(cam(3));
        parsed.setUserName(QStringLiteral("door"));
        parsed.setPassword(QStringLiteral("s3cret-Pw"));
        const QString withCredentials = parsed.toString();
        const auto storedAddresses = [] {
            QSettings settings;
            settings.beginGroup(QStringLiteral("User_VID"));
            return settings.value(QStringLiteral("listOfUrls")).toMap().keys();
        };
        const auto settingsText = [] {
            QSettings().sync();
            QFile file(QSettings().fileName());
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        const auto openedOnNextRun = [&] {
            CameraCredentials::instance()->forgetRun();
            ChatterlyVidProcessHandler owner;
            owner.startTransmissionInChatterlyVID({});
            QVERIFY(owner.controller());
            MainVidWindow *window = owner.controller()->getWindow();
            QTRY_COMPARE_WITH_TIMEOUT(activeUrls(window), QStringList({withCredentials, QString(), QString(), QString()}),
                                      15000);
            QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 1, ground(3)), 5000);
            window->close();
        };

        {
            ChatterlyVidProcessHandler owner;
            owner.startTransmissionInChatterlyVID({withCredentials});
            MainVidWindow *window = owner.controller()->getWindow();
            QTRY_COMPARE(activeUrls(window), QStringList({withCredentials, QString(), QString(), QString()}));
            window->close();
        }
        QCOMPARE(storedAddresses(), QStringList({cam(3)}));
        QVERIFY2(!settingsText().contains(QStringLiteral("s3cret")), qPrintable(settingsText()));
        openedOnNextRun();
        if (QTest::currentTestFailed())
            return;

        {
            QSettings settings;
            settings.setValue(QStringLiteral("User_VID/listOfUrls"), QVariantMap({{withCredentials, QStringLiteral("2051")}}));
        }
        openedOnNextRun();
        QCOMPARE(storedAddresses(), QStringList({cam(3)}));
        QVERIFY2(!settingsText().contains(QStringLiteral("s3cret")), qPrintable(settingsText()));
        QVERIFY(boxes.titles().isEmpty());
    }

    // with nothing stored, opening the door window says so and leaves it closed
    void nothingToShowClosesTheDoorWindow()
    {
        ModalScript boxes;
        boxes.then(ModalScript::press(QMessageBox::Ok, &boxes));
        ChatterlyVidProcessHandler owner;
        owner.startTransmissionInChatterlyVID({QStringLiteral("-x"), QStringLiteral("http://not.a/camera")});
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("No active transmissions")});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No active transmisions. Closing the window.")});
        QVERIFY(!owner.controller()->getWindow()->isVisible());
        QVERIFY(!owner.controller()->isVidWindowOpen());
    }

    // The call window opens for a call's links, survives the end of a call when new links come
    // within the delay, and closes without a word after it.
    void callWindowLivesAroundTheCall()
    {
        ModalScript boxes;
        VideoCallsProcessHandler owner;
        owner.setApropriateModeForIncomingLinks(QStringLiteral("50"), true);
        owner.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("50"), cam(3)});
        MainVidWindow *window = owner.controller()->getWindow();
        QCOMPARE(owner.controller()->getVidMode()->getMode(), int(VidMode::CallWindow));
        QCOMPARE(int(window->windowFlags()), 0x40C01);
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 1, ground(3)), 5000);
        QCOMPARE(window->areaIdExtNo(1), QStringLiteral("50"));

        owner.closeCammeraStream();
        QTest::qWait(VideoCallsProcessHandler::closeDelayMs / 2);
        owner.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("50"), cam(4)});
        QTest::qWait(VideoCallsProcessHandler::closeDelayMs);
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 1, ground(4)), 5000);

        QElapsedTimer timer;
        timer.start();
        owner.closeCammeraStream();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), VideoCallsProcessHandler::closeDelayMs + 2000);
        // a coarse timer may fire up to 5 % early
        QVERIFY2(timer.elapsed() >= VideoCallsProcessHandler::closeDelayMs * 95 / 100 - 50,
                 qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(activeUrls(window), QStringList({QString(), QString(), QString(), QString()}));
        QVERIFY2(boxes.titles().isEmpty(), qPrintable(boxes.titles().join(',')));
        // the call window keeps no streams and no open state
        QSettings settings;
        settings.beginGroup(QStringLiteral("User_VID"));
        QVERIFY(!settings.contains(QStringLiteral("listOfUrls")));
        QVERIFY(!settings.contains(QStringLiteral("wasPrevioslyOpened")));
    }

    // four locked areas, all busy: each further link is refused once
    void lockedAndFullRefusesMoreLinks()
    {
        ModalScript boxes;
        boxes.then(ModalScript::press(QMessageBox::Ok, &boxes)).then(ModalScript::press(QMessageBox::Ok, &boxes));
        ChatterlyVidProcessHandler owner;
        owner.startTransmissionInChatterlyVID({cam(1)});
        MainVidWindow *window = owner.controller()->getWindow();
        QTRY_COMPARE(activeUrls(window).at(0), cam(1));
        action(window, "lockOn4Action")->trigger();
        QVERIFY(owner.controller()->getScreenNumber()->getIsFourScreensForced());
        QCOMPARE(owner.controller()->getScreenNumber()->getScreenNumber(), 4);
        QVERIFY(action(window, "lockOn4Action")->isChecked());

        // locked: new links go to the free areas, the playing one stays
        owner.startTransmissionInChatterlyVID({cam(2), cam(3), cam(4)});
        QTRY_COMPARE(activeUrls(window), QStringList({cam(1), cam(2), cam(3), cam(4)}));
        owner.startTransmissionInChatterlyVID({m_server->url(QStringLiteral("/pattern")), cam(1) + QStringLiteral("?x")});
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.titles(), QStringList({QStringLiteral("All fields active"), QStringLiteral("All fields active")}));
        QCOMPARE(boxes.texts().at(0), QStringLiteral("All fields with transmissions are active. Close one or more to add new."));
        QCOMPARE(activeUrls(window), QStringList({cam(1), cam(2), cam(3), cam(4)}));
        window->close();
        QSettings settings;
        QVERIFY(settings.value(QStringLiteral("User_VID/isFourScreensForced")).toBool());
        QCOMPARE(settings.value(QStringLiteral("User_VID/listOfUrls")).toMap().size(), 4);
    }

    // without the PBX's camera right or the override nothing opens; the close and the position
    // reset still work
    void withoutCameraPermissionNothingOpens()
    {
        AppGlobals::setCameraAllowed(false);
        ChatterlyVidProcessHandler door;
        VideoCallsProcessHandler call;
        QSignalSpy asked(&door, &ChatterlyVidProcessHandler::sendRequestForVideoStreamLink);
        door.startTransmissionInChatterlyVID({cam(1)});
        door.setApropriateModeForIncomingLinks(QStringLiteral("50"), true);
        door.startPreviousChatterlyVID();
        call.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("50"), cam(1)});
        call.closeCammeraStream();
        QVERIFY(!door.controller());
        QVERIFY(!call.controller());
        QCOMPARE(asked.count(), 0);
        auto clear = std::make_shared<int>(63);
        door.quitChatterlyVID(clear);
        QCOMPARE(*clear, 0);
        door.onResetWindowPosReq();
        QVERIFY(door.controller());

        AppGlobals::setCameraOverride(true);
        AppGlobals::applyCameraOverride();
        QVERIFY(AppGlobals::isCameraAvailable());
        door.setApropriateModeForIncomingLinks(QStringLiteral("50"), false);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(door.controller()->getVidMode()->getDoorIdExtNo(), QString());
    }

    // A stream that ends reopens 4000 ms later in the door window; in the call window a stream
    // that cannot be reopened ends its area, and the last area's end closes the window.
    void areasKeepStreamsAliveOrEnd()
    {
        auto server = std::make_unique<RtspServerProcess>();
        QVERIFY(server->start());
        const int port = server->port();
        ModalScript boxes;
        boxes.then(ModalScript::press(QMessageBox::Ok, &boxes));
        ChatterlyVidProcessHandler door;
        VideoCallsProcessHandler call;
        door.startTransmissionInChatterlyVID({server->url(QStringLiteral("/cam1"))});
        call.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("50"), server->url(QStringLiteral("/cam2"))});
        MainVidWindow *doorWindow = door.controller()->getWindow();
        MainVidWindow *callWindow = call.controller()->getWindow();
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(doorWindow, 1, ground(1)), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(callWindow, 1, ground(2)), 5000);

        server->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(!doorWindow->videoWidget(1)->hasFrame(), VlcMediaPlayer::frameTimeoutMs + 1000);
        QVERIFY(doorWindow->getInstance(1)->isActive());
        // the call window ends: its area's reopening fails, and its last area closes it
        QTRY_VERIFY_WITH_TIMEOUT(!callWindow->isVisible(), 12000);
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("No active transmissions")});
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("No active transmisions. Window will be closed.")});

        // the camera comes back: the door window's area plays again by itself
        server = std::make_unique<RtspServerProcess>(QStringList{QStringLiteral("--port"), QString::number(port)});
        QVERIFY(server->start());
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(doorWindow, 1, ground(1)), 3 * InstanceWrapForVLC::restartDelayMs + 6000);
        QVERIFY(doorWindow->isVisible());
    }

    // an opening that never plays is an error after 10000 ms; the door window tries again 4000 ms later
    void silentCameraIsRetried()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        QList<QTcpSocket *> accepted;
        QList<qint64> connectedAt;
        QElapsedTimer timer;
        connect(&silent, &QTcpServer::newConnection, &silent, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection()) {
                accepted << s;
                connectedAt << timer.elapsed();
            }
        });
        ChatterlyVidProcessHandler owner;
        timer.start();
        owner.startTransmissionInChatterlyVID({QStringLiteral("rtsp://127.0.0.1:%1/door").arg(silent.serverPort())});
        QTRY_COMPARE_WITH_TIMEOUT(connectedAt.size(), 2,
                                  InstanceWrapForVLC::openTimeoutMs + InstanceWrapForVLC::restartDelayMs + 3000);
        const qint64 gap = connectedAt.at(1) - connectedAt.at(0);
        // coarse timers may fire up to 5 % early
        QVERIFY2(gap >= (InstanceWrapForVLC::openTimeoutMs + InstanceWrapForVLC::restartDelayMs) * 95 / 100 - 50,
                 qPrintable(QString::number(gap)));
        QVERIFY(owner.controller()->getWindow()->getInstance(1)->isActive());
        owner.controller()->closeVidWindow();
        qDeleteAll(accepted);
    }

    // Closing one of two areas moves the other to area 1 and stops it where it was, so no
    // stream plays twice; closing the last one says so and closes the window.
    void closingAreasMovesAndEnds()
    {
        ModalScript boxes;
        boxes.then(ModalScript::press(QMessageBox::Ok, &boxes));
        ChatterlyVidProcessHandler owner;
        owner.startTransmissionInChatterlyVID({cam(1), cam(2)});
        MainVidWindow *window = owner.controller()->getWindow();
        QTRY_COMPARE(activeUrls(window), QStringList({cam(1), cam(2), QString(), QString()}));
        QVERIFY(action(window, "closeTransmission1")->isEnabled());
        action(window, "closeTransmission1")->trigger();
        QTRY_COMPARE(activeUrls(window), QStringList({cam(2), QString(), QString(), QString()}));
        QTest::qWait(300);
        QCOMPARE(activeUrls(window), QStringList({cam(2), QString(), QString(), QString()}));
        QCOMPARE(owner.controller()->getScreenNumber()->getScreenNumber(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 1, ground(2)), 5000);
        QVERIFY(!window->getInstance(2)->getPlayer()->videoWidget()->hasFrame());
        QVERIFY(boxes.titles().isEmpty());

        action(window, "closeTransmission1")->trigger();
        QTRY_VERIFY(boxes.done());
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("No active transmissions")});
        QTRY_VERIFY(!window->isVisible());
        QSettings settings;
        QVERIFY(settings.value(QStringLiteral("User_VID/listOfUrls")).toMap().isEmpty());
    }

    // every area's player gets the same 16 options; the last is the "-vlcArgs=" text
    void playerOptions()
    {
        AppGlobals::setVlcArgs(QString());
        QStringList options = InstanceWrapForVLC::playerOptions();
        QCOMPARE(options.size(), 16);
        QCOMPARE(options.first(), QStringLiteral("--intf=dummy"));
        QCOMPARE(options.at(6), QStringLiteral("--rtsp-tcp"));
        QCOMPARE(options.at(14), QStringLiteral("--network-caching=900"));
        QCOMPARE(options.last(), QString());
        AppGlobals::setVlcArgs(QStringLiteral("--avcodec-hw=none"));
        options = InstanceWrapForVLC::playerOptions();
        QCOMPARE(options.size(), 16);
        QCOMPARE(options.last(), QStringLiteral("--avcodec-hw=none"));
        AppGlobals::setVlcArgs(QString());
    }

    void startOfPreviousRun()
    {
        {
            QSettings settings;
            settings.setValue(QStringLiteral("User_VID/listOfUrls"), QVariantMap({{cam(4), QString()}}));
        }
        ChatterlyVidProcessHandler owner;
        owner.startPreviousChatterlyVID();
        MainVidWindow *window = owner.controller()->getWindow();
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 1, ground(4)), 5000);
        // quitting the program stores that the window was open
        auto clear = std::make_shared<int>(63);
        owner.quitChatterlyVID(clear);
        QCOMPARE(*clear, 0);
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("User_VID/wasPrevioslyOpened")).toBool(), true);
        QApplication::setQuitOnLastWindowClosed(false);
    }
};

QTEST_MAIN(TestVideoController)
#include "tst_videocontroller.moc"
