#pragma once
// The application controller: creates the long-lived components and their threads, wires them
// together, handles the few events that belong to no single component (account change, lost
// link, request answers, availability alerts, location requests, parkings) and shuts everything
// down in order.
//
// Components that do not exist yet have a marked place ("// <Component>: ...") in the member
// list, in the constructor, in mainFunction and in the destructor. Where the account-change
// handshake needs their answer, the controller gives it in their name until they exist.

#include "dbconnection.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QSharedPointer>
#include <QString>

class AboutNimbletalker;
class ChatterlyHttpUpdate;
class AddContactForm;
class ChatterlySql;
class ChatterlyVoIP;
class ChatterlyWindow;
class EditGroupWidget;
class FileTransferManager;
class ChatterlyVidProcessHandler;
class IdleTimeChecker;
class LinkDialer;
class LiveCallNotices;
class LoggerXML;
class MainWindow;
class MainWindowHelmsboard;
class MapViewer;
class mapTransferManagerWidget;
class Message;
class MessageBoxSMS;
class NotificationSilenceMonitor;
class PBXConnect;
class PBXReader;
class PreferencesWidget;
class QThread;
class QWidget;
class REQ_ANS_Manager;
class StatusItem;
class UGlobalHotkeys;
class VideoCallsProcessHandler;
class XMLWindow;

class Nimbletalker : public QObject
{
    Q_OBJECT

public:
    // Bits of the components in the account-change handshake; all five make allComponents.
    enum ComponentBit : quint16 {
        PBXConnectBit = 1,
        ChatterlySqlBit = 2,
        ChatterlyWindowBit = 4,
        MainWindowBit = 8,
        ChatterlyVoIPBit = 16,
        allComponents = 31,
    };

    // refusals of the PBX that arrive this close together are one change (the requests of one edit)
    static constexpr int refusalGatherMs = 300;

    // how long the shutdown waits for each worker thread
    static constexpr unsigned long threadWaitMs = 5000;

    explicit Nimbletalker(QObject *parent = nullptr);
    ~Nimbletalker() override;

    // tests shorten the shutdown wait; the program keeps threadWaitMs
    void setThreadWaitMs(unsigned long ms) { m_threadWaitMs = ms; }

    ChatterlySql *database() const { return sql; }
    LiveCallNotices *callNotices() const { return liveCallNotices; }
    ChatterlyWindow *messagingWindow() const { return chatterlyWindow; }
    MessageBoxSMS *newMessagePopup() const { return messageBox; }
    LoggerXML *xmlLogger() const { return m_xmlLogger; }
    PBXConnect *link() const { return pbxConnect; }
    PBXReader *reader() const { return pbxReader; }
    REQ_ANS_Manager *requestTracker() const { return reqAnsManager; }
    // whether the user counts as away ("be right back")
    IdleTimeChecker *awayChecker() const { return brbIdleChecker; }
    PreferencesWidget *preferencesWindow() const { return preferences; }
    MainWindow *standardWindow() const { return mainWindow; }
    // the operator console's window; null outside console mode
    MainWindowHelmsboard *console() const { return consoleWindow; }
    ChatterlyVoIP *softphoneManager() const { return voip; }
    XMLWindow *xmlTrafficWindow() const { return xmlWindow; }
    FileTransferManager *fileTransfers() const { return fileTransferManager; }
    mapTransferManagerWidget *mapImages() const { return mapTransferManager; }
    MapViewer *locationViewer() const { return mapViewer; }
    AboutNimbletalker *aboutDialog() const { return aboutBox; }
    // null when the program started with "-noUpdate"
    ChatterlyHttpUpdate *updateCheck() const { return updateChecker; }
    AddContactForm *contactEditor() const { return addContactForm; }
    EditGroupWidget *groupEditor() const { return editGroupWidget; }
    ChatterlyVidProcessHandler *videoHandler() const { return vidProcessHandler; }
    VideoCallsProcessHandler *callsVideoHandler() const { return videoCallsHandler; }
    QThread *linkThread() const { return connectionThread; }
    QThread *databaseThread() const { return sqlThread; }
    QThread *loggerThread() const { return xmlLogThread; }
    ChatterlyVoIP *softphone() const { return voip; }
    // the telephone links that later starts hand over
    LinkDialer *links() const { return linkDialer; }

public slots:
    int mainFunction();

