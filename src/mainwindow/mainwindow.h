#pragma once
// The window of the standard mode: the CONTACTS, RECENTS and (for call-centre agents) CC tabs over
// one stack, a thin title bar, and the bottom bar. It is frameless, remembers where the user left
// it, goes to the tray when closed (or is minimised when there is no tray) and ends the program
// through its exit sequence. The application controller creates exactly one and wires it.

#include "callitem.h"
#include "message.h"
#include "statusitem.h"

#include <QList>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QVariant>

#include <memory>

class AddContactForm;
class TaskbarButton;
class ChangePassDialog;
class ChatterlyWindow;
class ccmainwidget;
class ChatterlySettings;
class EditGroupWidget;
class FrameLess;
class UserWidget;
class HistoryItemDelegate;
class LMBWidget;
class LMBWidgetPackage;
class MainWindowAccMode;
class MainWindowStore;
class WebTokenRequests;
class AccountChange;
class ListViews;
class ServiceAccount;
class TabSwitcher;
class ContactLists;
class PbxServices;
class RowActions;
class PresenceWriter;
class TrayController;
class SyncPanel;
class WindowGeometry;
class ConferenceBuilder;
class MessageBoxSMS;
class MainSortFilterWidget;
class ModelsEditor;
class MyItemDelegate;
class MyRMBMenu;
class MyTreeView;
class PlayWidget;
class PreferencesWidget;
class QKeyEvent;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class ServiceItem;
class UserAccountDialog;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT
    // The window keeps its interface; each concern and its state live in a helper of its own.

public:
    // the attention state of the tray and the pop-up
    enum TrayState { IDLE = 0, NEWMESSAGE = 1, NEWCALL = 2, NEWMESSAGEANDCALL = 3 };
    Q_ENUM(TrayState)

    // the exit waits this long for the video side at most
    static constexpr int exitWaitMs = 1000;

    // the messaging window may be null (the window then opens no conversations), and so may the
    // new-message pop-up (nothing then follows the tray's attention)
    explicit MainWindow(QWidget *parent, PreferencesWidget *preferences, ChatterlyWindow *chatterlyWindow = nullptr,
                        MessageBoxSMS *messageBox = nullptr);
    ~MainWindow() override;

    ChatterlySettings *getSettings() const { return settings; }
    PlayWidget *recordingsPlayer() const { return playWidget; }
    // may be null (tests without the preferences)
    PreferencesWidget *preferencesWindow() const;
    // the tray icons' tool tips after the own row or the call-centre summary changed
    void refreshTrayToolTips();
    // the contact and group editors the controller made; the filter bar edits groups with the second
    void setContactForms(AddContactForm *contactForm, EditGroupWidget *groupForm);
    // hides the tray icons (console start and the controller's shutdown)
    void hideTrayIcons();
    // whether the extension reported a door phone in its presence
    bool isDoorNumber(const QString &idExtNo) const;

    // the helpers that keep a concern's state, for the helpers that ask each other and for tests
    TrayController *trayController() const;
    ConferenceBuilder *conferenceBuilder() const;
    SyncPanel *syncPanel() const;
    WebTokenRequests *webTokenRequests() const;
    WindowGeometry *windowGeometry() const;
    PresenceWriter *presenceWriter() const;
    ContactLists *contactLists() const;

    int currentTabNumber() const;
    bool isRecentsActive() const;
    bool isQuitting() const { return quitting; }
    QString databaseUserId() const;
    // the collaborators the controller handed over; each may be null
    ChatterlyWindow *messagingWindow() const;
    MessageBoxSMS *newMessageBox() const;
    AddContactForm *contactForm() const;
    // what the window reads of the store, on its own connection
    MainWindowStore *windowStore() const { return store.get(); }
    // an account's database is open: the places of the window are stored in it
    bool hasUserDatabase() const { return db.isOpen(); }
    MyTreeView *contactsView() const { return bookView; }
    MyTreeView *recentsView() const { return historyView; }
    QStandardItemModel *contactsModel() const { return bookModel; }
    QSortFilterProxyModel *contactsProxy() const { return bookProxyModel; }
    QStandardItemModel *recentsModel() const { return historyModel; }
    MyItemDelegate *contactsDelegate() const { return bookDelegate; }
    HistoryItemDelegate *recentsDelegate() const { return historyDelegate; }
    MyRMBMenu *contactsMenu() const { return bookMenu; }
    MyRMBMenu *recentsMenu() const { return historyMenu; }
    MainSortFilterWidget *filterBar() const { return sortFilterWidget; }
    ModelsEditor *listBuilder() const { return modelsEditor; }
    LMBWidget *card() const { return contactCard; }
    // the user's own row: no part of a list, the user panel and the tray's tool tip read it
    const QStandardItem *ownRow() const { return ownItem; }
    QStandardItem *ownRow() { return ownItem; }
    UserWidget *userPanel() const { return userWidget; }
    QVariant currentContact() const;

    // Look-ups of the phone book on the window's own connection; empty when there is no row.
    QString getCtIdFromExtNo(const QString &extNo);
    QString getCtIdFromIdExtNo(const QString &idExtNo);
    QString getCtIdFromPhoneNo(const QString &number);
    QString getIdExtNoFromExtNo(const QString &extNo);
    // announces the extension number of a contact whose extension idExtNo sends camera video
    void searchForAllNumbersWithCtId(const QString &ctId, const QString &idExtNo);
    QStackedWidget *tabStack() const { return viewStack; }
    ccmainwidget *callCentreView() const { return ccWidget; }

    // the tray icon is shown on a tray that the desktop has: closing hides the window to it
    bool isTrayShown() const;
    // the task-bar entry, whose overlay follows the tray's attention
    TaskbarButton *taskbar() const { return taskbarButton; }

    // the password change, kept for the whole run, and the reminder of a postponed change
    ChangePassDialog *passwordDialog() const { return changePassDialog; }
    QTimer *passwordReminder() const { return passwordReminderTimer; }

    // the account-only face and the account dialog, both kept for the whole run
    MainWindowAccMode *accountFace() const { return accModeWindow; }
    UserAccountDialog *accountWindow() const;

    // Recents still has unread rows (the tray's attention follows them)
    bool checkUnreadInRecents();
    // the conference marks of the rows of model follow what is chosen
    void refreshConferenceMarks(QStandardItemModel *model, bool repaintWindow);
    // the window forward from the tray
    void toFrontFromTray();
    // brings the messaging window forward after a conversation was opened in it
    void activateMessagingWindow();

