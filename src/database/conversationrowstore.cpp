/*
 * Reads message states, recipients and whole conversations from the history table on the
 * connection passed in. For a conversation, conversationStatement() makes a base statement that
 * ends inside its WHERE part, and the other conversation methods extend it with conditions,
 * grouping and order. Some of them cut the WHERE part out of the base text to use it in statements
 * of their own, with the same bound values. A first page is loaded by taking the time from
 * firstPageStartTime(), reading from there on with conversationRowsSince(), and fetching what lies
 * before it with olderRowsStatement() and olderRowsChunk(). Values are bound by position, so added
 * conditions go behind the base text and their values behind its binds.
 */
#include "conversationrowstore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Also serves as the mark at which firstPageStartTime() and conversationRowIds() cut the WHERE
// part out, so a base statement must contain this very text. The inner join drops history rows
// that have no attachment record.
const QString kFrom = QStringLiteral(" FROM history INNER JOIN attachments ON (history.attachmentID = attachments.id) WHERE ");

// The aliases are the names ConversationRow::readAll() looks for. This list carries
// conferenceMSGId and conferenceType but no attNameLong, which therefore reads as empty for
// groups.
const QString kGroupColumns = QStringLiteral(
    "SELECT  history.idX, history.source, history.HId, history.StartTime, history.DisplayedDate, history.HType, "
    "history.CNumber, history.CType, history.InfoNumber, history.DurationTime, history.type, history.text, "
    "history.Attempts, history.Unread, history.Status, history.Report, history.smsId, attachments.id as attID, attachments.subType, "
    "attachments.directory, history.conferenceID, history.conferenceParts, attachments.name as attName, "
    "attachments.type as attType, history.Record, history.CName, history.conferenceMSGId, history.conferenceType, "
    "history.MId, attachments.state as attState, history.TypeMsg as hTypeMsg, "
    "attachments.localPath as attLocalPath, attachments.failure as attFailure");

// In contrast to the group list this one has attNameLong but neither conferenceMSGId nor
// conferenceType, so those two keep their empty values in the rows.
const QString kExtColumns = QStringLiteral(
    "SELECT  history.idX, history.source, history.HId, history.StartTime, history.DisplayedDate, history.HType, "
    "history.CNumber, history.CType, history.InfoNumber, history.DurationTime, history.type, history.text, "
    "history.Attempts, history.Unread, history.Status, history.Report, history.smsId, attachments.id as attID, attachments.subType, "
    "attachments.directory, history.conferenceID, history.conferenceParts, attachments.name as attName, "
    "attachments.nameLong as attNameLong, attachments.type  as attType, history.Record, history.CName, history.MId, "
    "attachments.state as attState, history.TypeMsg as hTypeMsg, "
    "attachments.localPath as attLocalPath, attachments.failure as attFailure");

const QString kNoExtColumns = QStringLiteral(
    "SELECT  history.idX, history.source, history.HId, history.StartTime, history.DisplayedDate, history.HType, "
    "history.CNumber, history.CType, history.InfoNumber, history.DurationTime, history.type, history.text, "
    "history.Attempts, history.Unread, history.Status, history.Report, history.smsId, attachments.id as attID, attachments.subType, "
    "attachments.directory, history.conferenceID, history.conferenceParts, attachments.name  as attName, "
    "attachments.nameLong as attNameLong, attachments.type as attType, history.Record , history.CName, history.MId, "
    "attachments.state as attState, history.TypeMsg as hTypeMsg, "
    "attachments.localPath as attLocalPath, attachments.failure as attFailure");

const QString kGroupPrefix = QStringLiteral("UCONF");

} // namespace

ConversationRowStore::MessageState ConversationRowStore::messageState(QSqlDatabase &db, const QString &mId)
{
    MessageState state;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Unread, Report, Status FROM history WHERE MId = ?;"));
    query.addBindValue(mId);
    // A failed statement and an unknown id are both logged and both leave found false; the caller
    // can't tell them apart.
    if (!query.exec() || !query.next()) {
        qWarning() << "ConversationRowStore::messageState" << query.lastQuery() << query.lastError().text();
        return state;
    }
    state.found = true;
    state.mId = mId;
    state.unread = query.value(0).toInt() > 0;
    state.report = query.value(1).toInt();
    state.status = query.value(2).toInt();
    return state;
}

