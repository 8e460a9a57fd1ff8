/*
 * Answers the questions of a history list with one row per partner. partners() only builds SQL
 * text and its bound values; forEachPartner() runs such a statement and reads the columns by their
 * position in that text. A partner is then looked up in the phone book through three queries that
 * are prepared in the constructor and reused, so each one is finished once its row has been read.
 * Counting unread rows and repairing a group's type use a query made for the call.
 */
#include "historyliststore.h"

#include "historyhousekeeping.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// history statement columns
enum HistoryColumn {
    // Positions in the outer select list of partners(), not in table history: a column added,
    // removed or moved there needs the same change here. HUuid is the grouping key and is not
    // handed on in PartnerRow.
    HIdX = 0,
    HStartTime = 1,
    HHType = 2,
    HCNumber = 3,
    HUnread = 4,
    HCNameX = 5,
    HSource = 6,
    HText = 7,
    HSmsId = 8,
    HUuid = 9,
    HConferenceId = 10,
    HCType = 11,
    HContactsType = 12,
};

} // namespace

// Rows are grouped by uuid: the conference id if there is one, else the contact found by extension
// or phone number, else the bare number. So calls from extension 201 and from a mobile number of
// the same contact become one row, while a number not in the phone book forms a row of its own.
ContactListStore::Statement HistoryListStore::partners(const QString &searchText, bool conferenceOnly, int limit)
{
    ContactListStore::Statement st;
    st.sql = QStringLiteral(
        "SELECT idX , MAX(StartTime), HType, CNumber, Unread, CNameX, source, text, smsId, coalesce(conferenceID, "
        "ctId, CNumber)  AS uuid, conferenceID, CType, contactsType  FROM ( SELECT h.idX , h.StartTime, h.HType, "
        "h.CNumber, h.Unread, coalesce(h.conferenceID, h.CName)  AS CNameX, h.number, h.type, h.source, h.text, "
        "h.smsId, h.conferenceID, h.conferenceName,  (CASE WHEN c.contactid IS NOT NULL THEN c.contactid ELSE "
        "p.contactid END)  AS ctId, h.CType, c.type AS contactsType FROM history AS h LEFT JOIN contacts AS c ON "
        "c.extno = h.CNumber LEFT JOIN phones AS p ON p.phone_no = h.CNumber  ) ");
    if (!searchText.isEmpty()) {
        // The stars on both sides let the text match anywhere in a column.
        const QString pattern = QLatin1Char('*') + ContactListStore::globPattern(searchText) + QLatin1Char('*');
        // CNameX holds the conference id for a group row, so the group's readable name has to be
        // searched through conferenceName.
        st.sql += QStringLiteral("WHERE ((CNameX GLOB ? OR CNumber GLOB ? OR conferenceName GLOB ? ) AND ( CNumber != "
                                 "'note' ) ) ");
        st.values << pattern << pattern << pattern;
    } else {
        // A row whose CNumber is NULL drops out too, because comparing NULL with 'note' is not
        // true in SQL.
        st.sql += QStringLiteral("WHERE ( CNumber != 'note' )");
    }
    // Both branches above have opened a WHERE, so a further condition can simply be appended with
    // AND.
    if (conferenceOnly)
        st.sql += QStringLiteral(" AND ( conferenceID IS NOT NULL ) ");
    // With MAX(StartTime) in the select list, SQLite takes the plain columns from the row that
    // holds the maximum. That is what makes text, HType and Unread those of the newest row in the
    // group.
    st.sql += QStringLiteral(" GROUP BY uuid ORDER BY StartTime DESC ");
    st.sql += QStringLiteral(" LIMIT ?");
    // Values are bound by position: the limit has to follow the three search patterns, as its
    // placeholder stands last.
    st.values << limit;
    st.sql += QStringLiteral(" ; ");
    return st;
}

