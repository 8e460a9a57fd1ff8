#include "nimbletalker.h"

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
#include "loggerxml.h"
#include "mainwindow.h"
#include "maptransfermanagerwidget.h"
#include "mapviewer.h"
#include "message.h"
#include "messageboxsms.h"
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
#include "xmlwindow.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QDir>
#include <QMessageBox>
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
    DBConnection::setStoreReplacedHandler([this](const QString &movedTo) {
        QMetaObject::invokeMethod(this, [this, movedTo] { showStoreReplaced(movedTo); }, Qt::QueuedConnection);
    });

    sql = new ChatterlySql;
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

    qDebug() << "===>>> Sprawdzam jak mam wystartować aplikacje <<<===";
    if (AppGlobals::isConsoleMode()) {
        consoleWindow = new MainWindowHelmsboard(nullptr, preferences);
        voip->setCallWidget(consoleWindow->getCallWidget(), mainWindow->getSettings());
        mainWindow->hideTrayIcons();
        qDebug() << "===>>> START jako Helmsboard<<<===";
    } else {
        // MainWindow: the call window keeps its place through mainWindow->getSettings()
        voip->setCallWidget(nullptr, nullptr);
        qDebug() << "===>>> START jako Nimbletalker<<<===";
    }

    connect(this, &Nimbletalker::changeBuildDate, aboutBox, &AboutNimbletalker::setAppDate);
    // runs in the Connection Thread, inside the reader's start-up
    connect(pbxReader, &PBXReader::getSocketFromConnection, this, &Nimbletalker::onGetSocketFromConnection,
            Qt::DirectConnection);

    connectionThread->setObjectName(QStringLiteral("Connection Thread"));
    sqlThread->setObjectName(QStringLiteral("SQL Thread"));
    xmlLogThread->setObjectName(QStringLiteral("XML loging Thread"));
    for (QThread *thread : {connectionThread, sqlThread, xmlLogThread})
        qDebug() << "Tworze watek: " << thread;
}

Nimbletalker::~Nimbletalker()
{
    DBConnection::setStoreReplacedHandler({});
    DBConnection::disableDBConnections();
    pbxConnect->deleteTimers();

    // The link, the reader and the database object are deleted in their own threads when those
    // finish (sockets and database connections are closed where they were opened). A thread
    // that does not finish in time keeps its objects: deleting them under it would be worse.
    const bool linkStopped = stopThread(connectionThread);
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

    pbxConnect->setupThread(connectionThread, reqAnsManager, &socketMutex);
    pbxConnect->moveToThread(connectionThread);
    pbxReader->setupThread(connectionThread, reqAnsManager, &socketMutex);
    pbxReader->moveToThread(connectionThread);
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

void Nimbletalker::wireReader()
{
    // the link asks for the next batch itself; the database object applies each one as it comes
    connect(pbxReader, &PBXReader::SendForMoreToProcess, pbxConnect,
            qOverload<const QString &>(&PBXConnect::sendSync_REQ), Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::SendForMoreHistoryCallToProcess, pbxConnect,
            qOverload<const QString &>(&PBXConnect::sendHistoryCallSync_REQ), Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::SendForMoreHistoryMagToProcess, pbxConnect,
            qOverload<const QString &>(&PBXConnect::sendHistoryMsgSync_REQ), Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::sendPackageForword, sql, &ChatterlySql::receivePackageForParsing,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::sendHistoryPackageForword, sql, &ChatterlySql::receiveHistoryPackageForParsing,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::readingFrameFinished, pbxConnect, &PBXConnect::readingFrameFinishedReceived,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::endRowSignal, pbxConnect, &PBXConnect::endRowSignalReceived,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::saltAcquired, pbxConnect, &PBXConnect::loginUsingSaltedPass,
            Qt::QueuedConnection);
    // the login is always salted: there is no loginNoSalt step
    connect(pbxReader, &PBXReader::loginWithSalt, pbxConnect, &PBXConnect::getSalt, Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::loggedIn, pbxConnect, &PBXConnect::getPermisions, Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::wdOKSignalRead, pbxConnect, &PBXConnect::restartWDTestTimer,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::onFileSvAqured, pbxConnect, &PBXConnect::onFileSvAqured, Qt::QueuedConnection);
    // the file server's address comes first, then its token and the size limit
    connect(pbxReader, &PBXReader::onFileSvTokenAquired, fileTransferManager, &FileTransferManager::setFileSvToken,
            Qt::QueuedConnection);
    // a web token goes to the main window, which hands it to whoever asked for it
    connect(pbxReader, &PBXReader::onWebTokenAquired, mainWindow, &MainWindow::onWebTokenAquired,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::serviceChanged, preferences, &PreferencesWidget::onServiceChanged,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::dndChanged, preferences, &PreferencesWidget::readDndChanged,
            Qt::QueuedConnection);
    // MainWindow, ChatterlyWindow, ChatterlyVidProcessHandler, VideoCallsProcessHandler:
    // statusChanged, before the controller's own alert check
    connect(pbxReader, &PBXReader::statusChanged, this, &Nimbletalker::checkStatusChangeAlert,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::writeToLogger, m_xmlLogger,
            qOverload<const QString &, bool>(&LoggerXML::write), Qt::BlockingQueuedConnection);
    connect(pbxReader, &PBXReader::loggedIn, preferences, &PreferencesWidget::connectionInfo_changeToLoggedIn,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::loggedIn, mainWindow, &MainWindow::onLoggedIn, Qt::QueuedConnection);
    // the softphone's account: wireVoip
    connect(pbxReader, &PBXReader::wdOKSignalRead, preferences, &PreferencesWidget::connectionInfo_changeToWDOKRead,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::loggedIn, fileTransferManager, &FileTransferManager::connectedWithPBX,
            Qt::QueuedConnection);
    // the messaging window's connection states: wireMessagingWindow
    connect(pbxReader, &PBXReader::voipInfoAquired, preferences, &PreferencesWidget::onVoipInfoAquired,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::disconnectPBXdueXMLerrorSignal, pbxConnect, &PBXConnect::disconectedWithPBX,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::parsingSMSTextMessageFinished, sql, &ChatterlySql::insertToTableHistory_Messages,
            Qt::QueuedConnection);
    // the pop-up announces the live message (the messaging window and the main window: their own wiring)
    connect(pbxReader, &PBXReader::parsingSMSTextMessageFinished, messageBox, &MessageBoxSMS::setContentForMessageBox,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::parsingSMSUserDataNotifyFinished, sql, &ChatterlySql::readAnyOtherMessage_MsgRead,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::parsingSMSUserDataNotify2Finished, sql,
            &ChatterlySql::readAnyOtherMessage_MsgRead, Qt::QueuedConnection);
    // ChatterlyWindow: parsingSMSConferenceUserDataFinished -> ChatterlyWindow::readAnyOtherMessage
    // Calls module of the reader: calls, call-backs and group calls -> ChatterlyVoIP, MainWindow
    // The database object checks the PBX's database id on its own connection. The reader waits
    // for it, so history and markers of another PBX database are gone before the login goes on
    // and the history synchronisation reads its markers. (The SQL Thread never waits for the
    // Connection Thread, and is stopped after it.)
    connect(pbxReader, &PBXReader::receivedDBId, sql, &ChatterlySql::onReceivedDBId, Qt::BlockingQueuedConnection);
    // MainWindow, PreferencesWidget: call-centre and parking state of the QCC and Park modules
    connect(pbxReader, &PBXReader::setAgentAvailable, pbxConnect, &PBXConnect::getCcList, Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::setAgentAvailable, pbxConnect, &PBXConnect::getPauseList, Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::setParkAvailable, pbxConnect, &PBXConnect::getParkingList, Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::registerToQccStream, pbxConnect, &PBXConnect::registerToQccStream,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::requestCameraStreamForCall, this,
            &Nimbletalker::chooseDoorOrOtherCallerAndSendToVID, Qt::QueuedConnection);
    // Status module of the reader: video streams, see wireVideo
    connect(pbxReader, &PBXReader::parsingSMSGpsUserDataFinished, mapViewer, &MapViewer::onReceivedGPSData,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::notLoggedIn, pbxConnect, &PBXConnect::reConnectIfError, Qt::QueuedConnection);

    // a package the database could not apply is asked for again from the stored marker
    connect(sql, &ChatterlySql::packageNotApplied, pbxReader, &PBXReader::onPackageNotApplied,
            Qt::QueuedConnection);
    connect(pbxReader, &PBXReader::syncRoundRestarted, sql, &ChatterlySql::syncRoundRestarted,
            Qt::QueuedConnection);
    // a store without room is asked again later, as long as it takes; the user is told once
    connect(sql, &ChatterlySql::storeWriteFailed, pbxReader, &PBXReader::onStoreWriteFailed, Qt::QueuedConnection);
    connect(sql, &ChatterlySql::storeCannotBeWritten, this, &Nimbletalker::showStoreCannotBeWritten,
            Qt::QueuedConnection);
    // both in the Connection Thread: the reader waits for the answer of every request sent
    connect(pbxConnect, &PBXConnect::syncRequestSent, pbxReader, &PBXReader::onSyncRequestSent,
            Qt::DirectConnection);
    connect(pbxReader, &PBXReader::syncAnswersLost, pbxConnect, &PBXConnect::initConnection, Qt::QueuedConnection);
    connect(sql, &ChatterlySql::dataTransferedFromReader, pbxReader, &PBXReader::sqlParisngAnswer,
            Qt::QueuedConnection);
    connect(sql, &ChatterlySql::historyDataTransferedFromReader, pbxReader, &PBXReader::sqlHistoryParisngAnswer,
            Qt::QueuedConnection);
}

void Nimbletalker::wireMainWindow()
{
    // the user panel's status requests
    connect(mainWindow, &MainWindow::buttonMessageActionChosen, pbxConnect, &PBXConnect::sendUpdate_REQ_onlyAppState,
            Qt::QueuedConnection);
    connect(mainWindow, &MainWindow::changeAppInfoSignal, pbxConnect, &PBXConnect::sendUpdate_REQ_onlyAppInfo,
            Qt::QueuedConnection);
    // The main window is the program's face: a kill request and the desktop's log-off end the
    // program through its exit sequence, a number handed over brings it up for the user panel.
    connect(this, &Nimbletalker::killMeSignal, mainWindow, &MainWindow::on_pushButtonClose_clicked);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::commitDataRequest, mainWindow, &MainWindow::quitWholeApp);
    connect(this, &Nimbletalker::callToProtocolNumber, mainWindow, &MainWindow::onShowWindow);
    connect(this, &Nimbletalker::callToProtocolNumber, mainWindow, &MainWindow::callToProtocolNumber);
    connect(this, &Nimbletalker::serviceUnavailable, mainWindow, &MainWindow::onServiceUnavailable);

    connect(this, &Nimbletalker::cleanOldDBConnections, mainWindow, &MainWindow::clearOldDBConnection);
    connect(this, &Nimbletalker::resetComponents, mainWindow, &MainWindow::resetOldConnection);
    connect(mainWindow, &MainWindow::cleared, this, &Nimbletalker::clearOldDBReaction);
    connect(mainWindow, &MainWindow::restarted, this, &Nimbletalker::componentRestarted);

    // the exit sequence
    connect(mainWindow, &MainWindow::sendPrefOnCloseEvent, preferences, &PreferencesWidget::onSendPrefOnCloseEvent);
    connect(mainWindow, &MainWindow::quitChatterlyVid, vidProcessHandler, &ChatterlyVidProcessHandler::quitChatterlyVID);

    // "Mark missed calls as read" and "Mark all as read" of the RECENTS tab
    connect(mainWindow, &MainWindow::changeAllHistoryItemsUnreadToFalse_CallsOnly, sql,
            &ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_CallsOnly, Qt::QueuedConnection);
    connect(mainWindow, &MainWindow::changeAllHistoryItemsUnreadToFalse_MsgsOnly, sql,
            &ChatterlySql::onChangeAllHistoryItemsUnreadToFalse_MsgsOnly, Qt::QueuedConnection);

    // the lists: presence, reloads after changes, silenced conversations
    const auto q = Qt::QueuedConnection;
    connect(pbxReader, &PBXReader::statusChanged, mainWindow, &MainWindow::readStatusItem, q);
    connect(sql, &ChatterlySql::updateModel, mainWindow, &MainWindow::resetModelUpdateTimer, q);
    connect(sql, &ChatterlySql::updateModel, mainWindow, &MainWindow::resetHistoryModelUpdateTimer, q);
    connect(pbxConnect, &PBXConnect::updateViews, mainWindow, &MainWindow::resetModelUpdateTimer, q);
    connect(pbxConnect, &PBXConnect::updateViews, mainWindow, &MainWindow::resetHistoryModelUpdateTimer, q);
    connect(sql, &ChatterlySql::updateHistoryModel, mainWindow, &MainWindow::resetHistoryModelUpdateTimer, q);
    connect(sql, &ChatterlySql::updateSortFilterWidget, mainWindow, &MainWindow::resetSortFilterWidgetTimer, q);
    connect(silenceMonitor, &NotificationSilenceMonitor::notificationSilenceChange, mainWindow,
            &MainWindow::onNotificationSilenceChange, q);
    // answered before the asking thread goes on
    connect(mainWindow, &MainWindow::isSilence, silenceMonitor, &NotificationSilenceMonitor::isSilenceNotification,
            Qt::DirectConnection);
    connect(mainWindow, &MainWindow::refreshAllSilenceSet, silenceMonitor,
            &NotificationSilenceMonitor::onRefreshAllSilenceSet, q);
    // the link's state in the tray's picture; a lost link ends everyone's presence here
    // the synchronisation panel: the first rows of a full synchronisation (the reader), the dates
    // and the end rows of what is stored (the database object)
    connect(pbxReader, &PBXReader::fullSyncBookStarted, mainWindow, &MainWindow::onFullSyncBookStarted, q);
    connect(pbxReader, &PBXReader::fullSyncCallStarted, mainWindow, &MainWindow::onFullSyncCallStarted, q);
    connect(pbxReader, &PBXReader::fullSyncMsgStarted, mainWindow, &MainWindow::onFullSyncMsgStarted, q);
    connect(sql, &ChatterlySql::parsingBookFinished, mainWindow, &MainWindow::onEndRowBook, q);
    connect(sql, &ChatterlySql::parsingCallFinished, mainWindow, &MainWindow::onEndRowCall, q);
    connect(sql, &ChatterlySql::parsingMsgFinished, mainWindow, &MainWindow::onEndRowMsg, q);
    connect(sql, &ChatterlySql::parsingCallDate, mainWindow, &MainWindow::onParsingCallDate, q);
    connect(sql, &ChatterlySql::parsingMsgDate, mainWindow, &MainWindow::onParsingMsgDate, q);
    connect(pbxConnect, &PBXConnect::connectedToSocket, mainWindow, &MainWindow::changeIconConnected, q);
    for (auto lost : {&PBXConnect::errorWhileConnectingToSocket, &PBXConnect::wdOKTimerTimeout})
        connect(pbxConnect, lost, mainWindow, &MainWindow::changeIconDisconected, q);
    connect(pbxReader, &PBXReader::wdOKSignalRead, mainWindow, &MainWindow::changeIconWDOKReceived, q);

    // attention: new messages, missed and ringing calls, and what has been read
    connect(pbxReader, &PBXReader::parsingSMSTextMessageFinished, mainWindow, &MainWindow::onNewMessageSignalReceived, q);
    connect(sql, &ChatterlySql::newIncommingMsg, mainWindow, &MainWindow::onNewMessageSignalReceived, q);
    connect(sql, &ChatterlySql::newMissedCall, mainWindow, &MainWindow::onNewCallSignalReceived, q);
    connect(sql, &ChatterlySql::unreadCallsCleared, mainWindow, &MainWindow::changeTrayStateToIdleForCall, q);
    connect(sql, &ChatterlySql::unreadMsgsCleared, mainWindow, &MainWindow::changeTrayStateToIdleForAll, q);
    connect(pbxReader, &PBXReader::callHasBeenReadFromHandler, mainWindow, &MainWindow::readCall, q);

    // favourites and read marks go to the PBX and the database
    connect(mainWindow, &MainWindow::sendFavoriteUpdateToPBX, pbxConnect, &PBXConnect::updateContactsFavoriteStatus, q);
    connect(mainWindow, &MainWindow::sendUpdateOfGroupsFavoriteProperty, pbxConnect,
            &PBXConnect::updateGroupNamesFavoriteStatus, q);
    connect(mainWindow, &MainWindow::changeThisHistoryItemUnreadToFalse, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalse, q);
    connect(mainWindow, &MainWindow::changeAllHistoryUnreadToFalse, sql,
            &ChatterlySql::onChangeAllHistoryItemsUnreadToFalse, q);
    connect(mainWindow, &MainWindow::doDefaultStuffWithTheDoor, pbxConnect, &PBXConnect::sendDoorDefaultActionREQ, q);
    // the card's location button: the map, or the question for the colleague's permission
    connect(mainWindow, &MainWindow::buttonGpsClicked, this, &Nimbletalker::onButtonGpsClicked, q);
    // a conversation's file-server token, renewed through the main window
    connect(mainWindow, &MainWindow::onRefreshFileToken, pbxConnect, &PBXConnect::onFileSvAqured, q);

    // the PBX demands a new password after the login: the main window asks the user for it, and
    // the link changes it at a fresh login
    connect(pbxReader, &PBXReader::changePassTmp, mainWindow, &MainWindow::onChangePassSignal, q);
    connect(mainWindow, &MainWindow::newPasswordSignal, pbxConnect, &PBXConnect::newPasswordSet, q);

    // web tokens of the recordings player and the preferences (the answers come through the reader,
    // wireReader)
    connect(mainWindow, &MainWindow::getWebToken, pbxConnect, &PBXConnect::onGetWebToken, Qt::QueuedConnection);
}