// Both ends of the range are included. The entries are added to what states already holds, and an
// entry with the same MId is replaced.
bool ConversationRowStore::messageStates(QSqlDatabase &db, qint64 fromMId, qint64 toMId,
                                         QHash<QString, MessageState> &states)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT MId, Unread, Report, Status FROM history "
                                 "WHERE MId BETWEEN ? AND ? AND source = 2;"));
    query.addBindValue(fromMId);
    query.addBindValue(toMId);
    if (!query.exec()) {
        qWarning() << "ConversationRowStore::messageStates" << query.lastQuery() << query.lastError().text();
        return false;
    }
    while (query.next()) {
        MessageState state;
        state.found = true;
        state.mId = query.value(0).toString();
        state.unread = query.value(1).toInt() > 0;
        state.report = query.value(2).toInt();
        state.status = query.value(3).toInt();
        states.insert(state.mId, state);
    }
    return true;
}

// An empty result can mean a failed statement, no such message or a NULL smsId.
QString ConversationRowStore::smsIdOfMessage(QSqlDatabase &db, const QString &mId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT smsId FROM history WHERE MId = ? AND source = 2;"));
    query.addBindValue(mId);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

ConversationRowStore::MessageState ConversationRowStore::ownMessageState(QSqlDatabase &db, const QString &smsId)
{
    MessageState state;
    QSqlQuery query(db);
    // "MId IS NULL" is 0 for a row that has an id and 1 for one without, so a row with an id is
    // taken first when several share the smsId.
    query.prepare(QStringLiteral("SELECT MId, Unread, Report, Status FROM history WHERE smsId = ? AND source = 2 "
                                 "ORDER BY MId IS NULL LIMIT 1;"));
    query.addBindValue(smsId);
    if (!query.exec() || !query.next()) {
        qWarning() << "ConversationRowStore::ownMessageState" << smsId << query.lastError().text();
        return state;
    }
    state.found = true;
    // A message may not have an MId yet; it is still found, with an empty mId.
    state.mId = query.value(0).isNull() ? QString() : query.value(0).toString();
    state.unread = query.value(1).toInt() > 0;
    state.report = query.value(2).toInt();
    state.status = query.value(3).toInt();
    return state;
}

// Appends one entry per history row of the message and does not clear states first. No matching
// row is a success that adds nothing.
bool ConversationRowStore::recipientStates(QSqlDatabase &db, const QString &conferenceMsgId,
                                           QVector<RecipientState> &states)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Status, Report, Unread FROM history WHERE conferenceMSGId = ?;"));
    query.addBindValue(conferenceMsgId);
    if (!query.exec()) {
        qWarning() << "ConversationRowStore::recipientStates" << query.lastQuery() << query.lastError().text();
        return false;
    }
    while (query.next())
        states.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt() > 0});
    return true;
}

bool ConversationRowStore::groupRecipientStates(QSqlDatabase &db, const QString &conferenceId,
                                                QHash<QString, QVector<RecipientState>> &states)
{
    // The table is searched without the prefix, so "UCONF12" and "12" lead to the same rows.
    QString id = conferenceId;
    if (id.startsWith(QLatin1String("UCONF")))
        id.remove(0, 5);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT conferenceMSGId, Status, Report, Unread FROM history "
                                 "WHERE conferenceID = ? AND conferenceMSGId IS NOT NULL;"));
    query.addBindValue(id);
    if (!query.exec()) {
        qWarning() << "ConversationRowStore::groupRecipientStates" << query.lastQuery() << query.lastError().text();
        return false;
    }
    // operator[] creates the message's list at its first row, and later rows of the same message
    // are appended to it.
    while (query.next())
        states[query.value(0).toString()].append(
            {query.value(1).toInt(), query.value(2).toInt(), query.value(3).toInt() > 0});
    return true;
}