// The store keeps a reference to the connection object, which must therefore outlive it.
HistoryListStore::HistoryListStore(QSqlDatabase &db) : m_db(db), m_byExtension(db), m_phoneOwner(db), m_byContact(db)
{
    // the same rows, in the same order, as the phone book's view of one contact with its
    // default number first
    const QString head = QStringLiteral(
        "SELECT c.contactid, c.name, c.idextno, c.extno, c.favorite, CASE WHEN p2.phone_no IS NOT NULL THEN "
        "p2.phone_no ELSE phones.phone_no END AS phone_no, c.private, c.type FROM contacts c LEFT OUTER JOIN "
        "phones ON c.contactid = phones.contactid LEFT OUTER JOIN phones p2 ON c.defaultphoneid = p2.phoneoid ");
    // The join gives one row for each phone number, so a contact with three numbers comes back
    // three times; contact() keeps the first row.
    m_byExtension.prepare(head + QStringLiteral("WHERE c.extno = ? ORDER BY c.name;"));
    m_phoneOwner.prepare(QStringLiteral("SELECT phones.contactid FROM phones WHERE phones.phone_no = ?;"));
    m_byContact.prepare(head + QStringLiteral("WHERE c.contactid = ? ORDER BY c.name;"));
}

// False means that the statement failed. An empty result is a success without a call of each. The
// row passed to each lives only for that call.
bool HistoryListStore::forEachPartner(const ContactListStore::Statement &statement, const char *who,
                                      const std::function<void(const PartnerRow &)> &each)
{
    QSqlQuery query(m_db);
    if (!statement.exec(query, who))
        return false;
    while (query.next()) {
        PartnerRow row;
        row.startTime = query.value(HStartTime).toString();
        row.hType = query.value(HHType).toInt();
        row.number = query.value(HCNumber).toString();
        // Unread, smsId and CType stay QVariant, so the receiver can still tell NULL from 0 or an
        // empty text.
        row.unread = query.value(HUnread);
        row.nameOrConference = query.value(HCNameX).toString();
        row.source = query.value(HSource).toInt();
        row.text = query.value(HText).toString();
        row.smsId = query.value(HSmsId);
        row.conferenceId = query.value(HConferenceId).toString();
        row.cType = query.value(HCType);
        row.contactsType = query.value(HContactsType).toString();
        each(row);
    }
    return true;
}

bool HistoryListStore::contactByExtension(const QString &number, ContactListStore::ContactRow *contact)
{
    // The parameter contact hides the method of the same name, hence this->.
    return this->contact(m_byExtension, number, contact);
}

// Works in two steps, from number to contact id and from id to contact, and ends after the first
// when no phone entry has the number.
bool HistoryListStore::contactByPhone(const QString &number, ContactListStore::ContactRow *contact)
{
    m_phoneOwner.addBindValue(number);
    if (!m_phoneOwner.exec()) {
        qDebug() << "ModelsEditor::futureFunctionForSetupHistoryModel" << m_phoneOwner.executedQuery()
                 << m_phoneOwner.lastError();
        return false;
    }
    if (!m_phoneOwner.next())
        return false;
    // The id is copied out before finish(), after which the query no longer gives its values.
    const QVariant owner = m_phoneOwner.value(0);
    m_phoneOwner.finish();
    return this->contact(m_byContact, owner, contact);
}

// Runs one of the prepared contact queries with a single key. *contact is written only when a row
// is found; otherwise it keeps what the caller had in it.
bool HistoryListStore::contact(QSqlQuery &query, const QVariant &key, ContactListStore::ContactRow *contact)
{
    query.addBindValue(key);
    if (!query.exec()) {
        qDebug() << "ModelsEditor::futureFunctionForSetupHistoryModel" << query.executedQuery() << query.lastError();
        return false;
    }
    bool found = false;
    // the first contact only: one row per partner
    ContactListStore::readContacts(
        query, ContactListStore::SingleLayout,
        [&found, contact](const ContactListStore::ContactRow &row) {
            *contact = row;
            found = true;
            return true;
        },
        1);
    // These queries live as long as the store; an unfinished one could keep its read lock on the
    // database.
    query.finish();
    return found;
}

