#pragma once
// The database object of the synchronisation. It lives in the SQL thread with its own connection,
// prepares the schema when it connects, applies the phone-book and history packages that the PBX
// link sends and keeps their markers, and announces every change with a signal.
//
// A package and its marker are applied in one write transaction, which takes the write lock
// before its first statement (waiting out other connections' writes). When a statement of a
// package still fails, the package is rolled back, the stored marker stays where it was and
// packageNotApplied() reports it; the packages of that kind already on their way are dropped
// unapplied until the link has asked for the rows again from the stored marker
// (syncRoundRestarted), so no row is ever skipped by a marker that moved past it. Signals of a
// package go out after its transaction ended, so that readers on other connections see what the
// signal announces.

#include "packagetransaction.h"
#include "preparedstatements.h"

#include <QDate>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class BatchLookUps;
class CallHistoryStore;
class Contacts;
class DatabaseIdentity;
class Group_Names;
class HistoryItemCall;
class HistoryItemMsg;
class HistoryPackage;
class MessageHistoryStore;
class Message;
class Package;
class Phones;
class PhoneBookStore;
class QSqlError;
class QSqlQuery;
class ReadState;
struct tATTACHMENT_FILE;
struct tATTACHMENT_GPS;

class ChatterlySql : public QObject
{
    Q_OBJECT

public:
    // `cleared` and `restarted` carry this to name the database object to the controller
    static constexpr int componentId = 2;
    // Status of a sent message's row: sent and waiting for the PBX (1), taken by the PBX (2), not
    // sent (3)
    static constexpr int MessageSending = 1;
    static constexpr int MessageResent = MessageSending;
    static constexpr int MessageSent = 2;
    static constexpr int MessageNotSent = 3;

    explicit ChatterlySql(QObject *parent = nullptr);

    // The row of a message sent or received live, on any connection: its idX, -1 on failure.
    // The time is the message's time, else its received time.
    static int insertMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name);
    // The row of a message the user sends, written before its request leaves so that no quit or
    // crash loses it (group columns included); its idX, -1 on failure.
    static int insertOwnMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name, int status);
    ~ChatterlySql() override;

    // Registers the records that cross threads in queued signals.
    static void registerMetaTypes();

    // Conversation keys and contacts of a number (exact text of an extension or phone number).
    QString getContactIdWithExtNo(QString number);
    QString getContactIdWithNumber(QString number);
    // contact id, the number itself for a group conversation ("UCONF..."), or "U" + number
    QString getContactIdWithExtNoOrNumber(QString number);
    QString getContactIdForNumber(QString number);
    // the contact's name, or an invalid value
    QVariant getContactNameForNumber(QString number);
    // The name of a number on any connection of the calling thread: the first contact with it as
    // its extension, else the first by name of those whose default number it is, or, for a
    // contact without a default number, one of whose numbers it is; an invalid value when none.
    static QVariant nameOfNumber(QSqlDatabase &db, const QString &number);

    QString getUserId() const { return userId; }

    // ==== history: read-state checks (true: nothing of that kind is unread) ====
    bool isAllHistoryRead();
    bool isAllHistoryCallsRead();
    bool isAllHistoryReadForNumber(QString number);
    bool isAllHistoryReadForConference(QString id);
    bool isHistoryCallReadForNumber(QString number);
    bool isHistoryMsgReadForNumber(QString number);
    bool isAllHistoryCallsReadForNumbers(QVector<QString> &numbers);
    bool isAllHistoryMsgsReadForNumbers(QVector<QString> &numbers);
    void checkIfAllHistoryCallsAreRead();
    // the idextno of the contact of a number, empty when none
    QString getIdExtNoFromNumber(QString number);
    // how long a contact whose phone became free must stay free before the notice is written
    static constexpr int availabilityDelayDefault = 15000;
    void setAvailabilityDelay(int ms) { availabilityDelay = ms; }
    // ==== end of history ====

