#pragma once
// The operator console's window (console mode only): full screen, the call window, tile editor
// and lines panel on the left, the main tabs (desktops, book, LDAP, dial pad, history, conference
// rooms) on the right with the corner widget in their top-right corner.
//
// It is the console's only door to the rest of the program: panels emit to the window, which
// re-emits under its own names; the controller connects those signals to the link and the
// softphone manager, and the reader's events to the window's slots, which hand each one to its
// panel. Every request to call a number goes through tryCallNumberWithParams, which routes it by
// the console's mode (desktop edit, open ad-hoc conference, room edit, plain call).
//
// The ad-hoc conference desktop is made here without a parent and handed to the lines panel,
// whose conference slot drives it; it is the first tab only while a conference is open.
//
// The keyboard: Ctrl+Tab and Ctrl+PgDown (Ctrl+Shift+Tab and Ctrl+PgUp back) switch the tabs from
// wherever it is, as in the standard window; a tab chosen gives it to what the tab is about (the
// desktop's tile, the book's search, the number field, the directory's search, the room's card).

#include "callitem.h"
#include "parkcallevitem.h"
#include "tconf_log_cmd.h"
#include "qcccallevitem.h"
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
#include "ttabtype.h"

#include <functional>
#include <QIcon>
#include <QPoint>
#include <QQueue>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QWidget>

class AddContactForm;
class CallWidget;
class ConsoleTabWidget;
class EditGroupWidget;
class QFrame;
class HLMB_AddNewToDesktopWidget;
class HLMB_ConferenceWidget;
class HLMB_DesktopManager;
class HLMB_HistoryWidget;
class HLMB_LDAPwidget;
class HLMB_LinesContainerWidget;
class QScrollArea;
class HLMB_MainTabsCornerWidget;
class HLMB_bookWidget;
class HLMB_staticConferencesWidget;
class PlayWidget;
class PreferencesWidget;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QShortcut;
class QTabWidget;

class MainWindowHelmsboard : public QWidget
{
    Q_OBJECT

public:
    // Who waits for a web token.
    enum WebTokenPurpose { TokenForNobody = 0, TokenForPlayer = 1, TokenForRooms = 2 };

    MainWindowHelmsboard(QWidget *parent, PreferencesWidget *preferences);
    ~MainWindowHelmsboard() override;

    CallWidget *getCallWidget() const { return widget_call; }

    // the number routine: false when nothing was dialled or added (the caller keeps its text)
    bool tryCallNumberWithParams(QString numberStr, QString name, bool doNotUse3PY);
    bool tryCallNumberWith3PY(const QString &numberStr, const QString &name);
    bool tryCallNumberWithout3PY(const QString &numberStr);

    // panels, for the controller's hand-over and for tests
    QTabWidget *mainTabs() const;
    HLMB_MainTabsCornerWidget *cornerWidget() const { return m_corner; }
    HLMB_DesktopManager *desktopManager() const { return widget_desktopManager; }
    HLMB_AddNewToDesktopWidget *tileEditor() const { return widget_addToDesktop; }
    HLMB_LinesContainerWidget *linesPanel() const { return widget_linesContiner; }
    HLMB_bookWidget *book() const { return widget_book; }
    HLMB_HistoryWidget *history() const { return widget_history; }
    HLMB_LDAPwidget *ldap() const { return widget_ldap; }
    HLMB_staticConferencesWidget *rooms() const { return widget_staticConferences; }
    HLMB_ConferenceWidget *conferenceDesktop() const { return m_conferenceDesktop; }
    bool isConferenceShown() const { return m_conferenceShown; }
    PlayWidget *player() const { return m_player; }
    QLineEdit *digits() const { return lineEdit_digits; }
    QWidget *leftColumn() const { return widget_left; }
    QSqlDatabase &database() { return m_database; }
    bool isDesktopEdit() const { return m_desktopEdit; }
    bool isBookEdit() const { return m_bookEdit; }
    bool isRoomEdit() const { return m_roomEdit; }
    QString roomInEdit() const { return m_roomId; }

    // The LDAP page of the preferences and the directory search, wherever both stand: the page's
    // test runs as a search and shows the search's report; a change of the page's settings is
    // read by the search, whose answer (whether the directory is enabled) goes to enabledChanged.
    static void wireDirectoryPage(PreferencesWidget *preferences, HLMB_LDAPwidget *ldap,
                                  const std::function<void(bool enabled)> &enabledChanged = {});

public slots:
    void addWidgets(AddContactForm *addContactF, EditGroupWidget *editGwidg);
    // reads the LDAP settings anew and shows the LDAP tab where the directory is enabled
    void onLDAPchanged();

