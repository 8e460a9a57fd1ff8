// Calls of door phones through the whole program: the PBX test peer sends the call events
// as the PBX does, the program's link, reader and controller take them to the call window, and
// the peer answers the camera requests with each door phone's stream. One checker over a table
// of event orders (rings, answers, ends before and after the other's answer, a hang-up here, the
// same door again, a reused call reference, a colleague's call, the user's own close, a lost
// link and Connect pressed again while doors ring, calls that end or begin while the link is
// down, a door phone whose cameras do not fit beside the others'): after every step the call
// window shows exactly the pictures of the door phones whose call lives and that the user has
// not closed (those that fit), each area labelled with its own door phone, and the window is
// open exactly while it shows one.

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

#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using VideoFixture::ground;
using VideoFixture::shareOf;

namespace {

// a door phone of the book: its number, its extension id (the area's label) and its cameras
// (0: the colour bars)
struct Door
{
    QString number;
    QString idExtNo;
    QList<int> cams;
};

// C has three cameras: beside A and B its pictures do not fit in the four areas
const QHash<QString, Door> kDoors{
    {QStringLiteral("A"), {QStringLiteral("2050"), QStringLiteral("50"), {1}}},
    {QStringLiteral("B"), {QStringLiteral("2051"), QStringLiteral("51"), {2}}},
    {QStringLiteral("C"), {QStringLiteral("2052"), QStringLiteral("52"), {3, 4, 0}}},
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
    bool m_fourShown = false;
    // the port the PBX listens on again after a "link down"
    quint16 m_port = 0;

    MainVidWindow *callWindow() const
    {
        ChatterlyVID *vid = m_controller->callsVideoHandler()->controller();
        return vid ? vid->getWindow() : nullptr;
    }

    QString camUrl(int cam) const
    {
        return m_server->url(cam == 0 ? QStringLiteral("/pattern") : QStringLiteral("/cam%1").arg(cam));
    }

    // the door and the camera of a stream
    QString doorOfUrl(const QString &url, int *cam = nullptr) const
    {
        for (auto it = kDoors.constBegin(); it != kDoors.constEnd(); ++it) {
            for (int c : it->cams) {
                if (url == camUrl(c)) {
                    if (cam)
                        *cam = c;
                    return it.key();
                }
            }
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
            int cam = -1;
            const QString door = doorOfUrl(window->areaUrl(area), &cam);
            VlcWidgetVideo *video = window->videoWidget(area);
            const bool picture = kDoors.contains(door) && video->isVisible() && video->hasFrame()
                                 && (cam == 0 || shareOf(video->currentFrame(), ground(cam)) > 0.5);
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
        for (const QString &door : doors) {
            for (int i = 0; i < kDoors.value(door).cams.size(); ++i)
                areas << door + QLatin1Char('/') + kDoors.value(door).idExtNo;
        }
        areas.sort();
        return (QStringList(QStringLiteral("open")) + areas).join(QLatin1Char(' '));
    }

    void call(const QString &state, const QString &door, const QString &cr)
    {
        m_cameras->sendCall(state, kDoors.value(door).number, kUser, cr);
    }

    // The user opens the settings with the button of the main window's bottom bar and chooses
    // the page "Connection with PBX" in the list of pages.
    PreferencesWidget *openConnectionPage(QString *why)
    {
        MainWindow *main = m_controller->standardWindow();
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        auto *settings = main->findChild<QPushButton *>(QStringLiteral("pushButton_settings"));
        if (!settings || !QTest::qWaitFor([settings] { return settings->isVisible(); }, NtTry::limit(20000))) {
            *why = QStringLiteral("the settings button of the main window is not shown (main window shown: %1)")
                       .arg(main->isVisible());
            return nullptr;
        }
        QTest::mouseClick(settings, Qt::LeftButton);
        if (!QTest::qWaitFor([preferences] { return preferences->isVisible(); }, NtTry::limit(20000))
            || !NtTry::exposed(preferences)) {
            *why = QStringLiteral("the settings did not open");
            return nullptr;
        }
        auto *pages = preferences->findChild<QListView *>(QStringLiteral("listView"));
        const QModelIndexList connection = pages->model()->match(pages->model()->index(0, 0), Qt::DisplayRole,
                                                                 QStringLiteral("Connection with PBX"));
        if (connection.size() != 1) {
            *why = QStringLiteral("no page \"Connection with PBX\" in the list");
            return nullptr;
        }
        QTest::mouseClick(pages->viewport(), Qt::LeftButton, {}, pages->visualRect(connection.first()).center());
        auto *connectButton = preferences->findChild<QPushButton *>(QStringLiteral("pushButton"));
        if (!QTest::qWaitFor([connectButton] { return connectButton->isVisible(); }, NtTry::limit(20000))) {
            *why = QStringLiteral("the page \"Connection with PBX\" did not show its Connect button");
            return nullptr;
        }
        return preferences;
    }

    // The PBX reports each door phone's door and camera (as a change, or as the refresh that
    // follows a registration for presence), and the program learns which numbers send video.
    static QStringList doorPresence(const QString &event)
    {
        QStringList events;
        for (const Door &door : kDoors) {
            events << QStringLiteral("<%2><Id>%1</Id><State>FREE</State><Door>Closed</Door>"
                                     "<Camera>1</Camera></%2>")
                          .arg(door.idExtNo, event);
        }
        return events;
    }

    bool tellDoors(const QString &event)
    {
        for (const QString &presence : doorPresence(event))
            m_pbx->sendDocument(QStringLiteral("Status"), presence);
        MainWindow *main = m_controller->standardWindow();
        if (!QTest::qWaitFor(
                [main] {
                    for (const Door &door : kDoors) {
                        if (!main->isDoorNumber(door.idExtNo))
                            return false;
                    }
                    return true;
                },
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
            QStringList links;
            for (int c : it->cams)
                links << camUrl(c);
            m_cameras->setLinks(it->idExtNo, links);
        }
        modules.sync->setBook({QStringLiteral("Gates")}, 0, book);
        // a login after a lost link: the doors' presence comes before the calls that live
        m_cameras->setPresenceBeforeCalls(doorPresence(QStringLiteral("Refresh_EV")));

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
        // a row that failed while the PBX did not answer leaves it answering again
        if (m_pbx->port() == 0) {
            const int registered = m_pbx->received(QStringLiteral("Calls"), QStringLiteral("Register_REQ")).size();
            QVERIFY(m_pbx->listen(PbxPeer::Transport::Tcp, m_port));
            QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("Register_REQ"),
                                          TiedProcess::kEventLimitMs, registered + 1));
        }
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
        // on meanwhile); "link down": the PBX stops answering, so that what it does meanwhile is
        // told to nobody, until "link back", when the program logs in again and the PBX tells it
        // the calls that live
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
        QTest::newRow("a door's call ends while the link is down")
            << QStringList{"ring A", "link down", "end A", "link back"};
        // the end was never told: the door's next call shows its pictures all the same
        QTest::newRow("a door's call ends while the link is down, the door calls again")
            << QStringList{"ring A", "link down", "end A", "link back", "ring A", "end A"};
        QTest::newRow("the door hangs up while the link is down")
            << QStringList{"ring A", "answer A", "link down", "hang up A", "link back"};
        QTest::newRow("one of two calls ends while the link is down, the other after")
            << QStringList{"ring A", "ring B", "answer A", "link down", "end B", "link back", "end A"};
        QTest::newRow("both calls end while the link is down")
            << QStringList{"ring A", "ring B", "link down", "end A", "end B", "link back"};
        QTest::newRow("a door calls while the link is down, the other's call ends")
            << QStringList{"ring A", "link down", "ring B", "end A", "link back", "end B"};
        QTest::newRow("the link is down twice before the end is told")
            << QStringList{"ring A", "ring B", "link down", "end A", "link back", "link down", "end B", "link back"};
    }
    void doorCallsAcrossTheLink() { playSteps(); }

    // C's three cameras beside A's and B's are more pictures than the call window has areas
    void morePicturesThanAreas_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("three cameras beside one fit") << QStringList{"ring A", "ring C", "end A", "end C"};
        QTest::newRow("the third door takes the window, the other two come back when it ends")
            << QStringList{"ring A", "ring B", "ring C", "answer C", "end C", "end B", "end A"};
        QTest::newRow("a door whose pictures gave way ends first")
            << QStringList{"ring A", "ring B", "ring C", "end A", "end B", "end C"};
        QTest::newRow("the user closes the window over the third door's pictures")
            << QStringList{"ring A", "ring B", "ring C", "close", "end C", "end A", "end B"};
        QTest::newRow("the link drops while the third door's pictures show, its call ends meanwhile")
            << QStringList{"ring A", "ring B", "ring C", "link down", "end C", "link back", "end A", "end B"};
    }
    void morePicturesThanAreas() { playSteps(); }

private:
    void playSteps()
    {
        NT_SKIP_WHEN_RUN_ELSEWHERE();
        QFETCH(QStringList, steps);
        QSet<QString> pictures; // the doors whose picture shows
        QSet<QString> calls; // the doors whose call lives and that the user has not closed
        const auto cameras = [](const QSet<QString> &doors) {
            int n = 0;
            for (const QString &door : doors)
                n += kDoors.value(door).cams.size();
            return n;
        };
        // a door's pictures go beside the others' when they fit, else in place of them all
        const auto rings = [&](const QString &door) {
            calls.insert(door);
            if (cameras(pictures) + kDoors.value(door).cams.size() > 4)
                pictures.clear();
            pictures.insert(door);
        };
        // once a call ends, the calls that live and gave way show again: in the order of their
        // extensions, the first in place of all, the others as long as they fit
        const auto ends = [&](const QString &door) {
            calls.remove(door);
            pictures.remove(door);
            if ((calls - pictures).isEmpty())
                return;
            QStringList order = calls.values();
            std::sort(order.begin(), order.end(),
                      [](const QString &a, const QString &b) { return kDoors.value(a).idExtNo < kDoors.value(b).idExtNo; });
            pictures.clear();
            for (const QString &live : qAsConst(order)) {
                if (pictures.isEmpty() || cameras(pictures) + kDoors.value(live).cams.size() <= 4)
                    pictures.insert(live);
            }
        };
        // while the link is down: the doors whose end or call the program has not heard of
        QSet<QString> endedUnheard;
        QSet<QString> rungUnheard;
        bool down = false;
        for (const QString &step : qAsConst(steps)) {
            const QSet<QString> before = pictures;
            const QString door = step.section(QLatin1Char(' '), -1);
            bool ended = false;
            if (step == QLatin1String("link down")) {
                m_port = m_pbx->port();
                m_pbx->close();
                down = true;
            } else if (step == QLatin1String("link back")) {
                const int registered = m_pbx->received(QStringLiteral("Calls"), QStringLiteral("Register_REQ")).size();
                QVERIFY(m_pbx->listen(PbxPeer::Transport::Tcp, m_port));
                down = false;
                // the program logs in again and registers for calls; the PBX tells the calls that
                // live, and the doors' presence
                QVERIFY(m_pbx->waitForRequest(QStringLiteral("Calls"), QStringLiteral("Register_REQ"),
                                              TiedProcess::kEventLimitMs, registered + 1));
                QVERIFY(tellDoors(QStringLiteral("Refresh_EV")));
                for (const QString &rung : qAsConst(rungUnheard))
                    rings(rung);
                for (const QString &gone : qAsConst(endedUnheard))
                    ends(gone);
                ended = !endedUnheard.isEmpty();
                endedUnheard.clear();
                rungUnheard.clear();
            } else if (step == QLatin1String("link lost") || step == QLatin1String("connect again")) {
                int registered = m_pbx->received(QStringLiteral("Status"), QStringLiteral("Register_REQ")).size();
                if (step == QLatin1String("link lost")) {
                    m_pbx->dropClients();
                } else {
                    QString why;
                    PreferencesWidget *preferences = openConnectionPage(&why);
                    QVERIFY2(preferences, qPrintable(why));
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
                ends(QStringLiteral("A"));
                rings(QStringLiteral("B"));
                ended = true;
            } else if (step.startsWith(QLatin1String("ring "))) {
                const QString cr = QString::number(m_nextCr++);
                call(QStringLiteral("NewCall_ST"), door, cr);
                m_liveCr.insert(door, cr);
                if (down)
                    rungUnheard.insert(door);
                else
                    rings(door);
            } else if (step.startsWith(QLatin1String("answer "))) {
                call(QStringLiteral("Connect_ST"), door, m_liveCr.value(door));
            } else if (step.startsWith(QLatin1String("end ")) || step.startsWith(QLatin1String("hang up "))) {
                const QString cr = m_liveCr.take(door);
                if (step.startsWith(QLatin1String("end ")))
                    call(QStringLiteral("Disconnect_ST"), door, cr);
                call(QStringLiteral("Release_ST"), door, cr);
                if (down && !rungUnheard.remove(door))
                    endedUnheard.insert(door);
                else if (!down)
                    ends(door);
                ended = !down;
            } else if (step.endsWith(QLatin1String(" again"))) {
                const QString again = step.section(QLatin1Char(' '), 0, 0);
                const QString cr = m_liveCr.take(again);
                call(QStringLiteral("Disconnect_ST"), again, cr);
                call(QStringLiteral("Release_ST"), again, cr);
                const QString next = QString::number(m_nextCr++);
                call(QStringLiteral("NewCall_ST"), again, next);
                m_liveCr.insert(again, next);
                rings(again);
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
                calls.clear();
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
            // the program has read what the peer sent, and handed it on
            if (!down)
                QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), *m_pbx, this));
            QTRY_VERIFY2_WITH_TIMEOUT(shown() == expected(pictures),
                                      qPrintable(QStringLiteral("after \"%1\": the call window shows \"%2\", not \"%3\"")
                                                     .arg(step, shown(), expected(pictures))),
                                      TiedProcess::kEventLimitMs);
            // two door phones' pictures side by side, as a person sees them, in both looks
            if (pictures.size() == 2 && cameras(pictures) == 2 && !m_twoShown) {
                m_twoShown = true;
                const QStringList clipped = WindowShots::saveInBothLooks(callWindow(), QStringLiteral("video-two-door-phones"));
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral(", "))));
            }
            // and all four areas, of two door phones
            if (pictures.size() == 2 && cameras(pictures) == 4 && !m_fourShown) {
                m_fourShown = true;
                const QStringList clipped = WindowShots::saveInBothLooks(callWindow(), QStringLiteral("video-door-phones-four-pictures"));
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