void Nimbletalker::wireAccountAndConferences()
{
    const auto q = Qt::QueuedConnection;
    // invoking and revoking an account, and the PBX's answer
    connect(mainWindow, &MainWindow::onInvokeRevokeAccount, pbxConnect, &PBXConnect::onSendAccState, q);
    connect(pbxReader, &PBXReader::serviceAccChanged, mainWindow, &MainWindow::onServiceAccChanged, q);
    // the new-conference button follows what the PBX can carry
    connect(pbxReader, &PBXReader::onCheckConferenceEnable, mainWindow, &MainWindow::onCheckConferenceEnable, q);
    // a group's panel asks the main window's lists for more participants
    connect(chatterlyWindow, &ChatterlyWindow::addToExistingConference, mainWindow,
            &MainWindow::onAddToExistingConference);
}

void Nimbletalker::wireMessagingWindow()
{
    const auto q = Qt::QueuedConnection;
    // its part of the account change; the main window calls its clean-up and restart
    connect(chatterlyWindow, &ChatterlyWindow::cleared, this, &Nimbletalker::clearOldDBReaction);
    connect(chatterlyWindow, &ChatterlyWindow::restarted, this, &Nimbletalker::componentRestarted);

    // the link's and the login's states
    connect(pbxReader, &PBXReader::loggedIn, chatterlyWindow, &ChatterlyWindow::changeToConnected, q);
    connect(pbxReader, &PBXReader::notLoggedIn, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxReader, &PBXReader::wdOKSignalRead, chatterlyWindow, &ChatterlyWindow::changeToConnected, q);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToSocket, chatterlyWindow,
            &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);
    connect(pbxConnect, &PBXConnect::connectedButNoResponse, chatterlyWindow, &ChatterlyWindow::changeToDisconnected,
            q);
    connect(pbxConnect, &PBXConnect::wrongLoginOrPass, chatterlyWindow, &ChatterlyWindow::changeToDisconnected, q);

    // reading on this side
    connect(sql, &ChatterlySql::messageReadOnOurSide, chatterlyWindow, &ChatterlyWindow::clearNewMessage, q);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, q);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenReadAgain, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, q);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead_OldACQ, pbxConnect,
            &PBXConnect::sendSMS_Send_REQ_Notify, q);
    connect(chatterlyWindow, &ChatterlyWindow::sendACKBufferedRead, pbxConnect, &PBXConnect::sendACKBufferedRead);
    connect(chatterlyWindow, &ChatterlyWindow::buttonSendMessageClicked, pbxConnect, &PBXConnect::sendSMS_Send_REQ, q);
    connect(sql, &ChatterlySql::localMessageChanged, chatterlyWindow, &ChatterlyWindow::onLocalMessageChanged, q);
    connect(sql, &ChatterlySql::messageChanged, chatterlyWindow, &ChatterlyWindow::appendMessageChanges, q);
    // typing notices, both ways (the conversations send at most one per 5 s, none for SMS)
    connect(chatterlyWindow, &ChatterlyWindow::messageTextIsBeingWritten, pbxConnect,
            &PBXConnect::onMessageTextIsBeingWritten, q);
    connect(chatterlyWindow, &ChatterlyWindow::messageTextIsBeingWrittenInConference, pbxConnect,
            &PBXConnect::onMessageTextIsBeingWrittenInConference, q);
    connect(sql, &ChatterlySql::messageIsBeingWritenOnTheOtherSide, chatterlyWindow,
            &ChatterlyWindow::someoneIsWritingAMessageToUs, q);
    connect(sql, &ChatterlySql::messageIsBeingWritenOnTheOtherSideInConference, chatterlyWindow,
            &ChatterlyWindow::someoneIsWritingAMessageToUsInConference, q);
    // receiving: the live message, and the rows the database object stored
    connect(pbxReader, &PBXReader::parsingSMSTextMessageFinished, chatterlyWindow,
            &ChatterlyWindow::readMessageFromPBX, q);
    connect(sql, &ChatterlySql::newIncommingMsg, chatterlyWindow, &ChatterlyWindow::readMessageFromPBX, q);
    connect(sql, &ChatterlySql::incommingMsg, chatterlyWindow, &ChatterlyWindow::readMessageFromPBXIfOpened, q);
    // calls: the stored entry shows in its open conversation; a missed one lets the tab blink
    connect(sql, &ChatterlySql::newCallInDb, chatterlyWindow, &ChatterlyWindow::readCallFromPBX, q);
    connect(pbxReader, &PBXReader::sendHistoryItemForMessageWindow, chatterlyWindow,
            &ChatterlyWindow::receiveHistoryPackageForParsing);

    // the main window's Recents and attention
    connect(chatterlyWindow, &ChatterlyWindow::updateHistoryModel, mainWindow, &MainWindow::resetHistoryModelUpdateTimer);
    connect(chatterlyWindow, &ChatterlyWindow::showHistoryView, mainWindow, &MainWindow::onShowHistoryView);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead, mainWindow,
            &MainWindow::changeTrayStateToIdleForAll);
    connect(chatterlyWindow, &ChatterlyWindow::stopTrayNotification, mainWindow,
            &MainWindow::changeTrayStateToIdleForAll);
    connect(chatterlyWindow, &ChatterlyWindow::reactToMessageBoxClickedNewCall, mainWindow,
            &MainWindow::onReactToMessageBoxClickedNewCall);
    // a conversation read in the window takes the pop-up away
    connect(chatterlyWindow, &ChatterlyWindow::stopTrayNotification, messageBox, &MessageBoxSMS::resetWindowAndHide);
    connect(chatterlyWindow, &ChatterlyWindow::someMessageHasBeenRead, messageBox,
            &MessageBoxSMS::resetWindowAndHide);

    // silenced group conversations; the question is answered before emit returns
    connect(chatterlyWindow, &ChatterlyWindow::isSilence, silenceMonitor,
            &NotificationSilenceMonitor::isSilenceNotification, Qt::DirectConnection);
    connect(chatterlyWindow, &ChatterlyWindow::setNotificationSilence, silenceMonitor,
            &NotificationSilenceMonitor::onSetNotificationSilence);
    connect(chatterlyWindow, &ChatterlyWindow::refreshMySilenceSet, silenceMonitor,
            &NotificationSilenceMonitor::onRefreshSilenceSet);
    connect(silenceMonitor, &NotificationSilenceMonitor::notificationSilenceChange, chatterlyWindow,
            &ChatterlyWindow::onNotificationSilenceChange, q);

    // new messages reach the preferences' sound relays
    connect(chatterlyWindow, &ChatterlyWindow::newMessageFromExistingContactArrived, preferences,
            &PreferencesWidget::newMessageFromExistingContactArrived);
    connect(chatterlyWindow, &ChatterlyWindow::newMessageFromNewContactArrived, preferences,
            &PreferencesWidget::newMessageFromNewContactArrived);
    // files of conversations go to the transfers; a location to the map; the header's location
    // button asks here as the main window's does
    connect(chatterlyWindow, &ChatterlyWindow::uploadAttachedFileStart, fileTransferManager,
            &FileTransferManager::uploadAttachedFileStart, Qt::QueuedConnection);
    connect(chatterlyWindow, &ChatterlyWindow::onRetryDownloadFile, fileTransferManager,
            &FileTransferManager::onRetryDownloadFileSlot, Qt::QueuedConnection);
    connect(chatterlyWindow, &ChatterlyWindow::onShowLocation, mapViewer, &MapViewer::openMapForUser);
    connect(chatterlyWindow, &ChatterlyWindow::buttonGpsClicked, this, &Nimbletalker::onButtonGpsClicked,
            Qt::QueuedConnection);
}

