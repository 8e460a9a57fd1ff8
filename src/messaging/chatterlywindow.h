#pragma once
// The messaging window of the standard mode: one tab per open conversation, named everywhere by
// its key (the phone-book contact id of a colleague, "U" + a number outside the phone book,
// "Unote" for the notes tab shown as "Clipboard", "UCONF" + the group id of a group
// conversation). It opens or raises tabs, marks a conversation read when its tab is clicked at
// the last message or the user clicks into its list or message box, names its colleagues as the
// phone book does, lets new messages and calls blink on their tabs, lists every tab behind its
// corner button when they do not fit, keeps its geometry, and reads the user's database over a
// connection of its own. It is shown when a tab opens and closes itself with its last tab.
//
// The main window hands it the presence of every extension (setSharedContactMap) and calls its
// opening operations; everything else reaches it through the controller's connections.

#include "attachmentblocks.h"
#include "callitem.h"
#include "conversationstore.h"
#include "iconchooser.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>

class ChatterlySettings;
class ChatterlyGroupActions;
class ChatterlyTabBackground;
class ChatterlyTabBlinker;
class ChatterlyTabList;
class ChatterlyWindowGeometry;
class ConferenceDataWidget;
class ImageViewerWidget;
class Message;
class MessagingMenuWidget;
class MessagingTabWidget;
class QSqlRecord;
class QTimer;
class SingleMessagingWidget;
class StatusItem;
class TabBarForm;

namespace Ui {
class ChatterlyWindow;
}

class ChatterlyWindow : public QWidget
{
    Q_OBJECT
    // builds a tab out of the window's parts and registers it in the window's maps
    friend class ChatterlyTabBuilder;
    // the group's flows run on the window's maps and send through its own flows
    friend class ChatterlyGroupActions;

public:
    // the window's bit in the account-change handshake
    static constexpr int componentBit = 4;
    // the blinking of new messages and calls, and the wait before the geometry is stored
    static constexpr int blinkMs = 1000;
    static constexpr int geometryDelayMs = 1000;
    static constexpr int infoPanelShownWidth = 300;
    // the least width of a tab's conversation column
    static constexpr int chatMinimumWidth = 440;

    explicit ChatterlyWindow(QWidget *parent = nullptr);
    ~ChatterlyWindow() override;

    // the main window's presence records by extension id; read only
    void setSharedContactMap(QHash<int, QSharedPointer<StatusItem>> *map) { statusMap = map; }

    void createNewMessagingTabFromContactList(const QVariant &ctId, const QString &conferenceName,
                                              const QString &conferenceParts, tATTACHMENT_CONFERENCE_TYPE type);
    void createNewMessagingTabFromContactList(const QVariant &ctId);
    void createNewMessagingTabForUnknown(const QVariant &unknownNumber);
    void openSmsTabForNumber(const QString &key, const QString &number);
    bool isConnected() const { return connected; }
    // a click anywhere in the current tab: its conversation is read when it shows its last row
    // (a plain function: the form has no tab widget of that name to connect it to)
    void on_tabWidget_currentTabClicked();
    // the user clicked into the list or the message box of the current tab: its conversation is
    // read wherever its list stands (the user has turned to it)
    void readTurnedTo(SingleMessagingWidget *conversation);
    // the conversation is the current tab of the active window and shows its last row: what
    // arrives in it is read at once
    bool showsAtItsEnd(const SingleMessagingWidget *conversation) const;

    // the tab builder and the look-ups of the user's database
    void createTab(const QString &key, const QString &name, const QString &extNo, const QString &idExtNo,
                   const QString &contactType, const QStringList &numbers, const QString &numberType,
                   int conferenceType);
    bool getDataForTabAndCreateWithCtId(const QString &ctId);
    bool getDataForTabAndCreateWithoutCtId(const QString &key);
    bool getDataForTabAndCreateConference(const QString &key, const QString &name, const QString &parts, int type);
    QString getContactIdWithExtNo(const QString &extNo);
    QString getContactIdWithNumber(const QString &number);
    QString getExtNoFromId(const QString &id);
    QString getPhoneNoFromId(const QString &id);
    QVariant getNameForNumber(const QString &number);
    bool hasUnreadForTab(const QString &key);
    bool isAllHistoryReadForNumber(const QString &number);
    bool isAllHistoryReadForNumbers(const QVector<QString> &numbers);
    bool isAllHistoryReadForConference(const QString &conferenceId);
    void clearSomeoneIsWritingAMessageToUs(const QString &extNo);
    QString findConferenceName(const QString &conferenceId);
    QString findConferenceParts(const QString &conferenceId);
    int findConferenceType(const QString &conferenceId);

