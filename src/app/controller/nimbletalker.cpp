#include "buttonpressguard.h"
#include "nimbletalker.h"

#include "linkdialer.h"

#include "aboutnimbletalker.h"
#include "addcontactform.h"
#include "appglobals.h"
#include "chatterlyhttpupdate.h"
#include "ccmainwidget.h"
#include "chatterlysql.h"
#include "chatterlyvoip.h"
#include "contacts.h"
#include "editgroupwidget.h"
#include "filetransfermanager.h"
#include "chatterlyvidprocesshandler.h"
#include "chatterlywindow.h"
#include "dbconnection.h"
#include "grouplist.h"
#include "historypackage.h"
#include "idletimechecker.h"
#include "linkdialer.h"
#include "linkwiring.h"
#include "livecallnotices.h"
#include "loggerxml.h"
#include "mainwindow.h"
#include "maptransfermanagerwidget.h"
#include "mapviewer.h"
#include "message.h"
#include "messageboxsms.h"
#include "minutetick.h"
#include "notificationsilencemonitor.h"
#include "package.h"
#include "parkcallevitem.h"
#include "pbxconnect.h"
#include "pbxinfo.h"
#include "pbxreader.h"
#include "preferenceswidget.h"
#include "qcccallevitem.h"
#include "mainwindowhelmsboard.h"
#include "qmessageboxmultilang.h"
#include "qtextcodecibm852.h"
#include "req_ans_manager.h"
#include "statusitem.h"
#include "tcallinconferencecmd.h"
#include "tstaticconferencecallev.h"
#include "tstaticconferencedata.h"
#include "tstaticconferenceedittype.h"
#include "tstaticconferenceev.h"
#include "tstaticconferencememberdata.h"
#include "tstaticconferencememberev.h"
#include "tstaticconferencemembersev.h"
#include "tstaticconferencesettingsev.h"
#include "uexception.h"
#include "uglobalhotkeys.h"
#include "userinfo.h"
#include "videocallsprocesshandler.h"
#include "vlc.h"
#include "windowplacement.h"
#include "xmlwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QDir>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>

Nimbletalker::Nimbletalker(QObject *parent)
    : QObject(parent), connectionThread(new QThread), xmlLogThread(new QThread), sqlThread(new QThread)
{
    // before any component looks up the PBX's code page: the first codec found for a name
    // serves it for the life of the process
    QTextCodecIBM852::registerCodec();

    // before the first component opens the user's store, which is checked then
    DBConnection::setStoreReplacedHandler([this](const DBConnection::StoreReplaced &replaced) {
        QMetaObject::invokeMethod(
            this, [this, replaced] { showStoreReplaced(replaced); }, Qt::QueuedConnection);
    });
    DBConnection::setStoreNotWritableHandler([this](const QString &folder) {
        QMetaObject::invokeMethod(this, [this, folder] { showStoreNotWritable(folder); }, Qt::QueuedConnection);
    });

    // every window of the program opens wholly on a screen, placed once it has its final size
    WindowPlacement::watchWindows();
    // a press the user drags off a button and lets go beside it sets nothing off
    ButtonPressGuard::install();

    sql = new ChatterlySql;
    liveCallNotices = new LiveCallNotices;
    // both stay in this thread: the database object's requests reach them queued
    fileTransferManager = new FileTransferManager;
    mapTransferManager = new mapTransferManagerWidget;
    m_xmlLogger = new LoggerXML;
    xmlWindow = new XMLWindow;
    pbxConnect = new PBXConnect;
    brbIdleChecker = new IdleTimeChecker(this);
    dndIdleChecker = new IdleTimeChecker(this);
    pbxReader = new PBXReader;
    // the media framework starts (and scans its plugins) in the background before any camera
    Vlc::initialise();
    vidProcessHandler = new ChatterlyVidProcessHandler(this);
    videoCallsHandler = new VideoCallsProcessHandler(this);
    preferences = new PreferencesWidget;
    silenceMonitor = new NotificationSilenceMonitor;
    chatterlyWindow = new ChatterlyWindow;
    popupParent = new QWidget;
    messageBox = new MessageBoxSMS(popupParent);
    mainWindow = new MainWindow(nullptr, preferences, chatterlyWindow, messageBox);
    voip = new ChatterlyVoIP(mainWindow);
    addContactForm = new AddContactForm;
    editGroupWidget = new EditGroupWidget;
    reqAnsManager = new REQ_ANS_Manager;
    aboutBox = new AboutNimbletalker;
    mapViewer = new MapViewer(mainWindow->getSettings(), this);
    linkDialer = new LinkDialer([this] { return preferences->isLoggedIn(); },
                                [this] { return voip->msUntilNextDial(); }, this);

    qDebug() << "===>>> Sprawdzam jak mam wystartować aplikacje <<<===";
    if (AppGlobals::isConsoleMode()) {
        consoleWindow = new MainWindowHelmsboard(nullptr, preferences);
        voip->setCallWidget(consoleWindow->getCallWidget(), mainWindow->getSettings());
        mainWindow->hideTrayIcons();
        qDebug() << "===>>> START jako Helmsboard<<<===";
    } else {
        // the softphone's own call window keeps its place through the main window's settings
        voip->setCallWidget(nullptr, mainWindow->getSettings());
        qDebug() << "===>>> START jako Nimbletalker<<<===";
    }

    connect(this, &Nimbletalker::changeBuildDate, aboutBox, &AboutNimbletalker::setAppDate);

    connectionThread->setObjectName(QStringLiteral("Connection Thread"));
    sqlThread->setObjectName(QStringLiteral("SQL Thread"));
    xmlLogThread->setObjectName(QStringLiteral("XML loging Thread"));
    for (QThread *thread : {connectionThread, sqlThread, xmlLogThread})
        qDebug() << "Tworze watek: " << thread;
}