void Nimbletalker::wireNewMessagePopup()
{
    // a click opens the announced conversation (or Recents) and clears the tray's attention
    connect(messageBox, &MessageBoxSMS::mouseClicked, chatterlyWindow, &ChatterlyWindow::reactToMessageBoxClickedParam);
    connect(messageBox, &MessageBoxSMS::mouseClicked, mainWindow, &MainWindow::changeTrayStateToIdleForAllParam);
    // its close button marks the conversation read
    connect(messageBox, &MessageBoxSMS::messageOrCallHasBeenReadOnBubble, sql,
            &ChatterlySql::onChangeThisHistoryItemUnreadToFalseWithNumber_click, Qt::QueuedConnection);
    // silenced group conversations; the question is answered before emit returns
    connect(messageBox, &MessageBoxSMS::isSilence, silenceMonitor, &NotificationSilenceMonitor::isSilenceNotification,
            Qt::DirectConnection);
    // a click on the tray icon takes it away
    connect(mainWindow, &MainWindow::resetMessageBoxWindow, messageBox, &MessageBoxSMS::resetWindowAndHide);
}

void Nimbletalker::wireEditors()
{
    // the records belong to the link's slots from the moment they are emitted
    const auto q = Qt::QueuedConnection;
    connect(addContactForm, &AddContactForm::sendingContactToAddToPBX, pbxConnect, &PBXConnect::addNewSubscriberToPBX, q);
    connect(addContactForm, &AddContactForm::sendingContactForEditToPBX, pbxConnect, &PBXConnect::updateSubscriberInPBX,
            q);
    connect(addContactForm, &AddContactForm::sendingContactForTerminationToPBX, pbxConnect,
            &PBXConnect::deleteSubscriberInPBX, q);
    connect(addContactForm, &AddContactForm::sendingContactForAddFieldGroupId, pbxConnect,
            &PBXConnect::addGroupIdToContact, q);
    connect(addContactForm, &AddContactForm::sendingContactForDelFieldGroupId, pbxConnect,
            &PBXConnect::delGroupIdFormContact, q);
    connect(editGroupWidget, &EditGroupWidget::sendingGroupToAddToPBX, pbxConnect, &PBXConnect::addNewGroupNamesGroup, q);
    connect(editGroupWidget, &EditGroupWidget::sendingGroupForUpdateInPBX, pbxConnect,
            &PBXConnect::updateGroupNamesGroup, q);
    connect(editGroupWidget, &EditGroupWidget::sendingGroupForTerminationToPBX, pbxConnect,
            &PBXConnect::deleteGroupNamesGroup, q);
    // reported in the Connection Thread, applied in this one
    connect(pbxReader, &PBXReader::userPermisionsForBookUpdated, addContactForm,
            [this] { addContactForm->setVipAvailable(UserInfo::hasVipBook()); }, q);
}

void Nimbletalker::wireLink()
{
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, this, &Nimbletalker::wdOKTimerTimedOut,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::writeToLogger, m_xmlLogger,
            qOverload<const QString &, bool>(&LoggerXML::write), Qt::BlockingQueuedConnection);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, this, &Nimbletalker::disconnectedWithPBX,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, mainWindow, &MainWindow::disconnectedWithPBX,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, fileTransferManager, &FileTransferManager::disconnectedWithPBX,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, preferences,
            &PreferencesWidget::connectionInfo_changeToNoConnection, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToDB, preferences,
            &PreferencesWidget::on_errorFromPBXConnectionDB, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToSocket, preferences,
            &PreferencesWidget::on_errorFromPBXConnectionSocket, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::connectedToSocket, preferences,
            &PreferencesWidget::connectionInfo_changeToConnected, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, preferences,
            &PreferencesWidget::connectionInfo_changeToNoFrameFromPBX, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::connectedButNoResponse, preferences,
            &PreferencesWidget::connectionInfo_changeToServerNotResponding);
    connect(pbxConnect, &PBXConnect::wrongLoginOrPass, preferences,
            &PreferencesWidget::connectionInfo_changeToWrongLoginOrPass);
    connect(pbxConnect, &PBXConnect::tryingToConnect, preferences,
            &PreferencesWidget::connectionInfo_changeToConnecting);
    // a refused login (the link tells whether it asks again), a refused certificate, login data
    // that cannot be sent: the panel says which and what to do
    connect(pbxConnect, &PBXConnect::loginRefused, preferences, &PreferencesWidget::connectionInfo_changeToLoginRefused,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::certificateRefused, preferences,
            &PreferencesWidget::connectionInfo_changeToCertificateRefused, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::loginEncryptionFailed, preferences,
            &PreferencesWidget::connectionInfo_changeToLoginNotSent, Qt::QueuedConnection);
    // ChatterlyWindow, MainWindow: the link's connection states
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, this, &Nimbletalker::cleanModulesAfterDisconnect,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToSocket, this,
            &Nimbletalker::cleanModulesAfterDisconnect, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, this, &Nimbletalker::cleanModulesAfterDisconnect,
            Qt::QueuedConnection);
    // both in the Connection Thread: the reader learns which camera answer belongs to a call
    connect(pbxConnect, &PBXConnect::cameraRequestForCallSent, pbxReader, &PBXReader::onCameraRequestForCallSent);
    connect(pbxConnect, &PBXConnect::disconnectedPBX, preferences, &PreferencesWidget::on_disconnectedPBX,
            Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::cleared, this, &Nimbletalker::clearOldDBReaction, Qt::QueuedConnection);
    connect(pbxConnect, &PBXConnect::restarted, this, &Nimbletalker::componentRestarted, Qt::QueuedConnection);
    // the database object's part of the handshake reaches the controller the same way
    connect(sql, &ChatterlySql::cleared, this, &Nimbletalker::clearOldDBReaction, Qt::QueuedConnection);
    connect(sql, &ChatterlySql::restarted, this, &Nimbletalker::componentRestarted, Qt::QueuedConnection);
}

