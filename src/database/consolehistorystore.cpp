/*
 * Lists calls by building one SELECT from the filter and handing its rows to a callback one at a
 * time. Each condition is appended together with its values, which keeps the list in the order of
 * the question marks; a new condition has to do the same. The result columns are read by position,
 * so the column list and the reading loop must change together.
 */
#include "consolehistorystore.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

bool ConsoleHistoryStore::read(const tConsoleHistoryFilter &filter, const EachRow &each) const
{
    // one row per call: the first contact that owns its number, if any
    QString sql = QStringLiteral(
        "SELECT h.HId, h.HType, h.CName, h.CNumber, h.StartTime, h.DurationTime, h.Record, c.info, c.contactid, "
        "c.name FROM history h LEFT JOIN contacts c ON c.contactid = (SELECT o.contactid FROM (SELECT contactid FROM "
        "contacts WHERE extno = h.CNumber UNION ALL SELECT contactid FROM phones WHERE phone_no = h.CNumber) o LIMIT "
        "1) WHERE ( ");
    QVariantList values;
    // recordedOnly wins over hType: with both set, recorded calls of every kind are listed, even
    // kinds outside the fixed list below.
    if (filter.recordedOnly) {
        sql += QStringLiteral("h.Record=1 ");
    } else if (filter.hType < 0) {
        sql += QStringLiteral("h.HType IN (1, 2, 3, 4, 5, 72) ");
    } else {
        sql += QStringLiteral("h.HType=? ");
        values << filter.hType;
    }
    if (!filter.from.isEmpty()) {
        sql += QStringLiteral("AND h.StartTime >= ? ");
        values << filter.from;
    }
    // The end is exclusive, so adjoining periods share no call: with an end of 11:00:00, a call
    // started at 11:00:00 belongs to the next period.
    if (!filter.to.isEmpty()) {
        sql += QStringLiteral("AND h.StartTime < ? ");
        values << filter.to;
    }
    // For a call without a contact the two c. columns are NULL and cannot match, but it is still
    // found by its own name or number.
    if (!filter.pattern.isEmpty()) {
        sql += QStringLiteral("AND (h.CName GLOB ? OR h.CNumber GLOB ? OR c.name GLOB ? OR c.info GLOB ?) ");
        values << filter.pattern << filter.pattern << filter.pattern << filter.pattern;
    }
    // idX settles the order of calls with the same start time.
    sql += QStringLiteral(") ORDER BY h.StartTime DESC, h.idX DESC;");
    qDebug() << "ConsoleHistoryStore::read"
             << "QUERY: " << sql << values;

    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        qDebug() << "ConsoleHistoryStore::read"
                 << "ERROR sql." << sql << query.lastError();
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qDebug() << "ConsoleHistoryStore::read"
                 << "ERROR sql." << sql << values << query.lastError();
        return false;
    }
    while (query.next()) {
        tConsoleHistoryRow row;
        row.hid = query.value(0).toString();
        row.htype = query.value(1).toString();
        row.cname = query.value(2).toString();
        row.cnumber = query.value(3).toString();
        row.startTime = query.value(4).toString();
        row.duration = query.value(5).toString();
        row.record = query.value(6).toString();
        row.info = query.value(7).toString();
        row.contactid = query.value(8);
        row.name = query.value(9).toString();
        if (!each(row))
            break;
    }
    return true;
}