    // events from the reader, the softphone manager, the database object and the controller
    void readStatusItem(QSharedPointer<StatusItem> statItem);
    void onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int capacity);
    void onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                        const QString &agentPauseCode);
    void recvQccCallEv(QccCallEvItem item);
    void onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int capacity);
    void onRecvParkedCallEv(ParkCallEvItem item);
    void onRecvPark_EV(const QString &parking, int callsParked, int capacity, const QString &spaceStart);
    void onWebTokenAquired(const QString &token, const QString &address);
    void onFileSvTokenAquired(const QString &address, const QString &token, int maxFileSize);
    void resetOldConnection(const QString &id);
    void cleanCCmodule();
    void cleanParkModule();
    void onSetCustomButtons(int number, QString *texts, QString *codes);
    void onUseThisParking(const QString &number, const QString &spaceStart, int capacity);
    void onUnuseThisParking(const QString &number);
    void onPlayRec(const QString &hId);
    // every call record of the user: the conference desktop takes those of its conference
    void onReadCall(QSharedPointer<CallItem> callItm);
    // the softphone manager's events
    void findNameInLDAP(const QString &number);
    // the softphone did not call a number the console asked for: the reason is shown where the
    // operator clicked (plain text)
    void onCallNotPlaced(const QString &number, const QString &reason);
    void onCallStateChanged(QSharedPointer<CallItem> callItm, bool isHolded);
    // cmd: a command of the conference log (tCONF_LOG_CMD)
    void sendToConferenceLogs(const QString &name, const QString &number, int cmd, const QString &data);
    void onConferenceDesktopChanged();
    // The link to the PBX is lost (heard of here before anything of the next login): the ad-hoc
    // conference no longer shows legs the PBX may have ended meanwhile; what it still holds it
    // reports after the next login.
    void onLinkLost();
    // the PBX's answer to the ad-hoc conference's group creation: refused, or none before the
    // request expired (the link's answer tracker)
    void conferenceCreateAnswered(bool refused, bool unanswered);

    // calls of the controller (the rooms tab hears of the link and of its requests' answers
    // directly: rooms())
    // the PBX refused an agent request of the lines panel (a pause, or else a login or logout)
    // with its error name (plain text, may be empty), took it, or never answered it
    void agentRequestRefused(bool pause, const QString &reason = QString());
    void agentRequestAnswered();
    void agentRequestUnanswered(bool pause);
    void clearAgentNotice();

    // modes
    void onChangeLockMode(tTAB_TYPE currentTabIndex, bool doNotCloseConference);
    void onEditWidgetDataAtPosition(QString name, QString number, QPoint position, bool isConf);
    void onEditWidgetDataAtPositionCancel();
    void onStaticConferenceSetInEditState(QString conferenceId, QString conferenceName, tStaticConferenceEditType type);
    void onStaticConferenceCloseInEditState();
    // a saved conference opened from its desktop tile; the conference closed by the lines panel
    void showConference(QString confId, QString name);
    void onCloseConference();

signals:
    // to the link
    void getWebToken();
    void registerQueueCalls();
    void callMeImmediately(QString myId, QString queue, int cw_id);
    void changeAgentStateInCcQueue(QString state, QString queueNum);
    void changeAgentPauseInCcQueue(QString state, QString queueNum, QString pauseCode);
    void conferenceGroupCreate(QString conferenceId, QString name, QStringList parts, bool startPaused, bool denoise,
                               bool dropSilence, int talkingTh, int silenceTh, QString micMode);
    void conferenceGroupAddMember(QString groupId, QStringList parts, bool denoise, bool dropSilence, int talkingTh,
                                  int silenceTh, QString micMode);
    void conferenceGroupDelMember(QString groupId, QString channel);
    void conferenceGroupSetAcoustic(QString groupId, QString mic, QString channel);
    void callConference(QString groupId, QString conferenceName, int channel);
    // to the softphone manager
    void callRequested(QString number, QString name, bool internal);
    void disconnectAndCallConference(QString number);
    void clearCallsOnExit();
    void hangUpButtonPressed();
    void conferencePause(bool pause);
    void conferenceDenoise(bool denoise);
    void conferenceDropSilence(bool dropSilence, int talkingTh, int silenceTh);
    // to the standard main window (which answers with the presence through readStatusItem)
    void refreshStatusUserOnDesktop(QString idExtNo);
    // inside the console
    void webTokenAquired(QString token, QString address);
    void updateHistory();
    void updateHistoryAndBook();
    // from the reader and the softphone manager, relayed to the conference desktop and lines panel
    void groupConferenceChangeState(QString groupId, QString conferenceId, QString state, QString dstId);
    void setConferencePauseState(bool pause);

protected:
    void closeEvent(QCloseEvent *event) override;
    // the colours follow a change of the look
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void closeApp();
    void on_pushButton_dial_released();
    void onActionTriggered();
    void on_pushButton_preferences_released();
    void on_tabWidget_mainTabs_currentChanged(int index);

