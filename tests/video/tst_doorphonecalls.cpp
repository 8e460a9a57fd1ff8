// Calls of two door phones through the whole program: the PBX test peer sends the call events
// as the PBX does, the program's link, reader and controller take them to the call window, and
// the peer answers the camera requests with each door phone's stream. One checker over a table
// of event orders (rings, answers, ends before and after the other's answer, a hang-up here, the
// same door again, a reused call reference, a colleague's call, the user's own close, a lost
// link and Connect pressed again while doors ring): after every step the call window shows
// exactly the pictures of the door phones whose call lives and that the user has not closed,
// each area labelled with its own door phone, and the window is open exactly while it shows one.

#include "../common/tiedprocess.h"
#include "../mainwindow/controllerfixture.h"
#include "../preferences/privatesecretservice.h"
#include "chatterlyvid.h"
#include "instancewrapforvlc.h"
#include "linkroundtrip.h"
#include "mainvidwindow.h"
#include "mainwindow.h"
#include "mainwindowstore.h"
#include "modalscript.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxpeer.h"
#include "pbxreader.h"
#include "peercamera.h"
#include "peerlogin.h"
#include "peersync.h"
#include "preferenceswidget.h"
#include "runselsewhere.h"
#include "timerpass.h"
#include "videocallsprocesshandler.h"
#include "videofixture.h"
#include "windowshots.h"
#include "vlcwidgetvideo.h"

#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using VideoFixture::ground;
using VideoFixture::shareOf;

namespace {

// a door phone of the book: its number, its extension id (the area's label) and its camera
struct Door
{
    QString number;
    QString idExtNo;
    int cam;
};

const QHash<QString, Door> kDoors{
    {QStringLiteral("A"), {QStringLiteral("2050"), QStringLiteral("50"), 1}},
    {QStringLiteral("B"), {QStringLiteral("2051"), QStringLiteral("51"), 2}},
};

const QString kUser = QStringLiteral("201");

} // namespace