public slots:
    void connectToDatabase(QString id);
    void clearOldDBConnection(QString connectionName);
    void resetOldConnection(QString id);

    void initializeTables();
    void initializeHistoryTable();
    void initializeUserDataTable();
    bool checkIfAlterHistoryTable();
    bool alterHistoryTable();
    bool checkIfAlterHistoryTableXML36();
    bool alterHistoryTableXML36();
    bool adjustHistoryTableXML36ToEnums();

    void receivePackageForParsing(QSharedPointer<Package> package);
    void receiveHistoryPackageForParsing(QSharedPointer<HistoryPackage> package);
    // The link asks a kind's rows again from the stored marker after packageNotApplied: the
    // packages that follow this call are the new request's ones and are applied again.
    // kind: "Book", "HistoryCall" or "HistoryMsg".
    void syncRoundRestarted(QString kind);
    void insertToTableHistory_Messages(QSharedPointer<Message> message);
    // A sent message did not reach the PBX or was refused: its row (made here when there is
    // none) gets Status 3 and is announced with localMessageChanged.
    void markMessageNotSent(QSharedPointer<Message> message);
    // The user sends a "not sent" message again (same SMS id): Status 1 until it is answered.
    void markMessageResent(QSharedPointer<Message> message);
    // The PBX took the message: its row, while it is the only one, says so (Status 2).
    void markMessageAccepted(QSharedPointer<Message> message);

    void onChangeThisHistoryItemUnreadToFalseWithNumber_click(QString number);
    void onChangeThisHistoryItemUnreadToFalseWithNumber_newXML(QString number);
    void onChangeThisHistoryItemUnreadToFalse(QVariant id, QVariant extNoId, QVariant phoneNo);
    void onChangeThisHistoryItemUnreadToFalse_newXML(QVariant id, QVariant extNoId, QVariant phoneNo);
    void onChangeAllHistoryItemsUnreadToFalse();
    void onChangeAllHistoryItemsUnreadToFalse_CallsOnly(bool send = true);
    void onChangeAllHistoryItemsUnreadToFalse_MsgsOnly();
    void readAnyOtherMessage_MsgRead(QSharedPointer<Message> message);

    bool get_fileTransferManager_q1(QString id, QString &subType, QString &nameLong, QString &hash,
                                    QString &directory);
    void informAboutAvailability(QString idextno, bool delayFlag);
    // The PBX announced the id of its database. A first id is stored; a different one means the
    // PBX's history is another one: the local history, its attachments and both history markers
    // go (in one transaction, before the new id is stored), then the received files.
    void onReceivedDBId(QString dbId);

    // db: a connection of the calling thread (the preferences window passes its own)
    void verifyDBversion(QSqlDatabase *db);
    void verifyDBversion();

signals:
    void databaseConnected();
    void errorWhileConnecting();
    void cleared(int component);
    void restarted(int component);
    void databaseInitiated();

    void dataTransferedFromReader();
    void updateModel();
    void updateSortFilterWidget();
    void dataCommitedFromReader();
    void parsingBookFinished();
    // A package was rolled back; the stored marker (kept) is where its rows must be asked
    // again from. The packages of that kind that follow are dropped until syncRoundRestarted
    // (or the end of the round). kind: "Book", "HistoryCall" or "HistoryMsg".
    void packageNotApplied(QString kind, QString storedMarker);
    // In place of packageNotApplied when the store itself could not take the write (full disk,
    // I/O error, a read-only file or folder): the kind is to be asked again from the stored
    // marker once there may be room.
    void storeWriteFailed(QString kind, QString storedMarker);
    // once for each run of failures of the store itself (no room, or no right to write), for the
    // user's notice; storeWritesAgain when a package is written after such a run
    void storeCannotBeWritten();
    void storeWritesAgain();

    void parsingCallFinished();
    void parsingCallDate(QString date);
    void newMissedCall(QString name, QString number);
    void newCallInDb(int hId, QString number, QString confId);
    void parsingMsgFinished();
    void parsingMsgDate(QString date);
    void newIncommingMsg(QSharedPointer<Message> message);
    // a new message whose notice went out as its package arrived (LiveCallNotices), now stored:
    // for the views that show it, not for the notices
    void announcedMsgStored(QSharedPointer<Message> message);
    void incommingMsg(QSharedPointer<Message> message);
    void partsAddedToChatConference(QString conferenceId, QStringList parts);
    void updateReportDelivered(int mId);
    void messageChanged(QString ctId, bool isConference, QString mId, bool includeAllOlderMid);
    // a row stored by this program (no PBX id yet) changed its state; ctId as messageChanged
    void localMessageChanged(QString ctId, QString smsId);
    // rows of a conversation were deleted (the PBX removed messages or calls); ctId as
    // messageChanged
    void historyRowsRemoved(QString ctId);
    // the PBX removed these messages from its history: their message ids and MIds
    void historyMessagesRemoved(QStringList smsIds, QStringList mIds);
    void addFileToGet(int id);
    void uploadFileToServer(QSharedPointer<Message> msg);
    void addMapToGet(int id);
    void refrshMessagingWidgetAfterFail(qlonglong fid);
    void updateHistoryModel();
    void unreadCallsCleared();
    void allHistoryCallsAreRead();
    void historyCallReadOnOurSideNumber(QString number);
    void historyCallReadOnOurSideMIdNumber(int hId, QString number);
    void historyMsgReadOnOurSideMId(int mId);
    void historyMsgReadOnOurSideNumber(QString number);
    void historyMsgReadOnOurSideMIdNumber(int mId, QString number);
    void messageReadOnOurSide(QString contactId);
    void messageIsBeingWritenOnTheOtherSide(QString contactId);
    void messageIsBeingWritenOnTheOtherSideInConference(QString conferenceID, QString number);
    void messageReadOnOtherSide(QString contactId);

    // declared for the wiring; nothing emits them
    void historyDataCommitedFromReader();
    void chatterlyDataCommitedFromReader();
    void historyDataTransferedFromReader();
    void unreadMsgsCleared();
    void allHistoryIsRead();
    void updateAllHistoryMsg();
    void updateAllHistoryMsgMId(int mId);
    void updateAllHistoryMsgMIdNumber(int mId, int number);
    void messageSentToOtherSide(QString contactId);
    void messageSentToOtherSideSMS(QString contactId);
    void messageNotSentToOtherSide(QString contactId);
    void historyCallReadOnOurSideMId(int hId);
    void historyConferenceMsgReadOnOurSideMId(int mId, QString conferenceId, QString numbers);
    void smsDelivered(QString, QString);
    void messageDelivered(QString, QString);
    void messageDeliveredSMS(QString, QString);
    void messageNoDelivered(QString, QString);

