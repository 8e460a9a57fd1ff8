// The camera road through the application controller: logged in to the PBX test peer, a call
// from a door phone opens its camera in the call window, the door button sends "Door_REQ"
// with the door phone's extension, the window closes after the call, and a camera asked for
// by the user opens in the door window. A camera password that an older version left in the
// settings file moves to the desktop's secret store when the program starts, before any video
// window is opened.

#include "../common/tiedprocess.h"
#include "../preferences/privatesecretservice.h"
#include "baseforvlcwidget.h"
#include "chatterlyvid.h"
#include "chatterlyvidprocesshandler.h"
#include "linkfixture.h"
#include "mainvidwindow.h"
#include "mainwindow.h"
#include "modalscript.h"
#include "nimbletalker.h"
#include "passwordstore.h"
#include "pbxpeer.h"
#include "peercamera.h"
#include "peerlogin.h"
#include "preferenceswidget.h"
#include "videocallsprocesshandler.h"
#include "videofixture.h"
#include "vlcwidgetvideo.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using VideoFixture::ground;
using VideoFixture::shareOf;

namespace {

bool areaShows(MainVidWindow *window, int area, QRgb colour)
{
    VlcWidgetVideo *video = window->videoWidget(area);
    return video->hasFrame() && shareOf(video->currentFrame(), colour) > 0.5;
}

} // namespace

class TestVideoRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PrivateSecretService m_secrets;

