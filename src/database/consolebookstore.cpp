/*
 * Builds the statements that pick phone-book contacts, then runs them on a connection the caller
 * supplies; nothing is kept between calls. The two pickers touch no database: they return a
 * Selection whose values stand in the order of its question marks, and contacts() binds them in
 * that order. Both pickers select the same five columns in the same order, because contacts()
 * reads them by position, so a change to one column list has to be made in all three places.
 */
#include "consolebookstore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

ConsoleBookStore::Selection ConsoleBookStore::group(const QString &key, bool special)
{
    const QString columns = QStringLiteral("SELECT c.contactid, c.name, c.extno, c.info, c.private FROM contacts c ");
    Selection st;
    if (!special) {
        st.sql = columns + QStringLiteral("JOIN groups g ON g.contactid = c.contactid WHERE g.groupid = ? ");
        st.values << key;
    } else if (key == QLatin1String("internal")) {
        st.sql = columns + QStringLiteral("WHERE c.extno != 0 ");
    } else if (key == QLatin1String("public")) {
        st.sql = columns + QStringLiteral("WHERE (c.private = 0 AND c.idextno = 0) ");
    } else if (key == QLatin1String("private")) {
        st.sql = columns + QStringLiteral("WHERE c.private = 1 ");
    } else {
        // A special key that is none of the three words above selects the whole book; an unknown
        // key is not reported as an error.
        st.sql = columns;
    }
    // The id settles the order of contacts that share a name.
    st.sql += QStringLiteral("ORDER BY c.name, c.contactid;");
    return st;
}

// The default number decides alone when it exists: a contact with default number 100 and second
// number 200 is not found by its number with the pattern 200. When defaultphoneid points at no
// phone row, or at one whose number is NULL, NOT EXISTS holds and each of the contact's numbers
// counts.
ConsoleBookStore::Selection ConsoleBookStore::search(const QString &pattern)
{
    Selection st;
    // A contact with a default number is found by that number, any other by any of its numbers.
    // The matching numbers are read once: a search looks at every number of the book.
    st.sql = QStringLiteral(
        "WITH m AS MATERIALIZED (SELECT phoneoid, contactid FROM phones WHERE phone_no GLOB ?) SELECT c.contactid, "
        "c.name, c.extno, c.info, c.private FROM contacts c WHERE (c.name GLOB ? OR c.extno GLOB ? OR c.info GLOB ? "
        "OR c.defaultphoneid IN (SELECT phoneoid FROM m) OR (c.contactid IN (SELECT contactid FROM m) AND NOT EXISTS "
        "(SELECT 1 FROM phones d WHERE d.phoneoid = c.defaultphoneid AND d.phone_no IS NOT NULL))) ORDER BY c.name, "
        "c.contactid;");
    // One value for each GLOB in the statement: the number in the WITH part, then name, extension
    // and info. Another GLOB needs another round here.
    for (int i = 0; i < 4; ++i)
        st.values << pattern;
    return st;
}

bool ConsoleBookStore::groups(const QSqlDatabase &db, GroupKind kind, QVector<QPair<QString, QString>> *rows)
{
    // Indexed by GroupKind, so the order must follow the enum. The first and third conditions do
    // not exclude each other: a row with both department and private set is listed under both
    // kinds.
    static const char *const statements[] = {
        "select * from group_names where department !=0;",
        "select * from group_names where (department =0 AND private=0);",
        "select * from group_names where private !=0;",
    };
    const char *sql = statements[kind];
    QSqlQuery query(db);
    if (!query.exec(QString::fromLatin1(sql))) {
        qDebug() << "HLMB_bookWidget::refreshGroups"
                 << "ERROR sql." << sql << query.lastError();
        return false;
    }
    while (query.next())
        rows->append(qMakePair(query.value(QStringLiteral("name")).toString(),
                               query.value(QStringLiteral("id")).toString()));
    return true;
}

bool ConsoleBookStore::contacts(const QSqlDatabase &db, const Selection &selection,
                                const std::function<bool(const Contact &)> &take)
{
    QSqlQuery contacts(db);
    contacts.setForwardOnly(true);
    QSqlQuery phones(db);
    phones.setForwardOnly(true);
    if (!contacts.prepare(selection.sql)
        || !phones.prepare(QStringLiteral(
            "SELECT phone_no, comment, cmt_type, clir FROM phones WHERE contactid = ? ORDER BY rowid;"))) {
        qDebug() << "HLMB_bookWidget::loadGroupContacts"
                 << "ERROR sql." << selection.sql << contacts.lastError() << phones.lastError();
        return false;
    }
    for (const QVariant &value : selection.values)
        contacts.addBindValue(value);
    if (!contacts.exec()) {
        qDebug() << "HLMB_bookWidget::loadGroupContacts"
                 << "ERROR sql." << selection.sql << selection.values << contacts.lastError();
        return false;
    }
    while (contacts.next()) {
        Contact contact;
        contact.contactId = contacts.value(0);
        contact.name = contacts.value(1).toString();
        contact.extno = contacts.value(2).toString();
        contact.info = contacts.value(3).toString();
        contact.privateMark = contacts.value(4).toString();
        // The statement is prepared once and run again for each contact; after an exec, positional
        // binding starts anew at the first placeholder.
        phones.addBindValue(contact.contactId);
        if (!phones.exec()) {
            qDebug() << "HLMB_bookWidget::buildContactsList"
                     << "ERROR sql." << phones.lastQuery() << phones.lastError();
        } else {
            // Tells a contact without numbers from one whose numbers could not be read; the latter
            // is still handed on and the listing continues.
            contact.numbersRead = true;
            while (phones.next())
                contact.numbers.append(Number{phones.value(0).toString(), phones.value(1).toString(),
                                              phones.value(2).toString(), phones.value(3).toInt()});
            phones.finish();
        }
        // Stopping early is the caller's wish, so the result is still true.
        if (!take(contact))
            break;
    }
    return true;
}