void Nimbletalker::wireDatabase()
{
    // MainWindow, ChatterlyWindow, ChatterlyVoIP: the database object's announcements
    // Reads made here are reported to the PBX; the link runs the requests in its own thread.
    const auto q = Qt::QueuedConnection;
    // the pop-up announces stored messages and missed calls
    connect(sql, &ChatterlySql::newIncommingMsg, messageBox, &MessageBoxSMS::setContentForMessageBox, q);
    connect(sql, &ChatterlySql::newMissedCall, messageBox, &MessageBoxSMS::setContentForMessageBoxCall, q);
    connect(sql, &ChatterlySql::allHistoryCallsAreRead, pbxConnect, &PBXConnect::sendAllHistoryCallsAreRead, q);
    connect(sql, &ChatterlySql::updateReportDelivered, pbxConnect, &PBXConnect::sendUpdateReportDelivered, q);
    connect(sql, &ChatterlySql::allHistoryIsRead, pbxConnect, &PBXConnect::sendAllHistoryIsRead, q);
    connect(sql, &ChatterlySql::historyCallReadOnOurSideMId, pbxConnect, &PBXConnect::sendUpdateAllHistoryCallHId, q);
    connect(sql, &ChatterlySql::historyCallReadOnOurSideNumber, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryCallNumber, q);
    connect(sql, &ChatterlySql::historyCallReadOnOurSideMIdNumber, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryCallHIdNumber, q);
    connect(sql, &ChatterlySql::historyMsgReadOnOurSideMId, pbxConnect, &PBXConnect::sendUpdateAllHistoryMsgMId, q);
    connect(sql, &ChatterlySql::historyMsgReadOnOurSideNumber, pbxConnect, &PBXConnect::sendUpdateAllHistoryMsgNumber,
            q);
    connect(sql, &ChatterlySql::historyMsgReadOnOurSideMIdNumber, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryMsgMIdNumber, q);
    connect(sql, &ChatterlySql::historyConferenceMsgReadOnOurSideMId, pbxConnect,
            &PBXConnect::sendUpdateAllHistoryConferenceMsgMIdNumber, q);
    // files and map images: the database object asks, the transfers (in this thread) answer
    connect(sql, &ChatterlySql::uploadFileToServer, fileTransferManager, &FileTransferManager::uploadFileToServer, q);
    connect(sql, &ChatterlySql::addFileToGet, fileTransferManager, &FileTransferManager::addFileToGet0, q);
    connect(sql, &ChatterlySql::addMapToGet, mapTransferManager, &mapTransferManagerWidget::addMapToGet);
    connect(fileTransferManager, &FileTransferManager::buttonSendMessageClicked, pbxConnect,
            &PBXConnect::sendSMS_Send_REQ, q);
    // a message the PBX did not take is marked "not sent" in its history row
    connect(pbxConnect, &PBXConnect::messageNotSent, sql, &ChatterlySql::markMessageNotSent, q);
    connect(pbxConnect, &PBXConnect::messageAccepted, sql, &ChatterlySql::markMessageAccepted, q);
    connect(fileTransferManager, &FileTransferManager::fileDownloadSuccess, mainWindow,
            &MainWindow::onRefreshSingleMessagingWidgetsAfterFileDownloaded, q);
    connect(mapTransferManager, &mapTransferManagerWidget::mapDownloadSuccess, mainWindow,
            &MainWindow::mapDownloadSuccess, q);
    // a file that failed redraws its row as a downloaded one does
    connect(sql, &ChatterlySql::refrshMessagingWidgetAfterFail, mainWindow,
            &MainWindow::onRefreshSingleMessagingWidgetsAfterFileDownloaded, q);
    // MainWindow: the database object's failures
}

void Nimbletalker::wirePreferences()
{
    connect(preferences, &PreferencesWidget::globalShortcutSet, this,
            &Nimbletalker::registerGlobalHotkeyForMainWindow);
    connect(preferences, &PreferencesWidget::callShortcutSet, this, &Nimbletalker::registerCallHotkeyForMainWindow);
    connect(preferences, &PreferencesWidget::callMultimediaButtonSet, this,
            &Nimbletalker::registerCallMultimediaButtonForMainWindow);
    connect(preferences, &PreferencesWidget::connectToServerPressed, this, &Nimbletalker::resetOldConnection);
    connect(preferences, &PreferencesWidget::connectToServerPressedNoSavePass, this,
            &Nimbletalker::resetOldConnectionNoPass);
    connect(preferences, &PreferencesWidget::changeBRBDelay, brbIdleChecker, &IdleTimeChecker::setSecondsTillBRB);
    connect(preferences, &PreferencesWidget::changeBRBDelayDND, dndIdleChecker,
            &IdleTimeChecker::setSecondsTillBRB);
    // forwarding and do-not-disturb requests of the preferences' pages and the FWD and DND buttons
    const auto q = Qt::QueuedConnection;
    connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ, pbxConnect, &PBXConnect::onSendFwdSettingsToVUQ, q);
    connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ_allOnly, pbxConnect,
            &PBXConnect::onSendFwdSettingsToVUQ_allOnly, q);
    connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ_busyOnly, pbxConnect,
            &PBXConnect::onSendFwdSettingsToVUQ_busyOnly, q);
    connect(preferences, &PreferencesWidget::sendFwdSettingsToVUQ_noAnswerOnly, pbxConnect,
            &PBXConnect::onSendFwdSettingsToVUQ_noAnswerOnly, q);
    connect(preferences, &PreferencesWidget::sendFwdSettingsToJOQ, pbxConnect, &PBXConnect::onSendFwdSettingsToJOQ, q);
    connect(preferences, &PreferencesWidget::sendDndSettings, pbxConnect, &PBXConnect::onSendDndSettings, q);
    // the DND light follows the PBX's report
    connect(pbxReader, &PBXReader::dndChanged, mainWindow, &MainWindow::readDndChange, q);
    // the FWD and DND buttons, their lights and tool tip: the main window's own connections
    connect(preferences, &PreferencesWidget::setBubbleDuration, messageBox, &MessageBoxSMS::setShowDuration,
            Qt::QueuedConnection);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, mapViewer,
            &MapViewer::onResetWindowPosReq);
    connect(preferences, &PreferencesWidget::disconnectPBX, pbxConnect, &PBXConnect::disconnectPBX,
            Qt::QueuedConnection);
    connect(preferences, &PreferencesWidget::cleanOldDBConnections, this,
            &Nimbletalker::resetComponentsCleredCounter);
}

void Nimbletalker::registerGlobalHotkey(const QString &shortcut, size_t id)
{
    if (!shortcut.isEmpty()) {
        if (!hotkeys)
            hotkeys = new UGlobalHotkeys(nullptr);
        try {
            hotkeys->registerHotkey(shortcut, id);
        } catch (const UException &e) {
            // a text the preferences let through must not end the program: the id stays unused
            qWarning() << "Nimbletalker::registerGlobalHotkey" << id << shortcut << e.what();
            hotkeys->unregisterHotkey(id);
        }
        connect(hotkeys, &UGlobalHotkeys::activated, this, &Nimbletalker::onHotKeyActivated, Qt::UniqueConnection);
    } else if (hotkeys) {
        hotkeys->unregisterHotkey(id);
        qDebug() << "Nimbletalker::registerGlobalHotkey" << "removed" << id;
    }
}

void Nimbletalker::registerGlobalHotkeyForMainWindow(const QString &shortcut)
{
    registerGlobalHotkey(shortcut, 1);
}

void Nimbletalker::registerCallHotkeyForMainWindow(const QString &shortcut)
{
    registerGlobalHotkey(shortcut, 2);
}

void Nimbletalker::registerCallMultimediaButtonForMainWindow(bool on)
{
    registerGlobalHotkey(on ? QKeySequence(Qt::Key_MediaTogglePlayPause).toString(QKeySequence::PortableText)
                            : QString(),
                         3);
}

void Nimbletalker::onHotKeyActivated(size_t id)
{
    qDebug() << "Nimbletalker::onHotKeyActivated" << id;
    if (id == 1 && consoleWindow)
        bringWindowForward(nullptr);
    else if (id == 1 && mainWindow)
        mainWindow->onHotkeysActivated();
    // the call hot keys answer or hang up, whichever the call window offers
    if ((id == 2 || id == 3) && voip)
        voip->onHotkeysCallActivated();
}