    // what the tests and the other parts of the window look at
    SingleMessagingWidget *conversation(const QString &key) const { return mapOfMessagingWidgets.value(key); }
    ChatterlyTabBackground *page(const QString &key) const { return mapOfPageWidgets.value(key); }
    MessagingMenuWidget *header(const QString &key) const { return mapOfMenuWidgets.value(key); }
    ConferenceDataWidget *groupPanel(const QString &key) const { return mapOfConferenceWidgets.value(key); }
    // the headers of the tabs of a partner's extension id, or of a group id
    QList<MessagingMenuWidget *> headersFor(const QString &idExtNoOrGroupId) const;
    QString keyOfPage(const QWidget *page) const;
    MessagingTabWidget *tabs() const { return tabWidget; }
    QWidget *allTabsList() const;
    QWidget *cornerButton() const;
    bool isNewMessageBlinking() const;
    bool isNewCallBlinking() const;
    int infoPanelWidthNow() const { return infoPanelWidth; }
    bool isCreatingTab() const { return creatingTab; }
    QString getSelectedText() const { return selectedText; }
    QSqlDatabase &connection() { return database; }

signals:
    void errorWhileConnectingToDb();
    void sendACKBufferedRead(QString);
    void buttonSendMessageClicked(QSharedPointer<Message> message);
    void uploadAttachedFileStart(QSharedPointer<Message> message);
    void someMessageHasBeenRead(QString number);
    void someMessageHasBeenReadAgain(QString number);
    void someMessageHasBeenRead_OldACQ(QString extNo);
    void stopTrayNotification();
    void enterIsSending(bool on);
    void updateHistoryModel();
    void cleared(int component);
    void restarted(int component);
    void onRetryDownloadFile(QString path);
    void showHistoryView();
    void newMessageFromExistingContactArrived();
    void newMessageFromNewContactArrived();
    void callNationalRequested(QString number);
    void callInternationalRequested(QString number);
    void callInternalRequested(QString number);
    void callNationalVoIPRequested(QString number);
    void joinConference(QString conferenceId);
    void messageTextIsBeingWritten(QString number);
    void messageTextIsBeingWrittenInConference(QString cID, QStringList partsList);
    void onMessageTextIsBeingWritten(QString number);
    void reactToMessageBoxClickedNewCall();
    void hideSearchWidget();
    void onRefreshFileToken();
    void addToExistingConference(QString cId, QString name, QString parts);
    void conferenceGroupCreate(QString conferenceId, QString name, QStringList parts, bool denoise, bool dropSilence,
                               int talkingTh, int silenceTh, QString micMode);
    void callPartClicked(QString part);
    void refreshConferencePartsData(QString conferenceId, QStringList parts);
    void setNotificationSilence(QString cid, QString onTime);
    void refreshMySilenceSet(QString cid);
    void isSilence(QString cid, bool *rv);
    void isConferenceCallActive(QString conferenceId, bool *rv);
    void playRec(QString hId);
    void doDefaultStuffWithTheDoor(QString contactId);
    void onShowLocation(QString ext, QString name, QString latitude, QString longtitude, QString time);
    void buttonGpsClicked(QString number, QString name);
    void getStaticConferencesList();

public slots:
    // the presence of one participant of an open group, for its panel (values not given: empty
    // text, mobile 255, custom state 260)
    void refreshConferencePartData(QString conferenceId, QString idExtNo, QString phoneState, QString appInfo,
                                   int mobileOn, QString dndState, QString appState, uint customState);
    // a colleague's presence changed: the tabs with the colleague (label, icon, header) and the
    // colleague's row in every open group's panel follow it
    void readStatusItem(QSharedPointer<StatusItem> statItem);
    // the phone book changed (a change from the PBX, also the user's own edit come back through
    // it): the open conversations name their colleagues as the book now does (tab, list of tabs,
    // header, message box), the open groups their participants (panel, messages). A run of
    // changes is followed once, shortly after its first one.
    void followBookNames();
    // a group message or group typing notice as it came from the PBX: one the PBX held for us is
    // confirmed (its rows reach the window through the database object)
    void readAnyOtherMessage(QSharedPointer<Message> message);
    // how far a file of a conversation has come (-1: no longer under way), on every open
    // conversation that shows it
    void onTransferProgress(qlonglong attachmentId, QString directory, int percent);
    void changeToConnected();
    void changeToDisconnected();
    void clearNewMessage(QString contactId);
    void reactToMessageBoxClickedParam(bool fromManyUsers, int msgCnt, int callCnt, QString contactId);
    void reactToMessageBoxClicked(QString contactId);
    void reactToCallClicked();
    void clearOldDBConnection(QString name);
    void resetOldConnection(QString id);
    QString findContactIdForHistoryItem(QString cNumber);
    void onNotificationSilenceChange(QString cid, bool silence);
    void onCallPartClicked(QString conferenceId, QString part);
    void onSendStartConferenceCallSlot(QString conferenceId);
    void setEnterIsSending(bool on);