public slots:
    // conversations opened from the rows, the card and the search field
    void onButtonMessageContactClicked(QVariant ctIdOrNumber);
    void onButtonMessageContactClickedForUnknown(QVariant unknownNumber);
    void onOpenSendSMSforNumber(QString number);
    // Recents reload a moment after the last change; every attention state goes back to idle
    void changeTrayStateToIdleForAll();

    // tabs
    void on_pushButtonHistory_clicked();
    void on_pushButtonBook_clicked();
    void on_pushButtonCC_clicked();
    void setHistoryViewActive(bool showWindow);
    void changeNavigationButtonsLook(int tab);
    void onShowHistoryView();
    void onChangeCurrentTab();
    void ignoreCTRLTABreset();
    void onRefreshViewsTimeout();

    // the contact list and presence
    void setupModel();
    void updateModel();
    void resetModelUpdateTimer();
    void resetModelUpdateTimerSearch();
    void resetSortFilterWidgetTimer();
    void updateFilterModelInMainSortFilterWidget();
    void updateModelFromCombo(QVariant &comboGroupId, QString &comboGroupName);
    void updateModelFromSearch(QString searchStr);
    void doAfterUpdateModel();
    void updateTreeViewGeometry();
    void changeSubscribersButtonOrder();
    void scrollBarVisibleChecker();
    void setFocusToTreeView();
    void readStatusItem(QSharedPointer<StatusItem> item);
    void changeAllStatusUnavailable();
    void onNotificationSilenceChange(QString cid, bool isSilence);
    void onRefreshStatusUserOnDesktop(QString idExtNo);
    void clearOwnItem();
    void refreshAllStatusesInModels(bool ignoreHmodelChanging, bool ignoreBmodelChanging);

    // row actions
    void onLMBonContactClicked(std::shared_ptr<LMBWidgetPackage> package);
    void onLMBonContactClickedForUnknown(std::shared_ptr<LMBWidgetPackage> package);
    void onLMBonCcContactClicked(std::shared_ptr<LMBWidgetPackage> package);
    void onButtonCallContactClicked(QVariant number);
    void callSelectedNumber(QString number);
    void on_pushButton_AddContact_clicked();
    void on_pushButton_addNewContact_released();
    void onAddContactChosenWithNumber(QString number, QString name, QString cType);
    void onAddContactChosenWithNumber(QString number, QString name) { onAddContactChosenWithNumber(number, name, QString()); }
    void onAddContactChosenWithNumber(QString number) { onAddContactChosenWithNumber(number, QString(), QString()); }
    void onEditContactActionChosen();
    void onEditContactActionChosenWithCtId(QString ctId, bool editInfo);
    void onEditContactActionChosenWithCtId(QString ctId) { onEditContactActionChosenWithCtId(ctId, false); }
    void onEditContactActionChosenWithCtIdDefault(QString ctId);
    void onDeleteContactActionChosen();
    void onDeleteContactActionChosenWithCtId(QString ctId);
    void onFavoriteChangeClickedWithCtId(QString ctId);
    void onRMBMenuFavoriteClicked();
    void onExtraKeyPressed(QKeyEvent *k);

    // Recents
    void setupHistoryModel();
    void appendToHmodel(QList<QStandardItem *> itemList, bool showEmptyConference);
    void receiveUpdateHistoryModelSignal();
    void resetHistoryModelUpdateTimer();
    void resetHistoryModelUpdateTimerSearch();
    void updateHistoryModel();
    void updateTreeHistoryViewGeometry();
    void changeThisHistoryItemUnreadToFalseInModel(QStandardItem *item);
    void scrollBarVisibleCheckerHistory();
    void onClearMissedCalls();
    void onClearMissedCallsAndUnreadMessages();
    // timeouts of the contact list's and the filter bar's reload timers
    void receiveUpdateModelSignal();
    void receiveUpdateSortFilterWidgetSignal();

    // hiding and the exit
    void on_pushButtonHide_clicked();
    void on_pushButtonClose_clicked();
    void quitWholeApp();

    // title and bottom bar
    void on_pushButtonPref_clicked();
    void on_pushButton_settings_clicked();
    void on_pushButton_korvel_released();

    // geometry
    void moveMainWindowToDefaultPos();
    void onUpdateMainWIndowDefaultPos();
    void checkIfGeometryChanged();

    // the account change
    void clearOldDBConnection(const QString &name);
    void resetOldConnection(const QString &id);

    // which face the program shows; true when the full window is it
    bool myShowFunction(bool doNotShow);
    bool myShowFunction() { return myShowFunction(false); }
    // the face shown by the program itself (an account handed over): settings that are open
    // keep the front and the keyboard, the window comes up behind them
    void showBehindOpenSettings();
    void onShowWindow();
    // the softphone's prompts in the user panel's call status strip
    void onShowTransferInfoInMainWindow();
    void showHoldPrepareState();
    void cancelHoldPrepareState();
    // the show-window hot key: hides the active window, else brings it forward
    void onHotkeysActivated();
    // the link state in the user panel: the own name after the login, the lost link
    void onLoggedIn();
    void disconnectedWithPBX();

    // the recordings of a history row chosen in a conversation, played once a web token came
    void onPlayRec(const QString &HId);
    // a web token from the PBX, for the oldest request waiting for one
    void onWebTokenAquired(const QString &token, const QString &address);
    // the PBX refused a service: the window comes forward with the message
    void onServiceUnavailable(int isError);

    // the synchronisation panel: starts, dates being stored, end rows (1 book, 2 calls, 3 messages)
    void onFullSyncBookStarted();
    void onFullSyncCallStarted();
    void onFullSyncMsgStarted();
    void onParsingCallDate(const QString &date);
    void onParsingMsgDate(const QString &date);
    void onEndRowBook();
    void onEndRowCall();
    void onEndRowMsg();
    void syncRowEndReceived(int rowEndType);
    void on_label_syncInfo_linkActivated(const QString &link);

    // attention: raised by a message, a missed call or a ringing call; lowered as things are read
    void changeTrayIcon();
    void onNewMessageSignalReceived(QSharedPointer<Message> message);
    void onNewCallSignalReceived();
    void readCall(QSharedPointer<CallItem> callItem);
    void changeTrayStateToIdleForMessage();
    void changeTrayStateToIdleForCall();
    void pushButtonHistoryActivated();
    void changeTrayStateToIdleForAllParam(bool fromManyUsers, int msgCnt, int callCnt);
    void clearTraySignal();
    void onReactToMessageBoxClickedNewCall();
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);
    // the pictures of the link's state and of "be right back"
    void changeIconConnected();
    void changeIconDisconected();
    void changeIconWDOKReceived();
    void changeIconBRB(bool isBRB);
    // the call-centre view's summary for its tray icon
    void onRefreshCcUnread(bool someUnread);
    void onRefreshCcState(bool someLogged, bool somePause);

    // the call centre: the PBX's queue, pause, agent and lost-call events on to its view and lists
    void onSetCcAvailableSignal();
    void cleanCCmodule();
    void onAddCcQueueSignal(const QString &name, const QString &idExtNo, bool isPermanent, int capacity);
    void onAddCcPauseSignal(const QString &name, const QString &code, bool isPrivate);
    void onRecvAgent_EV(const QString &queue, const QString &agentLog, const QString &agentPauseOnOff,
                        const QString &agentPauseCode);
    void onRecvQueue_EV(const QString &queue, int agentsAvailable, int callsAwaiting, int capacity);
    void onCallsToCallBackAnswer(const QString &queue);
    void onAddCallToCallBack(const QString &queue, const QString &date, const QString &dateCreated,
                             const QString &tries, const QString &number, const QString &comment,
                             const QString &nrType);
    void onRecvCallsToCallBack_EV(const QString &queue);
    void onSetCallAsCallBack(const QString &number);
    // parking spaces go to the preferences; the link's end ends parking
    void onAddParkingSignal(const QString &number, const QString &spaceStart, int capacity);
    void cleanParkModule();

    // cameras: the tray's camera-view entry, the video window of the last session
    void onCamreasAvailableSignal();
    void enableCameraButton();
    void pushButtonCameraShow(bool show);
    void checkIfVidWindowWasPreviouslyOpened();
    void on_pushButtonCameras_released();

    // DND and FWD: the preferences decide what a press does, the lights show the services
    void on_pushButtonDND_released();
    void on_pushButtonFWD_released();
    void onSetDNDbuttonLedEnable(bool enable);
    void onSetFWDbuttonLedEnable(bool enable);
    void onSetFWDbuttonTolltip(const QString &s);
    // the PBX's DND service: the light is red exactly for an on value (PbxOnOff, in any letter case)
    void readDndChange(const QString &dnd, bool isRefresh_EV);

