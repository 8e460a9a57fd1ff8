/*
 * Builds the SQL for contact lists together with the values for its placeholders, runs it and
 * turns the result rows into contact records for a callback. The statement builders put text and
 * values together side by side, so a value has to be appended in the order its "?" appears in the
 * finished text. The readers find their values by column position, through one map per layout, so
 * a change to a SELECT list needs the same change in its map. Two of the readers also fold
 * neighbouring rows of one contact into a single record, which is handed over once the next
 * contact or the end of the rows is reached.
 */
#include "contactliststore.h"

#include "sqllike.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// where the contact values stand in the rows of a statement
struct Columns
{
    int contactId;
    int name;
    int idExtNo;
    int extNo;
    int favorite;
    int phone;
    int type;
};
// Type stands at 8 because contacts() selects c.private twice, at 6 and 7, between the number and
// the type.
const Columns kContactsColumns{0, 1, 2, 3, 4, 5, 8};
const Columns kSingleContactColumns{0, 1, 2, 3, 4, 5, 7};
// The group's id, name and favorite flag take columns 0 to 2, so the contact values start at 3.
const Columns kGroupColumns{3, 4, 5, 6, 7, 8, 9};

const Columns &columnsOf(ContactListStore::Layout layout)
{
    switch (layout) {
    case ContactListStore::SingleLayout:
        return kSingleContactColumns;
    case ContactListStore::GroupLayout:
        return kGroupColumns;
    case ContactListStore::ListLayout:
        break;
    }
    // ListLayout arrives here through its break. The switch has no default label, so a compiler
    // that checks enum switches can report a layout added without a map.
    return kContactsColumns;
}

// The query must stand on a row. The id and name stay QVariants so that a NULL name can still be
// told from an empty one, while NULL in the text columns becomes an empty string. morePhones
// starts empty, so assigning the result also drops the numbers gathered for the contact before.
ContactListStore::ContactRow rowOf(const QSqlQuery &query, const Columns &col)
{
    ContactListStore::ContactRow row;
    row.contactId = query.value(col.contactId);
    row.name = query.value(col.name);
    row.idExtNo = query.value(col.idExtNo).toString();
    row.extNo = query.value(col.extNo).toString();
    row.favorite = query.value(col.favorite).toInt();
    row.phone = query.value(col.phone).toString();
    row.type = query.value(col.type).toString();
    return row;
}

// the default number of contact c, NULL when it has none
const QString kDefaultNumber = QStringLiteral(
    "(SELECT p2.phone_no FROM phones p2 WHERE p2.phoneoid = c.defaultphoneid AND p2.phone_no IS NOT NULL LIMIT 1)");

// "(name LIKE OR extno LIKE OR number LIKE)" with its values for "ESCAPE '\'": a contact is found
// by its default number when it has one, else by any of its numbers
QString likeClause(const QString &pattern, QVariantList &values)
{
    // Four placeholders result: name, extno, the default number, and the number inside EXISTS.
    // kDefaultNumber has none of its own.
    values << pattern << pattern << pattern << pattern;
    const QString like = QStringLiteral("LIKE ? ESCAPE '\\'");
    return QStringLiteral("(c.name %2 OR c.extno %2 OR (CASE WHEN %1 IS NOT NULL THEN %1 %2 ELSE EXISTS (SELECT 1 "
                          "FROM phones p WHERE p.contactid = c.contactid AND p.phone_no %2) END))")
        .arg(kDefaultNumber, like);
}

// the phone_no column of the contact statements: the default number, else one of the contact's
// numbers (one that matches the search, when there is one)
QString numberColumn(const QString &pattern, QVariantList &values)
{
    // Without a search no placeholder is written, so values stays untouched.
    if (pattern.isEmpty())
        return QStringLiteral("COALESCE(%1, (SELECT p.phone_no FROM phones p WHERE p.contactid = c.contactid "
                              "LIMIT 1)) AS phone_no")
            .arg(kDefaultNumber);
    // GLOB gives 1 for a match and 0 otherwise, so DESC puts a matching number first. With the
    // numbers 100 and 250 and the pattern *25*, a contact without a default number shows 250.
    values << pattern;
    return QStringLiteral("COALESCE(%1, (SELECT p.phone_no FROM phones p WHERE p.contactid = c.contactid ORDER BY "
                          "(p.phone_no GLOB ?) DESC LIMIT 1)) AS phone_no")
        .arg(kDefaultNumber);
}