Nimbletalker::~Nimbletalker()
{
    DBConnection::setStoreReplacedHandler({});
    DBConnection::setStoreNotWritableHandler({});
    DBConnection::disableDBConnections();
    pbxConnect->deleteTimers();

    // The link, the reader and the database object are deleted in their own threads when those
    // finish (sockets and database connections are closed where they were opened). A thread
    // that does not finish in time keeps its objects: deleting them under it would be worse.
    const bool linkStopped = stopThread(connectionThread);
    // no package comes any more; the ones it holds still go on to the database object
    if (linkStopped) {
        delete liveCallNotices;
        liveCallNotices = nullptr;
    }
    const bool sqlStopped = stopThread(sqlThread);

    // ends every call still running; no event loop runs any more to delete it later
    delete voip;
    voip = nullptr;
    // after the softphone manager, which drives its call window; before the editors and the
    // preferences it uses
    delete consoleWindow;
    consoleWindow = nullptr;
    delete popupParent;
    // the video windows close (the door window keeps its streams for the next start) while
    // everything they talk to is still there
    delete vidProcessHandler;
    delete videoCallsHandler;
    delete updateChecker;
    delete aboutBox;
    delete addContactForm;
    delete editGroupWidget;
    // its grabs go before the windows they would show
    delete hotkeys;
    hotkeys = nullptr;
    // The map viewer, the file transfers and the map images hold handles on this thread's database
    // connection and the viewer works through the main window's settings: they go first.
    delete mapViewer;
    mapViewer = nullptr;
    delete fileTransferManager;
    fileTransferManager = nullptr;
    delete mapTransferManager;
    mapTransferManager = nullptr;
    // before the preferences, which it tells that it goes; its database handle goes with it
    mainWindow->hideTrayIcons();
    delete mainWindow;
    mainWindow = nullptr;
    delete preferences;
    if (!m_movedToThreads) {
        delete sql;
        delete pbxReader;
        delete pbxConnect;
    }
    delete chatterlyWindow;
    chatterlyWindow = nullptr;
    delete reqAnsManager;
    xmlWindow->close();

    const bool loggerStopped = stopThread(xmlLogThread);

    qDebug() << "Nimbletalker::~Nimbletalker" << 170;
    // the file transfers went before the main window (above)
    qDebug() << "Nimbletalker::~Nimbletalker" << 172;
    // and so did the map images
    qDebug() << "Nimbletalker::~Nimbletalker" << 174;
    // the main window's tray icons were hidden and the window deleted before the preferences
    qDebug() << "Nimbletalker::~Nimbletalker" << 176;
    qDebug() << "Nimbletalker::~Nimbletalker" << 178;
    if (loggerStopped)
        delete m_xmlLogger;
    qDebug() << "Nimbletalker::~Nimbletalker" << 180;
    delete xmlWindow;
    qDebug() << "Nimbletalker::~Nimbletalker" << 182;

    // its timer and database handle belong to this thread, whose connections close next
    delete silenceMonitor;
    if (!DBConnection::closeDBConnections())
        qDebug() << "Nimbletalker::~Nimbletalker" << "Nie udalo mi sie zamknac wszystkich polaczen do bazy...";
    QCoreApplication::exit(0);

    if (linkStopped)
        delete connectionThread;
    if (sqlStopped)
        delete sqlThread;
    if (loggerStopped)
        delete xmlLogThread;
}