    // what the messaging flows carry out
    void onButtonSendMessageClicked(QString number, QString text, SingleMessagingWidget *widget, QString conferenceCmd);
    void createNewConference(QString name, QStringList parts, QString conferenceID, tATTACHMENT_CONFERENCE_TYPE type);
    void onMessageTextIsBeingWrittenInConference(QString conferenceKey);
    // a partner's typing notice: shown for ten seconds unless renewed
    void someoneIsWritingAMessageToUs(QString contactId);
    void someoneIsWritingAMessageToUsInConference(QString conferenceID, QString number);
    void clearSomeoneIsWritingAMessageToUsInConference(const QString &key, const QString &number);
    void onUploadAttachedFile(QString contactExtNo, SingleMessagingWidget *widgetSending, QString file);
    // a location's map picture or a file (an attachments row) was downloaded: its open
    // conversation redraws that row
    void onMapDownloadSuccess(int fd);
    void refreshSingleMessagingWidgetsAfterFileDownloaded(qlonglong fid);
    void refreshStateOfReadForConferencePartsOneArg(QString conferenceID);
    void refreshStateOfReadForConferenceParts(QString parts, QString conferenceId);
    void setConfirmationToTabWidget(QString convKey, QString extNo, bool isConference, TabBarForm *label);
    void onConferenceGroupCreate(QString conferenceId);
    void onConferenceLeaveClicked(QString conferenceId);
    void onConferenceAddClicked(QString conferenceId);
    void onConferenceChangeNameClicked(QString conferenceId, QString newName);
    void onConferenceDeletePartClicked(QString conferenceId, QString part);
    // a group begun in the main window: its tab opens; nothing is sent before its first message
    void newConferenceBegin(QString name, QStringList parts, tATTACHMENT_CONFERENCE_TYPE type);
    void clearAddingToConferenceState();
    void sendAddPartsToExistingConference(QString cId, QString name, QStringList parts);
    void readMessagesFromInternalBuffor();
    // a message arrived (live, or stored as new by the database object): its open conversation
    // reads it, else it is held back until the user opens it
    void readMessageFromPBX(QSharedPointer<Message> message);
    // a message stored again or returned by the PBX: only an open conversation reads it
    void readMessageFromPBXIfOpened(QSharedPointer<Message> message);
    // one of the user's own messages: its open conversation shows it
    void readMessageFromMyself(QSharedPointer<Message> message);
    // the database object changed a row this program stored (a "not sent" mark)
    void onLocalMessageChanged(QString ctId, QString smsId);
    // the database object changed a message's delivery or read state: the tab's tick, the row and,
    // in a group, the participants' read states follow
    void appendMessageChanges(QString ctId, bool isConference, QString mId, bool includeAllOlderMid);
    // the database object deleted rows of a conversation (the PBX removed them): its open tab,
    // and any other open on a number of the same rows, shows what is left, with the counts, the
    // tick and the attention that follow from it
    void followRemovedRows(QString ctId);
    // the other side displayed the user's messages of a conversation (its live notice, or a read
    // the PBX reported by number): its open tab shows the read marks the store holds
    void followReadMarks(QString ctId);
    // sends a message marked "not sent" again, with the same message id
    void resendMessage(QString smsId);
    // the database object stored a call: its open conversation shows the entry (an empty number is
    // read from the history row)
    void readCallFromPBX(int hId, QString number, QString confId);
    // a call the reader passed on: a missed one lets its open tab blink. Arriving while held-back
    // messages are being opened, it waits until they are all open.
    void receiveHistoryPackageForParsing(QString number, int intType, QString startTime, int record, int hId,
                                         int durationTime, QString confID);
    // a group call: a participant's call state on the group's panel, and the call button of the
    // group's header (join an ongoing call, or call all)
    void onCallStateChangedInConference(QString conferenceId, QString number, CallState callState);
    void onConferenceCallStateChanged(QString confId, bool isConfCall);

