// The application controller in this process: what it creates and in which threads, the
// account-change handshake, its reactions to answers, alerts, location and parking requests,
// and the order and bound of its shutdown.
#include "../common/boxcloser.h"
#include "../common/modalscript.h"
#include "../common/ownclock.h"
#include "../common/tiedprocess.h"
#include "../common/timerpass.h"
#include "../database/testsupport.h"
#include "../mainwindow/controllerfixture.h"
#include "../pbx/peerfixture.h"
#include "aboutnimbletalker.h"
#include "addcontactform.h"
#include "addcontact_addnumberwidget.h"
#include "appglobals.h"
#include "chatterlyhttpupdate.h"
#include "chatterlysql.h"
#include "chatterlyvoip.h"
#include "chatterlywindow.h"
#include "conferencedatawidget.h"
#include "conferencepartrole.h"
#include "messagingmenuwidget.h"
#include "dbconnection.h"
#include "editgroupwidget.h"
#include "filetransfermanager.h"
#include "idletimechecker.h"
#include "contactlists.h"
#include "historyitemrole.h"
#include "lmbwidget.h"
#include "loggerxml.h"
#include "mainwindow.h"
#include "mapviewer.h"
#include "singlemapwidget.h"
#include "message.h"
#include "messageboxsms.h"
#include "minutetick.h"
#include "modelseditor.h"
#include "nimbletalker.h"
#include "pbxconnect.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "ccmainwidget.h"
#include "playwidget.h"
#include "dialogpasswordask.h"
#include "preferenceswidget.h"
#include "req_ans_manager.h"
#include "statusitem.h"
#include "userinfo.h"
#include "xmlwindow.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QMessageBox>
#include <QMutex>
#include <QPixmapCache>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QIcon>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

using TestSupport::LogCapture;

namespace {

// index of the first log line containing text at or after from; -1 when there is none
int lineOf(const QStringList &lines, const QString &text, int from = 0)
{
    for (int i = from; i < lines.size(); ++i)
        if (lines.at(i).contains(text))
            return i;
    return -1;
}

// Records events from any thread in the order they happen.
class Journal
{
public:
    void add(const QString &event)
    {
        QMutexLocker lock(&m_mutex);
        m_events << event;
    }
    QStringList events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_events;
};

// Presses the button whose text contains caption in the next modal box that opens.
void pressInNextBox(const QString &caption)
{
    QTimer::singleShot(0, [caption] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            for (QAbstractButton *button : box->buttons()) {
                if (button->text().contains(caption, Qt::CaseInsensitive)) {
                    button->click();
                    return;
                }
            }
        }
        pressInNextBox(caption); // not open yet
    });
}


// Holds the peer's answers to the phone book's changes, as a PBX slow to answer does, until the test
// lets each go; the peer's own handler then answers it (and refuses it when told to).
class HeldChanges
{
public:
    explicit HeldChanges(PbxPeer &peer)
        : m_peer(peer)
        , m_answer(peer.handler(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ")))
    {
        peer.setHandler(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"),
                        [this](PbxPeerSession *session, const PeerElement &request) {
                            // (the histories' read marks go through the same request)
                            if (m_holding && request.value(QStringLiteral("Row/SyncType")) == QLatin1String("Book"))
                                m_held << Held{session, request};
                            else
                                m_answer(session, request);
                        });
    }
    ~HeldChanges() { m_peer.setHandler(QStringLiteral("Sync"), QStringLiteral("SendChange_REQ"), m_answer); }

    int count() const { return m_held.size(); }
    // the row type of a held change ("Update", "AddField", "AddRow", ...)
    QString rowType(int i) const { return m_held.value(i).request.value(QStringLiteral("Row/RowType")); }
    // answers the held change i now (once)
    void release(int i)
    {
        Held &held = m_held[i];
        if (held.session && !held.answered)
            m_answer(held.session, held.request);
        held.answered = true;
    }
    // later changes are answered as they come
    void stopHolding() { m_holding = false; }

private:
    struct Held
    {
        QPointer<PbxPeerSession> session;
        PeerElement request;
        bool answered = false;
    };
    PbxPeer &m_peer;
    PbxPeer::Handler m_answer;
    QList<Held> m_held;
    bool m_holding = true;
};

} // namespace

class TestNimbletalker : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<BoxCloser> m_boxCloser;

    std::unique_ptr<Nimbletalker> started()
    {
        m_boxCloser = std::make_unique<BoxCloser>();
        auto controller = std::make_unique<Nimbletalker>();
        controller->mainFunction();
        return controller;
    }

    // What the link's and the database object's threads sent here before now has run: a call
    // queued to each returns once its thread has handled what was queued there before, and what
    // they posted here runs before a call queued after.
    static bool passComponentThreads(Nimbletalker *controller)
    {
        for (QObject *component : {static_cast<QObject *>(controller->link()), static_cast<QObject *>(controller->database())}) {
            if (!QMetaObject::invokeMethod(component, [] {}, Qt::BlockingQueuedConnection))
                return false;
        }
        return passPostedEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestSupport::useFolders(m_dir);
        AppGlobals::initAlertSettings();
        AppGlobals::initGpsPermissionSettings();
        UserInfo::setCatalogNumber(QStringLiteral("1001"));
        qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
    }