// Expects a query that is prepared and fully bound. An error is logged and counts as 0.
int HistoryListStore::unreadCount(QSqlQuery &query)
{
    if (!query.exec()) {
        qWarning() << "ModelsEditor::changeUserUnreadCount : Error geting Unread count" << query.executedQuery()
                   << query.lastError();
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

int HistoryListStore::unreadOfNumbers(const QStringList &numbers)
{
    // HType 1, 18 and 20 are outgoing calls, chats and SMS, which do not count as unread for the
    // user.
    QString sql = QStringLiteral(
        "SELECT COUNT(unread) FROM history WHERE Unread = 1 AND HType != 1 AND HType != 18 AND HType != 20 ");
    // The first placeholder is always written, so numbers must hold at least one entry; three
    // numbers give three placeholders. The brackets keep the OR chain together, otherwise the AND
    // conditions would apply to its ends only.
    sql += QStringLiteral(" AND (CNumber = ? ");
    for (int i = 1; i < numbers.size(); ++i)
        sql += QStringLiteral(" OR CNumber = ? ");
    sql += QStringLiteral(" ) AND (conferenceID IS NULL);");
    QSqlQuery query(m_db);
    query.prepare(sql);
    for (const QString &number : numbers)
        query.addBindValue(number);
    return unreadCount(query);
}

int HistoryListStore::unreadOfConference(const QString &conferenceId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(unread) FROM history WHERE Unread = 1 AND HType != 1 AND HType != 18 "
                                 "AND HType != 20  AND (conferenceID = ?);"));
    query.addBindValue(conferenceId);
    return unreadCount(query);
}

bool HistoryListStore::isUnreadForConference(const QString &conferenceId)
{
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT COUNT(*) FROM history WHERE  conferenceID = ? AND  HType = 18 AND Unread = 1; "));
    query.addBindValue(conferenceId);
    if (!query.exec()) {
        qDebug() << "ModelsEditor::isUnreadForConference"
                 << "Error SQL: " << query.executedQuery() << query.lastError();
        return true;
    }
    return !query.next() || query.value(0).toInt() > 0;
}

void HistoryListStore::fixConferenceType(const QString &conferenceId)
{
    QSqlQuery query(m_db);
    // Grouping gives one row per distinct type, and NULL forms a group too: types 1, 1, 2 give two
    // rows and lead to a repair, types 1, 1 give one and do not.
    query.prepare(
        QStringLiteral("select conferenceType from history where conferenceID=? group by conferenceType order by idX;"));
    query.addBindValue(conferenceId);
    if (!query.exec()) {
        qDebug() << "ModelsEditor::fixConferenceType"
                 << " : query error" << query.executedQuery() << query.lastError();
        return;
    }
    int types = 0;
    while (query.next())
        ++types;
    if (types < 2)
        return;
    query.finish();
    // Stays negative unless the helper supplies a type, and then nothing is updated.
    int type = -1;
    HistoryHousekeeping::fixConferenceType(m_db, conferenceId, type);
    if (type < 0)
        return; // the oldest row has no type to give
    qDebug() << "Conference:" << conferenceId
             << " uszkodzona (pomieszanie typwow - mantis 44053) - bede naprawial ustawiajac typ:" << type;
    query.prepare(QStringLiteral("update history set conferenceType=? where conferenceID=?"));
    query.addBindValue(type);
    query.addBindValue(conferenceId);
    if (!query.exec())
        qDebug() << "ModelsEditor::fixConferenceType"
                 << " : query error" << query.executedQuery() << query.lastError();
}

int HistoryListStore::newestConferenceType(const QString &conferenceId)
{
    QSqlQuery query(m_db);
    // MAX(idX) makes SQLite take conferenceType from the row with the highest idX. The aggregate
    // yields a row even for an unknown group; its NULL type then reads as 0, not -1.
    query.prepare(QStringLiteral("SELECT MAX(idX), conferenceType FROM history WHERE conferenceID = ?;"));
    query.addBindValue(conferenceId);
    if (!query.exec()) {
        qDebug() << "ModelsEditor::findConferenceType"
                 << "ERROR" << query.executedQuery() << query.lastError();
        return -1;
    }
    return query.next() ? query.value(1).toInt() : -1;
}
