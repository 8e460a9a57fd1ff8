#pragma once
// The body of one conversation tab: the list of bubbles over a one-column model filled from the
// local history, the message editor with its buttons, the chat/SMS switch, the search bar with
// the day navigation and calendar, the recent-emoji bar and picker, and the typing row. It never
// talks to the PBX: every request leaves it as a signal that the messaging window handles.
//
// The rows: refreshConversation builds them from a reader's query (a full refresh, or the rows
// newer than the last one shown); the older rows of a long conversation arrive afterwards in
// chunks read on a thread of their own and are put above the shown ones a chunk at a time.
// Everything here runs on the GUI thread; the group states and the older rows are read
// elsewhere and only applied here, to rows that still carry the same key.

#include "attachmentblocks.h"
#include "conversationrow.h"
#include "editoranchortype.h"
#include "messagetext.h"

#include <climits>
#include <QDateTime>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QQueue>
#include <QSet>
#include <QSqlDatabase>
#include <QStandardItem>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class ChatterlyTabBackground;
class ChatterlyWindow;
class ConversationItemDelegate;
class ConversationOlderRows;
class ConversationRowUpdates;
class ConversationSearch;
class FormEmojiPicker;
class MyFastListView;
class MyTextEdit;
class OlderRowsReader;
class QAction;
class QMenu;
class QSplitter;
class QStandardItemModel;
class QTimer;
class TabBarForm;
class TransparentButtonWidget;
class testWidget;

namespace Ui {
class SingleMessagingWidget;
}

// roles that tie a file row to its entry in the tab's shared-files panel (plain numbers)
enum SharedFileRole { SharedFilePathRole = 2027, SharedFileSubTypeRole = 2029, SharedFileKeyRole = 2030,
                      SharedFileSenderRole = 2031, SharedFileDateRole = 2032 };

class SingleMessagingWidget : public QWidget
{
    Q_OBJECT
    // the in-place updates work on the rows and the connection of the widget
    friend class ConversationRowUpdates;
    friend class ConversationRowItems;
    friend class ConversationOlderRows;

public:
    // the delivery and read state of a sent message; Waiting: the PBX has not yet answered
    // (Status 1), between Failed and Sent although its number is not
    enum tConfirmationIconCode {
        Waiting = 4,
        Read = 3,
        Delivered = 2,
        Sent = 1,
        Failed = 0,
        NoState = -1,
        NotReadable = -2
    };
    // of two states the less advanced one (a group message shows its weakest recipient); a tie
    // keeps a
    static int weakerConfirmation(int a, int b);

    // window: asked whether the link is up and told when the conversation was read; not owned
    SingleMessagingWidget(QWidget *parent, ChatterlyWindow *window);
    ~SingleMessagingWidget() override;

    // identity, set by the window when it builds the tab
    void setConversationKey(const QString &key) { this->key = key; }
    void setPartnerNumber(const QString &number);
    void setContactId(const QString &id) { contactId = id; }
    void setContactName(const QString &name);
    void setOwnName(const QString &name) { ownName = name; }
    void setIsConference(bool value);
    void setConferenceType(int type) { conferenceType = type; }
    void setConferenceParts(const QString &parts) { conferenceParts = parts; }
    void setIsConferenceOwner(bool value) { isConferenceOwner = value; }
    void setHiddenNumber(bool value) { hiddenNumber = value; }
    void setTabBarForm(TabBarForm *form) { tabBarForm = form; }
    void setTabBackground(ChatterlyTabBackground *page) { tabBackground = page; }
    void setCurrentTab(bool current);
    void setUnreadCount(int count) { unreadCount = count; }
    void setIsNewConversation(bool value) { isNewConversation = value; }

    QString getContactExtNo() const;
    QString getConversationKey() const { return key; }
    QString getContactId() const { return contactId; }
    QString getContactName() const { return contactName; }
    QString getConferenceId() const;
    QString getConferenceParts() const { return conferenceParts; }
    int getConferenceType() const { return conferenceType; }
    QString getCurrentNumber() const;
    bool getIsConference() const { return isConference; }
    bool getIsNewConversation() const { return isNewConversation; }
    bool getIsOnBottom() const { return atBottom; }
    bool getIsSmsMode() const { return smsMode; }
    int getLastIdX() const { return lastIdX; }
    int getUnreadCount() const { return unreadCount; }
    TabBarForm *getTabBarForm() const { return tabBarForm; }
    ChatterlyTabBackground *getTabBackground() const { return tabBackground; }
    MyTextEdit *getTextEdit() const { return textEdit; }
    bool isNote() const { return isNoteTab; }
    bool isHiddenNumber() const { return hiddenNumber; }