void Nimbletalker::wireCallCentre()
{
    // The reader's call-centre and parking announcements reach the view and the pages through the
    // main window, and the view's requests leave through it to the link; the view's summary goes
    // to the tray icon.
    const auto q = Qt::QueuedConnection;
    ccmainwidget *view = mainWindow->callCentreView();
    connect(pbxReader, &PBXReader::addCcQueue, mainWindow, &MainWindow::onAddCcQueueSignal, q);
    connect(pbxReader, &PBXReader::addCcPause, mainWindow, &MainWindow::onAddCcPauseSignal, q);
    connect(pbxReader, &PBXReader::recvAgent_EV, mainWindow, &MainWindow::onRecvAgent_EV, q);
    connect(pbxReader, &PBXReader::recvQueue_EV, mainWindow, &MainWindow::onRecvQueue_EV, q);
    connect(pbxReader, &PBXReader::addCallToCallBack, mainWindow, &MainWindow::onAddCallToCallBack, q);
    connect(pbxReader, &PBXReader::recvCallsToCallBack_EV, mainWindow, &MainWindow::onRecvCallsToCallBack_EV, q);
    connect(pbxReader, &PBXReader::setCcAvailable, mainWindow, &MainWindow::onSetCcAvailableSignal, q);
    connect(pbxReader, &PBXReader::setCcAvailable, preferences, &PreferencesWidget::refreshCcView, q);
    connect(pbxReader, &PBXReader::addParking, mainWindow, &MainWindow::onAddParkingSignal, q);

    connect(view, &ccmainwidget::refreshCcUnread, mainWindow, &MainWindow::onRefreshCcUnread);
    connect(view, &ccmainwidget::refreshCcState, mainWindow, &MainWindow::onRefreshCcState);
    connect(mainWindow, &MainWindow::changeAgentStateInCcQueue, pbxConnect, &PBXConnect::onChangeAgentStateInCcQueue);
    connect(mainWindow, &MainWindow::changeAgentPauseInCcQueue, pbxConnect, &PBXConnect::onChangeAgentPauseInCcQueue);
    connect(mainWindow, &MainWindow::getCallsToCallBack, pbxConnect, &PBXConnect::onGetCallsToCallBack);
    connect(mainWindow, &MainWindow::setCallAsCallBack, pbxConnect, &PBXConnect::onSetCallAsCallBack);

    // the arrays are read during the call: the view is in this thread
    connect(preferences, &PreferencesWidget::setCustomButtonsInMainWindow, view,
            &ccmainwidget::onSetCustomButtonsInMainWindow, Qt::DirectConnection);
    // every change of the buttons renews the agent's registration to the event stream
    connect(mainWindow, &MainWindow::refreshRegisetToQccStream, this, [this] {
        // before the queues of a login are known there is nothing to renew
        if (UserInfo::isCcAgent() && AppGlobals::isCallCentreView())
            QMetaObject::invokeMethod(pbxConnect, &PBXConnect::registerToQccStream, Qt::QueuedConnection);
    });
    connect(preferences, &PreferencesWidget::useThisParking, this, &Nimbletalker::onUseThisParking);
    connect(preferences, &PreferencesWidget::unuseThisParking, this, &Nimbletalker::onUnuseThisParking);

    // the main window ends the agent's and the parking state before the pages are laid out again
    connect(this, &Nimbletalker::cleanCCmodule, mainWindow, &MainWindow::cleanCCmodule, q);
    connect(this, &Nimbletalker::cleanCCmodule, preferences, [this] {
        preferences->resetCcActionLists();
        preferences->refreshCcView();
    }, q);
    connect(this, &Nimbletalker::cleanParkmodule, mainWindow, &MainWindow::cleanParkModule, q);
    connect(this, &Nimbletalker::cleanParkmodule, preferences, &PreferencesWidget::refreshParkView, q);
}

void Nimbletalker::wireVideo()
{
    const auto q = Qt::QueuedConnection;
    // a camera link of a row, and the camera button's window of the last session
    connect(mainWindow, &MainWindow::sendRequestForVideoStreamLink, vidProcessHandler,
            &ChatterlyVidProcessHandler::setApropriateModeForIncomingLinks);
    connect(mainWindow, &MainWindow::startPreviousChatterlyVID, vidProcessHandler,
            &ChatterlyVidProcessHandler::startPreviousChatterlyVID);
    // the cameras the login allowed: the tray's camera-view entry
    connect(pbxReader, &PBXReader::cameraAvailableRead, mainWindow, &MainWindow::onCamreasAvailableSignal, q);
    // the extensions that send camera video, learnt from presence
    connect(mainWindow, &MainWindow::sendingIdExtNoPairWithVideoTransmisionAvailable, pbxReader,
            &PBXReader::addIdExtNoToVectorOfCameras, q);
    connect(vidProcessHandler, &ChatterlyVidProcessHandler::sendRequestForVideoStreamLink, pbxConnect,
            &PBXConnect::requestLinkForVideoStream, q);
    connect(pbxReader, &PBXReader::openCammeraStream, vidProcessHandler,
            &ChatterlyVidProcessHandler::startTransmissionInChatterlyVID, q);
    connect(pbxReader, &PBXReader::statusChanged, vidProcessHandler, &ChatterlyVidProcessHandler::readStatusItem, q);
    connect(pbxReader, &PBXReader::statusChanged, videoCallsHandler, &VideoCallsProcessHandler::readStatusItem, q);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, vidProcessHandler,
            &ChatterlyVidProcessHandler::onResetWindowPosReq);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, videoCallsHandler,
            &VideoCallsProcessHandler::resetWindowPosReq);
    connect(preferences, &PreferencesWidget::chatterlyVIDRequested, vidProcessHandler,
            &ChatterlyVidProcessHandler::startTransmissionInChatterlyVID);
    connect(preferences, &PreferencesWidget::previousChatterlyVIDRequested, vidProcessHandler,
            &ChatterlyVidProcessHandler::startPreviousChatterlyVID);
    connect(videoCallsHandler, &VideoCallsProcessHandler::sendRequestForVideoStreamLink, pbxConnect,
            &PBXConnect::requestLinkForVideoStreamToCalls, q);
    connect(pbxReader, &PBXReader::openCammeraStreamCall, videoCallsHandler,
            &VideoCallsProcessHandler::openCammeraStreamCall, q);
    connect(pbxReader, &PBXReader::closeCammeraStream, videoCallsHandler, &VideoCallsProcessHandler::closeCammeraStream,
            q);
    connect(vidProcessHandler, &ChatterlyVidProcessHandler::doDefaultStuffWithTheDoor, pbxConnect,
            &PBXConnect::sendDoorDefaultActionREQ, q);
    connect(videoCallsHandler, &VideoCallsProcessHandler::doDefaultStuffWithTheDoor, pbxConnect,
            &PBXConnect::sendDoorDefaultActionREQ, q);
}

void Nimbletalker::wireMaintenanceTools()
{
    // the traffic as the logger wrote it (secrets replaced), queued from the logging thread
    connect(m_xmlLogger, &LoggerXML::appendToXMLWidget, xmlWindow, &XMLWindow::appendXmlLine);
    // the softphone's view of its calls
    connect(voip, &ChatterlyVoIP::log_setCurrentState, xmlWindow, &XMLWindow::setCurrentState);
    connect(voip, &ChatterlyVoIP::log_setHoldedState, xmlWindow, &XMLWindow::setHoldedState);
    connect(voip, &ChatterlyVoIP::log_setInHold, xmlWindow, &XMLWindow::setInHold);
    connect(preferences, &PreferencesWidget::showXMLWindow, xmlWindow, &XMLWindow::setTextEditWindowVisible);
    const auto q = Qt::QueuedConnection;
    connect(pbxConnect, &PBXConnect::connectedToSocket, xmlWindow, &XMLWindow::changeIconConnected, q);
    connect(pbxConnect, &PBXConnect::errorWhileConnectingToSocket, xmlWindow, &XMLWindow::changeIconDisconected, q);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, xmlWindow, &XMLWindow::changeIconDisconected, q);
    connect(pbxConnect, &PBXConnect::wdOKTimerTimeout, xmlWindow, &XMLWindow::changeIconDisconected, q);
    connect(pbxReader, &PBXReader::wdOKSignalRead, xmlWindow, &XMLWindow::changeIconWDOKRead, q);

    connect(mainWindow, &MainWindow::showAboutAppDialog, aboutBox, &QWidget::show);
    connect(preferences, &PreferencesWidget::aboutDialogRequested, aboutBox, &QWidget::show);
    if (AppGlobals::isUpdateOnStart()) {
        updateChecker = new ChatterlyHttpUpdate(mainWindow);
        connect(aboutBox, &AboutNimbletalker::checkForUpdate, updateChecker, &ChatterlyHttpUpdate::downloadFile, q);
    }
}