// The condition on contact c of a list (leftOut false) or of the contacts that list leaves out
// (leftOut true), with its values.
QString listFilter(int groupId, ContactListStore::ListKind kind, bool leftOut, QVariantList &values)
{
    struct Filter
    {
        ContactListStore::ListKind kind;
        const char *in;
        const char *out;
    };
    // Each kind has its condition for the list and the one for the contacts left out. The texts
    // hold no placeholders, and each begins with AND and ends with a space so that it can be set
    // into a WHERE clause as it is.
    static const Filter filters[] = {
        {ContactListStore::InternalNumbers, "AND c.extno != 0 ", "AND (c.extno = 0 OR c.extno IS NULL) "},
        // private: itself or through one of its groups; a contact in a private and in an open group is
        // listed there, so it is not suggested again
        {ContactListStore::Private,
         "AND c.extno IS NULL AND (c.private = 1 OR EXISTS (SELECT 1 FROM groups g JOIN group_names gn ON gn.id = "
         "g.groupid WHERE g.contactid = c.contactid AND gn.private = 1)) ",
         "AND c.extno IS NULL AND (c.private IS NULL OR c.private = 0) AND NOT EXISTS (SELECT 1 FROM groups g JOIN "
         "group_names gn ON gn.id = g.groupid WHERE g.contactid = c.contactid AND gn.private = 1) "},
        {ContactListStore::Public, "AND c.extno IS NULL AND (c.private = 0 OR c.private IS NULL) ",
         "AND c.extno IS NOT NULL "},
        {ContactListStore::Favorites, "AND c.favorite = 1 ", "AND c.favorite = 0 "},
    };
    // A group id takes precedence over kind. The value is bound for both directions, as only the
    // NOT differs.
    if (groupId != 0) {
        values << groupId;
        return QStringLiteral("AND %1 EXISTS (SELECT 1 FROM groups g WHERE g.contactid = c.contactid AND g.groupid = ?) ")
            .arg(leftOut ? QStringLiteral("NOT") : QString());
    }
    for (const Filter &filter : filters) {
        if (filter.kind == kind)
            return QString::fromLatin1(leftOut ? filter.out : filter.in);
    }
    // LastUsed, AllContacts and OtherList have no entry, so they add no condition, whatever
    // leftOut says.
    return QString();
}

} // namespace

bool ContactListStore::Statement::exec(QSqlQuery &query, const char *who) const
{
    // Must be set before the query runs. The readers here move with next() alone, so the driver
    // need not keep rows already passed.
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        qDebug() << who << "query error" << sql << query.lastError();
        return false;
    }
    // Binding is by position, so the order of values is the order of the "?" marks in sql.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    qDebug() << who << "query error" << query.executedQuery() << values << query.lastError();
    return false;
}

// GLOB distinguishes case, so each letter becomes a class of both its forms: "a*1" turns into
// "[aA][*]1". The result has no surrounding "*"; contacts() adds them.
QString ContactListStore::globPattern(const QString &searchText)
{
    QString pattern;
    // One input character yields at most four, as in "[aA]".
    pattern.reserve(searchText.size() * 4);
    for (const QChar ch : searchText) {
        if (ch == QLatin1Char('*') || ch == QLatin1Char('?') || ch == QLatin1Char('[')) {
            pattern += QLatin1Char('[') + ch + QLatin1Char(']');
            continue;
        }
        const QChar other = ch.isLower() ? ch.toUpper() : ch.toLower();
        if (other != ch)
            pattern += QLatin1Char('[') + ch + other + QLatin1Char(']');
        else
            pattern += ch;
    }
    return pattern;
}

// The values follow the text: the pattern for m, the pattern of the number column, the filter's
// group id, the patterns for name and extno, the key, the limit. Moving a part of the text means
// moving its values too.
ContactListStore::Statement ContactListStore::contacts(int groupId, ListKind kind, bool leftOut,
                                                       const QString &searchText, const ContactKey &after, int limit)
{
    // Kept apart because the number column, which may bind a pattern of its own, comes before the
    // filter in the text.
    QVariantList filterValues;
    const QString filter = listFilter(groupId, kind, leftOut, filterValues);
    const QString pattern = searchText.isEmpty() ? QString() : QLatin1Char('*') + globPattern(searchText) + QLatin1Char('*');
    Statement st;
    if (!pattern.isEmpty()) {
        // the numbers that match, read once: a search reads every number of the book
        st.sql = QStringLiteral("WITH m AS MATERIALIZED (SELECT phoneoid, contactid FROM phones WHERE phone_no GLOB ?) ");
        st.values << pattern;
    }
    st.sql += QStringLiteral("SELECT c.contactid, c.name, c.idextno, c.extno, c.favorite, ")
              + numberColumn(pattern, st.values)
              + QStringLiteral(", c.private, c.private, c.type FROM contacts c WHERE 1 ") + filter;
    st.values << filterValues;
    // A contact whose default number is 100 and whose other number is 250 is not found by 25,
    // since NOT EXISTS rules out the second way for it.
    if (!pattern.isEmpty()) {
        // by its default number when it has one, else by any of its numbers
        st.sql += QStringLiteral("AND (c.name GLOB ? OR c.extno GLOB ? OR c.defaultphoneid IN (SELECT phoneoid FROM m) "
                                 "OR (c.contactid IN (SELECT contactid FROM m) AND NOT EXISTS (SELECT 1 FROM phones p2 "
                                 "WHERE p2.phoneoid = c.defaultphoneid AND p2.phone_no IS NOT NULL))) ");
        st.values << pattern << pattern;
    }
    if (after.valid) {
        // names may be NULL: those come first in name order
        if (after.name.isNull()) {
            st.sql += QStringLiteral("AND ((c.name IS NULL AND c.contactid > ?) OR c.name IS NOT NULL) ");
            st.values << after.contactId;
        } else {
            // The pair is compared name first, then id: after ("Anna", 7) come "Anna" 9 and "Bob"
            // 2, but not "Anna" 5. Rows with a NULL name drop out, which is right because they
            // were already passed.
            st.sql += QStringLiteral("AND (c.name, c.contactid) > (?, ?) ");
            st.values << after.name << after.contactId;
        }
    }
    // The key comparison above depends on exactly this order; the id settles the order of equal
    // names, so a page can end between them.
    st.sql += QStringLiteral("ORDER BY c.name, c.contactid");
    if (limit > 0) {
        st.sql += QStringLiteral(" LIMIT ?");
        st.values << limit;
    }
    st.sql += QLatin1Char(';');
    return st;
}

