/*
 * Runs the messaging window's lookups against the contacts, phones, history and attachments
 * tables, each as a prepared statement with its values bound. Every method builds its query afresh
 * on the shared connection reference, so no statement outlives a call or the connection it was
 * made for. The lookups that differ only in their SQL pass it to one of three private helpers: one
 * for a single text value, one for an unread check and one for a list of delivery states. The one
 * write moves a message out of its "not sent" state, so the message has to be read through
 * notSentMessage before markResent is called.
 */
#include "conversationstore.h"

#include "attachmentblocks.h"
#include "chatterlysql.h"
#include "historyhousekeeping.h"
#include "message.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// The error is taken from the query itself, so this has to be called before that query is run
// again.
void logFailure(const char *where, const QSqlQuery &query)
{
    qWarning() << where << "ERROR sql:" << query.executedQuery() << query.lastError().text();
}

} // namespace

// Returns false both on a failed statement and for an unknown contact, and in either case leaves
// the caller's contact as it was.
bool ConversationStore::contactForTab(const QString &contactId, Contact *contact)
{
    QSqlQuery query(db);
    // The left join gives one row per phone and still one row, with null phone columns, for a
    // contact without phones. The same id is bound twice, first for the join and then for the
    // WHERE clause. Columns are read by position below, so inserting one in the middle of the list
    // shifts the indexes 3, 4 and 7.
    query.prepare(QStringLiteral(
        "SELECT ct.name, ct.private, ct.favorite, ct.extno, ct.idextno, ct.im, ct.defaultphoneid, ph.phone_no, "
        "ph.service_id, ph.cmt_type, ph.comment, ph.clir, ph.mobilephone, ph.phoneoid, ct.type FROM  contacts ct "
        "LEFT JOIN phones ph ON ph.contactid = ? WHERE ct.contactid = ?; "));
    query.addBindValue(contactId);
    query.addBindValue(contactId);
    if (!query.exec()) {
        logFailure("ConversationStore::contactForTab", query);
        return false;
    }
    if (!query.next()) {
        qWarning() << "ConversationStore::contactForTab : query without data";
        return false;
    }
    contact->type = query.value(QStringLiteral("type")).toString();
    contact->extNo = query.value(3).toString();
    contact->idExtNo = query.value(4).toString();
    contact->name = query.value(0).toString();
    contact->numbers.clear();
    // The query already stands on its first row, so a plain while over next() would lose the first
    // number. The null phone of a contact without phones reads as an empty string and is left out.
    do {
        const QString number = query.value(7).toString();
        if (!number.isEmpty())
            contact->numbers << number;
    } while (query.next());
    return true;
}

// False leaves the name untouched; only a failed statement is logged, not a missing contact.
bool ConversationStore::nameOfContact(const QString &contactId, QString *name)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name FROM contacts WHERE contactid = ?;"));
    query.addBindValue(contactId);
    if (!query.exec()) {
        logFailure("ConversationStore::nameOfContact", query);
        return false;
    }
    if (!query.next())
        return false;
    *name = query.value(0).toString();
    return true;
}

bool ConversationStore::historyNameOf(const QString &number, QString *name, QString *type)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT CName, CType FROM history WHERE CNumber = ? ;"));
    query.addBindValue(number);
    if (!query.exec()) {
        logFailure("ConversationStore::historyNameOf", query);
        return false;
    }
    // Cleared only once the statement has worked: after a failure the caller's strings keep their
    // old values, while true with two empty strings can mean the number has no history.
    name->clear();
    type->clear();
    if (query.next()) {
        *name = query.value(0).toString();
        *type = query.value(1).toString();
    }
    return true;
}

QString ConversationStore::contactIdOfExtNo(const QString &extNo)
{
    // A closed connection is answered here, before a statement could fail on it and be logged.
    if (!db.isOpen())
        return QString();
    return contactValue(extNo, QStringLiteral("SELECT contactid FROM contacts WHERE extno = ?; "),
                        "ConversationStore::contactIdOfExtNo");
}

QString ConversationStore::contactIdOfNumber(const QString &number)
{
    if (!db.isOpen())
        return QString();
    return contactValue(number, QStringLiteral("SELECT phones.contactid FROM phones WHERE phones.phone_no = ?; "),
                        "ConversationStore::contactIdOfNumber");
}

QString ConversationStore::extNoOfContact(const QString &contactId)
{
    return contactValue(contactId, QStringLiteral("SELECT extno FROM contacts WHERE contactid = ?; "),
                        "ConversationStore::extNoOfContact");
}

QString ConversationStore::phoneNoOfContact(const QString &contactId)
{
    return contactValue(contactId, QStringLiteral("SELECT phone_no FROM phones WHERE contactid = ?; "),
                        "ConversationStore::phoneNoOfContact");
}