void Nimbletalker::wireVoip()
{
    const auto q = Qt::QueuedConnection;
    const auto direct = Qt::DirectConnection;
    // the account after every login; the sound devices from the preferences, set before the
    // emit returns (a call starts right after it)
    connect(pbxReader, &PBXReader::loggedIn, voip, &ChatterlyVoIP::connectionInfo_changeToLoggedIn, q);
    connect(voip, &ChatterlyVoIP::setupAudioIONeeded, preferences, &PreferencesWidget::setupVoIPIO, direct);
    connect(preferences, &PreferencesWidget::soundInputVoIPChanged, voip, &ChatterlyVoIP::setUserVoipInput, direct);
    connect(preferences, &PreferencesWidget::soundOutputVoIPChanged, voip, &ChatterlyVoIP::setUserVoipOutput, direct);
    connect(preferences, &PreferencesWidget::ringOutputChanged, voip, &ChatterlyVoIP::onAudioRingOutputConfigured);
    connect(preferences, &PreferencesWidget::voipEnabledIfAvailable, pbxConnect, &PBXConnect::sendVoipEnableREQ, q);
    connect(preferences, &PreferencesWidget::voipEnabledIfAvailable, voip, &ChatterlyVoIP::onVoipEnabled, direct);
    connect(voip, &ChatterlyVoIP::cleared, this, &Nimbletalker::clearOldDBReaction, q);
    connect(voip, &ChatterlyVoIP::restarted, this, &Nimbletalker::componentRestarted, q);

    // dialling through the PBX, the two-step dials and the join of a busy colleague's call
    connect(voip, &ChatterlyVoIP::callInternalRequested, pbxConnect, &PBXConnect::callNumberInternal, q);
    connect(voip, &ChatterlyVoIP::callNationalRequested, pbxConnect, &PBXConnect::callNumberNational, q);
    connect(voip, &ChatterlyVoIP::callInternationalRequested, pbxConnect, &PBXConnect::callNumberInternational, q);
    connect(voip, &ChatterlyVoIP::holdCallRequested, pbxConnect, &PBXConnect::holdCallWithCR, q);
    connect(voip, &ChatterlyVoIP::endCall, pbxConnect, &PBXConnect::endCallWithCR, q);
    connect(voip, &ChatterlyVoIP::redirectCallRequested, pbxConnect, &PBXConnect::redirectCallWithCR, q);
    connect(voip, &ChatterlyVoIP::speakerOnRequested, pbxConnect, &PBXConnect::turnSpeakerOn, q);
    connect(voip, &ChatterlyVoIP::getCallsListOfNumber, pbxConnect, &PBXConnect::onGetCallsListOfNumber);
    connect(voip, &ChatterlyVoIP::join3PY, pbxConnect, &PBXConnect::onJoin3PY);
    connect(voip, &ChatterlyVoIP::sendFacility3PY, pbxConnect, &PBXConnect::onSendFacility3PY);
    connect(pbxReader, &PBXReader::onCallsListFor3PY, voip, &ChatterlyVoIP::onCallsListFor3PY, q);
    connect(pbxReader, &PBXReader::disconnectVoIP, voip, &ChatterlyVoIP::disconnectVoIPcall);

    // the PBX's call events of the user's extension, its display and call-back events, the group
    // calls; the link's loss; the answers to hold and transfer requests
    connect(pbxReader, &PBXReader::callHasBeenReadFromHandler, voip, &ChatterlyVoIP::readCall, q);
    connect(pbxReader, &PBXReader::callHasBeenRefreshed, voip, &ChatterlyVoIP::callStateChanged, q);
    connect(pbxReader, &PBXReader::onRecvCallCallBack_EV, voip, &ChatterlyVoIP::onRecvCallCallBack_EV, q);
    connect(pbxReader, &PBXReader::onRecvUserTag_EV, voip, &ChatterlyVoIP::onRecvUserTag_EV, q);
    connect(pbxReader, &PBXReader::groupConferenceChangeState, voip, &ChatterlyVoIP::groupConferenceChangeState, q);
    connect(pbxConnect, &PBXConnect::disconectedWithPBX, voip, &ChatterlyVoIP::disconnectedWithPBX, q);
    connect(this, &Nimbletalker::transferCallConfirmed, voip, &ChatterlyVoIP::onTransferCallConfirmed);
    connect(this, &Nimbletalker::Hold_REQerror, voip, &ChatterlyVoIP::onHold_REQerror);
    connect(sql, &ChatterlySql::dataCommitedFromReader, voip, &ChatterlyVoIP::onDataCommitedFromReader, q);
    connect(sql, &ChatterlySql::partsAddedToChatConference, voip, &ChatterlyVoIP::onPartsAddedToChatConference, q);

    // the call actions' requests to the PBX
    connect(voip, &ChatterlyVoIP::parkCall, pbxConnect, &PBXConnect::parkCallIntoWithCR, q);
    connect(voip, &ChatterlyVoIP::sendDigit, pbxConnect, &PBXConnect::sendDigitWithCR, q);
    connect(voip, &ChatterlyVoIP::speakerOffRequested, pbxConnect, &PBXConnect::turnSpeakerOff, q);
    connect(voip, &ChatterlyVoIP::onSetCallAsCallBack, pbxConnect, &PBXConnect::onSetCallAsCallBack, q);
    connect(voip, &ChatterlyVoIP::retrieveCallRequested, pbxConnect, &PBXConnect::retrieveCallWithCR, q);
    connect(voip, &ChatterlyVoIP::transferCallRequested, pbxConnect, &PBXConnect::transferCall, q);
    connect(voip, &ChatterlyVoIP::callConference, pbxConnect, &PBXConnect::callConference, q);
    connect(voip, &ChatterlyVoIP::setConferencePause, pbxConnect, &PBXConnect::setConferencePause, q);
    connect(voip, &ChatterlyVoIP::setConferenceDenoise, pbxConnect, &PBXConnect::setConferenceDenoise, q);
    connect(voip, &ChatterlyVoIP::setConferenceDropSilence, pbxConnect, &PBXConnect::setConferenceDropSilence, q);
    connect(voip, &ChatterlyVoIP::conferenceGroupAddMember, pbxConnect, &PBXConnect::conferenceGroupAddMember, q);

    // the ringtone starts and stops with the call (the preferences window relays to its player)
    connect(voip, &ChatterlyVoIP::newCallIncomming, preferences, &PreferencesWidget::newCallIncomming);
    connect(voip, &ChatterlyVoIP::callAccepted, preferences, &PreferencesWidget::callAccepted);
    connect(preferences, &PreferencesWidget::returnWIndowsToDefaultPosRequested, voip,
            &ChatterlyVoIP::resetWindowPosReq);

    // the main window: dialling and the call window from its lists, its user panel's call
    // display, conversations and contacts opened from the call window, the exit
    connect(mainWindow, &MainWindow::callNationalRequested, voip, &ChatterlyVoIP::routeCallToVoIPWithNumberExternal);
    connect(mainWindow, &MainWindow::callInternationalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternalInternational);
    connect(mainWindow, &MainWindow::callInternalRequested, voip, &ChatterlyVoIP::routeCallToVoIPWithNumberInternalCtId);
    connect(mainWindow, &MainWindow::callInternalRequestedExtNo, voip, &ChatterlyVoIP::routeCallToVoIPWithNumberInternal);
    connect(mainWindow, &MainWindow::showCallWidget, voip, &ChatterlyVoIP::onShowWidget);
    connect(mainWindow, &MainWindow::showCallWidgetCtId, voip,
            qOverload<const QString &, bool>(&ChatterlyVoIP::onShowWidgetCtId));
    connect(mainWindow, &MainWindow::showCallWidgetForUnknown, voip, &ChatterlyVoIP::onShowWidgetForUnknown);
    connect(mainWindow, &MainWindow::showCallWidgetForUnknownInternational, voip,
            &ChatterlyVoIP::onShowWidgetForUnknownInternational);
    connect(mainWindow, &MainWindow::clearCallsOnExit, voip, &ChatterlyVoIP::clearCallsOnExit, direct);
    connect(voip, &ChatterlyVoIP::callStateChanged, mainWindow, &MainWindow::callStateChanged);
    connect(voip, &ChatterlyVoIP::showTransferInfoInMainWindow, mainWindow, &MainWindow::onShowTransferInfoInMainWindow);
    connect(voip, &ChatterlyVoIP::cancelHoldPrepareState, mainWindow, &MainWindow::cancelHoldPrepareState);
    connect(mainWindow, &MainWindow::onShowCallWidgetButtonReleased, voip,
            &ChatterlyVoIP::onShowCallWidgetButtonReleased, q);
    connect(mainWindow, &MainWindow::cancelHold, voip, &ChatterlyVoIP::onCancelHoldCall);
    connect(mainWindow, &MainWindow::endCall, pbxConnect, &PBXConnect::endCallWithCR, q);
    connect(voip, &ChatterlyVoIP::showMainWindow, mainWindow, &MainWindow::onShowWindow);
    connect(voip, &ChatterlyVoIP::buttonMessageContactClicked, mainWindow, &MainWindow::onButtonMessageContactClicked);
    connect(voip, &ChatterlyVoIP::buttonMessageUnknownClicked, mainWindow,
            &MainWindow::onButtonMessageContactClickedForUnknown);
    connect(voip, &ChatterlyVoIP::onEditContactRequest, mainWindow,
            qOverload<QString, bool>(&MainWindow::onEditContactActionChosenWithCtId), q);
    connect(voip, &ChatterlyVoIP::doDefaultStuffWithTheDoor, mainWindow, &MainWindow::doDefaultStuffWithTheDoor);

    // the conversations: calls, the group calls and their question answered inside the emit
    connect(chatterlyWindow, &ChatterlyWindow::callInternalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberInternal);
    connect(chatterlyWindow, &ChatterlyWindow::callNationalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternal);
    connect(chatterlyWindow, &ChatterlyWindow::callNationalVoIPRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternal, q);
    connect(chatterlyWindow, &ChatterlyWindow::callInternationalRequested, voip,
            &ChatterlyVoIP::routeCallToVoIPWithNumberExternalInternational);
    connect(chatterlyWindow, &ChatterlyWindow::joinConference, voip, &ChatterlyVoIP::joinConference);
    connect(chatterlyWindow, &ChatterlyWindow::isConferenceCallActive, voip, &ChatterlyVoIP::isConferenceCallActive,
            direct);
    connect(chatterlyWindow, &ChatterlyWindow::callPartClicked, voip, &ChatterlyVoIP::onCallPartClicked);
    connect(voip, &ChatterlyVoIP::conferenceCallStateChanged, chatterlyWindow,
            &ChatterlyWindow::onConferenceCallStateChanged);
    connect(voip, &ChatterlyVoIP::callStateChangedInConference, chatterlyWindow,
            &ChatterlyWindow::onCallStateChangedInConference, Qt::DirectConnection);
}

void Nimbletalker::wireIdleCheckers()
{
    connect(brbIdleChecker, &IdleTimeChecker::setBRB, mainWindow, &MainWindow::changeIconBRB);
    connect(brbIdleChecker, &IdleTimeChecker::setBRB, pbxConnect, &PBXConnect::sendUpdate_REQ_BRBState);
    connect(dndIdleChecker, &IdleTimeChecker::setBRB, preferences, &PreferencesWidget::onDNDidleTime);
}