    // the model, the list and the shown state, for the window and the tests
    QStandardItemModel *model() const { return itemModel; }
    MyFastListView *listView() const { return list; }
    bool isUnreadSeparatorShown() const { return unreadSeparatorShown; }
    QStandardItem *unreadSeparator() const { return unreadSeparatorItem; }
    bool isWritingRowShown() const { return writingRowItem != nullptr; }
    QStringList writersShown() const { return writers.keys(); }
    // every older row of the conversation has been put into the list
    bool isFullyLoaded() const { return fullyLoaded; }

    // the window's key handler offers every key here first; true: consumed
    bool handleKeyPress(QKeyEvent *event);
    // the icon of a file's type, by the extension of its name
    static QString fileTypeIconUrl(const QString &fileName);
    // SMS parts of a text: 160 / 153 characters in 7 bits, 70 / 67 in UCS-2
    static int smsPartCount(const QString &text);
    // A sent text goes out in pieces of at most this escaped length; a piece ends after a line
    // feed or a white space less than PieceBreakReach characters before the limit.
    static constexpr int MaxPieceEscaped = MessageText::MaxPieceEscaped;
    static constexpr int PieceBreakReach = MessageText::PieceBreakReach;
    // the length of text with "<" and ">" counted 4, "&" 5, '"' 6 (their XML references);
    // reachedAt: the index of the character at which the sum first reaches limit, else the sum
    static int escapedLength(const QString &text, int limit = INT_MAX, int *reachedAt = nullptr);
    // the length of the next piece of text to send
    static int nextPieceLength(const QString &text);
    // the row is an own message marked "not sent", which can be sent again
    static bool canResend(const QModelIndex &index);

    // While set, a whole refresh only shows what the store holds and counts unread: it marks
    // nothing read by itself (the rows are read again because some of them left the store).
    void setRereading(bool on) { rereading = on; }
    // in-place updates after the database changed
    void appendMessageChanges(const QString &id, bool isConference, bool includeAllOlderMid);
    // the store changed the read marks of this conversation's messages
    void followReadMarks();
    // a group's messages name their senders as the book now does (a colleague renamed); a
    // sender outside the book keeps the name the message came with
    void followSenderNames();
    // The row of an own message changed (answered, marked not sent, or joined by the PBX's record
    // of it, which brings its MId): the item shown for it takes the row's state.
    // groupMessageId: the group message the SMS id belongs to, empty for a one-to-one message
    void refreshOwnMessage(const QString &smsId, const QString &groupMessageId);
    // localPath: the user's own file where it was sent from; failure: why it did not go (plain text)
    void appendFileChanges(const QString &mId, int attType, int attState, int subType, const QString &directory,
                           const QString &localPath = QString(), const QString &failure = QString());
    void appendMapChanges(const QString &mId, const QString &directory);
    // the state of a group message: the weakest of its recipients' rows
    int findStatusAndReportAndUnreadForConferenceMsgId(const QString &conferenceMsgId, QSqlDatabase *db = nullptr);
    void refreshRecentEmojis();
    bool isRecordingAccessAllowed();

    // the older rows of the conversation, read from statement (its values binds, then the chunk's
    // size and offset) in chunks on a thread of their own
    void startReadingOlderRows(const QString &statement, const QVariantList &binds);
    // Rows left the store (the PBX deleted them, or the store trimmed its oldest): the shown rows
    // it no longer holds go from where they stand, with the day's bar and the "New" bar they
    // leave alone, and the view keeps the rows the user looks at in their place; the "New" bar
    // counts the unread messages left below it. pbxIds: the PBX's id of every row of the
    // conversation the store holds, by idX; groupMessageIds: its group messages. Older rows still
    // on their way are read again (what was read may hold the rows gone).
    void dropRowsNotStored(const QHash<int, QString> &pbxIds, const QSet<QString> &groupMessageIds);
    // rows a tab asks for first and a chunk of older rows
    static constexpr int olderChunkRows = 250;
    // older rows put above the shown ones in one turn of the event loop
    static constexpr int olderSliceRows = 50;
    // the read states of group messages are put on their rows for at most this long in one turn
    // of the event loop (read on a pool thread before)
    static constexpr int groupStateSliceMs = 4;
    // true while the read states of the group messages shown are read or put on their rows
    bool groupStatesPending() const;

signals:
    void buttonSendMessageClicked(QString number, QString text, SingleMessagingWidget *widget, QString conferenceCmd);
    // "Send again" on a message marked "not sent"
    void resendMessageClicked(QString smsId);
    void mouseClicked();
    void enterIsSending(bool on);
    void messageTextIsBeingWritten(QString number);
    void messageTextIsBeingWrittenInConference(QString key);
    void uploadAttachedFile(QString number, SingleMessagingWidget *widget, QString file);
    void retryDownloadFile(QString fileFullPath);
    void playRec(QString hId);
    void joinConference(QString conferenceID);
    void openImageViewer(QString img);
    void showLocation(QString ext, QString name, QString latitude, QString longtitude, QString time);
    void refreshFileToken();
    void createNewConference(QString name, QStringList parts, QString conferenceID, tATTACHMENT_CONFERENCE_TYPE type);
    void selectedText(QString s);
    void sendFileListToBrowser(QList<QStandardItem *> list, bool append);
    void emojiLockChanged(bool current);
    void emojiLastChanged();
    void keyPressEventFromTextEdit(QKeyEvent *e);
    void refershLoactionPermission(QString contactId, QString contactExtNo);
    // declared for the window's wiring; nothing emits them
    void readLastConversations(SingleMessagingWidget *widget);
    void refreshReadStateInConference(QString conferenceID);
    void callConference(QString number);
    // a chunk of older rows has been put into the list; the last one sets isFullyLoaded
    void olderRowsAdded(int rows);

public slots:
    void onListContextMenu(const QPoint &pos);
    void setIsConferenceView();
    void setIsAnote(bool isNote);
    void setComboNumbers(const QStringList &list);
    void setHasNoPhoneNumber();
    void setNotASubscriber();
    void setCurrentNumber(const QString &number);
    void setEnterSending(bool enable);
    void setTextEditWrittersHeight(int h);
    void showTextEdit(bool show);
    void showExtraName(bool show);
    void setFocusToTextEditWriteMessage();
    // the window could not save the message being sent, and did not send it: its text stays in
    // the box and the user is told
    void messageNotSaved() { sendNotSaved = true; }
    // the same for "Send again" on a message marked "not sent": it stays so
    void resendNotSaved();
    void onSetIamPartOfConference(bool flag);
    void showEmojiLockState(bool locked);