    // services for the tabs
    void showConferenceInfo(QString &key, bool show);
    void onSelectedText(QString s);
    void onOpenImageViewer(QString image);
    void onOpenBrowser(QString idExtNo);
    void onOpenSearchWidget();
    void onPlayRec(QString hId);
    void onEmojiLastChanged();
    void onEmojiLockChanged(bool current);
    void onSetFocusToWriteMessage();
    void onRefershLoactionPermission(QString contactId, QString contactExtNo);

private slots:
    void onTabWidgetTabCloseRequested(int index);
    void onTabWidgetTabBarClicked(int index);
    void onCurrentChanged(int index);
    void tabCloseRequested(int index, bool closeTabList);
    // below 3.6 a sent message is stored here at once: its idX, -1 when nothing was stored
    int insertToTableHistory_Messages(QSharedPointer<Message> message);
    // stores the user's new messages (a group message's copies in one transaction, all or none)
    // as waiting for the PBX; the first row's id, -1 when the store did not take them
    int storeOwnMessages(const QVector<QSharedPointer<Message>> &messages);
    // "UCONF" + group id, else the contact id of the number, else "U" + number
    QString conversationKeyOf(const QSharedPointer<Message> &message);
    void readRowsAboveLastShown(SingleMessagingWidget *widget);
    // the message's group is silenced, or a synchronisation runs: no sound
    bool isSilenced(const QSharedPointer<Message> &message);
    void tabClickedRequested(int index, bool closeTabList);
    void setIndicateNewMessageOnTab(QString id, QWidget *page);
    void setIndicateNewCallOnTab(QString id, QWidget *page);
    void checkIfGeometryChanged();
    void keyPressEvent(QKeyEvent *event) override;
    void onTouchThisTab(TabBarForm *ptr, bool closeIt);
    void onCellClicked(int row, int col);
    void onCloseTabFromTabList(int idx);
    QSize fillAllTabList();
    bool doIneedTabsList();
    void refreshUnreadOnCornerWidget();
    void onIndicatorTabClicked(QWidget *page);
    void onCornerButtonReleased();

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // whether the user sees that tab: the current one of the active, shown window
    bool isInFront(const QWidget *page) const;
    // the tab in front, when it holds unread messages and is seen down to its last one, is read
    // as a click on it reads it (its marks, counters and the PBX's read report)
    void readFrontTabIfUnread();
    // a group key or "U" + number answers for itself where a contact's column is asked for
    static bool isOwnKey(const QString &id);
    static QString ownKeyValue(const QString &id);
    void raiseWindow(bool processAll);
    void loadNewestPage(const QString &key);
    void restoreGeometry();
    void resetReadState(ChatterlyTabBackground *page);
    // the tab's conversation read: its marks and counters, and the read report to the PBX
    void readTab(ChatterlyTabBackground *page, const QString &key);
    void forgetHeader(const QString &key);
    QString groupStateText(int type) const;
    void sendGroupNotices(const QVector<QSharedPointer<Message>> &messages);
    // a file for the conversation: one message, or one per group participant with one file id
    QVector<QSharedPointer<Message>> fileMessages(const QString &contactExtNo, SingleMessagingWidget *widget,
                                                  const QString &file);
    // the open conversation that shows the attachments row, with the message id of its history
    // row and the attachment's type, state, subType and directory; none below protocol 3.6
    SingleMessagingWidget *openConversationOfAttachment(qlonglong attachmentId, QString *mId, QSqlRecord *attachment);
    // the names of followBookNames, read from the window's connection
    void applyBookNames();
    // a conversation's name wherever its tab shows it: the tab, the list of tabs, the header,
    // the message box and a group's panel
    void showConversationName(const QString &key, const QString &name);
    // a group event read: a new name on the tab, the participants on the panel
    void showGroupChange(const QString &key, const QSharedPointer<Message> &message);
    // the delivery tick of the tab, and a group's participants' read states
    void refreshTick(const QString &key, SingleMessagingWidget *widget);
    // one open tab follows the rows the store deleted
    void followRemovedRowsOf(const QString &ctId);
    // number and kind of a history row, for a call that arrived without its number
    void setHistoryItemCNumberFromHId(QString &number, int &kind, int hId);
    // the conversation of a call: the group's key, else the number's contact (an empty number and
    // kind are read from the history row hId first); empty when there is neither
    QString callConversationKey(QString number, int &kind, int hId, const QString &confId);
    void applyCallEntry(QString number, int intType, int hId, const QString &confId);
    // a participant's presence on a group panel: only what is given (empty text, mobile 255,
    // custom state 260 are not)
    static void showPartPresence(ConferenceDataWidget *panel, const QString &idExtNo, const QString &phoneState,
                                 bool appInfoGiven, const QString &appInfo, int mobileOn, const QString &dndState,
                                 const QString &appState, uint customState);