private:
    void buildForm();
    void buildDialPad();
    // the dial pad as wide as the phone tab allows, at most its designed 460 px
    void fitDialPad();
    void applyStyle();
    // The tabs beside the left column where the most tabs there can be fit there, else over the
    // whole width with the left column under them. The corner beside the tabs where the most it
    // can show fits beside the most tabs there can be (an LDAP and a conference tab of the widest
    // kind included), else in a row of its own above the pages, with the call in a second row of
    // it when one row is too narrow. Decided from widths alone, so that only a new size of the
    // window moves them: no call, lock or tab does.
    void placeCorner();
    // the call's box as high as the ad-hoc conference's panel under it leaves it
    void fitCallToConference();
    // the width the tabs have beside the left column
    int tabsWidthBesideLeftColumn() const;
    // the left column under the tabs (span) or beside them
    void spanTabs(bool span);
    // the width the tabs take at the most: the fixed tabs as they are and two tabs as wide as a
    // tab may be, whether the LDAP and the conference tabs are there or not
    int widestTabsWidth() const;
    // every tab as wide as lets all of them fit the bar's room, decided from widths alone
    void fitTabs();
    void wirePanels();
    void showLdapTab(bool enabled);
    // Ctrl+Tab (Ctrl+PgDown) to the next enabled tab, Ctrl+Shift+Tab (Ctrl+PgUp) back, wherever
    // the window's keyboard is
    void installTabKeys();
    void switchTab(bool forward);
    void wireRooms();
    void requestWebToken(WebTokenPurpose purpose);
    void dialPadKeyReleased(int index);
    bool checkIsAllowedToBeAmember(const QString &number);
    QString getContactIdFromExtNo(const QString &number);
    void toggleCornerAndRefreshTab();
    void wireConference();
    // puts the conference desktop in front as tab 0, titled with the name
    void insertConferenceTab(const QString &name);
    void refreshConferenceStats();
    // the console desktop shown in the desktops tab (the one that holds a clicked tile)
    int currentDesktopNumber() const;

    // form
    QWidget *widget_left = nullptr;
    CallWidget *widget_call = nullptr;
    HLMB_AddNewToDesktopWidget *widget_addToDesktop = nullptr;
    HLMB_LinesContainerWidget *widget_linesContiner = nullptr;
    // the lines panel scrolls up and down where the column is lower than it needs
    QScrollArea *scrollArea_lines = nullptr;
    QFrame *line_columns = nullptr;
    QWidget *widget_right = nullptr;
    ConsoleTabWidget *tabWidget_mainTabs = nullptr;
    QWidget *tab_desktop_manager = nullptr;
    HLMB_DesktopManager *widget_desktopManager = nullptr;
    QWidget *tab_book = nullptr;
    HLMB_bookWidget *widget_book = nullptr;
    QWidget *tab_LDAP = nullptr;
    HLMB_LDAPwidget *widget_ldap = nullptr;
    QWidget *tab_phone = nullptr;
    QWidget *tab_history_new = nullptr;
    HLMB_HistoryWidget *widget_history = nullptr;
    QWidget *tab_staticConferences = nullptr;
    HLMB_staticConferencesWidget *widget_staticConferences = nullptr;
    HLMB_ConferenceWidget *m_conferenceDesktop = nullptr;
    QLineEdit *lineEdit_digits = nullptr;
    QWidget *frame_dialpad = nullptr;
    QPushButton *pushButton_dial = nullptr;

    QSqlDatabase m_database;
    HLMB_MainTabsCornerWidget *m_corner = nullptr;
    PreferencesWidget *m_preferences = nullptr;
    QString m_connectionId;
    bool m_roomEdit = false;
    QString m_roomId;
    bool m_desktopEdit = false;
    bool m_bookEdit = false;
    bool m_conferenceShown = false;
    // the console desktop that holds the open conference's tile
    int m_conferenceDesktopNumber = -1;
    PlayWidget *m_player = nullptr;
    // who waits for the web tokens asked for, oldest first: each arrival serves the oldest
    QQueue<int> m_webTokenPurposes;
    QShortcut *m_xmlShortcut = nullptr;
    QShortcut *m_logsShortcut = nullptr;
    QGridLayout *m_dialPadGrid = nullptr;
    QPushButton *m_keys[12] = {};
    QStringList m_digits;
    QStringList m_letters;
    QAction *m_backspace = nullptr;
    QIcon m_backspaceIcon;
    bool m_closing = false;
    bool m_styling = false;
    bool m_cornerAbove = false;
    // the tabs over the whole width, the left column under them
    bool m_tabsSpan = false;
    // the width placeCorner last decided for; -1 before the first decision
    int m_cornerPlacedFor = -1;
};
