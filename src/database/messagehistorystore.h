#pragma once
// The message history packages of the database object and the messages sent or received
// live: message rows and their attachments, delivery states and the notices of new messages.
// It works on the database object's connection and state, for the database object alone.

#include "chatterlysql.h"

class MessageHistoryStore
{
public:
    using NumberFacts = ChatterlySql::NumberFacts;
    using StoredRow = ChatterlySql::StoredRow;

    explicit MessageHistoryStore(ChatterlySql &owner) : q(owner) {}

    void whatToDoWithPackage(QVector<HistoryItemMsg *> &msgs);
    void appendDataToTables(QVector<HistoryItemMsg *> &msgs);
    void deleteRowInTables(QVector<HistoryItemMsg *> &msgs);
    void insertToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs);
    bool storeAttachment(HistoryItemMsg *hi, const QSharedPointer<Message> &message, QVariantList &values,
                         int &attachmentId);
    bool storeMessageRow(HistoryItemMsg *msg, const QVariantList &values, QHash<int, StoredRow> &stored,
                         bool &existed);
    void updateDataInTables(QVector<HistoryItemMsg *> &msgs);
    void getDataForHistoryUpdateMsg(QSqlQuery &query, HistoryItemMsg *msg);
    void reportMessageChange(const QString &number, const QString &storedConferenceId, int mId, bool includeOlder,
                             const char *who);
    void insertUpdateToTableHistory_Msg(QVector<HistoryItemMsg *> &msgs);
    void updateAllMsgsInHistory(QVector<HistoryItemMsg *> &msgs);
    void updateMsgConfirmationInHistory(HistoryItemMsg *msg);
    static int insertMessageRow(QSqlDatabase &db, const Message &message, const QVariant &name);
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

private:
    ChatterlySql &q;
};
