// The main window's services with the program's objects as the controller makes and wires them,
// against the PBX test peer: the synchronisation panel from the first start without an account
// through a full synchronisation to the lists, the user's own name after the login and the lost
// link, the web tokens of the recordings player, the web module and the QR code, a refused
// service, the call-centre tab of an agent and its end with the link, the camera entry of the
// tray, and the DND and FWD buttons with their lights, and the agent requests that the PBX
// refuses or leaves unanswered, said under the call-centre tab's buttons, and the waits after
// answers to the login that cannot be read. Screenshots of the panel, of a refused pause and of
// the connection page that says the answer could not be read, in both looks.
#include "../common/boxcloser.h"
#include "../common/linkroundtrip.h"
#include "../common/timerpass.h"
#include "../common/windowshots.h"
#include "../common/tiedprocess.h"
#include "../database/testsupport.h"
#include "../pbx/peerfixture.h"
#include "controllerfixture.h"
#include "appglobals.h"
#include "chatterlysql.h"
#include "chatterlywindow.h"
#include "lmbwidget.h"
#include "dbconnection.h"
#include "syncpanel.h"
#include "traycontroller.h"
#include "webtokenrequests.h"
#include "mainwindow.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxreader.h"
#include "peerqcc.h"
#include "peerservice.h"
#include "peersync.h"
#include "req_ans_manager.h"
#include "ccmainwidget.h"
#include "cccustombuttonbar.h"
#include "myitemdelegate.h"
#include "userinfo.h"
#include "playwidget.h"
#include "preferenceswidget.h"
#include "preferenceswidget_conncetioninfo.h"
#include "pbxpeersession.h"
#include "userwidget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// stands in for the desktop's browser: the URLs the program opens
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