// An empty result can mean a failed statement, no matching row or a column that is itself empty or
// null; the caller can't tell these apart. With several matches the first row returned is used,
// and the statements passed in set no order.
QString ConversationStore::contactValue(const QString &value, const QString &statement, const char *where)
{
    QSqlQuery query(db);
    query.prepare(statement);
    query.addBindValue(value);
    if (!query.exec()) {
        logFailure(where, query);
        return QString();
    }
    return query.next() ? query.value(0).toString() : QString();
}

bool ConversationStore::numbersOfContact(const QString &contactId, QVector<QString> *numbers)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT ct.extno,  ph.phone_no FROM  contacts ct LEFT JOIN phones ph ON ph.contactid = ? "
                                 "WHERE ct.contactid = ?; "));
    query.addBindValue(contactId);
    query.addBindValue(contactId);
    if (!query.exec()) {
        logFailure("ConversationStore::numbersOfContact", query);
        return false;
    }
    if (!query.next())
        return false;
    // The list is replaced only once a row is there, so a false result leaves the caller's numbers
    // alone.
    numbers->clear();
    if (!query.value(0).toString().isEmpty())
        *numbers << query.value(0).toString();
    // The join repeats the extension on each row, so it is taken once, from the first. Extension
    // 21 with phones 100 and 200 gives the rows (21, 100) and (21, 200), and the list 21, 100,
    // 200. A phone equal to the extension would appear twice.
    do {
        if (!query.value(1).toString().isEmpty())
            *numbers << query.value(1).toString();
    } while (query.next());
    return true;
}

bool ConversationStore::isAllReadForNumber(const QString &number)
{
    return isAllRead(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND CNumber = ? AND HType != 1 AND "
                                    "HType != 18 AND HType != 20;"),
                     number, "ConversationStore::isAllReadForNumber");
}

bool ConversationStore::isAllReadForGroup(const QString &groupId)
{
    // The history is matched on the id without its prefix: "UCONF42" is looked up as "42", and
    // "42" stays as it is.
    QString id = groupId;
    if (id.startsWith(QLatin1String("UCONF")))
        id.remove(0, 5);
    return isAllRead(QStringLiteral("SELECT Unread FROM history WHERE Unread = 1 AND conferenceID = ? AND HType != 1 AND "
                                    "HType != 18 AND HType != 20;"),
                     id, "ConversationStore::isAllReadForGroup");
}

bool ConversationStore::isAllRead(const QString &statement, const QString &value, const char *where)
{
    QSqlQuery query(db);
    query.prepare(statement);
    query.addBindValue(value);
    if (!query.exec()) {
        logFailure(where, query);
        return false;
    }
    // The statement selects nothing but unread rows, so one row is enough to answer no and the
    // rest need not be fetched.
    return !query.next();
}

int ConversationStore::groupType(const QString &groupId)
{
    QSqlQuery query(db);
    // In SQLite a plain column beside MAX() takes its value from the row that holds the maximum,
    // which makes this the type of the newest row.
    query.prepare(QStringLiteral("SELECT MAX(idX), conferenceType FROM history WHERE conferenceID = ?;"));
    query.addBindValue(HistoryHousekeeping::bareConferenceId(groupId));
    // An aggregate without GROUP BY returns one row even when nothing matches, so next() succeeds
    // for an empty group and the null maximum is what reveals it. A failed statement gets the same
    // default, without a log entry.
    if (!query.exec() || !query.next() || query.value(0).isNull())
        return ATTACHMENT_CONFERENCE;
    return query.value(1).toInt();
}

bool ConversationStore::ownGroupDeliveries(const QString &groupId, QVector<Delivery> *deliveries)
{
    return readDeliveries(QStringLiteral("SELECT Status, Report, Unread FROM history WHERE conferenceID = ? AND "
                                         "HType = 18 ORDER BY idX;"),
                          {HistoryHousekeeping::bareConferenceId(groupId)}, deliveries,
                          "ConversationStore::ownGroupDeliveries");
}

bool ConversationStore::ownGroupDeliveriesTo(const QString &groupId, const QString &number,
                                             QVector<Delivery> *deliveries)
{
    return readDeliveries(QStringLiteral("SELECT Status, Report, Unread FROM history WHERE conferenceID = ? AND "
                                         "HType = 18 AND CNumber = ?;"),
                          {groupId, number}, deliveries, "ConversationStore::ownGroupDeliveriesTo");
}

// The statement has to select Status, Report and Unread in that order, and the binds follow the
// order of its placeholders. Both callers ask for HType 18 alone, which is why the sms flag is
// fixed to false.
bool ConversationStore::readDeliveries(const QString &statement, const QStringList &binds,
                                       QVector<Delivery> *deliveries, const char *where)
{
    // Emptied before the query runs, so a failure never leaves states from an earlier call in the
    // list.
    deliveries->clear();
    QSqlQuery query(db);
    query.prepare(statement);
    for (const QString &value : binds)
        query.addBindValue(value);
    if (!query.exec()) {
        logFailure(where, query);
        return false;
    }
    while (query.next())
        deliveries->append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toBool(), false});
    return true;
}