bool ConversationRowStore::recipientDetails(QSqlDatabase &db, const QString &conferenceMsgId,
                                            QVector<RecipientDetails> &details)
{
    QSqlQuery query(db);
    // The subselect gives NULL when no contact has the number as its extension, and the name is
    // then empty. Its LIMIT 1 keeps one row per recipient even when several contacts share the
    // extension.
    query.prepare(QStringLiteral("SELECT h.CNumber, h.StartTime, h.DisplayedDate, h.Unread, "
                                 "(SELECT c.name FROM contacts c WHERE c.extno = h.CNumber LIMIT 1) "
                                 "FROM history h WHERE h.conferenceMSGId = ? ORDER BY h.idX;"));
    query.addBindValue(conferenceMsgId);
    if (!query.exec()) {
        qDebug() << "ConversationRowStore::recipientDetails" << query.lastError().text() << query.lastQuery();
        return false;
    }
    while (query.next()) {
        RecipientDetails row;
        row.number = query.value(0).toString();
        row.displayedDate = query.value(2).toString();
        row.unread = query.value(3).toBool();
        row.name = query.value(4).toString();
        details.append(row);
    }
    return true;
}

ConversationRowStore::MessageDates ConversationRowStore::messageDates(QSqlDatabase &db, const QString &mId)
{
    MessageDates dates;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT StartTime, DisplayedDate, Unread FROM history WHERE MId = ?;"));
    query.addBindValue(mId);
    // Only a failing statement is logged; an unknown id just leaves found false, unlike in
    // messageState().
    if (!query.exec()) {
        qDebug() << "ConversationRowStore::messageDates" << query.lastError().text() << query.lastQuery();
    } else if (query.next()) {
        dates.found = true;
        dates.sent = query.value(0).toString();
        dates.displayedDate = query.value(1).toString();
        dates.unread = query.value(2).toBool();
    }
    return dates;
}

bool ConversationRowStore::attachmentUses(QSqlDatabase &db, const QString &path, QVector<AttachmentUse> &uses)
{
    QSqlQuery query(db);
    // The first column tells how the row matched: 1 when the path is its directory, 0 when only
    // localPath is equal. The path is therefore bound three times, once for the column and twice
    // for the condition.
    query.prepare(QStringLiteral("SELECT directory = ?, state FROM attachments WHERE directory = ? OR localPath = ?"));
    for (int i = 0; i < 3; ++i)
        query.addBindValue(path);
    if (!query.exec()) {
        qWarning() << "ConversationRowStore::attachmentUses" << query.lastError().text();
        return false;
    }
    while (query.next())
        uses.append({query.value(0).toBool(), query.value(1).toInt()});
    return true;
}

// Numbers are appended behind those already in the list, and a contact without numbers still gives
// true.
bool ConversationRowStore::contactPhoneNumbers(QSqlDatabase &db, const QString &contactId, QStringList &numbers)
{
    QSqlQuery phones(db);
    phones.prepare(QStringLiteral("SELECT phone_no FROM phones WHERE contactid = ?"));
    phones.addBindValue(contactId);
    if (!phones.exec()) {
        qWarning() << "ConversationRowStore::contactPhoneNumbers" << phones.lastQuery() << phones.lastError().text();
        return false;
    }
    while (phones.next())
        numbers << phones.value(0).toString();
    return true;
}