bool Nimbletalker::stopThread(QThread *thread)
{
    if (!thread->isRunning())
        return true;
    thread->quit();
    if (thread->wait(m_threadWaitMs))
        return true;
    qWarning() << "Nimbletalker::stopThread" << thread->objectName() << "nie zakonczyl sie w" << m_threadWaitMs
               << "ms - zostawiam go z jego obiektami";
    return false;
}

void Nimbletalker::registerMetaTypes()
{
    qRegisterMetaType<GroupList>("GroupList");
    qRegisterMetaType<QccCallEvItem>("QccCallEvItem");
    qRegisterMetaType<ParkCallEvItem>("ParkCallEvItem");
    qRegisterMetaType<tStaticConferenceData>("tStaticConferenceData");
    qRegisterMetaType<tStaticConferenceMemberData>("tStaticConferenceMemberData");
    qRegisterMetaType<tStaticConferenceEV>("tStaticConferenceEV");
    qRegisterMetaType<tStaticConferenceMemberEV>("tStaticConferenceMemberEV");
    qRegisterMetaType<tStaticConferenceCallEV>("tStaticConferenceCallEV");
    qRegisterMetaType<tStaticConferenceSettingsEV>("tStaticConferenceSettingsEV");
    qRegisterMetaType<tStaticConferenceMembersEV>("tStaticConferenceMembersEV");
    qRegisterMetaType<tStaticConferenceEditType>("tStaticConferenceEditType");
    qRegisterMetaType<tCallInConferenceCmd>("tCallInConferenceCmd");
    // the packages, messages and other records of the database's queued signals
    qRegisterMetaType<QSharedPointer<Message>>("QSharedPointer<Message>");
    ChatterlySql::registerMetaTypes();
}

int Nimbletalker::mainFunction()
{
    registerMetaTypes();

    m_xmlLogger->setFileName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             + QStringLiteral("/chatterlyLogXML.log"));
    xmlWindow->setTextEditWindowVisible(false);

    placeLinkInThread(pbxConnect, pbxReader, connectionThread, reqAnsManager, &socketMutex);
    sql->moveToThread(sqlThread);
    m_xmlLogger->moveToThread(xmlLogThread);
    connect(connectionThread, &QThread::finished, pbxReader, &QObject::deleteLater);
    connect(connectionThread, &QThread::finished, pbxConnect, &QObject::deleteLater);
    connect(sqlThread, &QThread::finished, sql, &QObject::deleteLater);
    m_movedToThreads = true;

    for (QThread *thread : {xmlLogThread, connectionThread, sqlThread}) {
        thread->start(QThread::InheritPriority);
        qDebug() << "Nimbletalker::mainFunction" << "Startuje watek: " << thread->objectName();
    }

    wireController();
    wireReader();
    wireMainWindow();
    wireMessagingWindow();
    wireNewMessagePopup();
    wireAccountAndConferences();
    wireEditors();
    wireLink();
    wireRequestTracker();
    wirePreferences();
    wireDatabase();
    wireIdleCheckers();
    wireVideo();
    wireCallCentre();
    wireMaintenanceTools();
    wireVoip();
    mainWindow->setContactForms(addContactForm, editGroupWidget);

    if (consoleWindow)
        wireConsole();

    preferences->tryToConnect();
    return 0;
}