    void onChangeLanguage();
    void resetOldConnection(const QString &id);
    void resetOldConnectionNoPass(const QString &pass, const QString &id);
    void componentRestarted(int oneComponentReady);
    void cleanModulesAfterDisconnect();
    void wdOKTimerTimedOut();
    void disconnectedWithPBX();
    void setBuildDate(const QString &date);
    void readNewConfFromIniFileFunction(const QString &iniFile);
    void killMeFunction();
    void checkStatusChangeAlert(QSharedPointer<StatusItem> statItem);
    void onButtonGpsClicked(const QString &number, const QString &name);
    void onStartWatchingLocation(const QString &number, bool isStart);
    void onConfirmLocationDataRecv(const QString &number);
    void onUseThisParking(const QString &number, const QString &spaceStart, int capacity);
    void onUnuseThisParking(const QString &number);
    void onREQ_ANS_ManagerREQ_Expired(const QString &REQType, int cId);
    void onREQ_ANS_ManagerREQ_ANS_Received(const QString &REQType, int cId, int isError);
    void clearOldDBReaction(int oneComponentCleared);
    void resetComponentsCleredCounter(const QString &dbName);
    void chooseDoorOrOtherCallerAndSendToVID(const QString &idExtNo);
    // A later start of the program asked for nothing else: the program's face comes to the front
    // once the event loop runs (the main window, or before any account the preferences through
    // their lock); *shown tells the later start.
    void bringWindowForward(bool *shown);
    // system-wide hot keys: id 1 shows the main window, ids 2 and 3 the softphone's call action
    void registerGlobalHotkey(const QString &shortcut, size_t id);
    void registerGlobalHotkeyForMainWindow(const QString &shortcut);
    void registerCallHotkeyForMainWindow(const QString &shortcut);
    void registerCallMultimediaButtonForMainWindow(bool on);
    void onHotKeyActivated(size_t id);

signals:
    void cleanCCmodule();
    void cleanParkmodule();
    void initConnection();
    void initConnectionNoSavePass(QString password);
    void changeBuildDate(QString date);
    void resetComponents(QString id);
    void cleanOldDBConnections(QString dbName);
    void componentsHaveBeenCleared();
    void readNewConfFromIniFileSignal(QString iniFile);
    void killMeSignal();
    void callToProtocolNumber(QString number);
    void transferCallConfirmed(int isError);
    void Hold_REQerror(int isError);
    void serviceUnavailable(int isError);
    void informAboutAvailability(QString idExtNo, bool delayFlag);
    void sendGpsMessageToPbx(QSharedPointer<Message> msg);
    void writeParkingRegister_REQ(QString parking);
    void writeParkingUnregister_REQ(QString parking);
    void conferenceGroupCreate(QString conferenceId, QString name, QStringList parts, bool denoise,
                               bool dropSilence, int talkingTh, int silenceTh, QString micMode);

private:
    void registerMetaTypes();
    void wireController();
    void wireReader();
    void wireMainWindow();
    void wireMessagingWindow();
    void wireNewMessagePopup();
    // the invoked account and the conferences built in the main window
    void wireAccountAndConferences();
    void wireEditors();
    // the PBX refused a phone-book change: one warning per change, however many requests it took
    void reportRefusedChange(const QString &REQType);
    // an agent request of a pause (pause) or log-in/log-out that the PBX refused or left unanswered
    enum class AgentAnswer { Taken, Refused, Unanswered };
    // reason: the PBX's error name of a refusal, plain text, may be empty
    void tellAgentWindows(bool pause, AgentAnswer answer, const QString &reason = QString());
    void showRefusedChanges();
    // the contact form's last save has all its answers (or kind: the request refused or gone
    // unanswered); the form gives the user's input back when the PBX did not take it
    void contactSaveAnswered(const QString &REQType, int isError);
    void contactSaveUnanswered();
    // the same for the group editor's last save (one request each)
    void groupSaveUnanswered();
    // changes of the phone book the link could not write (it was down): told once for a save
    void reportChangeNotSent(const QString &REQType);
    void showChangesNotSent();
    // the saved contact's kind of request, empty when the form waits for none
    QString contactSaveKind() const;
    QString groupSaveKind() const;
    // a plain notice that does not stop the program
    void showNotice(const QString &title, const QString &text);
    void showStoreReplaced(const DBConnection::StoreReplaced &replaced);
    void showStoreNotWritable(const QString &folder);
    void wireLink();
    void wireRequestTracker();
    void wireIdleCheckers();
    void wirePreferences();
    void wireDatabase();
    void wireVideo();
    // the call-centre view and the call-centre and parking pages with the link
    void wireCallCentre();
    void wireMaintenanceTools();
    void wireVoip();
    // a dial the softphone refused: the reason where the user dialled (standard mode)
    void showCallNotPlaced(const QString &number, const QString &reason);
    // the console window with the link, the reader, the softphone manager and the main window
    void wireConsole();
    void sendLocationMessage(const QString &number, int gpsKind, int period = 0, int dontBuffer = 0);
    // Quits a worker thread and waits for it; false when it is still running after the wait.
    bool stopThread(QThread *thread);