    void choseSMSorMessageTabChanged(int index);
    void setSomeoneIsWriting(const QString &number, bool conference = false);
    void stopShowSomeoneIsWriting(const QString &number, bool conference = false);
    void stopShowSomeoneIsWriting();
    void pageInteracted();
    void setWritingRowVisible(bool visible);

    // takes the query and deletes it before returning
    void refreshConversation(const QVector<ConversationRow> &rows, bool append);
    void writeLinkForReadPrevious(bool isHistory);
    bool checkIsConfMessageOnList(const QString &msgId) const;
    static int chooseConfirmationIconCodeForChat(int status, int report, bool unread);

    void onQActionTriggeredSetEnterSendEnable();
    void onQActionTriggeredSetEnterSendDisable();
    void onQActionTriggeredSetEnterSend(bool enable);
    void onTextEditTextChanged();
    void on_pushButtonSend_clicked();
    void on_pushButtonAttach_clicked();
    // local files dropped or pasted: sent once the user confirms them
    void sendDropFiles(const QStringList &localPaths);
    void onTextEditDropFile(const QString &path);
    // every file from any source passes the checks here before it goes to the window
    void sendFile(QString path);
    // nameShown: the user saw the name that is sent and agreed to it
    void offerFile(QString path, bool nameShown);
    void on_textBrowser_emoji_anchorClicked(const QUrl &url);
    void on_pushButton_openEmoji_released();
    void on_toolButton_openEmoji_released();
    void on_pushButton_lock_released();
    void on_pushButtonTest_released();
    int testMessageSend(int cnt, int max, bool sendFile, QString extModifier);

    // A link clicked in the bubble of row: carried out 50 ms later, and only when param is what
    // the row itself holds (its file, history id, group, message id or location); else logged.
    void onEdytorAnchorClicked(tEDITOR_ANCHOR_TYPE anchorType, QString param, QModelIndex row = QModelIndex());
    void onCopyToClipboard(QString s, bool isFile);
    void onCopyToClipboard(QString s) { onCopyToClipboard(s, false); }
    void onOpenSerachWidget();
    void onSearchTextInChat(QString txt, bool jump);
    void onSearchTextInChat(QString txt) { onSearchTextInChat(txt, true); }
    void onSearchCancel();
    void on_pushButton_next_released();
    void on_pushButton_prev_released();
    void onClearHighligtFlag(QModelIndex index);
    void on_pushButton_prevDay_released();
    void on_pushButton_nextDay_released();
    void on_pushButton_calendar_released();
    void onCalendarClicked(const QDate &date);
    void onScrollOnBottom(bool onBottom, bool wasOnBottomBefore);
    void onGoToUnseen();
    void onGoToLast();
    void onSomeButtonPressed();
    void onShowFileInChat(QString itemUuid);
    void onEditorClicked(QModelIndex index);
    void onSelectedText(QString s);
    void onSetLockEditors(bool lock);
    void onMouseClickedOnTextEdit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Mode { Full, Append, Prepend };

    // a click into the conversation reads what it counts unread, wherever its list stands
    void readOnClick();
    // the list scrolled so that the "New" bar stands at its top
    void showUnreadSeparatorAtTop();

