#include "conversationrowstore.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

ConversationRowStore::MessageState ConversationRowStore::messageState(QSqlDatabase &db, const QString &mId)
{
    MessageState state;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT Unread, Report, Status FROM history WHERE MId = ?;"));
    query.addBindValue(mId);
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
    query.prepare(QStringLiteral("SELECT MId, Unread, Report, Status FROM history WHERE smsId = ? AND source = 2 "
                                 "ORDER BY MId IS NULL LIMIT 1;"));
    query.addBindValue(smsId);
    if (!query.exec() || !query.next()) {
        qWarning() << "ConversationRowStore::ownMessageState" << smsId << query.lastError().text();
        return state;
    }
    state.found = true;
    state.mId = query.value(0).isNull() ? QString() : query.value(0).toString();
    state.unread = query.value(1).toInt() > 0;
    state.report = query.value(2).toInt();
    state.status = query.value(3).toInt();
    return state;
}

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

bool ConversationRowStore::recipientDetails(QSqlDatabase &db, const QString &conferenceMsgId,
                                            QVector<RecipientDetails> &details)
{
    QSqlQuery query(db);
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

QString ConversationRowStore::startTimeBelowNewest(QSqlDatabase &db, const QString &where, const QVariantList &binds,
                                                   bool isGroup, int rowsBelow)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT StartTime FROM history WHERE ") + where +
                  (isGroup ? QStringLiteral(" GROUP BY conferenceMSGId") : QString()) +
                  QStringLiteral(" ORDER BY StartTime DESC LIMIT 1 OFFSET ?"));
    for (const QVariant &value : binds)
        query.addBindValue(value);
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
    unread.prepare(QStringLiteral("SELECT MIN(StartTime) FROM history WHERE ") + where +
                   QStringLiteral(" AND Unread > 0 AND HType IN (3, 17, 19)"));
    for (const QVariant &value : binds)
        unread.addBindValue(value);
    if (unread.exec() && unread.next() && !unread.value(0).isNull())
        return unread.value(0).toString();
    return QString();
}