// Rows are counted from the newest, with rowsBelow 0 being the newest itself. For a group the rows
// of one message count once, so the offset counts messages and not recipients. The statement reads
// history without the attachments join, so where must not name columns of that table. An empty
// result means too few rows or a failed statement.
QString ConversationRowStore::startTimeBelowNewest(QSqlDatabase &db, const QString &where, const QVariantList &binds,
                                                   bool isGroup, int rowsBelow)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT StartTime FROM history WHERE ") + where +
                  (isGroup ? QStringLiteral(" GROUP BY conferenceMSGId") : QString()) +
                  QStringLiteral(" ORDER BY StartTime DESC LIMIT 1 OFFSET ?"));
    for (const QVariant &value : binds)
        query.addBindValue(value);
    // OFFSET is the last placeholder in the text, so its value follows those of where.
    query.addBindValue(rowsBelow);
    if (!query.exec()) {
        qWarning() << "ConversationRowStore::startTimeBelowNewest" << query.lastQuery() << query.lastError().text();
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

QString ConversationRowStore::firstUnseenIncomingStartTime(QSqlDatabase &db, const QString &where,
                                                           const QVariantList &binds)
{
    QSqlQuery unread(db);
    // The conditions are joined on with AND, so any OR inside where has to be in parentheses, as
    // conversationStatement() writes it.
    unread.prepare(QStringLiteral("SELECT MIN(StartTime) FROM history WHERE ") + where +
                   QStringLiteral(" AND Unread > 0 AND HType IN (3, 17, 19)"));
    for (const QVariant &value : binds)
        unread.addBindValue(value);
    // MIN over no rows still delivers one row, holding NULL, so next() alone doesn't show that
    // something was found.
    if (unread.exec() && unread.next() && !unread.value(0).isNull())
        return unread.value(0).toString();
    return QString();
}

// The key decides the form: "UCONF12" is the group 12, "U500" is the plain number 500, and other
// keys are contact ids. A contact 17 with extension 201 and the number 600 gives "( CNumber = ? OR
// CNumber = ? )" with 201 and 600 bound. The text is left without grouping or order so that
// callers can append conditions.
bool ConversationRowStore::conversationStatement(QSqlDatabase &db, const QString &key, const QString &contactExtNo,
                                                 Statement &out, bool &isGroup)
{
    isGroup = key.startsWith(kGroupPrefix);
    if (isGroup) {
        out.text = kGroupColumns + kFrom + QStringLiteral("( conferenceID = ? ) ");
        out.binds = {key.mid(kGroupPrefix.size())};
        return true;
    }
    // A key that carries its number itself ignores the extension passed in.
    const QString ext = key.startsWith(QLatin1Char('U')) ? QString() : contactExtNo;
    out.binds.clear();
    if (!ext.isEmpty()) {
        out.text = kExtColumns + kFrom + QStringLiteral("(conferenceID IS NULL) AND ( CNumber = ?");
        out.binds << ext;
    } else {
        out.text = kNoExtColumns + kFrom + QStringLiteral("(conferenceID IS NULL) AND ");
    }
    QStringList numbers;
    // The list is filled for contact ids; the first value, be it the extension, the number in the
    // key or the first phone, opens the parenthesis, and the rest join with OR.
    if (contactPhoneNumbers(db, key, numbers)) {
        int next = 0;
        if (ext.isEmpty()) {
            if (key.startsWith(QLatin1Char('U'))) {
                out.text += QStringLiteral("( CNumber = ?");
                out.binds << key.mid(1);
            } else if (!numbers.isEmpty()) {
                out.text += QStringLiteral("( CNumber = ?");
                out.binds << numbers.first();
                // The first number has already been used to open the parenthesis, so the loop
                // below goes on with the second.
                next = 1;
            }
        }
        for (int i = next; i < numbers.size(); ++i) {
            out.text += QStringLiteral(" OR CNumber = ?");
            out.binds << numbers.at(i);
        }
    }
    // Closes the parenthesis opened with the first CNumber, which keeps the OR terms together when
    // callers append AND conditions.
    out.text += QStringLiteral(" ) ");
    return true;
}

namespace {

// On success rows is replaced, not extended; on failure it keeps what it held. A text that can't
// be prepared shows up as a failing exec().
bool readRows(QSqlDatabase &db, const QString &text, const QVariantList &binds, QVector<ConversationRow> &rows)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(text);
    for (const QVariant &value : binds)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "ConversationRowStore: query error" << query.executedQuery() << query.lastQuery()
                   << query.lastError().text();
        return false;
    }
    rows = ConversationRow::readAll(query);
    return true;
}

} // namespace

bool ConversationRowStore::conversationRows(QSqlDatabase &db, const Statement &base, bool isGroup, int fromIdX,
                                            QVector<ConversationRow> &rows)
{
    // Works on a copy, so the caller can use base again for other reads.
    Statement statement = base;
    // A negative fromIdX reads the whole conversation; 0 and above reads from that idX on,
    // including it.
    if (fromIdX >= 0) {
        statement.text += QStringLiteral(" AND ( idX >= ?)");
        statement.binds << fromIdX;
    }
    // A group message has a history row for each recipient, and grouping by conferenceMSGId leaves
    // one row per message.
    statement.text += isGroup ? QStringLiteral(" GROUP BY history.conferenceMSGId ORDER BY StartTime ASC; ")
                              : QStringLiteral(" ORDER BY StartTime ASC ;");
    qDebug() << "ConversationRowStore::conversationRows" << statement.text << statement.binds;
    return readRows(db, statement.text, statement.binds, rows);
}

