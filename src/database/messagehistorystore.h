#pragma once
// The message history packages of the database object and the messages sent or received
// live: message rows and their attachments, delivery states and the notices of new messages.
// It keeps the messages' side of the synchronisation cycle and the messages an earlier run left
// waiting for the PBX; it writes through the running package's transaction, asks the batch
// look-ups what numbers and ids mean and the read state for reads the PBX reports, and announces
// through the database object's signals.

#include "batchlookups.h"
#include "chatterlysql.h"
#include "historyround.h"

#include <functional>
#include <utility>

class MessageHistoryStore
{
public:
    using NumberFacts = BatchLookUps::NumberFacts;
    using StoredRow = BatchLookUps::StoredRow;

    // rowsStored: called after a batch stored rows (the history's size is checked now and then)
    MessageHistoryStore(ChatterlySql &owner, PackageTransaction &write, BatchLookUps &lookUps, ReadState &reads,
                        std::function<void()> onRowsStored)
        : q(owner), transaction(write), batchLookUps(lookUps), readState(reads), rowsStored(std::move(onRowsStored))
    {
    }
    ~MessageHistoryStore();

    HistoryRound<HistoryItemMsg> &round() { return msgRound; }

    // the row kinds of messages alone (new rows, a round's end); false for the kinds that calls
    // and messages treat alike, which the caller applies
    bool whatToDoWithPackage(QVector<HistoryItemMsg *> &msgs);
    void appendDataToTables(QVector<HistoryItemMsg *> &msgs);
    void deleteRowInTables(QVector<HistoryItemMsg *> &msgs);
    void insertToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs);
    bool storeAttachment(HistoryItemMsg *hi, const QSharedPointer<Message> &message, QVector<QVariant> &values,
                         int &attachmentId);
    bool storeMessageRow(HistoryItemMsg *msg, const QVector<QVariant> &values, QHash<int, StoredRow> &stored,
                         bool &existed);
    void updateDataInTables(QVector<HistoryItemMsg *> &msgs);
    void getDataForHistoryUpdateMsg(QSqlQuery &query, HistoryItemMsg *msg);
    void reportMessageChange(const QString &number, const QString &storedConferenceId, int mId, bool includeOlder,
                             const char *who);
    void insertUpdateToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs);
    void updateAllMsgsInHistory(QVector<HistoryItemMsg *> &msgs);
    void updateMsgConfirmationInHistory(HistoryItemMsg *msg);
    static int insertMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name);
    // The record of a synchronised message as its row is stored (without the attachment's row), and
    // whether the row makes it a new message of someone else's that is announced.
    static QSharedPointer<Message> recordOf(const HistoryItemMsg &hi);
    static bool announcedWhenNew(const HistoryItemMsg &hi);
    // the same with what a notice shows of its attachment (kind, file's state and id, location,
    // group); the attachment's stored row is not known yet
    static QSharedPointer<Message> noticeRecordOf(const HistoryItemMsg &hi, const QString &groupParts);
    void insertToTableHistory_Messages(QSharedPointer<Message> message);
    static int insertOwnMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name, int status);
    bool setLocalMessageStatus(const QSharedPointer<Message> &message, int status);
    void announceLocalMessage(const QSharedPointer<Message> &message);
    void markMessageNotSent(QSharedPointer<Message> message);
    void markMessageAccepted(QSharedPointer<Message> message);
    void noteMessagesLeftSending();
    void settleMessagesLeftSending();
    void markMessageResent(QSharedPointer<Message> message);
    int insertToTableAttachments_FILE_MSG(tATTACHMENT_FILE *f, QString folderName, bool &needToUpload);
    int insertToTableAttachments_GPS_MSG(tATTACHMENT_GPS *gps);
    int insertToTableAttachments_Conference_MSG(QString conferenceID, QString name, QString systemMsg);
    bool get_fileTransferManager_q1(QString id, QString &subType, QString &nameLong, QString &hash, QString &directory);
    // a location's sharing started or stopped: the colleague's permission follows, after the package
    void refreshGpsPermissions(HistoryItemMsg *hi);

private:
    ChatterlySql &q;
    PackageTransaction &transaction;
    BatchLookUps &batchLookUps;
    ReadState &readState;
    std::function<void()> rowsStored;
    HistoryRound<HistoryItemMsg> msgRound;
    // what the numbers of the batch being stored mean, looked up once for the whole batch
    QHash<QString, NumberFacts> batchNumbers;
    // rows (idX) still waiting for the PBX when this run opened the database
    QVector<int> leftSending;
};