ContactListStore::Statement ContactListStore::contactsInFavouriteGroups(const QString &searchText)
{
    Statement st;
    st.sql = QStringLiteral("SELECT gn.id, gn.name AS gname, gn.favorite AS gfavorite, c.contactid, c.name, c.idextno, "
                            "c.extno, c.favorite, ")
             + numberColumn(QString(), st.values)
             + QStringLiteral(", c.type FROM group_names gn JOIN groups g ON g.groupid = gn.id JOIN contacts c ON "
                              "c.contactid = g.contactid WHERE gn.favorite = 1 ");
    if (!searchText.isEmpty()) {
        // likeClause declares the backslash as escape character, so "%" and "_" in the search text
        // have to be escaped with it.
        const QString pattern = QLatin1Char('%') + SqlLike::literal(searchText) + QLatin1Char('%');
        st.sql += QStringLiteral("AND ") + likeClause(pattern, st.values) + QLatin1Char(' ');
    }
    // Grouping gives one row for each pair of group and contact, even if the membership is stored
    // twice. A contact in two favourite groups still appears under both.
    st.sql += QStringLiteral("GROUP BY gn.id, c.contactid ORDER BY gn.id, c.name;");
    return st;
}

void ContactListStore::readRows(QSqlQuery &query, Layout layout, const EachContact &each)
{
    const Columns &col = columnsOf(layout);
    while (query.next()) {
        if (!each(rowOf(query, col)))
            return;
    }
}

// A contact is handed over only when a row with another id arrives, because until then more
// numbers may follow. The rows of one contact must therefore be neighbours; otherwise it is handed
// over more than once.
void ContactListStore::readContacts(QSqlQuery &query, Layout layout, const EachContact &each, int limit)
{
    const Columns &col = columnsOf(layout);
    ContactRow current;
    bool open = false;
    int made = 0;
    while (query.next()) {
        const QVariant id = query.value(col.contactId);
        if (open && id == current.contactId) {
            current.morePhones << query.value(col.phone).toString();
            continue;
        }
        if (open) {
            open = false;
            if (!each(current))
                return;
        }
        // Checked when a new contact begins, so the last one allowed still gets all its numbers.
        // With limit 2, the first row of the third contact hands over the second and ends the
        // reading.
        if (limit > 0 && made == limit)
            return;
        current = rowOf(query, col);
        open = true;
        ++made;
    }
    // No further row follows the last contact to push it out of the loop.
    if (open)
        each(current);
}

// The result tells only whether the statement ran; a callback that stops early still gives true.
// Rows are read with the column map of contacts().
bool ContactListStore::forEachRow(const Statement &statement, const char *who, const EachContact &each)
{
    QSqlQuery query(m_db);
    if (!statement.exec(query, who))
        return false;
    readRows(query, ListLayout, each);
    return true;
}

bool ContactListStore::forEachContact(const Statement &statement, const char *who, const EachContact &each)
{
    QSqlQuery query(m_db);
    if (!statement.exec(query, who))
        return false;
    readContacts(query, ListLayout, each);
    return true;
}

bool ContactListStore::forEachGroupMember(const Statement &statement, const char *who,
                                          const std::function<void(const GroupRow &, const ContactRow &)> &each)
{
    QSqlQuery query(m_db);
    if (!statement.exec(query, who))
        return false;
    GroupRow group;
    ContactRow current;
    bool open = false;
    while (query.next()) {
        const QVariant groupId = query.value(0);
        const QVariant id = query.value(kGroupColumns.contactId);
        // The group is compared as well, so a contact that ends one group and begins the next is
        // not merged across them.
        if (open && groupId == group.id && id == current.contactId) {
            current.morePhones << query.value(kGroupColumns.phone).toString();
            continue;
        }
        // Has to happen before group is overwritten, or the contact would be reported under the
        // next row's group.
        if (open)
            each(group, current);
        group.id = groupId;
        group.name = query.value(1).toString();
        group.favorite = query.value(2).toInt() > 0;
        current = rowOf(query, kGroupColumns);
        open = true;
    }
    if (open)
        each(group, current);
    return true;
}