    quint16 componentsCleared = 0;
    quint16 componentsRestarted = 0;
    QString noSavePassword;
    // Heap objects: a thread that does not finish in time is left alive (with the objects that
    // live in it) rather than destroyed while it runs.
    QThread *connectionThread;
    QThread *xmlLogThread;
    QThread *sqlThread;
    QMutex socketMutex;
    QMutex alertMutex;
    ChatterlySql *sql = nullptr;
    // missed calls announced without waiting for the database thread (in a thread of their own)
    LiveCallNotices *liveCallNotices = nullptr;
    FileTransferManager *fileTransferManager = nullptr;
    mapTransferManagerWidget *mapTransferManager = nullptr;
    LoggerXML *m_xmlLogger = nullptr;
    XMLWindow *xmlWindow = nullptr;
    PBXConnect *pbxConnect = nullptr;
    IdleTimeChecker *brbIdleChecker = nullptr;
    // the user counts as away (brbIdleChecker)
    bool userAway = false;
    IdleTimeChecker *dndIdleChecker = nullptr;
    PBXReader *pbxReader = nullptr;
    ChatterlyVidProcessHandler *vidProcessHandler = nullptr;
    VideoCallsProcessHandler *videoCallsHandler = nullptr;
    PreferencesWidget *preferences = nullptr;
    NotificationSilenceMonitor *silenceMonitor = nullptr;
    ChatterlyWindow *chatterlyWindow = nullptr;
    QWidget *popupParent = nullptr;
    // the new-message pop-up, a child of popupParent
    MessageBoxSMS *messageBox = nullptr;
    MainWindow *mainWindow = nullptr;
    // the operator console's window (console mode only)
    MainWindowHelmsboard *consoleWindow = nullptr;
    ChatterlyVoIP *voip = nullptr;
    AddContactForm *addContactForm = nullptr;
    EditGroupWidget *editGroupWidget = nullptr;
    REQ_ANS_Manager *reqAnsManager = nullptr;
    AboutNimbletalker *aboutBox = nullptr;
    ChatterlyHttpUpdate *updateChecker = nullptr;
    UGlobalHotkeys *hotkeys = nullptr;
    MapViewer *mapViewer = nullptr;
    LinkDialer *linkDialer = nullptr;

    // phone-book changes the PBX refused: waiting for their box, and those whose box is open
    QStringList m_refusalsPending;
    QSet<QString> m_refusalsShown;
    QStringList m_notSentPending;
    bool m_showingRefusals = false;

    // the link, the reader and the database object were handed to their threads
    bool m_movedToThreads = false;
    unsigned long m_threadWaitMs = threadWaitMs;
};