private slots:
    void initTestCase()
    {
        // the desktop's secret store, before anything in the process touches the session bus
        QVERIFY(m_secrets.start());
        VideoFixture::prepare(m_dir);
        useRunFolders(m_dir, QStringLiteral("tst_videoroad"));
    }

    void doorPhoneCallAndUserCamera()
    {
        RtspServerProcess server;
        QVERIFY(server.start());
        PbxPeer pbx;
        PeerLogin login(&pbx);
        PeerCamera cameras(&pbx);
        PeerLogin::User user;
        user.password = QStringLiteral("door-secret");
        user.rights << QStringLiteral("Camera");
        login.setUser(QString::fromLatin1(kCatalogNumber), user);
        cameras.setLinks(QStringLiteral("50"), {server.url(QStringLiteral("/cam3"))});
        cameras.setLinks(QStringLiteral("60"), {server.url(QStringLiteral("/cam2")), server.url(QStringLiteral("/cam1"))});
        QVERIFY(pbx.listen(PbxPeer::Transport::Tcp));
        QVERIFY(writeUserData(QStringLiteral("127.0.0.1:%1").arg(pbx.port()), 0, QString()));
        // as the preferences set it when they load the account (the softphone's SIP server is
        // the PBX's host)
        AppGlobals::setServerAddress(QStringLiteral("127.0.0.1:%1").arg(pbx.port()));

        // a camera stored by an older version, its password in the address
        const QString oldCamera = QStringLiteral("rtsp://door:Old-Secret9@127.0.0.1:9/cam9");
        const QString oldAddress = QStringLiteral("rtsp://127.0.0.1:9/cam9");
        QSettings().setValue(QStringLiteral("User_VID/listOfUrls"), QVariantMap({{oldCamera, QStringLiteral("2099")}}));

        ModalScript boxes;
        {
            Nimbletalker controller;
            controller.setThreadWaitMs(2000);
            controller.mainFunction();

            // the start moved it to the secret store and out of the settings file, and no video
            // window was made for it
            QTRY_COMPARE_WITH_TIMEOUT(QSettings().value(QStringLiteral("User_VID/listOfUrls")).toMap(),
                                      QVariantMap({{oldAddress, QStringLiteral("2099")}}), 15000);
            QVERIFY(!controller.videoHandler()->controller());
            PasswordStore store;
            QSignalSpy read(&store, &PasswordStore::passwordRead);
            store.readPassword(QStringLiteral("camera ") + oldAddress);
            QTRY_COMPARE_WITH_TIMEOUT(read.count(), 1, 15000);
            QCOMPARE(read.first().at(1).toString(), QStringLiteral("door:Old-Secret9"));
            QSettings().remove(QStringLiteral("User_VID/listOfUrls"));

            controller.resetOldConnectionNoPass(user.password, QString::fromLatin1(kCatalogNumber));
            QTRY_COMPARE_WITH_TIMEOUT(login.successfulLogins(), 1, 10000);
            QTRY_VERIFY(AppGlobals::isCameraAvailable());

            // the door phone reports its door, and (as the phone book will) its number is known
            // as one with a camera
            cameras.sendDoorState(QStringLiteral("50"), QStringLiteral("Closed"));
            QTRY_VERIFY(controller.standardWindow()->isDoorNumber(QStringLiteral("50")));
            PBXReader *reader = controller.reader();
            QMetaObject::invokeMethod(reader, [reader] {
                emit reader->addIdExtNoToVectorOfCameras(QStringLiteral("2050"), QStringLiteral("50"));
            });

            cameras.ringDoorCall(QStringLiteral("2050"), QString::fromLatin1(kCatalogNumber));
            QVERIFY(pbx.waitForRequest(QStringLiteral("Status"), QStringLiteral("Camera_REQ")));
            QCOMPARE(pbx.received(QStringLiteral("Status"), QStringLiteral("Camera_REQ")).last().value(QStringLiteral("Id")),
                     QStringLiteral("50"));
            QTRY_VERIFY(controller.callsVideoHandler()->controller());
            MainVidWindow *callWindow = controller.callsVideoHandler()->controller()->getWindow();
            QCOMPARE(callWindow->getVidMode(), 2);
            QTRY_VERIFY_WITH_TIMEOUT(areaShows(callWindow, 1, ground(3)), 8000);
            QVERIFY(callWindow->isVisible());
            QCOMPARE(callWindow->areaIdExtNo(1), QStringLiteral("50"));

            // the door button of the call window shows all the time and opens that door
            auto *button = qobject_cast<QPushButton *>(callWindow->overlay(1)->doorButton());
            QTRY_VERIFY(button->isVisible());
            button->click();
            QVERIFY(pbx.waitForRequest(QStringLiteral("Term"), QStringLiteral("Door_REQ")));
            QCOMPARE(pbx.received(QStringLiteral("Term"), QStringLiteral("Door_REQ")).last().value(QStringLiteral("DoorId")),
                     QStringLiteral("50"));

            cameras.endDoorCall(QStringLiteral("2050"), QString::fromLatin1(kCatalogNumber));
            QTRY_VERIFY_WITH_TIMEOUT(!callWindow->isVisible(), VideoCallsProcessHandler::closeDelayMs + 3000);

            // a camera the user asks for opens in the door window, two streams in address order
            controller.videoHandler()->setApropriateModeForIncomingLinks(QStringLiteral("60"), false);
            QVERIFY(pbx.waitForRequest(QStringLiteral("Status"), QStringLiteral("Camera_REQ"), TiedProcess::kEventLimitMs, 2));
            QTRY_VERIFY(controller.videoHandler()->controller());
            MainVidWindow *doorWindow = controller.videoHandler()->controller()->getWindow();
            QTRY_VERIFY_WITH_TIMEOUT(areaShows(doorWindow, 1, ground(1)) && areaShows(doorWindow, 2, ground(2)), 8000);
            QCOMPARE(doorWindow->areaIdExtNo(1), QString());

            // closed, it comes back with its streams when the preferences ask for the window
            doorWindow->close();
            QVERIFY(!doorWindow->isVisible());
            controller.preferencesWindow()->openChatterlyVID();
            QTRY_VERIFY_WITH_TIMEOUT(areaShows(doorWindow, 1, ground(1)) && areaShows(doorWindow, 2, ground(2)), 8000);
        }
        QVERIFY2(boxes.titles().isEmpty(), qPrintable(boxes.titles().join(',')));
        // the controller's end stops the application's loop; a run of it clears that
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
};

QTEST_MAIN(TestVideoRoad)
#include "tst_videoroad.moc"