QString ConversationRowStore::firstPageStartTime(QSqlDatabase &db, const Statement &base, bool isGroup, int firstRows)
{
    // the WHERE part of the conversation's statement, without the columns
    const QString where = base.text.mid(base.text.indexOf(kFrom) + kFrom.size());
    // The offset is one less than the page size: for 50 rows it is 49, which hits the 50th newest
    // row. A page size of 0 or less is treated like 1.
    QString boundary = startTimeBelowNewest(db, where, base.binds, isGroup, qMax(0, firstRows - 1));
    // fewer rows than a page: everything is read at once
    if (boundary.isEmpty())
        return QString();

    // the first unseen incoming row is shown together with everything after it
    const QString first = firstUnseenIncomingStartTime(db, where, base.binds);
    // The times are compared as text, which is right only while StartTime is stored in a form that
    // sorts by time. If the page starts at 10:00 and the first unseen row is from 09:00 that day,
    // the boundary moves back to 09:00.
    if (!first.isNull() && first < boundary)
        boundary = first;
    return boundary;
}

// Rows with exactly the boundary time are included, so the page can be longer than the number
// asked for. olderRowsStatement() uses a strict "<" with the same time, so the two reads neither
// overlap nor leave a gap.
bool ConversationRowStore::conversationRowsSince(QSqlDatabase &db, const Statement &base, bool isGroup,
                                                 const QString &startTime, QVector<ConversationRow> &rows)
{
    return readRows(db,
                    base.text + QStringLiteral(" AND ( StartTime >= ? )") +
                        (isGroup ? QStringLiteral(" GROUP BY history.conferenceMSGId") : QString()) +
                        QStringLiteral(" ORDER BY StartTime ASC, history.idX ASC ;"),
                    base.binds + QVariantList{startTime}, rows);
}

// The placeholders after those of base are the boundary time, the row count and the offset. The
// caller puts the time behind base.binds, and olderRowsChunk() adds the other two. Rows come
// newest first, the reverse of conversationRowsSince().
QString ConversationRowStore::olderRowsStatement(const Statement &base, bool isGroup)
{
    return base.text + QStringLiteral(" AND ( StartTime < ? )") +
           (isGroup ? QStringLiteral(" GROUP BY history.conferenceMSGId") : QString()) +
           QStringLiteral(" ORDER BY StartTime DESC, history.idX DESC LIMIT ? OFFSET ?");
}

bool ConversationRowStore::conversationRowIds(QSqlDatabase &db, const Statement &base, bool isGroup,
                                              QHash<int, QString> &pbxIds, QSet<QString> &groupMessageIds)
{
    const QString where = base.text.mid(base.text.indexOf(kFrom) + kFrom.size());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Rows of source 1 are identified by HId, others by MId. There is no grouping here, so a group
    // message contributes the idX of each of its recipient rows.
    query.prepare(QStringLiteral("SELECT history.idX, history.conferenceMSGId, "
                                 "CASE WHEN history.source = 1 THEN history.HId ELSE history.MId END") +
                  kFrom + where);
    for (const QVariant &value : base.binds)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning() << "ConversationRowStore::conversationRowIds" << query.lastQuery() << query.lastError().text();
        return false;
    }
    while (query.next()) {
        // A row without an id is entered with an empty text, so its idX is still known to the
        // caller.
        pbxIds.insert(query.value(0).toInt(), query.value(2).isNull() ? QString() : query.value(2).toString());
        // The recipient rows of one message repeat its id, and the set keeps it once.
        if (isGroup && !query.value(1).isNull())
            groupMessageIds.insert(query.value(1).toString());
    }
    return true;
}

// Expects a text from olderRowsStatement() and binds ending with the boundary time. With chunkRows
// 200 the offsets run 0, 200, 400 and so on; idX as second sort key keeps rows of equal time in a
// fixed order, so a chunk border between them neither repeats nor skips one while the table is
// unchanged. Each call replaces rows.
bool ConversationRowStore::olderRowsChunk(QSqlDatabase &db, const QString &statement, const QVariantList &binds,
                                          int chunkRows, int offset, QVector<ConversationRow> &rows)
{
    return readRows(db, statement, binds + QVariantList{chunkRows, offset}, rows);
}