void Nimbletalker::wireController()
{
    connect(this, &Nimbletalker::readNewConfFromIniFileSignal, preferences,
            &PreferencesWidget::readNewConfFromFileFunction);
    connect(this, &Nimbletalker::informAboutAvailability, sql, &ChatterlySql::informAboutAvailability,
            Qt::QueuedConnection);
    // the map viewer starts and stops the positions of a number and confirms each one it shows
    connect(mapViewer, &MapViewer::startWatchingLocation, this, &Nimbletalker::onStartWatchingLocation,
            Qt::QueuedConnection);
    connect(mapViewer, &MapViewer::confirmLocationDataRecv, this, &Nimbletalker::onConfirmLocationDataRecv,
            Qt::QueuedConnection);
    connect(this, &Nimbletalker::writeParkingRegister_REQ, pbxConnect, &PBXConnect::writeParkingRegister_REQ,
            Qt::QueuedConnection);
    connect(this, &Nimbletalker::writeParkingUnregister_REQ, pbxConnect,
            &PBXConnect::writeParkingUnregister_REQ, Qt::QueuedConnection);
    connect(this, &Nimbletalker::sendGpsMessageToPbx, pbxConnect, &PBXConnect::sendSMS_Send_REQ,
            Qt::QueuedConnection);

    // The account-change handshake. Until a component exists, the controller answers in its
    // name (queued, like the component would), so that both phases still complete. The main
    // window's part: wireMainWindow.
    connect(this, &Nimbletalker::cleanOldDBConnections, pbxConnect, &PBXConnect::clearOldDBConnection,
            Qt::QueuedConnection);
    connect(this, &Nimbletalker::cleanOldDBConnections, sql, &ChatterlySql::clearOldDBConnection,
            Qt::QueuedConnection);
    // the missed calls' look-ups let go of the store before the hand-over goes on
    connect(
        this, &Nimbletalker::cleanOldDBConnections, liveCallNotices,
        [notices = liveCallNotices] { notices->releaseConnection(); }, Qt::DirectConnection);
    // before the main window, which closes this thread's connection
    connect(this, &Nimbletalker::cleanOldDBConnections, fileTransferManager, &FileTransferManager::clearOldDBConnection);
    connect(this, &Nimbletalker::cleanOldDBConnections, pbxReader, &PBXReader::resetCallsHandler,
            Qt::QueuedConnection);
    connect(this, &Nimbletalker::cleanOldDBConnections, voip, &ChatterlyVoIP::clearOldDBConnection,
            Qt::QueuedConnection);
    // the messaging window's clean-up and restart (bit 4) run through the main window's

    connect(this, &Nimbletalker::resetComponents, pbxConnect, &PBXConnect::resetOldConnection,
            Qt::QueuedConnection);
    connect(this, &Nimbletalker::resetComponents, sql, &ChatterlySql::resetOldConnection, Qt::QueuedConnection);
    connect(this, &Nimbletalker::resetComponents, voip, &ChatterlyVoIP::resetOldConnection, Qt::QueuedConnection);
    connect(this, &Nimbletalker::resetComponents, silenceMonitor, &NotificationSilenceMonitor::readDBtoMap,
            Qt::QueuedConnection);
    connect(this, &Nimbletalker::resetComponents, fileTransferManager, &FileTransferManager::resetOldConnection);

    connect(this, &Nimbletalker::initConnection, pbxConnect, &PBXConnect::initConnection, Qt::QueuedConnection);
    connect(this, &Nimbletalker::initConnectionNoSavePass, pbxConnect, &PBXConnect::initConnectionNoSavePass,
            Qt::QueuedConnection);
    connect(this, &Nimbletalker::componentsHaveBeenCleared, preferences, &PreferencesWidget::doAfterClearingOldDB);
}

void Nimbletalker::wireIdleCheckers()
{
    connect(brbIdleChecker, &IdleTimeChecker::setBRB, mainWindow, &MainWindow::changeIconBRB);
    connect(brbIdleChecker, &IdleTimeChecker::setBRB, pbxConnect, &PBXConnect::sendUpdate_REQ_BRBState);
    // While the user is away, Qt's copies of the icons drawn at their sizes are let go at each
    // minute tick: Qt ages them every 10 to 30 s until none is left, for minutes after the last
    // paint, and with none left its timer stops at its next step. What is drawn next looks the same.
    connect(brbIdleChecker, &IdleTimeChecker::setBRB, this, [this](bool away) { userAway = away; });
    connect(MinuteTick::ofThisThread(), &MinuteTick::minute, this, [this] {
        if (userAway)
            QPixmapCache::clear();
    });
    // the do-not-disturb idle time: wirePreferencesWithLink
}

// ---- account change ----

void Nimbletalker::resetComponentsCleredCounter(const QString &dbName)
{
    componentsCleared = 0;
    emit cleanOldDBConnections(dbName);
}

void Nimbletalker::clearOldDBReaction(int oneComponentCleared)
{
    componentsCleared |= static_cast<quint16>(oneComponentCleared);
    qDebug() << "Nimbletalker:: componentsReady = " << componentsCleared << "component" << oneComponentCleared;
    if (componentsCleared == allComponents) {
        emit componentsHaveBeenCleared();
        componentsCleared = 0;
    }
}

void Nimbletalker::resetOldConnection(const QString &id)
{
    qDebug() << "Nimbletalker::resetOldConnection(const QString &id)";
    componentsRestarted = 0;
    noSavePassword.clear();
    emit resetComponents(id);
}

void Nimbletalker::resetOldConnectionNoPass(const QString &pass, const QString &id)
{
    qDebug() << "void Nimbletalker::resetOldConnectionNoPass(const QString &pass, const QString &id)";
    componentsRestarted = 0;
    noSavePassword = pass;
    emit resetComponents(id);
}