class TestDoorPhoneCalls : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PrivateSecretService m_secrets;
    std::unique_ptr<RtspServerProcess> m_server;
    std::unique_ptr<PbxPeer> m_pbx;
    PeerCamera *m_cameras = nullptr;
    std::unique_ptr<ModalScript> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    int m_nextCr = 10;
    // the row's calls: each door's call reference while its call lives
    QHash<QString, QString> m_liveCr;
    // the call window was saved as a picture with two door phones' pictures in it
    bool m_twoShown = false;

    MainVidWindow *callWindow() const
    {
        ChatterlyVID *vid = m_controller->callsVideoHandler()->controller();
        return vid ? vid->getWindow() : nullptr;
    }

    QString doorOfUrl(const QString &url) const
    {
        for (auto it = kDoors.constBegin(); it != kDoors.constEnd(); ++it) {
            if (url == m_server->url(QStringLiteral("/cam%1").arg(it->cam)))
                return it.key();
        }
        return QStringLiteral("?") + url;
    }

    // What the call window shows: "closed", or "open" and, door by door, "door/label" of every
    // area that plays, "(no picture)" when its picture does not show in a shown area.
    QString shown() const
    {
        MainVidWindow *window = callWindow();
        if (!window || !window->isVisible())
            return QStringLiteral("closed");
        QStringList areas;
        for (int area = 1; area <= 4; ++area) {
            InstanceWrapForVLC *player = window->getInstance(area);
            if (!player || !player->isActive())
                continue;
            const QString door = doorOfUrl(window->areaUrl(area));
            VlcWidgetVideo *video = window->videoWidget(area);
            const bool picture = kDoors.contains(door) && video->isVisible() && video->hasFrame()
                                 && shareOf(video->currentFrame(), ground(kDoors.value(door).cam)) > 0.5;
            areas << door + QLatin1Char('/') + window->areaIdExtNo(area) + (picture ? QString() : QStringLiteral(" (no picture)"));
        }
        areas.sort();
        return (QStringList(QStringLiteral("open")) + areas).join(QLatin1Char(' '));
    }

    static QString expected(const QSet<QString> &doors)
    {
        if (doors.isEmpty())
            return QStringLiteral("closed");
        QStringList areas;
        for (const QString &door : doors)
            areas << door + QLatin1Char('/') + kDoors.value(door).idExtNo;
        areas.sort();
        return (QStringList(QStringLiteral("open")) + areas).join(QLatin1Char(' '));
    }

    void call(const QString &state, const QString &door, const QString &cr)
    {
        m_cameras->sendCall(state, kDoors.value(door).number, kUser, cr);
    }

    // The PBX reports each door phone's door and camera (as a change, or as the refresh that
    // follows a registration for presence), and the program learns which numbers send video.
    bool tellDoors(const QString &event)
    {
        for (const Door &door : kDoors) {
            m_pbx->sendDocument(QStringLiteral("Status"),
                                QStringLiteral("<%2><Id>%1</Id><State>FREE</State><Door>Closed</Door>"
                                               "<Camera>1</Camera></%2>")
                                    .arg(door.idExtNo, event));
        }
        MainWindow *main = m_controller->standardWindow();
        if (!QTest::qWaitFor([main] { return main->isDoorNumber(QStringLiteral("50")) && main->isDoorNumber(QStringLiteral("51")); },
                             TiedProcess::kEventLimitMs))
            return false;
        // what the main window announced is on its way to the reader before any call event
        return peerRoundTrip(m_controller->link(), m_controller->reader(), *m_pbx, this);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_secrets.start());
        ControllerFixture::useRunFolders(m_dir);
        Vlc::initialise();
        QTRY_VERIFY_WITH_TIMEOUT(Vlc::isInitialised(), 30000);

        m_server = std::make_unique<RtspServerProcess>();
        QVERIFY(m_server->start());
        m_pbx = std::make_unique<PbxPeer>();
        const PeerFixture::PeerModules modules =
            ControllerFixture::servePeerAs(*m_pbx, kUser, QStringLiteral("demo") + kUser, QStringLiteral("1"));
        QVERIFY(modules.login);
        PeerLogin::User user = modules.login->user(kUser);
        user.rights << QStringLiteral("Camera");
        modules.login->setUser(kUser, user);
        // the door phones are subscribers of the book; each answers its camera with its stream
        m_cameras = new PeerCamera(m_pbx.get());
        QVector<PeerSync::BookContact> book;
        for (auto it = kDoors.constBegin(); it != kDoors.constEnd(); ++it) {
            PeerSync::BookContact contact;
            contact.id = it->idExtNo.toInt();
            contact.name = QStringLiteral("Gate ") + it.key();
            contact.extension = it->number;
            contact.groups << 1;
            book << contact;
            m_cameras->setLinks(it->idExtNo, {m_server->url(QStringLiteral("/cam%1").arg(it->cam))});
        }
        modules.sync->setBook({QStringLiteral("Gates")}, 0, book);

        m_boxes = std::make_unique<ModalScript>();
        QString why;
        MainWindow *main = ControllerFixture::startLoggedIn(
            m_controller, ControllerFixture::accountFile(m_dir, m_pbx->port(), kUser, QStringLiteral("demo") + kUser),
            &why);
        QVERIFY2(main, qPrintable(why));
        QVERIFY(ControllerFixture::synchronised(main, *modules.sync, kUser));
        QTRY_VERIFY(AppGlobals::isCameraAvailable());

        // a dropped link is taken up again at once, not after the usual pause
        PBXConnect *link = m_controller->link();
        PBXConnect::Intervals quick = link->intervals();
        quick.reconnect = 300;
        QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);

        QVERIFY(!main->windowStore()->contactIdOfIdExtNo(QStringLiteral("50")).isEmpty());
        QVERIFY(tellDoors(QStringLiteral("Change_EV")));
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
        m_pbx.reset();
        m_server.reset();
        // the controller's end stops the application's loop; a run of it clears that
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // every call of a row ends with it, and its pictures go
    void cleanup()
    {
        for (auto it = m_liveCr.constBegin(); it != m_liveCr.constEnd(); ++it) {
            call(QStringLiteral("Disconnect_ST"), it.key(), it.value());
            call(QStringLiteral("Release_ST"), it.key(), it.value());
        }
        m_liveCr.clear();
        const bool closed = QTest::qWaitFor([this] { return shown() == QLatin1String("closed"); }, NtTry::limit(15000));
        const QString left = shown();
        // the next row starts without what this one left
        if (!closed && callWindow())
            callWindow()->close();
        QVERIFY2(closed, qPrintable(QStringLiteral("the calls ended, the call window shows \"%1\"").arg(left)));
        QVERIFY(passTimersOf(VideoCallsProcessHandler::closeDelayMs));
        QCOMPARE(shown(), QStringLiteral("closed"));
    }

    void twoDoorPhones_data()
    {
        // "ring X": door X calls the user; "answer X": the user takes X's call; "end X": X hangs
        // up (disconnect, then release); "hang up X": released without a disconnect (the user
        // hung up, or the call was taken elsewhere); "X again": X hangs up and at once calls
        // again; "ring B on A's line": B's call comes with the reference of A's call, whose end
        // was never told; "colleague's call": a call without a camera rings and ends; "close":
        // the user closes the call window with its button; "link lost": the PBX drops the link and
        // the program logs in again by itself; "connect again": the user presses Connect on the
        // connection page, and the program logs out and in again (the calls and their cameras go
        // on meanwhile)
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("one door: ring, answer, end") << QStringList{"ring A", "answer A", "end A"};
        QTest::newRow("the first ends before the second's answer")
            << QStringList{"ring A", "ring B", "answer A", "end A", "answer B", "end B"};
        QTest::newRow("the first ends after the second's answer")
            << QStringList{"ring A", "ring B", "answer A", "answer B", "end A", "end B"};
        QTest::newRow("the second ends first") << QStringList{"ring A", "ring B", "answer B", "end B", "end A"};
        QTest::newRow("the first hangs up here or is taken elsewhere")
            << QStringList{"ring A", "ring B", "hang up A", "answer B", "hang up B"};
        QTest::newRow("the same door again while the other rings")
            << QStringList{"ring A", "ring B", "A again", "end B", "answer A", "end A"};
        QTest::newRow("the same door again after its picture went")
            << QStringList{"ring A", "ring B", "end A", "ring A", "end B", "end A"};
        QTest::newRow("a colleague's call ends between") << QStringList{"ring A", "colleague's call", "ring B",
                                                                         "colleague's call", "end B", "end A"};
        QTest::newRow("a call reference used again") << QStringList{"ring A", "ring B on A's line", "end B"};
        QTest::newRow("the user closes the window, the calls end after")
            << QStringList{"ring A", "ring B", "close", "end A", "end B"};
        QTest::newRow("the user closes the window, a door calls again")
            << QStringList{"ring A", "ring B", "close", "end A", "ring A", "end B", "end A"};
    }
    void twoDoorPhones() { playSteps(); }

    // the same orders with the PBX link lost or the account handed over in between
    void doorCallsAcrossTheLink_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("the link drops while a door rings, its call ends after")
            << QStringList{"ring A", "link lost", "end A"};
        QTest::newRow("the link drops with two calls, they end one by one after")
            << QStringList{"ring A", "ring B", "answer A", "link lost", "end B", "end A"};
        QTest::newRow("a door rings once the link is back, the other's call ends")
            << QStringList{"ring A", "link lost", "ring B", "end A", "end B"};
        QTest::newRow("the user connects again while a door rings, its call ends after")
            << QStringList{"ring A", "connect again", "end A"};
        QTest::newRow("the user connects again with two calls, they end one by one after")
            << QStringList{"ring A", "ring B", "connect again", "end B", "end A"};
    }
    void doorCallsAcrossTheLink() { playSteps(); }