private slots:
    void appendDataToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                            QVector<Phones *> &phones);
    void addFieldToTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                          QVector<Phones *> &phones);
    void updateDataInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                            QVector<Phones *> &phones);
    void deleteRowInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                           QVector<Phones *> &phones);
    void deleteFieldInTables(QVector<Group_Names *> &groups, QVector<Contacts *> &contacts,
                             QVector<Phones *> &phones);
    void deleteAllDataInTables();
    void insertToTableGroupNames(QVector<Group_Names *> &groups);
    void insertToTableContacts(QVector<Contacts *> &contacts);
    void insertToTablePhones(QVector<Phones *> &phones);
    void insertToTableGroups(QVector<Contacts *> &contacts);
    void updateInTableGroupNames(QVector<Group_Names *> &groups);
    void updateInTableContacts(QVector<Contacts *> &contacts);
    void updateInTablePhones(QVector<Phones *> &phones);
    void updateInTableGroups(QVector<Contacts *> &contacts);
    void deleteInTableGroupNames(QVector<Group_Names *> &groups);
    void deleteInTableContacts(QVector<Contacts *> &contacts);
    void deleteInTablePhones(QVector<Phones *> &phones);
    void deleteInTableGroups(QVector<Contacts *> &contacts, QVector<Group_Names *> &groups);
    void deleteFieldInTableGroups(QVector<Contacts *> &contacts);

    // ==== history: private slots ====
    void appendDataToTables(QVector<HistoryItemCall *> &calls);
    void updateDataInTables(QVector<HistoryItemCall *> &calls);
    void deleteRowInTables(QVector<HistoryItemCall *> &calls);
    void updateAllCallsInHistory(QVector<HistoryItemCall *> &calls);
    void insertToTableHistory_Call(QVector<HistoryItemCall *> &calls);
    void appendDataToTables(QVector<HistoryItemMsg *> &msgs);
    void updateDataInTables(QVector<HistoryItemMsg *> &msgs);
    void deleteRowInTables(QVector<HistoryItemMsg *> &msgs);
    void insertUpdateToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs);
    void updateAllMsgsInHistory(QVector<HistoryItemMsg *> &msgs);
    void updateMsgConfirmationInHistory(HistoryItemMsg *msg);
    void insertToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs);
    int insertToTableAttachments_GPS_MSG(tATTACHMENT_GPS *gps);
    int insertToTableAttachments_FILE_MSG(tATTACHMENT_FILE *f, QString folderName, bool &needToUpload);
    int insertToTableAttachments_Conference_MSG(QString conferenceID, QString name, QString systemMsg);

    void changeHistoryItemUnreadToFalseIfKnown(QVector<QString> &vectorOfNumbers);
    void changeHistoryItemUnreadToFalseIfUnknown(QVariant phoneNo);
    void changeHistoryItemUnreadToFalseIfConference(QString cID);
    void onChangeThisHistoryCallItemUnreadToFalseWhithHId(int hId);
    void onChangeThisHistoryCallItemUnreadToFalseWhithHIdAndNumber(int hId, QString number);
    void onChangeThisHistoryCallItemUnreadToFalseWithNumber(QString number);
    void onChangeThisHistoryItemUnreadToFalseWhithMId(int mId);
    void onChangeThisHistoryItemUnreadToFalseWhithMIdAndNumber(int mId, QString number);
    void onChangeAllHistoryItemReadOutside(QString displayedDate = QString());
    void onChangeThisHistoryItemReadOutsideWhithMId(int mId, QString displayedDate = QString());
    void onChangeThisHistoryItemReadOutsideWhithNumber(QString number, QString displayedDate = QString());
    void changeHistoryItemReadOutsideForSingleNumber(QString number, QString displayedDate);
    void changeHistoryItemReadOutsideForVector(QVector<QString> vectorOfNumbers, QString displayedDate);
    void onChangeThisHistoryItemReadOutsideWhithMIdAndNumber(int mId, QString number,
                                                             QString displayedDate = QString());

    void refreshGpsPermissions(HistoryItemMsg *hi);
    void deleteAllDataInHistoryTable();
    void deleteAllCallsInHistoryTable();
    void deleteAllMsgInHistoryTable();
    // ==== end of history ====

