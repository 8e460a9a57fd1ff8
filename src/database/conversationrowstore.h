#pragma once
// What the rows of an open conversation read back from history after they are shown: the state
// of one message when the PBX reports a change to it, the recipients' rows of a group message,
// the dates a message's details show. Each call runs on the connection the caller's thread
// already has. It also reads the rows of a conversation themselves: the statement that selects
// them (history joined with attachments) is built here with every value bound.

#include "conversationrow.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class QSqlDatabase;

class ConversationRowStore
{
public:
    struct MessageState {
        bool found = false;
        QString mId;
        bool unread = false;
        int report = 0;
        int status = 0;
    };
    struct RecipientState {
        int status = 0;
        int report = 0;
        bool unread = false;
    };
    struct RecipientDetails {
        QString number;
        QString name; // the contact's name from the book, empty without one
        QString displayedDate;
        bool unread = false;
    };
    struct MessageDates {
        bool found = false;
        QString sent;
        QString displayedDate;
        bool unread = true;
    };

    // Unread, Report and Status of the message with this MId
    static MessageState messageState(QSqlDatabase &db, const QString &mId);
    // the same of every message with an MId from fromMId to toMId, by MId, read with one statement;
    // false when the query failed
    static bool messageStates(QSqlDatabase &db, qint64 fromMId, qint64 toMId, QHash<QString, MessageState> &states);
    // the smsId of an own message with this MId, empty when there is none
    static QString smsIdOfMessage(QSqlDatabase &db, const QString &mId);
    // the own message with this smsId, the PBX's record of it when there is one
    static MessageState ownMessageState(QSqlDatabase &db, const QString &smsId);
    // one entry per recipient's row of a group message; false when the query failed
    static bool recipientStates(QSqlDatabase &db, const QString &conferenceMsgId, QVector<RecipientState> &states);
    // the recipients' rows of every message of a group (its id with or without "UCONF"), by group
    // message id, read with one statement; false when the query failed
    static bool groupRecipientStates(QSqlDatabase &db, const QString &conferenceId,
                                     QHash<QString, QVector<RecipientState>> &states);
    // each recipient's row of a group message in the order written; false when the query failed
    static bool recipientDetails(QSqlDatabase &db, const QString &conferenceMsgId,
                                 QVector<RecipientDetails> &details);
    struct AttachmentUse {
        bool shown = false; // the row shows the file from this path
        int state = 0;
    };
    // the attachment rows that show this file (directory) or still have to send it (localPath);
    // false when the query failed
    static bool attachmentUses(QSqlDatabase &db, const QString &path, QVector<AttachmentUse> &uses);
    // the numbers of a contact of the book; false when the query failed
    static bool contactPhoneNumbers(QSqlDatabase &db, const QString &contactId, QStringList &numbers);
    // The StartTime of the row that many rows below the newest one of a conversation, whose rows
    // are those of history matching where with binds; empty when it has no more rows.
    static QString startTimeBelowNewest(QSqlDatabase &db, const QString &where, const QVariantList &binds,
                                        bool isGroup, int rowsBelow);
    // the StartTime of the first unseen incoming row of that conversation, a null string without one
    static QString firstUnseenIncomingStartTime(QSqlDatabase &db, const QString &where, const QVariantList &binds);
    // when the message with this MId was sent and displayed
    static MessageDates messageDates(QSqlDatabase &db, const QString &mId);

    struct Statement {
        QString text;
        QVariantList binds;
    };
    // "<columns> FROM ... WHERE <the conversation's rows>" of the conversation with this key;
    // contactExtNo is the contact's extension (empty without one); isGroup for a group's key
    static bool conversationStatement(QSqlDatabase &db, const QString &key, const QString &contactExtNo,
                                      Statement &out, bool &isGroup);
    // the whole conversation (fromIdX below 0) or its rows from fromIdX on; false when the
    // query failed
    static bool conversationRows(QSqlDatabase &db, const Statement &base, bool isGroup, int fromIdX,
                                 QVector<ConversationRow> &rows);
    // The StartTime from which the first part of a full read shows the rows: at least firstRows
    // of them, and every row from the first unseen incoming one on; empty when that is all rows.
    static QString firstPageStartTime(QSqlDatabase &db, const Statement &base, bool isGroup, int firstRows);
    // the rows from that StartTime on; false when the query failed
    static bool conversationRowsSince(QSqlDatabase &db, const Statement &base, bool isGroup,
                                      const QString &startTime, QVector<ConversationRow> &rows);
    // the statement of the rows before that StartTime, newest first, read in chunks by
    // olderRowsChunk; its values are binds, then the chunk's size and its offset
    static QString olderRowsStatement(const Statement &base, bool isGroup);
    // What the store still holds of a conversation: the PBX's id of each of its rows by idX (the
    // HId of a call, the MId of a message, empty for a message the PBX has not recorded yet: a
    // row's idX may be taken again by a later row) and, for a group, the ids of its messages (a
    // group message is one row however many recipients' rows it has); false when the query failed
    static bool conversationRowIds(QSqlDatabase &db, const Statement &base, bool isGroup,
                                   QHash<int, QString> &pbxIds, QSet<QString> &groupMessageIds);
    // one chunk of statement; false when the query failed
    static bool olderRowsChunk(QSqlDatabase &db, const QString &statement, const QVariantList &binds, int chunkRows,
                               int offset, QVector<ConversationRow> &rows);
};