void Nimbletalker::componentRestarted(int oneComponentReady)
{
    qDebug() << "void Nimbletalker::componentRestarted(const int oneComponentReady)";
    componentsRestarted |= static_cast<quint16>(oneComponentReady);
    qDebug() << "Nimbletalker:: componentsReady = " << componentsRestarted << "component" << oneComponentReady;
    if (componentsRestarted != allComponents)
        return;
    if (!noSavePassword.isEmpty()) {
        qDebug() << "Nimbletalker:: emit initConnectionNoSavePass() ";
        emit initConnectionNoSavePass(noSavePassword);
    } else {
        qDebug() << "Nimbletalker:: emit initConnection() ";
        emit initConnection();
    }
    componentsRestarted = 0;
}

// ---- link lost ----

void Nimbletalker::cleanModulesAfterDisconnect()
{
    // what was said about agent requests belongs to the link that carried them
    if (ccmainwidget *view = mainWindow ? mainWindow->callCentreView() : nullptr)
        view->clearAgentNotice();
    if (consoleWindow)
        consoleWindow->clearAgentNotice();
    if (AppGlobals::isCallCentreView())
        emit cleanCCmodule();
    if (PBXInfo::hasParking())
        emit cleanParkmodule();
}

void Nimbletalker::disconnectedWithPBX()
{
    qDebug() << "Nimbletalker::disconnectedWithPBX() : at " << QDateTime::currentDateTime();
    UserInfo::setHasVipBook(false);
}

void Nimbletalker::wdOKTimerTimedOut()
{
    qDebug() << "void Nimbletalker::wdOKTimerTimedOut() : timed out at " << QDateTime::currentDateTime();
    // The link's timers belong to its thread. It has connected again at once on its own: this
    // news comes later, through a GUI thread that may be busy, and must not stop the watchdog or
    // start the reconnect timer over the connection made since.
    PBXConnect *link = pbxConnect;
    QMetaObject::invokeMethod(
        link,
        [link] {
            if (!link->linkIsUp())
                link->tryToConnect();
        },
        Qt::QueuedConnection);
}

// ---- relays ----

void Nimbletalker::bringWindowForward(bool *shown)
{
    qDebug() << "Nimbletalker::bringWindowForward";
    // Once an account was handed over the main window is the face; before that the preferences
    // are (they ask for the account), through their lock.
    if (consoleWindow) {
        if (shown)
            *shown = true;
        QMetaObject::invokeMethod(consoleWindow, [this] {
            consoleWindow->showFullScreen();
            consoleWindow->raise();
            consoleWindow->activateWindow();
        }, Qt::QueuedConnection);
        return;
    }
    const bool mainFace = mainWindow && !AppGlobals::isConsoleMode() && !mainWindow->databaseUserId().isEmpty();
    if (shown)
        *shown = mainFace || preferences != nullptr;
    if (mainFace)
        QMetaObject::invokeMethod(mainWindow, &MainWindow::onShowWindow, Qt::QueuedConnection);
    else if (preferences)
        QMetaObject::invokeMethod(preferences, &PreferencesWidget::bringWindowToFrontOrOpen, Qt::QueuedConnection);
}

void Nimbletalker::onChangeLanguage() {}

void Nimbletalker::setBuildDate(const QString &date) { emit changeBuildDate(date); }

void Nimbletalker::readNewConfFromIniFileFunction(const QString &iniFile)
{
    emit readNewConfFromIniFileSignal(iniFile);
}

void Nimbletalker::killMeFunction()
{
    qDebug() << "Nimbletalker::killMeFunction";
    emit killMeSignal();
}

// ---- availability alerts ----

void Nimbletalker::checkStatusChangeAlert(QSharedPointer<StatusItem> statItem)
{
    if (!statItem)
        return;
    const QString &id = statItem->id;
    const QString &appState = statItem->appState;
    const QString &state = statItem->state;
    QMutexLocker locker(&alertMutex);
    QString stored;
    if (!AppGlobals::statusAlert(id, &stored))
        return;
    if (appState.startsWith(QLatin1String("AVAILABLE"))) {
        qDebug() << "POWIADOMIENIE (app) dla " << id;
        emit informAboutAvailability(id, false);
        return;
    }
    if (state.isEmpty())
        return;
    const bool notify = !stored.startsWith(QLatin1String("RING"))
                        && !stored.startsWith(QLatin1String("AFTER_DISCONNECT"))
                        && state.startsWith(QLatin1String("FREE"));
    if (notify) {
        qDebug() << "Sprawdzam  (state) dla " << id << "Rozpoczynam czekanie 15s";
        emit informAboutAvailability(id, true);
    }
    AppGlobals::setStatusAlert(id, state);
}