public:
    // the right button on DND and FWD (no slots of the form: they have no signal of their own)
    void on_pushButtonDND_released_RMB();
    void on_pushButtonFWD_released_RMB();

    // the password change: required (the PBX demands it, or the reminder ran out) or as asked
    void onChangePassSignal();
    void onChangePassSignalParam(bool force);
    void onNewPasswordDelayed();
    void onNewPasswordSignal(const QString &newPass);

    // the invoked (service) account: the PBX's state, the ACC button, the account-only mode
    void onServiceAccChanged(QSharedPointer<ServiceItem> serviceItem);
    void on_pushButton_Acc_released();
    void onLogoutAccReq();
    void setupAccWork(bool enable);

    // conference building from the lists
    void on_pushButton_newConference_released();
    void on_pushButton_createNewConference_released();
    void on_pushButton_nowNotice_released();
    void onButtonConferenceAdd(QString number, QString idExtNo);
    void on_pushButton_conferenceOk_released();
    void conferenceCancel();
    void onAddToExistingConference(QString cId, QString name, QString parts);
    // the preferences removed the account: its lists and conversations go from the screen
    void onRemoveAccount();
    // the presence the window knows of an open group's participants, for its panel
    void onRefreshConferencePartsData(QString conferenceId, QStringList parts);
    void onCheckConferenceEnable();
    void on_pushButton_note_released();
    // the CONTACTS list with check boxes for conferences
    void setConferenceMode(bool on);
    void createConferenceNames(const QString &userName);