void Nimbletalker::wireRequestTracker()
{
    connect(reqAnsManager, &REQ_ANS_Manager::REQ_Expired, this, &Nimbletalker::onREQ_ANS_ManagerREQ_Expired);
    connect(reqAnsManager, &REQ_ANS_Manager::REQ_ANS_Received, this,
            &Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received);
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
    if (AppGlobals::isCallCentreView())
        emit cleanCCmodule();
    if (PBXInfo::hasParking())
        emit cleanParkmodule();
}

void Nimbletalker::disconnectedWithPBX()
{
    if (consoleWindow)
        consoleWindow->onDisconnectedWithPBX();
    qDebug() << "Nimbletalker::disconnectedWithPBX() : at " << QDateTime::currentDateTime();
    UserInfo::setHasVipBook(false);
}

void Nimbletalker::wdOKTimerTimedOut()
{
    qDebug() << "void Nimbletalker::wdOKTimerTimedOut() : timed out at " << QDateTime::currentDateTime();
    // the link's timers belong to its thread
    QMetaObject::invokeMethod(pbxConnect, &PBXConnect::tryToConnect, Qt::QueuedConnection);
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

void Nimbletalker::onGetSocketFromConnection()
{
    pbxReader->setSocketEncrypted(pbxConnect->getSocketEncrypted());
    pbxReader->setSocket(pbxConnect->getSocket());
}

// ---- request answers ----

void Nimbletalker::onREQ_ANS_ManagerREQ_Expired(const QString &REQType, int cId)
{
    qDebug() << "onREQ_ANS_ManagerREQ_Expired" << REQType << cId;
}

void Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received(const QString &REQType, int cId, int isError)
{
    Q_UNUSED(cId)
    if (REQType == QLatin1String("ChangePass_confirm")) {
        if (isError != 0) {
            qDebug() << "ERROR!! Wymuszenie zmiany hasła Nie udało się błąd:" << isError;
            QMessageBoxMultiLang::critical(nullptr, tr("Error changing password"),
                                           tr("Nimbletalker was unable to change password<br>Try again later."),
                                           QMessageBox::Ok, QMessageBox::NoButton);
        } else {
            qDebug() << "Wymuszenie zmiany hasła zostało zrealizowane!";
            const QString newPassword = UserInfo::pendingNewPassword();
            preferences->saveNewPassword(newPassword);
            preferences->setPasswordText(newPassword);
            UserInfo::setPassword(newPassword);
        }
        // the new password is the account's password now, or it was refused: keep no second copy
        UserInfo::setPendingNewPassword(QString());
    } else if (REQType == QLatin1String("GetQueues_REQ_error")) {
        qDebug() << "Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received" << REQType << isError;
    } else if (REQType == QLatin1String("Hold_REQ")) {
        qDebug() << "dostalem odp od holda err=" << isError;
        emit Hold_REQerror(isError);
    } else if (REQType == QLatin1String("Transfer_REQ")) {
        qDebug() << "dostalem odp na transfer err=" << isError;
        emit transferCallConfirmed(isError);
    } else if (REQType == QLatin1String("Set_REQ")) {
        qDebug() << (isError != 0 ? "Usluga niedostępna!!! err=" : "Usluga dostępna!!! err=") << isError;
        emit serviceUnavailable(isError);
    } else if (REQType.startsWith(QLatin1String("StaticConferenceEditLock_"))) {
        qDebug() << "EDIT LOCK Settings Confirm for:" << REQType << "iserror=" << isError;
        static const QHash<QString, tStaticConferenceEditType> kinds = {
            {QStringLiteral("StaticConferenceEditLock_settings"), StaticConfEdit_Settings},
            {QStringLiteral("StaticConferenceEditLock_desktop"), StaticConfEdit_Desktop},
            {QStringLiteral("StaticConferenceEditLock_members"), StaticConfEdit_Members},
            {QStringLiteral("StaticConferenceEditLock_logs"), StaticConfEdit_Logs}};
        if (consoleWindow && kinds.contains(REQType))
            consoleWindow->setStaticConferenceEditLockConfirm(kinds.value(REQType), isError != 0);
    } else if (REQType == QLatin1String("StaticConferenceEditUnlock")) {
        qDebug() << "EDIT UNLOCK Confirm. iserror" << isError;
        if (consoleWindow)
            consoleWindow->setStaticConferenceEditUnlockConfirm(isError != 0);
    } else if (REQType == QLatin1String("StaticConferenceSettingsSync")) {
        if (consoleWindow)
            consoleWindow->setStaticConferenceSyncFinish();
    } else if (REQType == QLatin1String("AgentLog_REQ") || REQType == QLatin1String("AgentPause_REQ")) {
        if (isError != 0 && consoleWindow)
            consoleWindow->agentRequestRefused(REQType == QLatin1String("AgentPause_REQ"));
    } else if (REQType == QLatin1String("StaticConferenceList")) {
        if (isError != 0)
            qWarning() << "Nimbletalker::onREQ_ANS_ManagerREQ_ANS_Received" << "the room list was refused" << isError;
        if (consoleWindow)
            consoleWindow->staticConferencesListEnded();
    } else if (isError != 0 && REQType.endsWith(QLatin1String("_Contact"))) {
        reportRefusedChange(REQType);
    } else if (isError != 0 && REQType.endsWith(QLatin1String("_Group"))) {
        reportRefusedChange(REQType);
    }
}

void Nimbletalker::reportRefusedChange(const QString &REQType)
{
    qDebug() << "Nimbletalker::reportRefusedChange" << REQType;
    // The requests of one edit are answered together: their refusals make one box. A refusal
    // while the box of its kind is open belongs to the change that box is about.
    if (m_refusalsShown.contains(REQType) || m_refusalsPending.contains(REQType))
        return;
    m_refusalsPending << REQType;
    if (!m_showingRefusals)
        QTimer::singleShot(refusalGatherMs, this, &Nimbletalker::showRefusedChanges);
}

void Nimbletalker::showNotice(const QString &title, const QString &text)
{
    qDebug() << "Nimbletalker::showNotice" << title;
    // not modal: the program goes on working (and synchronising) while the box is open
    auto *box = new QMessageBoxMultiLang;
    box->prepare(QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void Nimbletalker::showStoreReplaced(const QString &movedTo)
{
    showNotice(tr("Local data"),
               tr("The program's local data could not be read and was started anew. The phone book and the "
                  "history are being loaded again from the PBX; local history older than what the PBX keeps may "
                  "be missing.\n\nThe damaged file was kept for support as:\n%1")
                   .arg(QDir::toNativeSeparators(movedTo)));
}

void Nimbletalker::showStoreCannotBeWritten()
{
    showNotice(tr("Local data"),
               tr("The program cannot save the phone book and the history: the disk is full or cannot be "
                  "written.\n\nFree some disk space. The program tries again by itself and completes them "
                  "once there is room."));
}

void Nimbletalker::showRefusedChanges()
{
    if (m_showingRefusals)
        return;
    m_showingRefusals = true;
    static const QMap<QString, const char *> texts = {
        {QStringLiteral("ADD_Contact"), QT_TR_NOOP("The PBX did not accept the new contact.")},
        {QStringLiteral("EDIT_Contact"), QT_TR_NOOP("The PBX did not accept the changes to the contact.")},
        {QStringLiteral("DELETE_Contact"), QT_TR_NOOP("The PBX did not accept the deletion of the contact.")},
        {QStringLiteral("ADD_Group"), QT_TR_NOOP("The PBX did not accept the new group.")},
        {QStringLiteral("EDIT_Group"), QT_TR_NOOP("The PBX did not accept the changes to the group.")},
        {QStringLiteral("DELETE_Group"), QT_TR_NOOP("The PBX did not accept the deletion of the group.")},
    };
    while (!m_refusalsPending.isEmpty()) {
        const QString kind = m_refusalsPending.takeFirst();
        m_refusalsShown.insert(kind);
        QMessageBoxMultiLang::warning(nullptr, tr("Phone book"), tr(texts.value(kind)), QMessageBox::Ok,
                                      QMessageBox::NoButton);
        // late answers of the same change still belong to this box for a moment
        QTimer::singleShot(refusalGatherMs, this, [this, kind] { m_refusalsShown.remove(kind); });
    }
    m_showingRefusals = false;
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

void Nimbletalker::chooseDoorOrOtherCallerAndSendToVID(const QString &idExtNo)
{
    const bool isDoor = mainWindow->isDoorNumber(idExtNo);
    qDebug() << "Nimbletalker::chooseDoorOrOtherCallerAndSendToVID" << idExtNo << "door:" << isDoor;
    videoCallsHandler->setApropriateModeForIncomingLinks(idExtNo, isDoor);
}

// ---- location sharing ----

void Nimbletalker::sendLocationMessage(const QString &number, int gpsKind, int period, int dontBuffer)
{
    QSharedPointer<Message> msg(new Message);
    msg->calculateSMSId();
    msg->setUnread(true);
    msg->setKind(QStringLiteral("ChatOut"));
    msg->setNumber(number);
    msg->setType(QStringLiteral("Internal"));
    msg->setGpsKind(gpsKind);
    if (period != 0)
        msg->setGpsPeriod(period);
    if (dontBuffer != 0)
        msg->setDontBuffer(dontBuffer);
    emit sendGpsMessageToPbx(msg);
}

void Nimbletalker::onButtonGpsClicked(const QString &number, const QString &name)
{
    QString expiry;
    if (AppGlobals::gpsPermission(number, &expiry) != 0) {
        mapViewer->openMapForUser(number, name, QString(), QString(), QString());
        qDebug() << "Nimbletalker::onButtonGpsClicked" << "zgoda na lokalizacje jest:" << number;
        return;
    }

    QMessageBox box(QMessageBox::Question, tr("Ask for permission"),
                    tr("Send to ") + QLatin1Char(' ') + name + QStringLiteral(" (") + number + QStringLiteral(") ")
                        + tr("a request to share location for a selected time."));
    struct Choice
    {
        QString caption;
        int period;
        const char *log;
    };
    const Choice choices[] = {
        {tr("Once"), 1, "location ASK for once for"},
        {tr("One hour"), 2, "location ASK for 1h for"},
        {tr("One day"), 3, "location ASK for 1d for"},
        {tr("Until further notice"), 4, "location ASK for forever for"},
    };
    QList<QAbstractButton *> buttons;
    for (const Choice &choice : choices)
        buttons << box.addButton(QLatin1Char(' ') + choice.caption + QLatin1Char(' '), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel)->setText(tr("Cancel"));
    box.setObjectName(QStringLiteral("gpsPermissionBox"));
    box.exec();

    const int index = buttons.indexOf(box.clickedButton());
    if (index < 0) {
        qDebug() << "location CANCEL for" << name << number;
        return;
    }
    qDebug() << choices[index].log << name << number;
    sendLocationMessage(number, 1, choices[index].period);
}

void Nimbletalker::onStartWatchingLocation(const QString &number, bool isStart)
{
    sendLocationMessage(number, isStart ? 5 : 6);
}

void Nimbletalker::onConfirmLocationDataRecv(const QString &number)
{
    sendLocationMessage(number, 8, 0, 2);
}

// ---- parking ----

void Nimbletalker::onUseThisParking(const QString &number, const QString &, int)
{
    if (!number.isEmpty())
        emit writeParkingRegister_REQ(number);
}

void Nimbletalker::onUnuseThisParking(const QString &number)
{
    if (!number.isEmpty())
        emit writeParkingUnregister_REQ(number);
}

// ---- the console window ----

void Nimbletalker::wireConsole()
{
    using C = MainWindowHelmsboard;
    C *w = consoleWindow;
    const auto q = Qt::QueuedConnection;
    // requests to the link (its thread: queued)
    connect(w, &C::getWebToken, pbxConnect, &PBXConnect::onGetWebToken, q);
    connect(w, &C::registerQueueCalls, pbxConnect, &PBXConnect::registerQueueCalls, q);
    connect(w, &C::callMeImmediately, pbxConnect, &PBXConnect::callMeImmediately, q);
    connect(w, &C::changeAgentStateInCcQueue, pbxConnect, &PBXConnect::onChangeAgentStateInCcQueue, q);
    connect(w, &C::changeAgentPauseInCcQueue, pbxConnect, &PBXConnect::onChangeAgentPauseInCcQueue, q);
    connect(w, &C::getStaticConferencesList, pbxConnect, &PBXConnect::getStaticConferencesList, q);
    connect(w, &C::getStaticConferenceMembersList, pbxConnect, &PBXConnect::getStaticConferenceMembersList, q);
    connect(w, &C::staticConferenceRegisterEventStream, pbxConnect, &PBXConnect::staticConferenceRegisterEventStream, q);
    connect(w, &C::staticConferenceMute, pbxConnect,
            qOverload<QString, bool, bool, QStringList>(&PBXConnect::staticConferenceMute), q);
    connect(w, &C::staticConferenceDelMember, pbxConnect, &PBXConnect::staticConferenceDelMember, q);
    connect(w, &C::staticConferenceAddMember, pbxConnect, &PBXConnect::staticConferenceAddMember, q);
    connect(w, &C::staticConferenceSetMember, pbxConnect, &PBXConnect::staticConferenceSetMember, q);
    connect(w, &C::staticConferenceCallOrKickMember, pbxConnect, &PBXConnect::staticConferenceCallOrKickMember, q);
    connect(w, &C::sendMemberOrCallMicState, pbxConnect, &PBXConnect::sendMemberOrCallMicState, q);
    connect(w, &C::sendConferenceSetMembers, pbxConnect, &PBXConnect::onSendStaticConferenceSetMembers, q);
    connect(w, &C::sendConferenceSetMembersDefault, pbxConnect, &PBXConnect::onSendStaticConferenceSetMembersDefault, q);
    connect(w, &C::sendConferenceSetMembersReset, pbxConnect, &PBXConnect::onSendConferenceSetMembersReset, q);
    connect(w, &C::sendConferenceSetCalls, pbxConnect, &PBXConnect::onSendConferenceSetCalls, q);
    connect(w, &C::sendConferenceSet, pbxConnect, &PBXConnect::onSendStaticConferenceSet, q);
    connect(w, &C::sendConferenceEditLockRequest, pbxConnect, &PBXConnect::onSendConferenceEditLockRequest, q);
    connect(w, &C::sendConferenceEditUnlockRequest, pbxConnect, &PBXConnect::onSendConferenceEditUnlockRequest, q);

    // the ad-hoc conference's group: the start-paused choice is set before the group is asked for
    connect(w, &C::conferenceGroupCreate, this,
            [this](const QString &id, const QString &name, const QStringList &parts, bool startPaused, bool denoise,
                   bool dropSilence, int talkingTh, int silenceTh, const QString &micMode) {
                voip->setConferenceStartInPause(startPaused);
                emit conferenceGroupCreate(id, name, parts, denoise, dropSilence, talkingTh, silenceTh, micMode);
            });
    connect(this, &Nimbletalker::conferenceGroupCreate, pbxConnect, &PBXConnect::conferenceGroupCreate, q);
    connect(w, &C::conferenceGroupAddMember, pbxConnect, &PBXConnect::conferenceGroupAddMember, q);
    connect(w, &C::conferenceGroupDelMember, pbxConnect, &PBXConnect::conferenceGroupDelMember, q);
    connect(w, &C::conferenceGroupSetAcoustic, pbxConnect, &PBXConnect::conferenceGroupSetAcoustic, q);
    connect(w, &C::callConference, pbxConnect, &PBXConnect::callConference, q);

    // the softphone manager (this thread)
    connect(w, &C::callRequested, voip, &ChatterlyVoIP::onCallRequested);
    connect(w, &C::hangUpButtonPressed, voip, &ChatterlyVoIP::onHangUpButtonPressed);
    connect(w, &C::conferencePause, voip, &ChatterlyVoIP::onConferencePause);
    connect(w, &C::conferenceDenoise, voip, &ChatterlyVoIP::onConferenceDenoise);
    connect(w, &C::conferenceDropSilence, voip, &ChatterlyVoIP::onConferenceDropSilence);
    connect(w, &C::disconnectAndCallConference, voip, &ChatterlyVoIP::onDisconnectAndCallConference);
    // the softphone's calls end before the console waits for the last queued work
    connect(w, &C::clearCallsOnExit, voip, &ChatterlyVoIP::clearCallsOnExit, Qt::DirectConnection);
    connect(voip, &ChatterlyVoIP::findNameInLDAP, w, &C::findNameInLDAP);
    connect(voip, &ChatterlyVoIP::callStateChanged, w, &C::onCallStateChanged);
    connect(voip, &ChatterlyVoIP::setConferencePauseState, w, &C::setConferencePauseState);
    connect(voip, &ChatterlyVoIP::sendToConferenceLogs, w, &C::sendToConferenceLogs);

    // the main window answers a desktop's presence question with the presence it keeps
    connect(w, &C::refreshStatusUserOnDesktop, mainWindow, &MainWindow::onRefreshStatusUserOnDesktop);
    connect(mainWindow, &MainWindow::sendStatusToDesktop, w, &C::readStatusItem);

    // events of the reader (its thread: queued)
    connect(pbxReader, &PBXReader::statusChanged, w, &C::readStatusItem, q);
    connect(pbxReader, &PBXReader::addCcQueue, w, &C::onAddCcQueueSignal, q);
    connect(pbxReader, &PBXReader::recvAgent_EV, w, &C::onRecvAgent_EV, q);
    connect(pbxReader, &PBXReader::recvQccCallEv, w, &C::recvQccCallEv, q);
    connect(pbxReader, &PBXReader::recvQueue_EV, w, &C::onRecvQueue_EV, q);
    connect(pbxReader, &PBXReader::recvParkedCallEv, w, &C::onRecvParkedCallEv, q);
    connect(pbxReader, &PBXReader::recvPark_EV, w, &C::onRecvPark_EV, q);
    connect(pbxReader, &PBXReader::addStaticConference, w, &C::onAddStaticConference, q);
    connect(pbxReader, &PBXReader::addStaticConferenceMember, w, &C::onAddStaticConferenceMember, q);
    connect(pbxReader, &PBXReader::setStaticConferencesAvailable, w, &C::onSetStaticConferencesAvailable, q);
    connect(pbxReader, &PBXReader::setStaticConference_Confernece_EV, w, &C::onSetStaticConference_Confernece_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceSettings_EV, w,
            &C::onSetStaticConference_ConferneceSettings_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceMember_EV, w,
            &C::onSetStaticConference_ConferneceMember_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceMembers_EV, w,
            &C::onSetStaticConference_ConferneceMembers_EV, q);
    connect(pbxReader, &PBXReader::setStaticConference_ConferneceCall_EV, w, &C::onSetStaticConference_ConferneceCall_EV, q);
    connect(pbxReader, &PBXReader::loggedIn, w, &C::connectionInfo_changeToLoggedIn, q);
    connect(pbxReader, &PBXReader::onWebTokenAquired, w, &C::onWebTokenAquired, q);
    connect(pbxReader, &PBXReader::onFileSvTokenAquired, w, &C::onFileSvTokenAquired, q);
    connect(pbxReader, &PBXReader::callHasBeenReadFromHandler, w, &C::onReadCall, q);
    connect(pbxReader, &PBXReader::groupConferenceChangeState, w, &C::groupConferenceChangeState, q);

    // the controller's own signals and the database object's refreshes
    connect(this, &Nimbletalker::resetComponents, w, &C::resetOldConnection);
    connect(this, &Nimbletalker::cleanCCmodule, w, &C::cleanCCmodule);
    connect(this, &Nimbletalker::cleanParkmodule, w, &C::cleanParkModule);
    connect(sql, &ChatterlySql::updateModel, w, &C::updateHistoryAndBook, q);
    connect(sql, &ChatterlySql::updateHistoryModel, w, &C::updateHistory, q);

    w->addWidgets(addContactForm, editGroupWidget);
}