private:
    void playSteps()
    {
        NT_SKIP_WHEN_RUN_ELSEWHERE();
        QFETCH(QStringList, steps);
        QSet<QString> pictures; // the doors whose picture shows
        for (const QString &step : qAsConst(steps)) {
            const QSet<QString> before = pictures;
            const QString door = step.section(QLatin1Char(' '), -1);
            bool ended = false;
            if (step == QLatin1String("link lost") || step == QLatin1String("connect again")) {
                int registered = m_pbx->received(QStringLiteral("Status"), QStringLiteral("Register_REQ")).size();
                if (step == QLatin1String("link lost")) {
                    m_pbx->dropClients();
                } else {
                    PreferencesWidget *preferences = m_controller->preferencesWindow();
                    preferences->setConnectionPage(false, true);
                    preferences->show();
                    auto *connectButton = preferences->findChild<QPushButton *>(QStringLiteral("pushButton"));
                    QVERIFY(connectButton);
                    QTRY_VERIFY(connectButton->isEnabled());
                    // the login that counts is the one after the account's hand-over
                    int handedOver = -1;
                    const QMetaObject::Connection watch =
                        connect(m_controller.get(), &Nimbletalker::componentsHaveBeenCleared, this, [&] {
                            handedOver = m_pbx->received(QStringLiteral("Status"), QStringLiteral("Register_REQ")).size();
                        });
                    QTest::mouseClick(connectButton, Qt::LeftButton);
                    const bool done = QTest::qWaitFor([&] { return handedOver >= 0; }, 60000);
                    disconnect(watch);
                    preferences->hide();
                    QVERIFY2(done, "the account was not handed over again");
                    registered = handedOver;
                }
                // the program registers for presence again, and the PBX refreshes the doors
                QVERIFY(m_pbx->waitForRequest(QStringLiteral("Status"), QStringLiteral("Register_REQ"), 60000,
                                              registered + 1));
                QVERIFY(tellDoors(QStringLiteral("Refresh_EV")));
            } else if (step.startsWith(QLatin1String("ring B on"))) {
                const QString cr = m_liveCr.take(QStringLiteral("A"));
                call(QStringLiteral("NewCall_ST"), QStringLiteral("B"), cr);
                m_liveCr.insert(QStringLiteral("B"), cr);
                pictures.remove(QStringLiteral("A"));
                pictures.insert(QStringLiteral("B"));
                ended = true;
            } else if (step.startsWith(QLatin1String("ring "))) {
                const QString cr = QString::number(m_nextCr++);
                call(QStringLiteral("NewCall_ST"), door, cr);
                m_liveCr.insert(door, cr);
                pictures.insert(door);
            } else if (step.startsWith(QLatin1String("answer "))) {
                call(QStringLiteral("Connect_ST"), door, m_liveCr.value(door));
            } else if (step.startsWith(QLatin1String("end "))) {
                const QString cr = m_liveCr.take(door);
                call(QStringLiteral("Disconnect_ST"), door, cr);
                call(QStringLiteral("Release_ST"), door, cr);
                pictures.remove(door);
                ended = true;
            } else if (step.startsWith(QLatin1String("hang up "))) {
                call(QStringLiteral("Release_ST"), door, m_liveCr.take(door));
                pictures.remove(door);
                ended = true;
            } else if (step.endsWith(QLatin1String(" again"))) {
                const QString again = step.section(QLatin1Char(' '), 0, 0);
                const QString cr = m_liveCr.take(again);
                call(QStringLiteral("Disconnect_ST"), again, cr);
                call(QStringLiteral("Release_ST"), again, cr);
                const QString next = QString::number(m_nextCr++);
                call(QStringLiteral("NewCall_ST"), again, next);
                m_liveCr.insert(again, next);
                pictures.insert(again);
                ended = true;
            } else if (step == QLatin1String("colleague's call")) {
                const QString cr = QString::number(m_nextCr++);
                m_cameras->sendCall(QStringLiteral("NewCall_ST"), QStringLiteral("2099"), kUser, cr);
                m_cameras->sendCall(QStringLiteral("Disconnect_ST"), QStringLiteral("2099"), kUser, cr);
                m_cameras->sendCall(QStringLiteral("Release_ST"), QStringLiteral("2099"), kUser, cr);
                ended = true;
            } else if (step == QLatin1String("close")) {
                auto *quit = callWindow()->findChild<QPushButton *>(QStringLiteral("pushButton_Quit"));
                QVERIFY(quit && quit->isVisible());
                QTest::mouseClick(quit, Qt::LeftButton);
                pictures.clear();
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
            // the program has read what the peer sent, and handed it on
            QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), *m_pbx, this));
            QTRY_VERIFY2_WITH_TIMEOUT(shown() == expected(pictures),
                                      qPrintable(QStringLiteral("after \"%1\": the call window shows \"%2\", not \"%3\"")
                                                     .arg(step, shown(), expected(pictures))),
                                      TiedProcess::kEventLimitMs);
            // two door phones' pictures side by side, as a person sees them, in both looks
            if (pictures.size() == 2 && !m_twoShown) {
                m_twoShown = true;
                const QStringList clipped = WindowShots::saveInBothLooks(callWindow(), QStringLiteral("video-two-door-phones"));
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
            }
            // an end that changes nothing to see: what it set off has run, and still nothing changed
            if (ended && pictures == before) {
                QVERIFY(passTimersOf(VideoCallsProcessHandler::closeDelayMs));
                QVERIFY2(shown() == expected(pictures),
                         qPrintable(QStringLiteral("%1 s after \"%2\": the call window shows \"%3\", not \"%4\"")
                                        .arg(2 * VideoCallsProcessHandler::closeDelayMs / 1000)
                                        .arg(step, shown(), expected(pictures))));
            }
        }
        QVERIFY2(m_boxes->titles().isEmpty(), qPrintable(m_boxes->titles().join(',')));
    }
};

QTEST_MAIN(TestDoorPhoneCalls)
#include "tst_doorphonecalls.moc"