    QMutex mutex;
    QString ownName;
    QTimer *bookNamesTimer;
    IconChooser iconChooser;
    bool creatingTab = false;
    bool connected = false;
    int infoPanelWidth = 0;
    bool addingPartsMode = false;
    QString selectedText;
    ChatterlyTabBackground *lastOpenedPage = nullptr;
    ImageViewerWidget *imageViewer;
    ChatterlyTabBlinker *blinker;
    ChatterlyGroupActions *groupActions;
    ChatterlyTabList *tabList;
    ChatterlyWindowGeometry *geometry;
    Ui::ChatterlyWindow *ui;
    MessagingTabWidget *tabWidget;
    QMap<QString, SingleMessagingWidget *> mapOfMessagingWidgets;
    QMap<QString, ChatterlyTabBackground *> mapOfPageWidgets;
    QMap<QString, ConferenceDataWidget *> mapOfConferenceWidgets;
    // the header of each tab, by the tab's key; the index finds them by extension id or group id
    QMap<QString, MessagingMenuWidget *> mapOfMenuWidgets;
    QMultiHash<QString, QString> menuKeysByExtension;
    QVector<QSharedPointer<Message>> messageBuffer;
    // a held-back message is being passed on: its tab is opened instead of holding it again
    bool flushingBuffer = false;
    // the conversation a click on the pop-up asked for before its message reached this window
    // (the database object may still be storing a new group): opened once it does
    QString openWhenItArrives;
    // call entries that arrived while the held-back messages were being opened (the flush holds
    // the mutex and may process events); applied once the flush is over
    struct DeferredCallEntry {
        QString number;
        int intType;
        int hId;
        QString confId;
    };
    QVector<DeferredCallEntry> deferredCallEntries;
    QHash<int, QSharedPointer<StatusItem>> *statusMap = nullptr;
    ChatterlySettings *settings;
    QSqlDatabase database;
    ConversationStore store{database};
};