private:
    QString firstContactId(const QString &statement, const QString &number, const char *head, int site);
    void notYet(const char *what) const;

    int sizeCheckCounter = 0;
    QSqlDatabase database;
    // the history statements that every package runs, prepared once per connection
    PreparedStatements historyStatements{database};
    QString userId;
    QMutex migrationMutex;
    QMutex receiveMutex;

    // the running package's write, shared with the stores that apply its rows
    PackageTransaction transaction{*this, database, historyStatements};

    // ==== history: members ====
    void takeHistoryPackage(HistoryPackage &package);
    void whatToDoWithPackage(QVector<HistoryItemCall *> &calls);
    void whatToDoWithPackage(QVector<HistoryItemMsg *> &msgs);
    template <typename Item>
    void applyOtherRowKind(int rowType, QVector<Item *> &rows);
    // the keys of the conversations that hold the history rows with these ids (idColumn "MId" or
    // "HId")
    // (and the message ids of the rows into smsIds, when given)
    QStringList conversationsOfRows(const char *idColumn, const QVector<int> &ids, QStringList *smsIds = nullptr);
    // the keys of the conversations of these CNumber and conferenceID pairs
    QStringList conversationKeys(const QVector<QPair<QString, QString>> &owners);
    void updateAllInHistory(QVector<HistoryItemCall *> &calls) { updateAllCallsInHistory(calls); }
    void updateAllInHistory(QVector<HistoryItemMsg *> &msgs) { updateAllMsgsInHistory(msgs); }
    // Messages an earlier run of the program left waiting for the PBX's answer (a quit, a crash):
    // noted when the database opens, and once the PBX's history has been read, those it did not
    // bring back are marked not sent.
    void noteMessagesLeftSending();
    void settleMessagesLeftSending();
    // positions whose map picture was never made, lacks tiles or is gone ask for it again: the
    // program may have ended before their map was drawn
    void queueUnfinishedMaps();
    void storeMarker(const QString &statement, const QString &marker, const char *who);
    void updateHistoryCallMarker(QString marker);
    void updateHistoryMsgMarker(QString marker);
    QString storedHistoryMarker(const char *column);
    void checkHistoryTableSize(bool force);
    void removeOldiestNotes();
    void checkAvailabilityAndNotify(QString idextno, bool delayFlag);

    int availabilityDelay = availabilityDelayDefault;
    bool lookupIndexesChecked = false;
    // the book's tables were made anew in this cycle; the look-ups are being prepared from the
    // book's end on, and a step of that is posted
    bool bookMadeAnew = false;
    bool lookUpsAhead = false;
    bool lookUpsStepPosted = false;
    void postLookUpsStep();
    void prepareLookUpsStep();
    // tells the program's other connections when this one has changed the schema (SchemaChanges)
    void tellSchemaChange();
    qint64 seenSchemaVersion = -1;
    // ==== end of history ====

    // the concerns the database object delegates to, each owning its own state; the batch look-ups
    // and the read state come before the stores that ask them
    std::unique_ptr<PhoneBookStore> phoneBook;
    std::unique_ptr<BatchLookUps> batchLookUps;
    std::unique_ptr<ReadState> readState;
    std::unique_ptr<CallHistoryStore> callHistory;
    std::unique_ptr<MessageHistoryStore> messageHistory;
    std::unique_ptr<DatabaseIdentity> databaseIdentity;
};