    // The controller's destructor ends the application's event loop as the program ends, which
    // also makes every later loop of this thread return at once; a run of exec() clears that.
    void cleanup()
    {
        m_boxCloser.reset();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // "Clear application data" with the database object connected in its own thread, as in
    // the program: every component lets go of the account's file, and its folder goes. (First:
    // a controller's shutdown closes the database to the rest of the process.)
    void clearApplicationDataWithDatabaseObjectConnected()
    {
        auto controller = started();
        const QString folder = DBConnection::userFolder(QStringLiteral("1001"));
        QSignalSpy restarted(controller->database(), &ChatterlySql::restarted);
        // every component restarted: the controller then asks the link to connect
        QSignalSpy connecting(controller.get(), &Nimbletalker::initConnection);
        controller->resetOldConnection(QStringLiteral("1001"));
        QTRY_COMPARE(restarted.count(), 1);
        QTRY_COMPARE(connecting.count(), 1);
        QVERIFY(QFile::exists(folder + QStringLiteral("/memory.db")));

        m_boxCloser = std::make_unique<BoxCloser>(QStringLiteral("Yes"));
        auto *clear = controller->preferencesWindow()->findChild<QPushButton *>(QStringLiteral("pushButton_removeAccount"));
        QVERIFY(clear);
        QSignalSpy removed(controller->preferencesWindow(), &PreferencesWidget::removeAccount);
        LogCapture log;
        clear->click();
        QTRY_COMPARE(removed.count(), 1);
        QVERIFY2(!QDir(folder).exists(), qPrintable(log.lines().join('\n')));
        // every component had let go of its handle before its connection went
        QVERIFY2(!log.contains(QStringLiteral("is still in use")), qPrintable(log.lines().join('\n')));
        QCOMPARE(m_boxCloser->texts.size(), 1); // the question only, no "Operation unsuccessful"
        QVERIFY(m_boxCloser->texts.first().contains(QStringLiteral("delete all data")));
        // the account's lists and conversations are gone from the screen too
        QCOMPARE(controller->standardWindow()->contactsModel()->rowCount(), 0);
        // (an empty recents list still holds its closing row)
        QVERIFY(controller->standardWindow()->recentsModel()->rowCount() <= 1);
        QVERIFY(!controller->messagingWindow()->isVisible());
    }

    void createsComponentsThenNamesThreads()
    {
        LogCapture log;
        Nimbletalker controller;
        const QStringList lines = log.lines();
        const int logger = lineOf(lines, "Logger : constructor");
        const int mode = lineOf(lines, "===>>> Sprawdzam jak mam wystartować aplikacje <<<===");
        const int standard = lineOf(lines, "===>>> START jako Nimbletalker<<<===");
        const int connection = lineOf(lines, "Tworze watek:  QThread(");
        QVERIFY(logger >= 0);
        QVERIFY(logger < mode);
        QVERIFY(mode < standard);
        QVERIFY(standard < connection);
        QCOMPARE(lineOf(lines, "START jako Helmsboard"), -1);
        QVERIFY(lines.at(connection).contains("name = \"Connection Thread\""));
        QVERIFY(lines.at(connection + 1).contains("name = \"SQL Thread\""));
        QVERIFY(lines.at(connection + 2).contains("name = \"XML loging Thread\""));

        // nothing runs and nothing has moved before mainFunction
        for (QThread *thread : {controller.linkThread(), controller.databaseThread(), controller.loggerThread()})
            QVERIFY(!thread->isRunning());
        QCOMPARE(controller.link()->thread(), QThread::currentThread());
        QCOMPARE(controller.database()->thread(), QThread::currentThread());
        QCOMPARE(controller.xmlLogger()->thread(), QThread::currentThread());
    }

    void mainFunctionStartsThreadsInOrder()
    {
        LogCapture log;
        auto controller = started();
        const QStringList lines = log.lines();
        // every slot named for a form's signal has its signal
        QVERIFY2(!log.contains(QStringLiteral("connectSlotsByName")), qPrintable(lines.join('\n')));
        const int xml = lineOf(lines, "Startuje watek:  \"XML loging Thread\"");
        const int connection = lineOf(lines, "Startuje watek:  \"Connection Thread\"");
        const int sql = lineOf(lines, "Startuje watek:  \"SQL Thread\"");
        QVERIFY(xml >= 0);
        QVERIFY(xml < connection);
        QVERIFY(connection < sql);

        QCOMPARE(controller->link()->thread(), controller->linkThread());
        QCOMPARE(controller->reader()->thread(), controller->linkThread());
        QCOMPARE(controller->database()->thread(), controller->databaseThread());
        QCOMPARE(controller->xmlLogger()->thread(), controller->loggerThread());
        QCOMPARE(controller->requestTracker()->thread(), QThread::currentThread());
        for (QThread *thread :
             {controller->linkThread(), controller->databaseThread(), controller->loggerThread()})
            QVERIFY(thread->isRunning());

        // the link's start-up handed its sockets to the reader in the Connection Thread
        QTRY_VERIFY(log.contains("PBXReader::initHandlers") || controller->link()->getSocket());
        QVERIFY(!log.contains("nie udalo sie pobrac socketa"));
        QCOMPARE(controller->link()->getSocket()->thread(), controller->linkThread());
    }

    // A second controller in the process registers the codec no second time.
    void codecOncePerProcess()
    {
        Nimbletalker first;
        // ours, not ICU's, serves the PBX's code page
        QCOMPARE(QTextCodec::codecForName("IBM852")->toUnicode("\xA3"), QStringLiteral("£"));
        const int codecs = QTextCodec::availableCodecs().size();
        Nimbletalker second;
        QCOMPARE(QTextCodec::availableCodecs().size(), codecs);
    }

    void clearingPhase_data()
    {
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<int>("cleared");
        QTest::newRow("all five") << QList<int>{1, 2, 4, 8, 16} << 1;
        QTest::newRow("any order") << QList<int>{16, 4, 1, 8, 2} << 1;
        QTest::newRow("a repeated bit counts once") << QList<int>{1, 2, 2, 4, 8} << 0;
        QTest::newRow("then the last one") << QList<int>{1, 2, 2, 4, 8, 16} << 1;
        QTest::newRow("next phase starts at 0") << QList<int>{1, 2, 4, 8, 16, 1, 2, 4, 8} << 1;
        QTest::newRow("two phases") << QList<int>{1, 2, 4, 8, 16, 16, 8, 4, 2, 1} << 2;
    }

    void clearingPhase()
    {
        QFETCH(QList<int>, bits);
        QFETCH(int, cleared);
        Nimbletalker controller;
        QSignalSpy spy(&controller, &Nimbletalker::componentsHaveBeenCleared);
        QSignalSpy asked(&controller, &Nimbletalker::cleanOldDBConnections);
        controller.resetComponentsCleredCounter(QStringLiteral("old"));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), QString("old"));
        for (int bit : bits)
            controller.clearOldDBReaction(bit);
        QCOMPARE(spy.count(), cleared);
    }

    void restartPhase_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("init");
        QTest::addColumn<int>("initNoSave");
        QTest::newRow("saved password") << QString() << QList<int>{} << QList<int>{2, 1, 16, 8, 4} << 1 << 0;
        QTest::newRow("unsaved password") << "pw" << QList<int>{} << QList<int>{1, 2, 4, 8, 16} << 0 << 1;
        QTest::newRow("four bits are not enough") << QString() << QList<int>{} << QList<int>{1, 2, 4, 8, 8} << 0 << 0;
        QTest::newRow("a new request starts again") << QString() << QList<int>{1, 2, 4, 8} << QList<int>{16, 1, 2, 4}
                                                     << 0 << 0;
    }

    void restartPhase()
    {
        QFETCH(QString, password);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(int, init);
        QFETCH(int, initNoSave);
        Nimbletalker controller;
        QSignalSpy plain(&controller, &Nimbletalker::initConnection);
        QSignalSpy noSave(&controller, &Nimbletalker::initConnectionNoSavePass);
        QSignalSpy reset(&controller, &Nimbletalker::resetComponents);
        for (int bit : before)
            controller.componentRestarted(bit);
        if (password.isEmpty())
            controller.resetOldConnection(QStringLiteral("1001"));
        else
            controller.resetOldConnectionNoPass(password, QStringLiteral("1001"));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(reset.at(0).at(0).toString(), QString("1001"));
        for (int bit : after)
            controller.componentRestarted(bit);
        QCOMPARE(plain.count(), init);
        QCOMPARE(noSave.count(), initNoSave);
        if (initNoSave)
            QCOMPARE(noSave.at(0).at(0).toString(), password);
    }

    // The wired program: the link, the database object and the stand-ins answer, both phases end.
    void handshakeThroughComponents()
    {
        auto controller = started();
        QSignalSpy cleared(controller.get(), &Nimbletalker::componentsHaveBeenCleared);
        QSignalSpy init(controller.get(), &Nimbletalker::initConnection);
        controller->resetComponentsCleredCounter(QStringLiteral("myConnection_none"));
        // each component answers from its own thread
        WAIT_VERIFY2(cleared.count() >= 1, "the components did not all report themselves cleared");
        controller->resetOldConnection(QStringLiteral("1001"));
        WAIT_VERIFY2(init.count() >= 1, "the components did not all report themselves restarted");
        QVERIFY(passComponentThreads(controller.get()));
        QCOMPARE(cleared.count(), 1);
    }

    // The login opens no window (the main window, shown by the account's hand-over, is the face;
    // the preferences hide themselves). A later plain start brings the face forward: before any
    // account the preferences through their lock, afterwards the main window, without the lock.
    void faceAfterLoginAndForLaterStarts()
    {
        auto controller = started();
        PreferencesWidget *preferences = controller->preferencesWindow();
        MainWindow *window = controller->standardWindow();
        preferences->findChild<QCheckBox *>(QStringLiteral("checkBox_askPasswordWhenOpen"))->setChecked(true);
        preferences->hide();
        // the lock's prompt, answered with Cancel, counted
        int prompts = 0;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&prompts, preferences] {
            auto *prompt = preferences->passwordDialog();
            if (prompt && prompt->isVisible()) {
                ++prompts;
                prompt->reject();
            }
        });
        answer.start(10);

        emit controller->reader()->loggedIn();
        // the windows' answers to the login, and a tick of the prompt's counter after them
        QVERIFY(passComponentThreads(controller.get()));
        QVERIFY(passTimersOf(answer.interval()));
        QCOMPARE(prompts, 0);
        QVERIFY(!preferences->isVisible());
        QVERIFY(!window->isVisible());

        bool shown = false;
        controller->bringWindowForward(&shown);
        QVERIFY(shown);
        QTRY_COMPARE(prompts, 1);
        QTRY_VERIFY(!preferences->isVisible()); // refused: the window closes again
        QVERIFY(!window->isVisible());

        QSignalSpy restarted(window, &MainWindow::restarted);
        controller->resetOldConnection(QStringLiteral("1001"));
        QCOMPARE(restarted.count(), 1);
        QVERIFY(window->isVisible());
        window->hide();
        shown = false;
        controller->bringWindowForward(&shown);
        QVERIFY(shown);
        QTRY_VERIFY(window->isVisible());
        QVERIFY(passPostedEvents());
        QVERIFY(passTimersOf(answer.interval()));
        QCOMPARE(prompts, 1);
        QVERIFY(!preferences->isVisible());
    }

    void requestAnswers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("isError");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("logText");
        QTest::newRow("hold failed") << "Hold_REQ" << 1 << "Hold_REQerror" << "dostalem odp od holda err= 1";
        QTest::newRow("hold") << "Hold_REQ" << 0 << "Hold_REQerror" << "dostalem odp od holda err= 0";
        QTest::newRow("transfer") << "Transfer_REQ" << 2 << "transferCallConfirmed" << "dostalem odp na transfer err= 2";
        QTest::newRow("service refused") << "Set_REQ" << 1 << "serviceUnavailable" << "Usluga niedostępna!!! err= 1";
        QTest::newRow("service available still says so") << "Set_REQ" << 0 << "serviceUnavailable"
                                                         << "Usluga dostępna!!! err= 0";
        // the rooms' answers (locks, the synchronisation, the list) go to the console's rooms tab,
        // which the controller wires to the tracker (tst_staticrooms builds that wire)
        for (const char *quiet : {"ADD_Contact", "EDIT_Contact", "DELETE_Contact", "ADD_Group", "EDIT_Group",
                                  "DELETE_Group", "LOGIN_Error", "DEFAULT", "StaticConferenceSettingsSync",
                                  "StaticConferenceEditLock_members", "StaticConferenceEditUnlock",
                                  "StaticConferenceList"})
            QTest::newRow(quiet) << quiet << 0 << "" << "";
    }

    void requestAnswers()
    {
        QFETCH(QString, type);
        QFETCH(int, isError);
        QFETCH(QString, signal);
        QFETCH(QString, logText);
        Nimbletalker controller;
        QSignalSpy hold(&controller, &Nimbletalker::Hold_REQerror);
        QSignalSpy transfer(&controller, &Nimbletalker::transferCallConfirmed);
        QSignalSpy service(&controller, &Nimbletalker::serviceUnavailable);
        LogCapture log;
        controller.onREQ_ANS_ManagerREQ_ANS_Received(type, 7, isError);

        const QMap<QString, QSignalSpy *> spies{
            {"Hold_REQerror", &hold}, {"transferCallConfirmed", &transfer}, {"serviceUnavailable", &service}};
        for (auto it = spies.cbegin(); it != spies.cend(); ++it) {
            QCOMPARE((*it)->count(), it.key() == signal ? 1 : 0);
            if (it.key() == signal)
                QCOMPARE((*it)->at(0).at(0).toInt(), isError);
        }
        if (logText.isEmpty())
            QCOMPARE(log.lines().size(), 0);
        else
            QVERIFY2(log.contains(logText), qPrintable(log.lines().join('\n')));
    }

    // The tracker's answer reaches the controller through the wiring. A request left unanswered is
    // looked at when it is due, not every minute before.
    void trackedAnswerAndExpiry()
    {
        auto controller = started();
        QSignalSpy hold(controller.get(), &Nimbletalker::Hold_REQerror);
        LogCapture log;
        REQ_ANS_Manager *tracker = controller->requestTracker();
        const uint held = tracker->getNewCId(TypeOfREQ::Hold_REQ);
        tracker->setREQ_ANS_received(int(held), 1);
        QCOMPARE(hold.count(), 1);
        QCOMPARE(hold.at(0).at(0).toInt(), 1);

        qint64 now = REQ_ANS_Manager::monotonicMs();
        tracker->setClock([&now] { return now; });
        const uint lost = tracker->getNewCId(TypeOfREQ::Transfer_REQ);
        auto *tick = tracker->findChild<QTimer *>();
        QVERIFY(tick);
        WAIT_VERIFY2(tick->isActive() && tick->remainingTime() > 9 * 60 * 1000, "the expiry tick was not planned for when the request is due");
        now += REQ_ANS_Manager::ExpiryMs + 2000;
        // the clock moved on: the tick is planned anew
        tracker->setClock([&now] { return now; });
        WAIT_VERIFY2(log.contains(QStringLiteral("onREQ_ANS_ManagerREQ_Expired \"Transfer_REQ\" %1").arg(lost)),
                     "the lost request was not reported expired");
    }

    // Qt ages its copies of the icons drawn at their sizes every 10 to 30 s until none is left,
    // minutes after the last paint. While the user is away the minute tick lets go of them (its
    // timer then stops at its next step); with the user present they stay.
    void iconCopiesLetGoWhileAway()
    {
        auto controller = started();
        const QString key = QStringLiteral("tst_nimbletalker-icon");
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        QVERIFY(QPixmapCache::insert(key, picture));
        QPixmap found;
        emit MinuteTick::ofThisThread()->minute();
        QVERIFY(QPixmapCache::find(key, &found));

        IdleTimeChecker *away = controller->awayChecker();
        QSignalSpy said(away, &IdleTimeChecker::setBRB);
        away->setIdleSource([] { return quint32(24 * 3600 * 1000); });
        WAIT_VERIFY2(said.count() == 1, "the user was not taken as away");
        QCOMPARE(said.first().first().toBool(), true);
        emit MinuteTick::ofThisThread()->minute();
        QVERIFY(!QPixmapCache::find(key, &found));
    }

    void forcedPasswordChange()
    {
        Nimbletalker controller;
        UserInfo::setPassword(QStringLiteral("old"));
        UserInfo::setPendingNewPassword(QStringLiteral("new"));
        pressInNextBox(QStringLiteral("OK"));
        controller.onREQ_ANS_ManagerREQ_ANS_Received(QStringLiteral("ChangePass_confirm"), 3, 1);
        QCOMPARE(UserInfo::password(), QString("old"));
        // a refused password is not kept: the next attempt brings its own
        QCOMPARE(UserInfo::pendingNewPassword(), QString());

        UserInfo::setPendingNewPassword(QStringLiteral("new"));
        controller.onREQ_ANS_ManagerREQ_ANS_Received(QStringLiteral("ChangePass_confirm"), 4, 0);
        QCOMPARE(UserInfo::password(), QString("new"));
        QCOMPARE(UserInfo::pendingNewPassword(), QString());
    }

    void availabilityAlerts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("changes"); // "appState|state" per presence change
        QTest::addColumn<QString>("notices");     // delay flag per notice: "d" delayed, "n" now
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("after disconnect, free: no notice") << "AFTER_DISCONNECT" << QStringList{"|FREE"} << ""
                                                           << "FREE";
        QTest::newRow("busy then free: delayed notice") << "AFTER_DISCONNECT"
                                                        << QStringList{"|FREE", "|BUSY", "|FREE"} << "d" << "FREE";
        QTest::newRow("ringing, then free: no notice") << "RING" << QStringList{"|FREE"} << "" << "FREE";
        QTest::newRow("application available: at once, value kept") << "BUSY" << QStringList{"AVAILABLE|RING"}
                                                                     << "n" << "BUSY";
        QTest::newRow("empty phone state changes nothing") << "BUSY" << QStringList{"BRB|"} << "" << "BUSY";
        QTest::newRow("prefixes are case-sensitive") << "BUSY" << QStringList{"available|free"} << "" << "free";
        QTest::newRow("no alert, no notice") << "" << QStringList{"AVAILABLE|FREE"} << "" << "";
    }

    void availabilityAlerts()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, changes);
        QFETCH(QString, notices);
        QFETCH(QString, storedAfter);
        const QString id = QStringLiteral("77");
        AppGlobals::removeStatusAlert(id);
        if (!stored.isEmpty())
            AppGlobals::setStatusAlert(id, stored);
        Nimbletalker controller;
        QSignalSpy spy(&controller, &Nimbletalker::informAboutAvailability);
        for (const QString &change : changes) {
            QSharedPointer<StatusItem> item(new StatusItem);
            item->id = id;
            item->appState = change.section('|', 0, 0);
            item->state = change.section('|', 1, 1);
            controller.checkStatusChangeAlert(item);
        }
        QString got;
        for (const QList<QVariant> &notice : spy) {
            QCOMPARE(notice.at(0).toString(), id);
            got += notice.at(1).toBool() ? 'd' : 'n';
        }
        QCOMPARE(got, notices);
        QString value;
        AppGlobals::statusAlert(id, &value);
        QCOMPARE(value, storedAfter);
    }

    // A presence event read in the Connection Thread reaches the alert check in this thread,
    // and the frame is in the XML-traffic log before the reader goes on.
    void presenceEventThroughTheReader()
    {
        AppGlobals::setStatusAlert(QStringLiteral("55"), QStringLiteral("BUSY"));
        auto controller = started();
        QSignalSpy spy(controller.get(), &Nimbletalker::informAboutAvailability);
        const QByteArray frame = "<VEXIL><Status><Change_EV><Id>55</Id><State>FREE</State></Change_EV></Status></VEXIL>";
        PBXReader *reader = controller->reader();
        QMetaObject::invokeMethod(reader, [reader, frame] { reader->parseDataStream(frame); }, Qt::BlockingQueuedConnection);
        QFile log(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/chatterlyLogXML.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("<Id>55</Id>"));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("55"));
        QCOMPARE(spy.at(0).at(1).toBool(), true);
    }

    // A message sent from the messaging window while the PBX is not reachable reaches the link,
    // which cannot write it and reports it not sent.
    void messageSentWithoutTheLinkIsReportedNotSent()
    {
        auto controller = started();
        QSignalSpy notSent(controller->link(), &PBXConnect::messageNotSent);
        auto message = QSharedPointer<Message>::create();
        message->calculateSMSId();
        message->setNumber(QStringLiteral("201"));
        message->setType(QStringLiteral("Internal"));
        message->setKind(18);
        message->setText(QStringLiteral("hello"));
        emit controller->messagingWindow()->buttonSendMessageClicked(message);
        QTRY_COMPARE(notSent.count(), 1);
        QCOMPARE(notSent.first().first().value<QSharedPointer<Message>>()->getSMSId(), message->getSMSId());
    }

    // The softphone's group-call states reach the group's tab: its header and its panel.
    void groupCallStatesReachTheMessagingWindow()
    {
        auto controller = started();
        ChatterlyWindow *window = controller->messagingWindow();
        window->createNewMessagingTabFromContactList(QStringLiteral("UCONF77"), QStringLiteral("Team"),
                                                     QStringLiteral("l1001;201;"), tATTACHMENT_CONFERENCE_TYPE(1));
        MessagingMenuWidget *header = window->header(QStringLiteral("UCONF77"));
        ConferenceDataWidget *panel = window->groupPanel(QStringLiteral("UCONF77"));
        QVERIFY(header && panel);
        auto *callButton = header->findChild<QAbstractButton *>(QStringLiteral("toolButtonCall"));
        QVERIFY(callButton);
        emit controller->softphone()->conferenceCallStateChanged(QStringLiteral("UCONF77"), true);
        QTRY_COMPARE(callButton->text(), QStringLiteral("Join"));
        emit controller->softphone()->callStateChangedInConference(QStringLiteral("77"), QStringLiteral("201"),
                                                                   CallState(Connect_ST));
        bool shown = false;
        for (int i = 0; i < panel->model()->rowCount(); ++i) {
            const QStandardItem *item = panel->model()->item(i);
            if (item->data(PartNumberRole).toString() == QLatin1String("201"))
                shown = item->data(PartCallStateRole).toInt() == int(Connect_ST);
        }
        QVERIFY(shown);
    }

    void locationRequests()
    {
        Nimbletalker controller;
        QSignalSpy spy(&controller, &Nimbletalker::sendGpsMessageToPbx);
        controller.onStartWatchingLocation(QStringLiteral("201"), true);
        controller.onStartWatchingLocation(QStringLiteral("201"), false);
        controller.onConfirmLocationDataRecv(QStringLiteral("202"));
        QCOMPARE(spy.count(), 3);
        const int kinds[] = {5, 6, 8};
        QStringList ids;
        for (int i = 0; i < 3; ++i) {
            const auto msg = spy.at(i).at(0).value<QSharedPointer<Message>>();
            QCOMPARE(msg->getGpsKind(), kinds[i]);
            QCOMPARE(msg->getNumber(), QString(i < 2 ? "201" : "202"));
            QCOMPARE(msg->getKind(), 18);
            QCOMPARE(msg->getType(), QString("Internal"));
            QCOMPARE(msg->getUnread(), true);
            QCOMPARE(msg->getDontBuffer(), i == 2 ? 2 : 0);
            QVERIFY(!msg->getSMSId().isEmpty());
            ids << msg->getSMSId();
        }
        ids.removeDuplicates();
        QCOMPARE(ids.size(), 3);
    }

    // The file server's answer reaches the file transfers with address and token in their own
    // places (the reader names the address first). A web token goes to the request waiting for
    // it and only to that one: one that nobody asked for, or a second one, is dropped.
    void serverTokensReachTheirUsers()
    {
        auto controller = started();
        PBXReader *reader = controller->reader();
        const auto parse = [reader](const QByteArray &inner) {
            const QByteArray frame = "<VEXIL><Log>" + inner + "</Log></VEXIL>";
            QMetaObject::invokeMethod(reader, [reader, frame] { reader->parseDataStream(frame); },
                                      Qt::BlockingQueuedConnection);
            // what the reader handed on is delivered here before the next step
            QCoreApplication::processEvents();
        };
        parse("<FileSvToken_ANS><Token>file-token</Token><Address>127.0.0.1</Address>"
              "<MaxFileMB>20</MaxFileMB></FileSvToken_ANS>");
        FileTransferManager *files = controller->fileTransfers();
        QTRY_COMPARE(files->fileServerToken(), QStringLiteral("file-token"));
        QVERIFY2(files->fileServerAddress().startsWith(QStringLiteral("127.0.0.1:")), qPrintable(files->fileServerAddress()));
        QCOMPARE(files->maxFileMB(), 20);

        MainWindow *window = controller->standardWindow();
        QSignalSpy asked(window, &MainWindow::getWebToken);
        QSignalSpy handed(window, &MainWindow::webTokenAquired);
        const QByteArray webToken =
            "<WebToken_ANS><CId>3</CId><Token>web-token</Token><Address>127.0.0.1</Address></WebToken_ANS>";
        parse(webToken);
        QCOMPARE(handed.count(), 0);

        // a recording chosen in a conversation: the player takes the row and a token is asked for
        window->onPlayRec(QStringLiteral("77"));
        QCOMPARE(window->recordingsPlayer()->historyId(), QStringLiteral("77"));
        QCOMPARE(asked.count(), 1);
        parse(webToken);
        QTRY_COMPARE(handed.count(), 1);
        QCOMPARE(handed.first(), (QVariantList{QStringLiteral("web-token"), QStringLiteral("127.0.0.1")}));
        parse(webToken);
        QCOMPARE(handed.count(), 1);

        // the player asks again (another recording of the row): the next token is its
        emit window->recordingsPlayer()->getWebToken();
        QCOMPARE(asked.count(), 2);
        parse(webToken);
        QTRY_COMPARE(handed.count(), 2);
    }

    // The location window's requests reach the link as location messages, and the preferences'
    // request for the default places puts the window back to its own.
    void locationWindowWiring()
    {
        auto controller = started();
        MapViewer *viewer = controller->locationViewer();
        QSignalSpy spy(controller.get(), &Nimbletalker::sendGpsMessageToPbx);
        emit viewer->startWatchingLocation(QStringLiteral("201"), true);
        emit viewer->confirmLocationDataRecv(QStringLiteral("201"));
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<QSharedPointer<Message>>()->getGpsKind(), 5);
        QCOMPARE(spy.at(1).at(0).value<QSharedPointer<Message>>()->getGpsKind(), 8);
        viewer->resize(300, 200);
        emit controller->preferencesWindow()->returnWIndowsToDefaultPosRequested();
        QCOMPARE(viewer->size(), QSize(750, 450));
    }

    // The links of a conversation's bubbles reach their services: a location opens the location
    // window on it, a failed download is asked for again.
    void conversationLinksReachTheirServices()
    {
        auto controller = started();
        MapViewer *viewer = controller->locationViewer();
        emit controller->messagingWindow()->onShowLocation(QStringLiteral("201"), QStringLiteral("Anna"),
                                                           QStringLiteral("52.2297"), QStringLiteral("21.0122"),
                                                           QStringLiteral("2024-03-05 10:05:33"));
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->mapSlot(0)->getNumber(), QStringLiteral("201"));
        viewer->hide();
        LogCapture log;
        emit controller->messagingWindow()->onRetryDownloadFile(QStringLiteral("/tmp/files/7/minutes.docx"));
        QTRY_VERIFY(log.contains("FileTransferManager::onRetryDownloadFile"));
        QVERIFY(log.contains("/tmp/files/7/minutes.docx"));
    }

    // A file sent from a conversation reaches the transfers, which announce it to the link; a
    // recording chosen in a conversation goes to the main window's player.
    void conversationFilesAndRecordings()
    {
        auto controller = started();
        const QString path = m_dir.filePath(QStringLiteral("offer.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();
        QSignalSpy announced(controller->fileTransfers(), &FileTransferManager::buttonSendMessageClicked);
        auto message = QSharedPointer<Message>::create();
        message->calculateSMSId();
        message->setNumber(QStringLiteral("201"));
        message->setType(QStringLiteral("Internal"));
        message->setKind(18);
        message->setFileName(path);
        emit controller->messagingWindow()->uploadAttachedFileStart(message);
        QTRY_COMPARE(announced.count(), 1);
        const auto begin = announced.first().first().value<QSharedPointer<Message>>();
        QCOMPARE(begin->getSMSId(), message->getSMSId());
        QVERIFY(!begin->getFileId().isEmpty());
        QCOMPARE(begin->getFileName(), QStringLiteral("offer.pdf"));

        MainWindow *window = controller->standardWindow();
        QSignalSpy asked(window, &MainWindow::getWebToken);
        emit controller->messagingWindow()->playRec(QStringLiteral("78"));
        QCOMPARE(window->recordingsPlayer()->historyId(), QStringLiteral("78"));
        QCOMPARE(asked.count(), 1);
    }

    void permissionRequest_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("period");
        QTest::newRow("once") << " Once " << 1;
        QTest::newRow("one hour") << " One hour " << 2;
        QTest::newRow("one day") << " One day " << 3;
        QTest::newRow("until further notice") << " Until further notice " << 4;
        QTest::newRow("cancel sends nothing") << "Cancel" << 0;
    }

    void permissionRequest()
    {
        QFETCH(QString, button);
        QFETCH(int, period);
        AppGlobals::removeGpsPermission(QStringLiteral("301"));
        Nimbletalker controller;
        QSignalSpy spy(&controller, &Nimbletalker::sendGpsMessageToPbx);
        LogCapture log;
        pressInNextBox(button);
        controller.onButtonGpsClicked(QStringLiteral("301"), QStringLiteral("Ewa"));
        QCOMPARE(spy.count(), period ? 1 : 0);
        if (!period) {
            QVERIFY(log.contains("location CANCEL for \"Ewa\" \"301\""));
            return;
        }
        const auto msg = spy.at(0).at(0).value<QSharedPointer<Message>>();
        QCOMPARE(msg->getGpsKind(), 1);
        QCOMPARE(msg->getGpsPeriod(), period);
        QCOMPARE(msg->getNumber(), QString("301"));
    }

    // The editors' records reach the link in its thread, which sends them as change requests.
    void editorsReachTheLink()
    {
        auto controller = started();
        AddContactForm *contacts = controller->contactEditor();
        contacts->clearForm();
        contacts->setupNewContactName(QStringLiteral("Wired Contact"));
        contacts->setupNewContactNumber(QStringLiteral("600700800"));
        contacts->findChild<QPushButton *>(QStringLiteral("pushButton_5"))->click();
        EditGroupWidget *groups = controller->groupEditor();
        groups->setupAddGroup();
        groups->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("Wired Group"));
        groups->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
        const auto traffic = [] {
            QFile log(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/chatterlyLogXML.log");
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        };
        WAIT_VERIFY2(traffic().contains("Wired Group"), "the new group did not reach the link's log");
        const QByteArray text = traffic();
        QVERIFY(text.contains("<Name>Wired Contact</Name>"));
        QVERIFY(text.indexOf("Wired Contact") < text.indexOf("Wired Group"));
        // both are tracked under their kind, so that a refusal can be told
        QCOMPARE(controller->requestTracker()->pendingCount() >= 2, true);
    }

    // Every report of the phone-book permissions tells the contact editor whether VIP levels may
    // be given.
    void permissionsReachTheContactEditor()
    {
        auto controller = started();
        AddContactForm *contacts = controller->contactEditor();
        UserInfo::setHasVipBook(false);
        contacts->setVipAvailable(false);
        const QByteArray frame = "<VEXIL><Sync><Permission_ANS><CId>1</CId><PublicBook>Full</PublicBook>"
                                 "<BookVIP/></Permission_ANS></Sync></VEXIL>";
        PBXReader *reader = controller->reader();
        QMetaObject::invokeMethod(reader, [reader, frame] { reader->parseDataStream(frame); },
                                  Qt::BlockingQueuedConnection);
        QTRY_VERIFY(contacts->isVipAvailable());
        UserInfo::setHasVipBook(false);
    }

    void parkingRequests()
    {
        Nimbletalker controller;
        QSignalSpy reg(&controller, &Nimbletalker::writeParkingRegister_REQ);
        QSignalSpy unreg(&controller, &Nimbletalker::writeParkingUnregister_REQ);
        controller.onUseThisParking(QString(), QStringLiteral("1"), 5);
        controller.onUnuseThisParking(QString());
        QCOMPARE(reg.count() + unreg.count(), 0);
        controller.onUseThisParking(QStringLiteral("800"), QStringLiteral("1"), 5);
        controller.onUnuseThisParking(QStringLiteral("801"));
        QCOMPARE(reg.count(), 1);
        QCOMPARE(reg.at(0).at(0).toString(), QString("800"));
        QCOMPARE(unreg.count(), 1);
        QCOMPARE(unreg.at(0).at(0).toString(), QString("801"));
    }

    // The new-message pop-up, child of the controller's hidden parent: the notifications page's
    // bubble choice reaches it (queued), a missed call the database object stored is announced,
    // and a click on it reaches the messaging window, which leads to the missed calls.
    void newMessagePopupThroughTheWiring()
    {
        auto controller = started();
        MessageBoxSMS *popup = controller->newMessagePopup();
        QVERIFY(popup);
        QVERIFY(popup->parentWidget());
        QVERIFY(!popup->parentWidget()->isVisible());
        auto *bubble = controller->preferencesWindow()->findChild<QComboBox *>(QStringLiteral("comboBox_bubble"));
        QVERIFY(bubble);
        // each entry chosen on the settings' page, as the user does it
        const QList<QPair<int, int>> choices{{1, MessageBoxSMS::untilClicked}, {2, 10000},
                                            {0, MessageBoxSMS::neverShow}, {2, 10000}};
        for (const auto &choice : choices) {
            const QString unchosen = ControllerFixture::chooseBubble(*controller, choice.first, choice.second);
            QVERIFY2(unchosen.isEmpty(), qPrintable(unchosen));
        }
        QCOMPARE(bubble->currentText(), QStringLiteral("10 seconds"));

        emit controller->database()->newMissedCall(QString(), QStringLiteral("0700123456"));
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->missedCallCount(), 1);
        QSignalSpy toCalls(controller->messagingWindow(), &ChatterlyWindow::reactToMessageBoxClickedNewCall);
        QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, QPoint(150, 20));
        QCOMPARE(toCalls.count(), 1);
        QVERIFY(!popup->isVisible());
    }

    // The reader's queues reach the call-centre view and the call-centre page, the view's
    // requests the link; a lost link empties both, and the page's parking choice reaches the link.
    void callCentreThroughTheWiring()
    {
        auto controller = started();
        ccmainwidget *view = controller->standardWindow()->callCentreView();
        PreferencesWidget *preferences = controller->preferencesWindow();
        auto *queues = preferences->findChild<QComboBox *>(QStringLiteral("comboBox_queue1"));
        QVERIFY(queues);
        emit controller->reader()->addCcQueue(QStringLiteral("Sales"), QStringLiteral("300"), false, 10);
        emit controller->reader()->addCcQueue(QStringLiteral("Support"), QStringLiteral("301"), true, 5);
        QTRY_COMPARE(view->queueCount(), 2);
        QTRY_COMPARE(queues->count(), 3);
        QCOMPARE(queues->itemData(2).toString(), QStringLiteral("q301"));
        emit controller->reader()->recvQueue_EV(QStringLiteral("300"), 4, 6, 10);
        QTRY_COMPARE(view->waitingText(), QStringLiteral("6"));

        QSignalSpy register_(controller.get(), &Nimbletalker::writeParkingRegister_REQ);
        emit preferences->useThisParking(QStringLiteral("701"), QStringLiteral("7101"), 10);
        QCOMPARE(register_.count(), 1);

        AppGlobals::setCallCentreView(true);
        emit controller->cleanCCmodule();
        QTRY_COMPARE(view->queueCount(), 0);
        QTRY_COMPARE(queues->count(), 1);
        AppGlobals::setCallCentreView(false);
    }

    void linkLost()
    {
        Nimbletalker controller;
        QSignalSpy cc(&controller, &Nimbletalker::cleanCCmodule);
        QSignalSpy park(&controller, &Nimbletalker::cleanParkmodule);
        AppGlobals::setCallCentreView(false);
        PBXInfo::setHasParking(true);
        controller.cleanModulesAfterDisconnect();
        QCOMPARE(cc.count(), 0);
        QCOMPARE(park.count(), 1);
        AppGlobals::setCallCentreView(true);
        PBXInfo::setHasParking(false);
        controller.cleanModulesAfterDisconnect();
        QCOMPARE(cc.count(), 1);
        QCOMPARE(park.count(), 1);

        UserInfo::setHasVipBook(true);
        controller.disconnectedWithPBX();
        QCOMPARE(UserInfo::hasVipBook(), false);
    }

    // The link's signals of a lost connection reach the controller's slots in this thread.
    void linkLossThroughTheWiring_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("disconnected");
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("lost link") << "disconectedWithPBX" << true << false;
        QTest::newRow("watchdog time-out") << "wdOKTimerTimeout" << false << true;
        QTest::newRow("failed connection attempt") << "errorWhileConnectingToSocket" << false << false;
    }

    void linkLossThroughTheWiring()
    {
        QFETCH(QString, signal);
        QFETCH(bool, disconnected);
        QFETCH(bool, timedOut);
        auto controller = started();
        PBXInfo::setHasParking(true);
        UserInfo::setHasVipBook(true);
        QSignalSpy park(controller.get(), &Nimbletalker::cleanParkmodule);
        LogCapture log;
        QVERIFY(QMetaObject::invokeMethod(controller->link(), signal.toLatin1().constData(), Qt::DirectConnection));
        QTRY_COMPARE(park.count(), 1);
        QVERIFY(passComponentThreads(controller.get()));
        QCOMPARE(park.count(), 1);
        QCOMPARE(log.contains("Nimbletalker::disconnectedWithPBX() : at "), disconnected);
        QCOMPARE(UserInfo::hasVipBook(), !disconnected);
        QCOMPARE(log.contains("void Nimbletalker::wdOKTimerTimedOut() : timed out at "), timedOut);
        PBXInfo::setHasParking(false);
    }

    // Threads stop before the objects that live in them go; the XML log goes last; the database
    // connections are closed after every object.
    void shutdownOrder()
    {
        auto controller = started();
        Journal journal;
        const auto note = [&journal](QObject *object, const QString &name) {
            QObject::connect(object, &QObject::destroyed, [&journal, name] { journal.add(name + " deleted"); });
        };
        for (QThread *thread :
             {controller->linkThread(), controller->databaseThread(), controller->loggerThread()}) {
            const QString name = thread->objectName();
            QObject::connect(thread, &QThread::finished, thread, [&journal, name] { journal.add(name + " stopped"); },
                             Qt::DirectConnection);
        }
        note(controller->link(), "link");
        note(controller->reader(), "reader");
        note(controller->database(), "database");
        note(controller->requestTracker(), "tracker");
        note(controller->xmlLogger(), "logger");
        QObject::connect(controller->link(), &QObject::destroyed, controller->link(),
                         [&journal] { journal.add(QString("link deleted in ") + QThread::currentThread()->objectName()); },
                         Qt::DirectConnection);
        QObject::connect(controller->database(), &QObject::destroyed, controller->database(),
                         [&journal] { journal.add(QString("database deleted in ") + QThread::currentThread()->objectName()); },
                         Qt::DirectConnection);

        LogCapture log;
        controller.reset();
        const QStringList events = journal.events();
        const auto at = [&events](const QString &e) { return events.indexOf(e); };
        QVERIFY2(at("Connection Thread stopped") >= 0, qPrintable(events.join(", ")));
        QVERIFY(at("Connection Thread stopped") < at("reader deleted"));
        QVERIFY(at("Connection Thread stopped") < at("link deleted"));
        QVERIFY(at("link deleted") < at("SQL Thread stopped"));
        QVERIFY(at("SQL Thread stopped") < at("database deleted"));
        QVERIFY(at("database deleted") < at("tracker deleted"));
        QVERIFY(at("tracker deleted") < at("XML loging Thread stopped"));
        QVERIFY(at("XML loging Thread stopped") < at("logger deleted"));
        // sockets and database connections are closed where they were opened
        QVERIFY(events.contains("link deleted in Connection Thread"));
        QVERIFY(events.contains("database deleted in SQL Thread"));

        const QStringList lines = log.lines();
        int previous = -1;
        for (int marker = 170; marker <= 182; marker += 2) {
            const int line = lineOf(lines, QStringLiteral("Nimbletalker::~Nimbletalker %1").arg(marker));
            QVERIFY2(line > previous, qPrintable(QString::number(marker)));
            previous = line;
        }
        QVERIFY(lineOf(lines, "Zamykam wszystkie polaczenia z baza...") > previous);
        QVERIFY(!log.contains("nie zakonczyl sie"));
        // no connection went while a handle of it was still held
        QVERIFY2(!log.contains("is still in use"), qPrintable(lines.join('\n')));
    }

    // With the program's own bound a thread that needs a second and a half to finish its work
    // is waited for, and its objects go with it.
    void shutdownWaitsForABusyThread()
    {
        auto controller = started();
        QSemaphore entered;
        QMetaObject::invokeMethod(controller->database(), [&entered] {
            entered.release();
            QThread::msleep(1500);
        });
        entered.acquire();
        QPointer<ChatterlySql> database = controller->database();
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        controller.reset();
        QVERIFY(timer.elapsed() >= 1400);
        QVERIFY(!log.contains("nie zakonczyl sie"));
        QVERIFY(database.isNull());
    }

    // A thread busy past the bound is left running with its objects; the shutdown goes on.
    void shutdownWaitsAtMostTheBound()
    {
        auto controller = started();
        controller->setThreadWaitMs(300);
        QSemaphore entered;
        // busy until the test lets it go after its checks: a shutdown that waited for it would
        // stand still for the whole event limit
        auto release = std::make_shared<QSemaphore>();
        QMetaObject::invokeMethod(controller->database(), [&entered, release] {
            entered.release();
            release->tryAcquire(1, TiedProcess::kEventLimitMs);
        });
        entered.acquire();
        QPointer<ChatterlySql> database = controller->database();
        QThread *sqlThread = controller->databaseThread();

        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        controller.reset();
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed >= 300 && elapsed < TiedProcess::kEventLimitMs / 2, qPrintable(QString::number(elapsed)));
        QVERIFY(log.contains("\"SQL Thread\" nie zakonczyl sie w 300 ms"));
        QVERIFY(!log.contains("\"Connection Thread\" nie zakonczyl"));
        QVERIFY(sqlThread->isRunning());
        QVERIFY(database);

        // once it ends, the thread takes its object with it
        release->release();
        QVERIFY(sqlThread->wait(TiedProcess::kEventLimitMs));
        QTRY_VERIFY(!database);
        delete sqlThread;
    }

    // Ctrl+Alt+1 of the preferences shows the traffic window, which the logger feeds (secrets
    // replaced) and the link's state colours; the preferences' About shows the about box, whose
    // showing asks the update check, which exists unless "-noUpdate" was given.
    void maintenanceToolsWiring()
    {
        auto controller = started();
        XMLWindow *xml = controller->xmlTrafficWindow();
        QVERIFY(!xml->isVisible());
        // logged while the window is hidden: the logger holds it (nothing for the GUI thread to
        // wake up for) and the window shows it once opened
        LoggerXML *logger = controller->xmlLogger();
        QSignalSpy sent(logger, &LoggerXML::appendToXMLWidget);
        QMetaObject::invokeMethod(
            logger, [logger] { logger->write(QStringLiteral("<VEXIL><Log><HeldWhileHidden/></Log></VEXIL>"), true); },
            Qt::BlockingQueuedConnection);
        QCOMPARE(sent.count(), 0);
        PreferencesWidget *preferences = controller->preferencesWindow();
        preferences->show();
        preferences->activateWindow();
        QVERIFY(NtTry::active(preferences));
        QTest::keyClick(preferences, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
        QTRY_VERIFY(xml->isVisible());
        QVERIFY(xml->findChild<QPlainTextEdit *>("plainTextEdit")->toPlainText().contains("<HeldWhileHidden/>"));

        QMetaObject::invokeMethod(
            logger, [logger] { logger->write(QStringLiteral("<VEXIL><Log><Pass>pw-9876</Pass></Log></VEXIL>"), true); },
            Qt::BlockingQueuedConnection);
        auto *pane = xml->findChild<QPlainTextEdit *>("plainTextEdit");
        QTRY_VERIFY(pane->toPlainText().contains("<Pass>***</Pass>"));
        QVERIFY(!pane->toPlainText().contains("pw-9876"));

        const auto icon = [xml] { return xml->windowIcon().pixmap(16, 16).toImage(); };
        const QImage grey = QIcon(":/Icons/dialquin/Resources/appstreegray1.png").pixmap(16, 16).toImage();
        const QImage green = QIcon(":/Icons/dialquin/Resources/appstreegreen1.png").pixmap(16, 16).toImage();
        emit controller->link()->connectedToSocket();
        QTRY_COMPARE(icon(), green);
        emit controller->link()->wdOKTimerTimeout();
        QTRY_COMPARE(icon(), grey);
        emit controller->reader()->wdOKSignalRead();
        QTRY_COMPARE(icon(), green);

        ChatterlyHttpUpdate *update = controller->updateCheck();
        QVERIFY(update);
        QSignalSpy checked(update, &ChatterlyHttpUpdate::checkEnded);
        emit controller->changeBuildDate(QStringLiteral("Dec 12 2025  10:11:12"));
        emit preferences->aboutDialogRequested();
        QVERIFY(controller->aboutDialog()->isVisible());
        QVERIFY(controller->aboutDialog()->findChild<QLabel *>("label_cityAndDate")->text().contains("2025"));
        QTRY_COMPARE(checked.count(), 1);
        controller->aboutDialog()->close();
        controller.reset();

        AppGlobals::setUpdateOnStart(false);
        controller = started();
        AppGlobals::setUpdateOnStart(true);
        QVERIFY(!controller->updateCheck());
    }

    // (its construction starts the SIP library, which takes a moment of its own) No thread is
    // left to its bound, and the shutdown waits for nothing near the bound of one: counted by the
    // GUI thread's own clock, so that a machine that gives it no processor is no wait.
    void shutdownOfControllerNeverStarted()
    {
        auto controller = std::make_unique<Nimbletalker>();
        LogCapture log;
        OwnClock clock;
        controller.reset();
        QVERIFY2(clock.elapsed() < qint64(Nimbletalker::threadWaitMs) / 2, clock.describe().constData());
        QVERIFY(!log.contains("nie zakonczyl sie"));
    }

    // A refusal of the PBX is shown once per change, however many requests the change took. The
    // user edits a contact (its name and a group: two requests) and adds another one through the
    // main window; the PBX refuses them all, and answers the edit's second request only while the
    // user reads the second box: that late answer belongs to the first box's change and opens no
    // third box. A later change refused again is told again.
    void refusedChangesAreShownOnce()
    {
        if (DBConnection::isDisabled())
            QSKIP("a controller's shutdown closed the store to this process: this function runs in an entry of "
                  "its own (tst_nimbletalker_refusals)");
        PbxPeer peer;
        const PeerFixture::PeerModules modules =
            PeerFixture::servePeer(peer, QStringLiteral("201"), QStringLiteral("demo201"));
        QVERIFY(modules.login);
        modules.sync->generate(30, 2, 4, 4);
        // (contact 1 is no subscriber: its name and its groups are the user's to change)
        modules.sync->renameContact(1, QStringLiteral("Rita Refused"));
        modules.sync->addGroup(QStringLiteral("Suppliers"), false);
        HeldChanges held(peer);
        // the peer answers in this thread, which a loaded machine may keep past the watchdog
        const bool watchdogWasOff = AppGlobals::isWatchdogDisabled();
        AppGlobals::setWatchdogDisabled(true);
        const auto restore = qScopeGuard([watchdogWasOff] {
            AppGlobals::setWatchdogDisabled(watchdogWasOff);
            UserInfo::setCatalogNumber(QStringLiteral("1001"));
        });
        m_boxCloser = std::make_unique<BoxCloser>();
        std::unique_ptr<Nimbletalker> controller;
        QString why;
        MainWindow *window =
            ControllerFixture::startLoggedIn(controller, ControllerFixture::accountFile(m_dir, peer.port()), &why);
        QVERIFY2(window, qPrintable(why));
        // from here on the refusals' boxes are the test's
        m_boxCloser.reset();
        QTRY_VERIFY(window->isVisible());
        QVERIFY(ControllerFixture::synchronised(window, *modules.sync, QStringLiteral("201")));
        AddContactForm *editor = controller->contactEditor();
        const auto button = [](QWidget *parent, const char *name) {
            return parent->findChild<QPushButton *>(QLatin1String(name));
        };
        QTest::mouseClick(button(window, "pushButtonBook"), Qt::LeftButton);
        QTRY_VERIFY(!window->isRecentsActive());

        // the contact searched in the window's line, chosen with Down, its card opened with
        // Alt+Enter and the editor with the card's pencil
        auto *line = window->findChild<QLineEdit *>(QStringLiteral("lineEditFind"));
        QVERIFY(line);
        const auto openEditorOfRita = [&] {
            QTest::mouseClick(line, Qt::LeftButton);
            if (!line->text().isEmpty()) {
                QTest::keyClick(line, Qt::Key_Escape);
                QTRY_COMPARE(line->text(), QString());
            }
            QTest::keyClicks(line, QStringLiteral("Rita"));
            QTRY_COMPARE_WITH_TIMEOUT(window->contactLists()->currentSearchText(), QStringLiteral("Rita"), 20000);
            ModelsEditor *lists = window->listBuilder();
            QAbstractItemModel *book = window->contactsView()->model();
            QTRY_VERIFY_WITH_TIMEOUT(
                !lists->isFillingContacts()
                    && ControllerFixture::entryOf(book, HistoryItemRole::Name, QStringLiteral("Rita Refused")).isValid(),
                20000);
            QTest::keyClick(line, Qt::Key_Down);
            QTRY_COMPARE(window->contactsView()->currentIndex().data(HistoryItemRole::Name).toString(),
                         QStringLiteral("Rita Refused"));
            QTest::keyClick(line, Qt::Key_Return, Qt::AltModifier);
            QTRY_VERIFY(window->card()->isVisible());
            QTest::mouseClick(button(window->card(), "pushButton_editContact"), Qt::LeftButton);
            QTRY_VERIFY(editor->isVisible());
            QCOMPARE(editor->mode(), int(AddContactForm::EditMode));
        };
        const auto typeName = [editor](const QString &name) {
            auto *field = editor->findChild<QLineEdit *>(QStringLiteral("lineEditContactsName"));
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, name);
            QCOMPARE(field->text(), name);
        };

        // the edit: a new name and a group ticked with Space
        openEditorOfRita();
        if (QTest::currentTestFailed())
            return;
        typeName(QStringLiteral("Rita Renamed"));
        auto *groups = editor->findChild<QListView *>(QStringLiteral("listViewGroups"));
        QVERIFY(groups);
        const QModelIndexList suppliers = groups->model()->match(groups->model()->index(0, 0), Qt::DisplayRole,
                                                                 QStringLiteral("Suppliers"), 1, Qt::MatchExactly);
        QCOMPARE(suppliers.size(), 1);
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier, groups->visualRect(suppliers.first()).center());
        QTRY_COMPARE(groups->currentIndex(), suppliers.first());
        if (suppliers.first().data(Qt::CheckStateRole).toInt() != Qt::Checked)
            QTest::keyClick(groups, Qt::Key_Space);
        QCOMPARE(suppliers.first().data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::mouseClick(button(editor, "pushButton_5"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(held.count(), 2, 20000);

        // a new contact from the window's button
        QTest::mouseClick(button(window, "pushButton_AddContact"), Qt::LeftButton);
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->mode(), int(AddContactForm::NewMode));
        typeName(QStringLiteral("Nora New"));
        QVERIFY(!editor->shownRows().isEmpty());
        auto *number = editor->shownRows().first()->findChild<QLineEdit *>(QStringLiteral("lineEditNumber"));
        QTest::mouseClick(number, Qt::LeftButton);
        QTest::keyClicks(number, QStringLiteral("600700800"));
        QTest::mouseClick(button(editor, "pushButton_5"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(held.count(), 3, 20000);
        // the edit's name and group, then the new contact
        QCOMPARE(QSet<QString>({held.rowType(0), held.rowType(1)}), QSet<QString>({"Update", "AddField"}));
        QCOMPARE(held.rowType(2), QStringLiteral("AddRow"));

        // the refusals the program has been told of
        QSignalSpy answers(controller->requestTracker(), &REQ_ANS_Manager::REQ_ANS_Received);
        const auto refusalsTold = [&answers] {
            int told = 0;
            for (const QList<QVariant> &answer : qAsConst(answers))
                told += answer.at(0).toString().endsWith(QLatin1String("_Contact")) && answer.at(2).toInt() != 0;
            return told;
        };
        modules.sync->refuseChanges(3);
        {
            ModalScript script;
            const ModalScript::Step pressOk = ModalScript::press(QMessageBox::Ok, &script);
            script.then(pressOk);
            // the user reads the second box a while; the PBX's late answer to the edit comes
            // meanwhile and still belongs to the first box
            script.then([&held, &refusalsTold, pressOk](QWidget *modal) {
                if (!qobject_cast<QMessageBox *>(modal))
                    return false;
                QTimer::singleShot(2 * Nimbletalker::refusalGatherMs, modal, [&held, &refusalsTold, pressOk, modal] {
                    held.release(1);
                    auto *reading = new QTimer(modal);
                    QObject::connect(reading, &QTimer::timeout, modal, [&refusalsTold, reading, pressOk, modal] {
                        if (refusalsTold() < 3)
                            return;
                        reading->stop();
                        pressOk(modal);
                    });
                    reading->start(10);
                });
                return true;
            });
            // (a third box, were that answer told as a change of its own)
            script.then(pressOk);
            held.release(0);
            held.release(2);
            QTRY_VERIFY_WITH_TIMEOUT(script.titles().size() >= 2 && !QApplication::activeModalWidget(), 30000);
            QCOMPARE(refusalsTold(), 3);
            QVERIFY(passTimersOf(Nimbletalker::refusalGatherMs));
            QCOMPARE(script.titles(), QStringList({"Phone book", "Phone book"}));
            // the edit's refusal is not the form's last save: only the new contact comes back to the form
            QCOMPARE(script.texts(), QStringList({"The PBX did not accept the changes to the contact.",
                                                  "The PBX did not accept the new contact. What you typed is in the "
                                                  "contact form again."}));
        }
        QCOMPARE(modules.sync->changesApplied(), 0);

        // a later change refused again is told again
        held.stopHolding();
        modules.sync->refuseChanges(1);
        ModalScript again;
        again.then(ModalScript::press(QMessageBox::Ok, &again));
        openEditorOfRita();
        if (QTest::currentTestFailed())
            return;
        typeName(QStringLiteral("Rita Again"));
        QTest::mouseClick(button(editor, "pushButton_5"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(again.done() && !QApplication::activeModalWidget(), 30000);
        QCOMPARE(again.texts(), QStringList({"The PBX did not accept the changes to the contact. What you typed is in "
                                             "the contact form again."}));
        QCOMPARE(modules.sync->changesApplied(), 0);
        // the edit, back in the form as the user typed it
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->mode(), int(AddContactForm::EditMode));
        QCOMPARE(editor->findChild<QLineEdit *>(QStringLiteral("lineEditContactsName"))->text(), QStringLiteral("Rita Again"));
    }
};

QTEST_MAIN(TestNimbletalker)
#include "tst_nimbletalker.moc"
