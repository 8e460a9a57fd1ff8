#include "tfindcontactname.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// the first row's name; false when the statement failed (then the whole look-up ends)
bool firstName(QSqlDatabase &db, const char *sql, const QString &number, QString *name)
{
    QSqlQuery query(db);
    query.prepare(QLatin1String(sql));
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << "tFindContactName::findName" << "ERROR sql." << query.lastError().text() << query.lastQuery();
        return false;
    }
    *name = query.next() ? query.value(0).toString() : QString();
    return true;
}

} // namespace

QString tFindContactName::findName(const QString &number, QSqlDatabase db)
{
    if (!db.isOpen() && !db.open())
        return QString();
    // conference rows hold member lists in "number": they are no names of a number
    static const char *const kQueries[] = {
        "SELECT name FROM hlmb_desktop_contacts WHERE isConference = 0 AND number = ?",
        "SELECT name FROM contacts WHERE extno = ?",
        "SELECT ct.name FROM contacts ct LEFT JOIN phones ph ON ct.contactid = ph.contactid WHERE ph.phone_no = ?",
    };
    for (const char *sql : kQueries) {
        QString name;
        if (!firstName(db, sql, number, &name))
            return QString();
        if (!name.isEmpty())
            return name;
    }
    return QString();
}