signals:
    // invoke ("On", number, PIN) or revoke ("Off") an account; the link sends it
    void onInvokeRevokeAccount(QString state, QString number, QString pin);
    // the user panel's requests to the PBX, relayed
    void buttonMessageActionChosen(int index);
    void changeAppInfoSignal(QString text);
    void appendCompleted();
    void searchForText(QString text);
    void showCallWidget();
    void hideCallWidget();
    void trayClearedSignal();
    // the attention picture the pop-up mirrors: 0 normal, 1 new message, 2 missed call
    void trayChangeIcoSignal(int icoCode);
    void trayRefreshSignal();
    void resetMessageBoxWindow();
    void cleared(int component);
    void restarted(int component);
    void showAboutAppDialog();
    void clearCallsOnExit();
    // the softphone's call states, shown by the user panel's call status strip
    void callStateChanged(QSharedPointer<CallItem> callItm, bool isHolded);
    // the strip's requests
    void onShowCallWidgetButtonReleased();
    void cancelHold();
    void endCall(QString cr, QString cause);
    void sendPrefOnCloseEvent();
    void quitChatterlyVid(std::shared_ptr<int> clear);
    void changeAllHistoryItemsUnreadToFalse_CallsOnly(bool send);
    void changeAllHistoryItemsUnreadToFalse_MsgsOnly();
    // the Recents list's scroll bar has a range: its rows leave room for it
    void signalOfScrollBarVisibilityHistory(bool visible);
    // the same for the contact list
    void signalOfScrollBarVisibility(bool visible);

    // presence: the console's desktops, and an extension that sends camera video
    void sendStatusToDesktop(QSharedPointer<StatusItem> statItem);
    void sendingIdExtNoPairWithVideoTransmisionAvailable(QString extNo, QString idExtNo);
    // Asked on the list builder's thread (connect directly): is the conversation cid silenced?
    void isSilence(QString cid, bool *rv);
    void refreshAllSilenceSet();

    // calls and the call window; the softphone answers them
    void callInternalRequestedExtNo(QString extNo);
    void callInternalRequested(QVariant contactId);
    void callNationalRequested(QString number);
    void callInternationalRequested(QString number);
    void showCallWidgetCtId(QString contactId, bool callNow);
    void showCallWidgetForUnknown(QString number, QString name);
    void showCallWidgetForUnknownInternational(QString number, QString name);

    // the contact card in its three kinds
    void lmbMenuShowRequest();
    void lmbMenuShowRequestUnknown();
    void lmbMenuShowRequestForCc();

    // changes that go to the PBX or the database
    void sendFavoriteUpdateToPBX(QString ctId, int currentFavorite);
    void sendUpdateOfGroupsFavoriteProperty(QString groupId, int currentFavorite);
    void changeAllHistoryUnreadToFalse();
    void changeThisHistoryItemUnreadToFalse(QVariant id, QVariant extNoId, QVariant phoneNo);

    // doors, cameras and locations of a row or the card
    void doDefaultStuffWithTheDoor(QString idExtNo);
    void sendRequestForVideoStreamLink(QString idExtNo, bool door);
    void startPreviousChatterlyVID();
    void buttonGpsClicked(QString number, QString name);
    // a number handed over by a later start of the program (the user panel dials it)
    void callToProtocolNumber(QString number);
    // the call-centre view's requests and the card's call-back mark, on to the link
    void changeAgentStateInCcQueue(QString state, QString queueNum);
    void changeAgentPauseInCcQueue(QString state, QString queueNum, QString pauseCode);
    void getCallsToCallBack(QString queue, int count, bool desc);
    void setCallAsCallBack(QString number);
    // the preferences' custom buttons changed: the agent registers to the queue events again
    void refreshRegisetToQccStream();
    // a web token is needed (the link asks the PBX for one)
    void getWebToken();
    // the web token of the recordings player
    void webTokenAquired(QString token, QString address);
    // the web token of the QR code of the mobile configuration
    void webTokenAquiredForQR(QString token, QString address);
    // the new password the user chose: the link changes it at a fresh login
    void newPasswordSignal(QString newPass);
    // relays to the conversations: a file row changed through its transfer, a map image is stored
    void onRefreshSingleMessagingWidgetsAfterFileDownloaded(qlonglong fid);
    // a conversation needs a fresh token of the file server
    void onRefreshFileToken();
    void mapDownloadSuccess(int id);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // the members, in the order they depend on each other
    void createMembers();
    // the user panel, the contact card and the new-message pop-up
    void connectCollaborators();
    // the lists, the presence indexes, the list builder and the preferences
    void setUpListsAndPreferences();
    // the bottom bar: DND and FWD, the ACC and note buttons
    void setUpBottomBar();
    void createTimers();
    void layOut();
    // to the tray when there is one, else to the task bar
    void hideOrMinimise();
    // the user closes the window: to the tray, or without one the program ends
    void closeByUser();

    // row operations of the selected row (Enter, Ctrl+Enter and Alt+Enter)
    bool isConferenceSelectedInRecents() const;
    void openCardOfSelectedContact();
    void callSelectedContact();
    void openMessageWindowForSelectedContact();
    void openCallWidgetForSelectedContact();
    // the current row of the list that is shown
    QModelIndex selectedRow() const;

    Ui::MainWindow *ui;
    // the helpers the window delegates to, made first in the constructor
    std::unique_ptr<WebTokenRequests> webTokens;
    std::unique_ptr<AccountChange> accountChange;
    std::unique_ptr<ListViews> listViews;
    std::unique_ptr<ServiceAccount> serviceAccount;
    std::unique_ptr<TabSwitcher> tabs;
    std::unique_ptr<ContactLists> lists;
    std::unique_ptr<PbxServices> services;
    std::unique_ptr<RowActions> rowActions;
    std::unique_ptr<PresenceWriter> statusWriter;
    std::unique_ptr<TrayController> tray;
    std::unique_ptr<SyncPanel> sync;
    std::unique_ptr<WindowGeometry> placement;
    std::unique_ptr<ConferenceBuilder> conference;
    QWidget *centralWidget;
    TaskbarButton *taskbarButton;
    MainWindowAccMode *accModeWindow = nullptr;
    QPointer<PreferencesWidget> preferences;
    QPointer<ChatterlyWindow> chatterlyWindow;
    QPointer<MessageBoxSMS> messageBox;
    QPointer<AddContactForm> addContactForm;
    QPointer<EditGroupWidget> editGroupWidget;
    QSqlDatabase db;
    // what the window reads of the store, on db
    std::unique_ptr<MainWindowStore> store;
    ChatterlySettings *settings;
    // the recordings player, kept for the whole run
    PlayWidget *playWidget;

    QTimer *passwordReminderTimer;
    FrameLess *frameLess;
    UserWidget *userWidget;
    ModelsEditor *modelsEditor;
    QStandardItemModel *bookModel;
    QStandardItemModel *historyModel;
    QSortFilterProxyModel *bookProxyModel;
    MyItemDelegate *bookDelegate;
    HistoryItemDelegate *historyDelegate;
    MyTreeView *bookView;
    MyTreeView *historyView;
    MyRMBMenu *bookMenu;
    MyRMBMenu *historyMenu;
    LMBWidget *contactCard;
    ChangePassDialog *changePassDialog;
    QStandardItem *ownItem;
    MainSortFilterWidget *sortFilterWidget;
    ccmainwidget *ccWidget;
    QStackedWidget *viewStack;

    bool quitting = false;
    // an exit sequence is under way: a second one waits for it
    bool exiting = false;
    bool formReady = false;
};