// A false result has two meanings, and the failed flag separates them: set when the statement
// failed, clear when the number has no such message. The delivery is written only on true, with
// sms set for HType 20 and not for 18.
bool ConversationStore::lastOwnDelivery(const QString &number, Delivery *delivery, bool *failed)
{
    *failed = false;
    QSqlQuery query(db);
    // a group message to the same person is the group tab's, not this one's
    query.prepare(QStringLiteral("SELECT HType, Unread, Report, Status FROM history WHERE CNumber = ? AND HType IN "
                                 "(18, 20) AND conferenceID IS NULL ORDER BY idX DESC LIMIT 1;"));
    query.addBindValue(number);
    if (!query.exec()) {
        logFailure("ConversationStore::lastOwnDelivery", query);
        *failed = true;
        return false;
    }
    if (!query.next())
        return false;
    *delivery = {query.value(3).toInt(), query.value(2).toInt(), query.value(1).toBool(), query.value(0).toInt() == 20};
    return true;
}

bool ConversationStore::numberOfCall(int hId, QString *number, int *kind)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT CNumber, HType FROM history WHERE HId = ?"));
    query.addBindValue(hId);
    if (!query.exec()) {
        logFailure("ConversationStore::numberOfCall", query);
        return false;
    }
    // A missing row is logged here, unlike in rowOfAttachment, where it is an ordinary silent
    // false.
    if (!query.next()) {
        qWarning() << "ConversationStore::numberOfCall no history row with HId" << hId;
        return false;
    }
    *number = query.value(0).toString();
    *kind = query.value(1).toInt();
    return true;
}

// Null columns come back as empty strings, so an empty group id marks a row without a
// conferenceID. If several rows share the attachment, the first one returned answers for it.
bool ConversationStore::rowOfAttachment(qlonglong attachmentId, QString *number, QString *mId, QString *groupId)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT CNumber, MId, conferenceID FROM history WHERE attachmentID = ?;"));
    query.addBindValue(attachmentId);
    if (!query.exec()) {
        logFailure("ConversationStore::rowOfAttachment", query);
        return false;
    }
    if (!query.next())
        return false;
    *number = query.value(0).toString();
    *mId = query.value(1).toString();
    *groupId = query.value(2).toString();
    return true;
}

// The record is a copy of the row with its values, so it stays valid after the query is gone, and
// its fields can be read by column name.
bool ConversationStore::attachment(qlonglong attachmentId, QSqlRecord *record)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT type, state, subType, directory, localPath, failure FROM attachments WHERE id = ?;"));
    query.addBindValue(attachmentId);
    if (!query.exec()) {
        logFailure("ConversationStore::attachment", query);
        return false;
    }
    if (!query.next())
        return false;
    *record = query.record();
    return true;
}

QSharedPointer<Message> ConversationStore::notSentMessage(const QString &smsId, QString *error)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "SELECT CNumber, text, type, typeSMS, HType, conferenceID, conferenceMSGId, conferenceParts, conferenceName, "
        "conferenceType FROM history WHERE smsId = ? AND source = 2 AND Status = ? AND HType IN (18, 20) LIMIT 1;"));
    query.addBindValue(smsId);
    query.addBindValue(ChatterlySql::MessageNotSent);
    // Null with an error text means the statement failed; null with an empty one means no message
    // with this smsId is still marked as not sent.
    if (!query.exec() || !query.next()) {
        *error = query.lastError().text();
        return {};
    }
    QSharedPointer<Message> m(new Message);
    m->setSMSId(smsId);
    m->setKind(query.value(4).toInt());
    m->setNumber(query.value(0).toString());
    m->setText(query.value(1).toString());
    m->setType(query.value(2).toString());
    m->setTypeSMS(query.value(3).toString());
    // The group fields are set only for a row with a conferenceID; otherwise the message keeps the
    // defaults it was constructed with.
    if (!query.value(5).toString().isEmpty()) {
        m->setConferenceId(query.value(5).toString());
        m->setConferenceMsgId(query.value(6).toString());
        m->setConferenceParts(query.value(7).toString());
        m->setConferenceName(query.value(8).toString());
        m->setConferenceType(query.value(9).toInt());
    }
    return m;
}

// The old status in the WHERE clause keeps a message that has since moved on from being set back.
// True says that the statement ran, even if it matched no row, and the error is written only on
// failure.
bool ConversationStore::markResent(const QString &smsId, QString *error)
{
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE history SET Status = ? WHERE smsId = ? AND source = 2 AND Status = ?;"));
    update.addBindValue(ChatterlySql::MessageResent);
    update.addBindValue(smsId);
    update.addBindValue(ChatterlySql::MessageNotSent);
    if (update.exec())
        return true;
    *error = update.lastError().text();
    return false;
}