class TestMainWindowServices : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    PbxPeer m_peer;
    PeerFixture::PeerModules m_modules;
    PeerQcc *m_qcc = nullptr;
    PeerService *m_service = nullptr;
    std::unique_ptr<BoxCloser> m_boxes;
    std::unique_ptr<Nimbletalker> m_controller;
    MainWindow *m_window = nullptr;

    QString label(const char *name) const { return m_window->findChild<QLabel *>(QLatin1String(name))->text(); }
    QPushButton *button(const char *name) const { return m_window->findChild<QPushButton *>(QLatin1String(name)); }
    static bool lit(const QPushButton *b)
    {
        return b->icon().pixmap(12).toImage() == QIcon(QStringLiteral(":/Icons/MyIcons/RedDot.png")).pixmap(12).toImage();
    }
    bool panelShown() const { return m_window->findChild<QWidget *>(QStringLiteral("widget_progress"))->isVisibleTo(m_window); }

    static void shots(QWidget *window, const QString &name)
    {
        const QStringList clipped = WindowShots::saveInBothLooks(window, name);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ControllerFixture::useRunFolders(m_dir);
        m_modules = PeerFixture::servePeer(m_peer, QStringLiteral("201"), QStringLiteral("demo201"));
        QVERIFY(m_modules.login);
        m_modules.sync->generate(300, 4, 300, 300);
        // an agent of two queues, with cameras
        PeerLogin::User user = m_modules.login->user(QStringLiteral("201"));
        user.rights << QStringLiteral("Agent") << QStringLiteral("Camera");
        m_modules.login->setUser(QStringLiteral("201"), user);
        m_qcc = new PeerQcc(&m_peer);
        m_qcc->addQueue(QStringLiteral("Sales"), QStringLiteral("300"), 10);
        m_qcc->addQueue(QStringLiteral("Support"), QStringLiteral("301"), 8, true);
        m_qcc->addPause(QStringLiteral("7"), QStringLiteral("Lunch"));
        m_service = new PeerService(&m_peer);
        // one controller for the whole run (its shutdown closes the database to the process)
        m_boxes = std::make_unique<BoxCloser>();
        m_controller = std::make_unique<Nimbletalker>();
        m_controller->mainFunction();
        m_window = m_controller->standardWindow();
        QVERIFY(m_window);
    }

    void cleanupTestCase()
    {
        m_controller.reset();
        m_boxes.reset();
    }

    // No account yet: the panel asks for one instead of the lists, and its link opens the
    // preferences on their best page.
    void firstStartAsksForAnAccount()
    {
        QVERIFY(panelShown());
        QVERIFY(!m_window->tabStack()->isVisibleTo(m_window));
        QVERIFY(label("label_syncInfo").contains(QStringLiteral("href=\"open_preferences\"")));
        QVERIFY(label("label_syncInfo").contains(QStringLiteral("Configure your account.")));
        QVERIFY(!m_window->findChild<QWidget *>(QStringLiteral("widget_switchView"))->isEnabled());
        m_window->show();
        shots(m_window, QStringLiteral("mainwindow-sync-noaccount"));
        m_window->hide();

        PreferencesWidget *preferences = m_controller->preferencesWindow();
        preferences->hide();
        emit m_window->findChild<QLabel *>(QStringLiteral("label_syncInfo"))->linkActivated(QStringLiteral("elsewhere"));
        QVERIFY(!preferences->isVisible());
        emit m_window->findChild<QLabel *>(QStringLiteral("label_syncInfo"))
            ->linkActivated(QStringLiteral("open_preferences"));
        QVERIFY(preferences->isVisible());
        preferences->hide();
    }

    // The first login of an account brings the whole data set: the panel says "Loading...", each
    // kind is "Preparing" until the dates of its rows come, calls and messages end with "OK"; the
    // stored mode is 2 meanwhile. At the end the panel closes, the lists and the tabs return, the
    // mode is 0, and the user panel shows the name and number the PBX gave.
    void fullSynchronisationShowsItsProgress()
    {
        struct Seen
        {
            QStringList info, calls, messages;
            int mode = -1;
            bool panel = false;
            bool shot = false;
        };
        // shared with the hooks: a call queued before they are undone may still come later
        const auto seen = std::make_shared<Seen>();
        PBXReader *reader = m_controller->reader();
        ChatterlySql *sql = m_controller->database();
        // queued after the window's own slots: what the window shows after each step
        const auto look = [this, seen] {
            seen->info << label("label_syncInfo");
            seen->calls << label("label_callInfo");
            seen->messages << label("label_msgInfo");
            seen->panel = seen->panel || panelShown();
        };
        QList<QMetaObject::Connection> hooks;
        hooks << connect(reader, &PBXReader::fullSyncCallStarted, this, look, Qt::QueuedConnection);
        hooks << connect(reader, &PBXReader::fullSyncMsgStarted, this, look, Qt::QueuedConnection);
        hooks << connect(sql, &ChatterlySql::parsingCallDate, this, look, Qt::QueuedConnection);
        hooks << connect(sql, &ChatterlySql::parsingMsgDate, this, [this, seen, look] {
            look();
            if (seen->mode < 0)
                seen->mode = ControllerFixture::storedSetting(QStringLiteral("201"), QStringLiteral("full_sync_mode"));
            if (!seen->shot && panelShown()) {
                seen->shot = true;
                shots(m_window, QStringLiteral("mainwindow-sync-loading"));
            }
        }, Qt::QueuedConnection);
        hooks << connect(sql, &ChatterlySql::parsingCallFinished, this, look, Qt::QueuedConnection);
        // however the function ends: the hooks hold this function's own variables
        const auto unhook = qScopeGuard([&hooks] {
            // (a connection already undone is left as it is)
            for (const QMetaObject::Connection &c : hooks)
                disconnect(c);
        });

        ControllerFixture::linkWaitsForThePeer(m_controller->link());
        QSignalSpy loggedIn(reader, &PBXReader::loggedIn);
        QSignalSpy callsEnded(sql, &ChatterlySql::parsingCallFinished);
        QSignalSpy messagesEnded(sql, &ChatterlySql::parsingMsgFinished);
        m_controller->readNewConfFromIniFileFunction(ControllerFixture::accountFile(m_dir, m_peer.port()));
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(callsEnded.count() >= 1 && messagesEnded.count() >= 1, 120000);
        QTRY_VERIFY(!m_window->syncPanel()->isMsgRunning() && !m_window->syncPanel()->isCallRunning());
        for (const QMetaObject::Connection &c : hooks)
            disconnect(c);

        QVERIFY2(seen->panel, qPrintable(seen->info.join('|')));
        QVERIFY(seen->shot);
        QVERIFY2(seen->info.contains(QStringLiteral("Loading...")), qPrintable(seen->info.join('|')));
        QVERIFY2(seen->calls.contains(QStringLiteral("Preparing")), qPrintable(seen->calls.join('|')));
        QVERIFY2(seen->messages.contains(QStringLiteral("Preparing")), qPrintable(seen->messages.join('|')));
        // a date of the stored rows, then "OK" at the end of the calls
        const QRegularExpression date(QStringLiteral("\\d"));
        QVERIFY2(!seen->calls.filter(date).isEmpty(), qPrintable(seen->calls.join('|')));
        QVERIFY2(!seen->messages.filter(date).isEmpty(), qPrintable(seen->messages.join('|')));
        QVERIFY2(seen->calls.contains(QStringLiteral("OK")), qPrintable(seen->calls.join('|')));
        QCOMPARE(seen->mode, 2);

        // the end: the lists are back and the next start shows no panel
        QVERIFY(!m_window->syncPanel()->isBookRunning());
        QTRY_VERIFY(!panelShown());
        QVERIFY(m_window->tabStack()->isVisibleTo(m_window));
        QVERIFY(m_window->findChild<QWidget *>(QStringLiteral("widget_switchView"))->isEnabled());
        QVERIFY(!AppGlobals::isSyncInProgress());
        QCOMPARE(ControllerFixture::storedSetting(QStringLiteral("201"), QStringLiteral("full_sync_mode")), 0);
        QTRY_VERIFY(m_window->recentsModel()->rowCount() > 0);

        // the user's own name as the PBX gave it at the login
        QSettings settings;
        const QString name = settings.value(QStringLiteral("User/Comment")).toString();
        QVERIFY(!name.isEmpty());
        QVERIFY2(m_window->userPanel()->findChild<QLabel *>(QStringLiteral("label_appName"))->text().contains(name),
                 qPrintable(name));
    }

    // Web tokens asked for one after another before any answer: each requester gets a token of
    // its own, in the order asked. The web module opens in the browser over "http://" (the link
    // and the module are not encrypted), without the link's port; the token is the URL's uid.
    void webTokensServeEachRequesterInOrder()
    {
        UrlCatcher browser;
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        QSignalSpy player(m_window, &MainWindow::webTokenAquired);
        QSignalSpy qr(m_window, &MainWindow::webTokenAquiredForQR);
        QSignalSpy answers(m_controller->reader(), &PBXReader::onWebTokenAquired);

        emit m_window->recordingsPlayer()->getWebToken();
        emit m_controller->preferencesWindow()->gaTRIXopen();
        emit m_controller->preferencesWindow()->QRforMobileOpen();
        m_window->webTokenRequests()->requestWebToken(1);
        QCOMPARE(m_window->webTokenRequests()->pending(), (QList<int>{1, 2, 3, 1}));
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 4, 10000);
        QTRY_VERIFY(m_window->webTokenRequests()->pending().isEmpty());
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

        const auto token = [&answers](int i) { return answers.at(i).first().toString(); };
        QCOMPARE(QSet<QString>({token(0), token(1), token(2), token(3)}).size(), 4);
        QCOMPARE(player.count(), 2);
        QCOMPARE(player.at(0).first().toString(), token(0));
        QCOMPARE(player.at(1).first().toString(), token(3));
        QCOMPARE(qr.count(), 1);
        QCOMPARE(qr.first().first().toString(), token(2));
        QCOMPARE(browser.urls.size(), 1);
        QCOMPARE(browser.urls.first().toString(),
                 QStringLiteral("http://127.0.0.1/gatrix/start.php?uid=") + token(1));

        // an answer nobody asked for is dropped
        QMetaObject::invokeMethod(m_window, "onWebTokenAquired", Q_ARG(QString, QStringLiteral("stray")),
                                  Q_ARG(QString, QString()));
        QCOMPARE(player.count(), 2);
        QCOMPARE(qr.count(), 1);
    }

    // A refused service: the window comes forward with the message; no error, no message.
    void refusedServiceIsShown()
    {
        m_window->hide();
        const int before = m_boxes->texts.size();
        emit m_controller->serviceUnavailable(0);
        // the window's answer comes within the signal or from what it posted
        QVERIFY(passPostedEvents());
        QCOMPARE(m_boxes->texts.size(), before);
        QVERIFY(!m_window->isVisible());
        emit m_controller->serviceUnavailable(1);
        QTRY_COMPARE(m_boxes->texts.size(), before + 1);
        QCOMPARE(m_boxes->texts.last(), QStringLiteral("Service unavailable"));
        QVERIFY(m_window->isVisible());
    }

    // An agent: the CC tab and its tray icon are there, the queues reached the call-centre view
    // and the preferences' lists, the pauses the preferences; the view's requests reach the PBX.
    void callCentreOfAnAgent()
    {
        QTRY_VERIFY(button("pushButtonCC")->isVisibleTo(m_window));
        QVERIFY(m_window->trayController()->callCentreIcon()->isVisible());
        ccmainwidget *view = m_window->callCentreView();
        QTRY_COMPARE(view->queueCount(), 2);
        const auto listed = [this](const QString &data) {
            for (QComboBox *box : m_controller->preferencesWindow()->findChildren<QComboBox *>())
                if (box->findData(data) >= 0)
                    return true;
            return false;
        };
        QVERIFY(listed(QStringLiteral("q300")));
        QVERIFY(listed(QStringLiteral("q301")));
        QTRY_VERIFY(listed(QStringLiteral("p7")));

        // the view's log-in to a queue leaves through the window to the PBX
        emit view->changeAgentStateInCcQueue(QStringLiteral("Login"), QStringLiteral("300"));
        QTRY_VERIFY(m_qcc->isLoggedIn(QStringLiteral("300")));
        QVERIFY(!m_qcc->isLoggedIn(QStringLiteral("301")));
    }

    // The agent switches the order of a call-back list twice before the PBX answered, and a number
    // is called back elsewhere between the PBX's two answers: the first answer still lists it. The
    // list ends as the PBX's last answer lists it, without the number, through the controller's
    // wiring of the reader to the window.
    void callBackListEndsAsTheLastAnswer()
    {
        QTRY_VERIFY(button("pushButtonCC")->isVisibleTo(m_window));
        ccmainwidget *view = m_window->callCentreView();
        QTRY_COMPARE(view->queueCount(), 2);
        const QString queue = QStringLiteral("300");
        int key = -1;
        for (auto it = view->queues().cbegin(); it != view->queues().cend(); ++it)
            key = it->idExtNo == queue ? it.key() : key;
        QVERIFY(key >= 0);
        const auto shown = [view, key] {
            QStringList numbers;
            const QStandardItemModel *model = view->queues().value(key).model;
            for (int row = 0; row < model->rowCount(); ++row)
                numbers << model->index(row, 0).data(Qt::DisplayRole).toString();
            return numbers;
        };
        const QString gone = QStringLiteral("600100700");
        const QString stays = QStringLiteral("600100701");
        m_qcc->addCallBack(queue, {QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("2026-12-01 10:00:00"), 1, gone,
                                   QString(), QStringLiteral("External")});
        m_qcc->addCallBack(queue, {QStringLiteral("2026-12-02 10:00:00"), QStringLiteral("2026-12-02 10:00:00"), 1, stays,
                                   QString(), QStringLiteral("External")});
        QTRY_COMPARE(shown(), (QStringList{stays, gone}));
        const auto asks = [this, queue] {
            int n = 0;
            for (const PeerElement &r : m_peer.received(QStringLiteral("QCC"), QStringLiteral("GetCallsToCallBack_REQ")))
                n += r.value(QStringLiteral("Queue")) == queue;
            return n;
        };
        // the requests and the answers of the two changes above are through
        QVERIFY(linkRoundTrip(m_controller->link(), m_peer));
        const int before = asks();
        int received = 0;
        const QMetaObject::Connection hook = connect(&m_peer, &PbxPeer::requestReceived, this,
                                                     [&](PbxPeerSession *, const PeerElement &request) {
            if (request.name == QLatin1String("GetCallsToCallBack_REQ") && request.value(QStringLiteral("Queue")) == queue
                && ++received == 2)
                m_qcc->removeCallBack(queue, gone);
        });
        const auto unhook = qScopeGuard([hook] { disconnect(hook); });

        m_window->show();
        QTest::mouseClick(button("pushButtonCC"), Qt::LeftButton);
        QTRY_VERIFY(view->sortButton()->isVisible());
        QTest::mouseClick(view->sortButton(), Qt::LeftButton);
        QTest::mouseClick(view->sortButton(), Qt::LeftButton);
        // the two sorts and the change announced between the answers
        QTRY_COMPARE_WITH_TIMEOUT(asks(), before + 3, TiedProcess::kEventLimitMs);
        // their answers have been read, and their rows handed on behind them
        QVERIFY(peerRoundTrip(m_controller->link(), m_controller->reader(), m_peer, this));
        QVERIFY(passTimersIn(m_controller->reader(), 0));
        QCOMPARE(asks(), before + 3);
        QCOMPARE(shown(), QStringList{stays});
        QCOMPARE(view->queues().value(key).lostCount, 1);
        m_window->hide();
        m_qcc->removeCallBack(queue, stays);
        QTRY_COMPARE(shown(), QStringList());
    }

    // Cameras: the first camera report without the setting writes false and offers no camera
    // view; the first stream asked for writes true and puts the view first in the tray menu; the
    // next report (with the video window open at the last exit) opens it again.
    void cameraViewEntry()
    {
        QSettings settings;
        QTRY_VERIFY(settings.contains(QStringLiteral("User/CameraButton")));
        QCOMPARE(settings.value(QStringLiteral("User/CameraButton")).toBool(), false);
        const TrayController *tray = m_window->trayController();
        QVERIFY(!tray->menu()->actions().contains(tray->cameraViewAction()));

        QSignalSpy startVideo(m_window, &MainWindow::startPreviousChatterlyVID);
        emit m_window->contactsDelegate()->sendRequestForVideoStreamLink(QStringLiteral("9999"), false);
        settings.sync();
        QCOMPARE(settings.value(QStringLiteral("User/CameraButton")).toBool(), true);
        QCOMPARE(m_window->trayController()->menu()->actions().first(), m_window->trayController()->cameraViewAction());
        m_window->trayController()->cameraViewAction()->trigger();
        QCOMPARE(startVideo.count(), 1);

        settings.setValue(QStringLiteral("User_VID/wasPrevioslyOpened"), true);
        settings.sync();
        m_window->onCamreasAvailableSignal();
        QCOMPARE(m_window->trayController()->menu()->actions().first(), m_window->trayController()->cameraViewAction());
        QTRY_COMPARE_WITH_TIMEOUT(startVideo.count(), 2, 5000);
        settings.setValue(QStringLiteral("User_VID/wasPrevioslyOpened"), false);
    }

    // DND: the light is red exactly while the PBX reports "On"; with the button set to switch
    // DND, a click switches it at the PBX and the light follows; the right button opens the page.
    // FWD: the right button opens the preferences too.
    void dndAndFwdButtons()
    {
        QPushButton *dnd = button("pushButtonDND");
        QPushButton *fwd = button("pushButtonFWD");
        QVERIFY(dnd->isVisibleTo(m_window));
        QVERIFY(fwd->isVisibleTo(m_window));
        QVERIFY(!lit(dnd));
        m_service->setDnd(true);
        m_service->sendRefresh();
        QTRY_VERIFY(lit(dnd));
        m_window->readDndChange(QStringLiteral("Off"), false);
        QVERIFY(!lit(dnd));
        // the PBX's on and off in any letter case
        m_window->readDndChange(QStringLiteral("on"), true);
        QVERIFY(lit(dnd));
        m_window->readDndChange(QStringLiteral("OFF"), false);
        QVERIFY(!lit(dnd));
        m_window->readDndChange(QStringLiteral("On"), true);
        QVERIFY(lit(dnd));

        PreferencesWidget *preferences = m_controller->preferencesWindow();
        preferences->hide();
        preferences->findChild<QComboBox *>(QStringLiteral("comboBox_dndButtonFunction"))->setCurrentIndex(1);
        m_window->show();
        QTest::mouseClick(dnd, Qt::LeftButton);
        QTRY_VERIFY(!m_service->dnd());
        QTRY_VERIFY(!lit(dnd));
        QVERIFY(!preferences->isVisible());
        QTest::mouseClick(dnd, Qt::LeftButton);
        QTRY_VERIFY(m_service->dnd());
        QTRY_VERIFY(lit(dnd));
        shots(m_window, QStringLiteral("mainwindow-agent-dnd-on"));

        QTest::mousePress(dnd, Qt::RightButton);
        QTest::mouseRelease(dnd, Qt::RightButton);
        QVERIFY(preferences->isVisible());
        QVERIFY(m_service->dnd());
        preferences->hide();
        QTest::mousePress(fwd, Qt::RightButton);
        QTest::mouseRelease(fwd, Qt::RightButton);
        QVERIFY(preferences->isVisible());
        preferences->hide();
        m_window->hide();
    }

    // The window's relays to the link: each request of a part of the window (or of a window it
    // relays for) reaches the PBX as its request, once.
    void relaysReachThePbx()
    {
        struct Row
        {
            const char *what;
            QString module;
            QString request;
            std::function<void()> trigger;
        };
        ccmainwidget *view = m_window->callCentreView();
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        const QList<Row> rows{
            {"agent pause", "QCC", "AgentPause_REQ",
             [view] { emit view->changeAgentPauseInCcQueue(QStringLiteral("On"), QStringLiteral("300"), QStringLiteral("7")); }},
            {"calls to call back", "QCC", "GetCallsToCallBack_REQ",
             [view] { emit view->getCallsToCallBack(QStringLiteral("300"), 10, true); }},
            {"card's call-back mark", "QCC", "SetCallAsCallBack_REQ",
             [this] { emit m_window->card()->setCallAsCallBack(QStringLiteral("600100201")); }},
            {"custom buttons renew the registration", "QCC", "RegisterAgent_REQ",
             [preferences] { preferences->saveCustomButtonsNumber(preferences->customButtonsNumber()); }},
            {"file-server token of a conversation", "Log", "GetFileSvToken_REQ",
             [this] { emit m_controller->messagingWindow()->onRefreshFileToken(); }},
            {"status info text", "Status", "Update_REQ",
             [this] { emit m_window->userPanel()->changeAppInfoSignal(QStringLiteral("In a meeting")); }},
            {"web token", "Log", "GetWebToken_REQ", [this] { m_window->webTokenRequests()->requestWebToken(1); }},
            {"a conversation's door", "Term", "Door_REQ",
             [this] { emit m_controller->messagingWindow()->doDefaultStuffWithTheDoor(QStringLiteral("2301")); }},
        };
        for (const Row &row : rows) {
            const int before = m_peer.received(row.module, row.request).size();
            row.trigger();
            QVERIFY2(m_peer.waitForRequest(row.module, row.request, TiedProcess::kEventLimitMs, before + 1), row.what);
            // a second request, handed to the link before the probe, would have reached the peer
            QVERIFY(passPostedEvents());
            QVERIFY2(linkRoundTrip(m_controller->link(), m_peer), row.what);
            QVERIFY2(m_peer.received(row.module, row.request).size() == before + 1, row.what);
        }

        // the card's location button asks whether to request the colleague's permission
        const int boxes = m_boxes->texts.size();
        emit m_window->card()->buttonGpsClicked(QStringLiteral("2301"), QStringLiteral("Anna"));
        QTRY_COMPARE(m_boxes->texts.size(), boxes + 1);
        QVERIFY2(m_boxes->texts.last().contains(QStringLiteral("(2301)")), qPrintable(m_boxes->texts.last()));
    }

    // The agent's requests by clicks on the call-centre tab's buttons. Logged out of every queue,
    // the agent presses "Working pause": the PBX refuses it and the words stand under the buttons,
    // until the next press. Each press says at once that it waits for the PBX; a refusal with the
    // PBX's reason says the reason; a pause the PBX never answers is said once its own short
    // limit has passed. The words of the unanswered pause stay for the lost link to take away
    // (lostLinkIsShown).
    void agentRequestsAreAnswered()
    {
        QTRY_VERIFY(button("pushButtonCC")->isVisibleTo(m_window));
        ccmainwidget *view = m_window->callCentreView();
        QTRY_COMPARE(view->queueCount(), 2);
        m_window->show();
        QTest::mouseClick(button("pushButtonCC"), Qt::LeftButton);
        QTRY_VERIFY(view->isVisible());
        const CcCustomButtonBar *bar = view->customButtons();
        QToolButton *login = nullptr;
        QToolButton *pause = nullptr;
        for (int i = 0; i < bar->count(); ++i) {
            const tCustomCCButton &entry = bar->button(i);
            if (entry.queue == QLatin1String("ALL"))
                (entry.isPause ? pause : login) = entry.button;
        }
        QVERIFY(login && pause);

        // "All" logs in to every queue, or out of every queue once all are in: the state the
        // tab shows is the one the PBX announced
        const auto shownAsAtThePbx = [this, view] {
            for (const tCcQueue &queue : view->queues())
                if (queue.isLogged != m_qcc->isLoggedIn(queue.idExtNo))
                    return false;
            return true;
        };
        const auto anyLoggedIn = [this] {
            return m_qcc->isLoggedIn(QStringLiteral("300")) || m_qcc->isLoggedIn(QStringLiteral("301"));
        };
        for (int i = 0; i < 3 && anyLoggedIn(); ++i) {
            const QStringList before{QString::number(m_qcc->isLoggedIn(QStringLiteral("300"))),
                                     QString::number(m_qcc->isLoggedIn(QStringLiteral("301")))};
            QTest::mouseClick(login, Qt::LeftButton);
            QTRY_VERIFY(QStringList({QString::number(m_qcc->isLoggedIn(QStringLiteral("300"))),
                                     QString::number(m_qcc->isLoggedIn(QStringLiteral("301")))}) != before);
            QTRY_VERIFY(shownAsAtThePbx());
        }
        QVERIFY(!anyLoggedIn());

        QVERIFY(view->agentNoticeText().isEmpty());
        const QString waiting = QStringLiteral("Waiting for the PBX…");
        const int pauses = m_peer.received(QStringLiteral("QCC"), QStringLiteral("AgentPause_REQ")).size();
        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(view->agentNoticeText(), waiting);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("AgentPause_REQ"), TiedProcess::kEventLimitMs, pauses + 1));
        QTRY_VERIFY_WITH_TIMEOUT(view->agentNoticeText().startsWith(QStringLiteral("The PBX refused the pause.")), 10000);
        auto *notice = view->findChild<QLabel *>(QStringLiteral("label_agentRefused"));
        QVERIFY(notice->isVisible());
        const QWidget *buttons = view->findChild<QWidget *>(QStringLiteral("widget_forCustomButtons"));
        QVERIFY(notice->mapTo(view, QPoint(0, 0)).y() >= buttons->mapTo(view, QPoint(0, buttons->height())).y());
        QVERIFY(view->rect().contains(QRect(notice->mapTo(view, QPoint(0, 0)), notice->size())));
        shots(m_window, QStringLiteral("mainwindow-agent-pause-refused"));

        // a refusal that names its reason says it; the buttons stay as they were
        m_qcc->setAgentAnswer(PeerQcc::AgentAnswer::Refuse, QStringLiteral("NoRights"));
        const int refusedLogins = m_peer.received(QStringLiteral("QCC"), QStringLiteral("AgentLog_REQ")).size();
        QTest::mouseClick(login, Qt::LeftButton);
        QCOMPARE(view->agentNoticeText(), waiting);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("AgentLog_REQ"), TiedProcess::kEventLimitMs, refusedLogins + 1));
        QTRY_COMPARE_WITH_TIMEOUT(view->agentNoticeText(),
                                  QStringLiteral("The PBX refused the login or logout. You have no rights to do this."),
                                  10000);
        QVERIFY(!m_qcc->isLoggedIn(QStringLiteral("300")));
        QVERIFY(shownAsAtThePbx());
        shots(m_window, QStringLiteral("mainwindow-agent-login-no-rights"));

        // the next press says it waits; the log-in is taken and the words go
        m_qcc->setAgentAnswer(PeerQcc::AgentAnswer::Take);
        QTest::mouseClick(login, Qt::LeftButton);
        QCOMPARE(view->agentNoticeText(), waiting);
        QVERIFY(notice->isVisible());
        QTRY_VERIFY(m_qcc->isLoggedIn(QStringLiteral("300")) && m_qcc->isLoggedIn(QStringLiteral("301")));
        QTRY_VERIFY(shownAsAtThePbx());
        QTRY_COMPARE(view->agentNoticeText(), QString());

        // from here on the PBX leaves the agent's requests without a word: the pause waits, its
        // button unchanged, and is told as unanswered after a few seconds, far from the ten
        // minutes of the other requests
        m_qcc->setAgentAnswer(PeerQcc::AgentAnswer::Ignore);
        const int silent = m_peer.received(QStringLiteral("QCC"), QStringLiteral("AgentPause_REQ")).size();
        QTest::mouseClick(pause, Qt::LeftButton);
        QCOMPARE(view->agentNoticeText(), waiting);
        QVERIFY(m_peer.waitForRequest(QStringLiteral("QCC"), QStringLiteral("AgentPause_REQ"), TiedProcess::kEventLimitMs, silent + 1));
        shots(m_window, QStringLiteral("mainwindow-agent-pause-waiting"));
        QVERIFY(!m_qcc->isPaused(QStringLiteral("300")));
        QVERIFY(shownAsAtThePbx());
        QTRY_COMPARE_WITH_TIMEOUT(view->agentNoticeText(),
                                  QStringLiteral("The PBX did not answer the pause request. Try again."),
                                  int(REQ_ANS_Manager::AgentExpiryMs) + 30000);
        QVERIFY(shownAsAtThePbx());
        QVERIFY(notice->isVisible());
        m_window->hide();
    }

    // The link goes down: the user panel says so, and the call centre ends until the next login.
    void lostLinkIsShown()
    {
        const bool agentToldBefore = !m_window->callCentreView()->agentNoticeText().isEmpty();
        QSignalSpy lost(m_controller->link(), &PBXConnect::disconectedWithPBX);
        m_peer.dropClients();
        QTRY_VERIFY_WITH_TIMEOUT(lost.count() >= 1, 15000);
        QTRY_VERIFY(m_window->userPanel()
                        ->findChild<QLabel *>(QStringLiteral("label_appName"))
                        ->text()
                        .contains(QStringLiteral("Disconnected with PBX")));
        QVERIFY(!m_window->trayController()->isConnected());
        QTRY_VERIFY(!button("pushButtonCC")->isVisibleTo(m_window));
        QVERIFY(!m_window->trayController()->callCentreIcon()->isVisible());
        QCOMPARE(m_window->callCentreView()->queueCount(), 0);
        // what was said of the agent's requests went with the link
        QVERIFY(agentToldBefore);
        QVERIFY(m_window->callCentreView()->agentNoticeText().isEmpty());
        QVERIFY(!UserInfo::isCcAgent());
        QVERIFY(!AppGlobals::isCallCentreView());
        QVERIFY(m_window->isRecentsActive());
    }

    // What answers the login is no PBX the program can read: it sends bytes of another protocol
    // and closes. The connection page says so, each attempt in a row waits twice as long as the
    // one before up to the longest wait, and a good login ends the row: the next such answer
    // waits the short time again.
    void unreadableLoginAnswerBacksOff()
    {
        PBXConnect *link = m_controller->link();
        PreferencesWidget *preferences = m_controller->preferencesWindow();
        auto *info = preferences->findChild<PreferencesWidget_conncetionInfo *>();
        QVERIFY(info);
        {
            PBXConnect::Intervals quick = link->intervals();
            quick.reconnect = 250;
            quick.unreadableLongest = 2000;
            // only the PBX's close ends an attempt
            quick.noAnswer = quick.login = 120000;
            QMetaObject::invokeMethod(link, [link, quick] { link->setIntervals(quick); }, Qt::BlockingQueuedConnection);
        }
        // each attempt the peer answered badly: when it connected (-1: before the count) and closed
        QElapsedTimer clock;
        clock.start();
        QHash<PbxPeerSession *, qint64> connectedAt;
        QVector<QPair<qint64, qint64>> attempts;
        bool garbage = true;
        const PbxPeer::Handler salt = m_peer.handler(QStringLiteral("Log"), QStringLiteral("GetSalt_REQ"));
        QVERIFY(salt);
        m_peer.setHandler(QStringLiteral("Log"), QStringLiteral("GetSalt_REQ"),
                          [&](PbxPeerSession *session, const PeerElement &request) {
                              if (!garbage) {
                                  salt(session, request);
                                  return;
                              }
                              session->sendRaw("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
                              attempts.append({connectedAt.value(session, -1), clock.elapsed()});
                              session->drop();
                          });
        const QMetaObject::Connection counting = connect(
            &m_peer, &PbxPeer::clientConnected, this, [&](PbxPeerSession *session) { connectedAt.insert(session, clock.elapsed()); });
        QSignalSpy unreadable(link, &PBXConnect::answerUnreadable);
        QSignalSpy loggedIn(m_controller->reader(), &PBXReader::loggedIn);
        const QString said = QStringLiteral("The PBX's answer could not be read.");
        preferences->hide();
        m_peer.dropClients();

        // waits of 250, 500, 1000, 2000 and 2000 ms
        QTRY_VERIFY_WITH_TIMEOUT(unreadable.count() >= 5, 90000);
        QVector<int> waits;
        for (const QList<QVariant> &args : unreadable)
            waits << args.at(1).toInt();
        QCOMPARE(waits.mid(0, 5), (QVector<int>{250, 500, 1000, 2000, 2000}));
        QCOMPARE(unreadable.first().first().toInt(), 1);
        // the PBX saw the waits: no attempt came sooner after the close of the one before (than
        // the wait less the 5 % a coarse timer may fire early)
        QVERIFY(attempts.size() >= 5);
        for (int i = 0; i < 4; ++i) {
            const qint64 after = attempts.at(i + 1).first - attempts.at(i).second;
            QVERIFY2(attempts.at(i + 1).first < 0 || after >= waits.at(i) * 19 / 20 - 5,
                     qPrintable(QStringLiteral("attempt %1 came %2 ms after the close, the wait is %3 ms")
                                    .arg(i + 2)
                                    .arg(after)
                                    .arg(waits.at(i))));
        }
        // said on the connection page, which came up once for the row
        QTRY_VERIFY_WITH_TIMEOUT(info->text().contains(said), 30000);
        QVERIFY(preferences->isVisible());
        QCOMPARE(info->iconState(), int(PreferencesWidget_conncetionInfo::ErrorIcon));
        // the whole sentence has its room once the page's layout has taken the new text (a pass
        // of the event loop after the text, which a loaded machine may not have made yet)
        QTRY_VERIFY2_WITH_TIMEOUT(info->height() >= info->heightForWidth(info->width()),
                                  qPrintable(QStringLiteral("%1 < %2").arg(info->height()).arg(
                                      info->heightForWidth(info->width()))),
                                  10000);
        // (pictured at once: the next attempt says "Connecting" soon; the settings take their look
        // when they are made, so only this one)
        WindowShots::save(preferences, QStringLiteral("preferences-answer-unreadable"), false);
        preferences->hide();

        // the PBX reads the login again
        garbage = false;
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 1, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!info->text().contains(said), 30000);
        // and answers it badly once more: the row starts anew with the short wait
        garbage = true;
        unreadable.clear();
        m_peer.dropClients();
        QTRY_VERIFY_WITH_TIMEOUT(unreadable.count() >= 1, 60000);
        QCOMPARE(unreadable.first().first().toInt(), 1);
        QCOMPARE(unreadable.first().at(1).toInt(), 250);
        QTRY_VERIFY_WITH_TIMEOUT(preferences->isVisible(), 30000);
        garbage = false;
        QTRY_VERIFY_WITH_TIMEOUT(loggedIn.count() >= 2, 60000);
        disconnect(counting);
        m_peer.setHandler(QStringLiteral("Log"), QStringLiteral("GetSalt_REQ"), salt);
        preferences->hide();
    }
};

QTEST_MAIN(TestMainWindowServices)
#include "tst_mainwindowservices.moc"
