// The video owners, their controllers and the players of the areas against real streams of
// the loopback RTSP server: where links land, what is stored and reopened, the call window's
// life around a call, the lock on four areas, the camera permission, how an area keeps its
// stream alive or ends, and what an area says when its camera refuses the login, cannot be
// reached or loses its stream (a server asking for a password counts the logins tried).

#include "../common/timerpass.h"
#include "../preferences/privatesecretservice.h"
#include "baseforvlcwidget.h"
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
#include "windowshots.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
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

    // the window in both looks, nothing cut
    static void shots(QWidget *window, const QString &name)
    {
        for (bool dark : {false, true}) {
            WindowShots::applyLook(dark);
            WindowShots::save(window, name, dark);
            const QStringList clipped = WindowShots::clippedTexts(window);
            QVERIFY2(clipped.isEmpty(), qPrintable(name + QStringLiteral(": ") + clipped.join(QStringLiteral(", "))));
        }
        WindowShots::applyLook(false);
    }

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

        owner.closeCammeraStream(QStringLiteral("50"));
        QTest::qWait(VideoCallsProcessHandler::closeDelayMs / 2); // the next call comes within the delay
        owner.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("50"), cam(4)});
        // the close the first call's end had set off would surely have run
        QVERIFY(passTimersOf(VideoCallsProcessHandler::closeDelayMs));
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, 1, ground(4)), 5000);

        QElapsedTimer timer;
        timer.start();
        owner.closeCammeraStream(QStringLiteral("50"));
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
        call.closeCammeraStream(QStringLiteral("50"));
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

    // A camera that refuses the login says so in its area within 5 s and is not asked again:
    // its server counts one login while an unreachable camera in the other area is tried again
    // and again, each area saying why it shows nothing (both areas reopen after a short delay
    // here, so the unreachable camera's tries are the clock). "Try again" asks once more; the
    // same camera opened with the right password plays; when it goes away the area says the
    // stream is lost, and when it returns that it is back. Screenshots of both areas' words.
    void camerasSayWhyTheyShowNothing()
    {
        const QString refused = QStringLiteral("The camera refused the user name or password");
        const QString unreachable = QStringLiteral("Camera not reachable, trying again");
        const QStringList auth{QStringLiteral("--auth"), QStringLiteral("door:right-Pw")};
        auto locked = std::make_unique<RtspServerProcess>(auth);
        QVERIFY(locked->start());
        const int lockedPort = locked->port();
        const auto withPassword = [&](const QString &password) {
            QUrl url(QStringLiteral("rtsp://127.0.0.1:%1/cam1").arg(lockedPort));
            url.setUserName(QStringLiteral("door"));
            url.setPassword(password);
            return url.toString();
        };
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const QString dead = QStringLiteral("rtsp://127.0.0.1:%1/cam2").arg(gone.serverPort());
        gone.close();

        ModalScript boxes;
        ChatterlyVidProcessHandler owner;
        owner.startTransmissionInChatterlyVID({withPassword(QStringLiteral("wrong-Pw")), dead});
        MainVidWindow *window = owner.controller()->getWindow();
        const int lockedArea = window->areaUrl(1) == dead ? 2 : 1;
        const int deadArea = 3 - lockedArea;
        QCOMPARE(window->areaUrl(deadArea), dead);
        for (int area = 1; area <= 4; ++area)
            window->getInstance(area)->setRestartDelay(250);
        QSignalSpy deadTries(window->getInstance(deadArea)->getPlayer(), &VlcMediaPlayer::error);
        BaseForVlcWidget *lockedOverlay = window->overlay(lockedArea);

        QTRY_COMPARE_WITH_TIMEOUT(lockedOverlay->noticeText(), refused, 5000);
        auto *retry = lockedOverlay->findChild<QPushButton *>(QStringLiteral("pushButton_retry"));
        QVERIFY(retry->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(window->overlay(deadArea)->noticeText(), unreachable, 5000);
        QVERIFY(window->getInstance(lockedArea)->isActive());
        QVERIFY(window->getInstance(lockedArea)->isLoginRefused());
        const int tried = deadTries.count();
        QTRY_VERIFY_WITH_TIMEOUT(deadTries.count() >= tried + 8, 30000);
        QCOMPARE(locked->logins(), 1);
        QCOMPARE(lockedOverlay->noticeText(), refused);
        shots(window, QStringLiteral("video-camera-notices"));

        // the user asks once more: one login more, refused again
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(locked->logins(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(lockedOverlay->noticeText(), refused, 5000);
        const int triedAgain = deadTries.count();
        QTRY_VERIFY_WITH_TIMEOUT(deadTries.count() >= triedAgain + 4, 30000);
        QCOMPARE(locked->logins(), 2);

        // the camera's address with the right password, as a changed password comes: it plays
        window->openInArea(lockedArea, withPassword(QStringLiteral("right-Pw")),
                           MainVidWindow::typedUrlMark + QString::number(lockedArea));
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, lockedArea, ground(1)), 10000);
        QCOMPARE(lockedOverlay->noticeText(), QString());
        QVERIFY(!window->getInstance(lockedArea)->isLoginRefused());

        // the camera goes away and comes back
        window->getInstance(lockedArea)->setRestartDelay(600000);
        locked->terminate();
        QTRY_COMPARE_WITH_TIMEOUT(lockedOverlay->noticeText(), QStringLiteral("Camera stream lost, trying again"),
                                  VlcMediaPlayer::frameTimeoutMs + 5000);
        shots(window, QStringLiteral("video-camera-lost"));
        window->getInstance(lockedArea)->setRestartDelay(250);
        QTRY_COMPARE_WITH_TIMEOUT(lockedOverlay->noticeText(), unreachable, 5000);
        locked = std::make_unique<RtspServerProcess>(QStringList{QStringLiteral("--port"), QString::number(lockedPort)} + auth);
        QVERIFY(locked->start());
        QTRY_VERIFY_WITH_TIMEOUT(areaShows(window, lockedArea, ground(1)), 10000);
        QCOMPARE(lockedOverlay->noticeText(), QStringLiteral("Camera stream is back"));
        QTRY_COMPARE_WITH_TIMEOUT(lockedOverlay->noticeText(), QString(), InstanceWrapForVLC::backNoticeMs + 5000);
        QCOMPARE(window->overlay(deadArea)->noticeText(), unreachable);
        window->close();
        QVERIFY(boxes.titles().isEmpty());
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
        // what the close posted has run: a refill of the closed area would have come from it
        QVERIFY(passPostedEvents());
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

    // The call window's links come in the PBX's answer, which names the extension it was asked
    // for; a second caller may ring before the first one's answer comes. Whatever the order,
    // each area is labelled with the door phone that brought its picture (its door button
    // opens that door), and a caller who is no door phone labels nothing. Checked after every
    // answer, over every area shown.
    void callWindowLabelsEachAnswersDoor_data()
    {
        // "ask N door" / "ask N caller": the camera of extension N asked for; "answer N K": the
        // PBX's answer for N with camera K
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("answers in order") << QStringList{"ask 50 door", "answer 50 1", "ask 51 door", "answer 51 2"};
        QTest::newRow("the first answer after the second door's request")
            << QStringList{"ask 50 door", "ask 51 door", "answer 50 1", "answer 51 2"};
        QTest::newRow("answers in the other order")
            << QStringList{"ask 50 door", "ask 51 door", "answer 51 2", "answer 50 1"};
        QTest::newRow("a door's answer after a caller who is no door phone")
            << QStringList{"ask 50 door", "ask 60 caller", "answer 50 1", "answer 60 2"};
        QTest::newRow("a caller's answer after a door's request")
            << QStringList{"ask 60 caller", "ask 50 door", "answer 60 2", "answer 50 1"};
    }
    void callWindowLabelsEachAnswersDoor()
    {
        QFETCH(QStringList, steps);
        VideoCallsProcessHandler call;
        QHash<QString, QString> labelOfUrl; // a picture's url -> the label its area must have
        QHash<QString, bool> door;          // extension -> asked for as a door phone
        const auto window = [&call] { return call.controller() ? call.controller()->getWindow() : nullptr; };
        for (const QString &step : qAsConst(steps)) {
            const QStringList word = step.split(QLatin1Char(' '));
            if (word.at(0) == QLatin1String("ask")) {
                door.insert(word.at(1), word.at(2) == QLatin1String("door"));
                call.setApropriateModeForIncomingLinks(word.at(1), word.at(2) == QLatin1String("door"));
                continue;
            }
            const QString url = cam(word.at(2).toInt());
            labelOfUrl.insert(url, door.value(word.at(1)) ? word.at(1) : QString());
            call.openCammeraStreamCall({QStringLiteral("-forCalls"), word.at(1), url});
            QTRY_VERIFY2_WITH_TIMEOUT(window() && window()->isVisible() && [&] {
                for (int area = 1; area <= 4; ++area)
                    if (window()->areaUrl(area) == url && areaShows(window(), area, ground(word.at(2).toInt())))
                        return true;
                return false;
            }(), qPrintable(step), 5000);
            for (int area = 1; area <= 4; ++area) {
                const QString shown = window()->areaUrl(area);
                if (shown.isEmpty() || !window()->getInstance(area) || !window()->getInstance(area)->isActive())
                    continue;
                QVERIFY2(labelOfUrl.contains(shown), qPrintable(QStringLiteral("area %1 shows %2").arg(area).arg(shown)));
                QVERIFY2(window()->areaIdExtNo(area) == labelOfUrl.value(shown),
                         qPrintable(QStringLiteral("after \"%1\": area %2 (%3) is labelled \"%4\", not \"%5\"")
                                        .arg(step)
                                        .arg(area)
                                        .arg(shown, window()->areaIdExtNo(area), labelOfUrl.value(shown))));
            }
        }
        window()->close();
    }

    // While the box that says nothing plays any more is up, the user asks for a camera or a
    // (second) door phone rings, and its picture comes. The box was right when it opened: its
    // OK leaves the window open with the picture that came meanwhile, the area's door button
    // belonging to the door phone that brought it. Checked at every step: the window is open
    // exactly while an area plays.
    void staleNothingPlaysBoxKeepsNewStream_data()
    {
        QTest::addColumn<bool>("callWindow");
        QTest::addColumn<QString>("howItEnds");
        QTest::newRow("door window, the user closes its last area") << false << "closed by the user";
        QTest::newRow("door window, nothing to show at its start") << false << "nothing to show";
        QTest::newRow("call window, the caller's camera is not reachable") << true << "camera not reachable";
    }
    void staleNothingPlaysBoxKeepsNewStream()
    {
        QFETCH(bool, callWindow);
        QFETCH(QString, howItEnds);
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        const QString dead = QStringLiteral("rtsp://127.0.0.1:%1/door").arg(gone.serverPort());
        gone.close();

        ChatterlyVidProcessHandler door;
        VideoCallsProcessHandler call;
        VidWindowOwner *owner = callWindow ? static_cast<VidWindowOwner *>(&call) : &door;
        const auto window = [owner] { return owner->controller() ? owner->controller()->getWindow() : nullptr; };
        QStringList faults;
        const auto check = [&](const QString &step) {
            MainVidWindow *w = window();
            if (!w)
                return;
            const bool open = w->isVisible() && w->getClosingState() == MainVidWindow::Open;
            if (open != (w->activePlayersCount() > 0))
                faults << QStringLiteral("%1: window %2 with %3 active areas")
                              .arg(step, open ? QStringLiteral("open") : QStringLiteral("closed"))
                              .arg(w->activePlayersCount());
        };
        // the new stream, asked for while the box is up: a camera of the user, or the second
        // door phone's call
        const auto newStream = [&] {
            if (callWindow) {
                call.setApropriateModeForIncomingLinks(QStringLiteral("51"), true);
                call.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("51"), cam(2)});
            } else {
                door.setApropriateModeForIncomingLinks(QStringLiteral("51"), true);
                door.startTransmissionInChatterlyVID({cam(2)});
            }
        };
        bool asked = false;
        ModalScript boxes;
        boxes.then(ModalScript::on<QMessageBox>([&](QMessageBox *box) {
            if (!asked) {
                asked = true;
                newStream();
                return false;
            }
            // OK once the new picture shows
            if (!areaShows(window(), 1, ground(2)))
                return false;
            check(QStringLiteral("new picture under the box"));
            return ModalScript::press(QMessageBox::Ok, &boxes)(box);
        }));

        if (howItEnds == QLatin1String("closed by the user")) {
            door.startTransmissionInChatterlyVID({cam(1)});
            QTRY_VERIFY_WITH_TIMEOUT(areaShows(window(), 1, ground(1)), 5000);
            check(QStringLiteral("first picture"));
            action(window(), "closeTransmission1")->trigger();
        } else if (howItEnds == QLatin1String("nothing to show")) {
            door.startTransmissionInChatterlyVID({});
        } else {
            call.setApropriateModeForIncomingLinks(QStringLiteral("50"), true);
            call.openCammeraStreamCall({QStringLiteral("-forCalls"), QStringLiteral("50"), dead});
        }
        QTRY_VERIFY_WITH_TIMEOUT(boxes.done(), 15000);
        QVERIFY2(!boxes.titles().isEmpty(), qPrintable(boxes.titles().join(',')));
        QCOMPARE(boxes.titles().first(), QStringLiteral("No active transmissions"));
        // what the OK set off has run
        QVERIFY(passPostedEvents());
        check(QStringLiteral("after OK"));
        QVERIFY2(window()->isVisible(), "the window closed with a stream playing");
        QVERIFY(areaShows(window(), 1, ground(2)));
        QCOMPARE(window()->areaUrl(1), cam(2));
        QCOMPARE(window()->areaIdExtNo(1), QStringLiteral("51"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        window()->close();
        check(QStringLiteral("closed"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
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