    // parts of the constructor
    void setUpMenusAndTimers();
    void connectParts();

    void applyRows(const QVector<ConversationRow> &rows, Mode mode, const QHash<QString, int> &groupStates = {});
    // older rows read before a report came: their message and group states as stored now
    void restateOlderRows(QVector<ConversationRow> &rows, QHash<QString, int> &groupStates);
    // the list empties for a full refresh
    void clearRows();
    bool placeGroupRow(QStandardItem *item, const QString &id, Mode mode, const QHash<QString, int> &groupStates);
    void insertOlderItems(const QList<QStandardItem *> &newItems, const QDate &chunkDay);
    void appendItems(const QList<QStandardItem *> &newItems, int incoming);
    void showAllItems();
    void onWritersTick();
    void refreshWritingRow();
    void onScrollValueChanged(int value);
    void closeEditorsAndResize();
    void runAnchorAction(tEDITOR_ANCHOR_TYPE type, const QString &param);
    // "Send again" for an own message marked "not sent": at the pointer for a right click, beside
    // the message's mark when the mark itself was clicked
    void offerSendAgain(const QString &smsId, const QPoint &pointer, const QRect &mark = QRect());
    bool openDatabase();
    void applyChatMode(bool sms);
    void setUnreadOnLabel(int count);
    int labelUnreadCount() const;
    void markRead();
    void readEmojiLockState();
    // another owner's notice group, or a hidden number: no files go from here
    bool refusesFiles() const;
    // offline: a box says that no attachment goes now (true)
    bool refusesAttachmentOffline();

    Ui::SingleMessagingWidget *ui;
    ChatterlyWindow *window;
    MyTextEdit *textEdit;
    QStandardItemModel *itemModel;
    ConversationItemDelegate *delegate;
    MyFastListView *list;
    FormEmojiPicker *emojiPicker = nullptr;
    TransparentButtonWidget *dateOverlay;
    testWidget *testPanel;
    QSplitter *splitter;
    QTimer *typingTimer;
    QTimer *writersTimer;
    QTimer *writingRowTimer;
    QMenu *enterSendsMenu;
    QAction *enterSendsEnableAction;
    QAction *enterSendsDisableAction;
    QMenu *emojiLockMenu;
    QAction *lockAction;
    QAction *unlockAction;
    QSqlDatabase database;
    // the read state of each group message shown, the newest first
    QFutureWatcher<QVector<QPair<QString, int>>> statusWatcher;
    QVector<QPair<QString, int>> pendingGroupStates;
    int groupStatesDone = 0;
    // group messages whose state a report set after the background work read it: theirs stands
    QSet<QString> groupStatesSetMeanwhile;
    OlderRowsReader *olderReader;
    ConversationSearch *searchBar = nullptr;
    ConversationRowUpdates *rowUpdates = nullptr;
    ConversationOlderRows *olderRows = nullptr;
    TabBarForm *tabBarForm = nullptr;
    ChatterlyTabBackground *tabBackground = nullptr;

    QString key;
    QString contactExtNo;
    QString contactId;
    QString contactName;
    QString ownName;
    QString conferenceParts;
    int conferenceType = 0;

    bool smsMode = false;
    bool isNoteTab = false;
    bool isConference = false;
    bool isConferenceOwner = false;
    bool hiddenNumber = false;
    // set by the window while a piece is sent: it was not saved, so not sent
    bool sendNotSaved = false;
    bool isNewConversation = true;
    bool enterSends = true;
    bool atBottom = true;
    bool scrolledAway = false;
    bool unreadSeparatorShown = false;
    bool fullyLoaded = true;
    bool rereading = false;

    QHash<QString, int> writers;
    int recordingAccess = -1; // not read yet
    QString lastAttachedFile;
    QStandardItem *unreadSeparatorItem = nullptr;
    QStandardItem *writingRowItem = nullptr;

    int unreadCount = 0;
    int lastIdX = -1;
    // the history rows in the list (by idX): a row stored while the older rows are read may be
    // older than the newest page and come both at the end and with the older rows
    QSet<int> shownIdX;
    // a report came while older rows were on their way: what they carry may be out of date
    bool olderRowsOutdated = false;
    QDateTime lastDate;
    QList<QStandardItem *> items;
    QStringList conferenceMessageIds;
    // the shown row of each group message
    QHash<QString, QStandardItem *> conferenceRows;
    QMutex modelMutex;

    int olderRun = 0;
    // what the reading of the older rows was started with, for reading them again
    QString olderStatement;
    QVariantList olderBinds;
    QQueue<QPair<QVector<ConversationRow>, QHash<QString, int>>> pendingOlder;
    bool olderApplyScheduled = false;
    bool lastOlderQueued = false;
};

// the shared-files entries travel in signals
Q_DECLARE_METATYPE(QList<QStandardItem *>)
