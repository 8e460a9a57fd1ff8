#include "batchlookups.h"

#include "chatterlysql.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

// ---- batch look-ups: a package asks once for all its rows, not once per row ----
//
// A look-up takes up to kLookUpWidth values (a batch of the PBX) in one statement of one text,
// prepared once per connection; places past the batch are bound to NULL, which matches nothing.
// The values come as a list of rows joined to the table's index, not as an IN list: SQLite builds
// a temporary table for an IN list at every run, which costs more than the look-up itself.

static constexpr int kLookUpWidth = 32;

// "WITH wanted(value) AS (VALUES (?), (?), ...) "
static const QString &wantedValues()
{
    static const QString text = [] {
        QStringList rows;
        for (int i = 0; i < kLookUpWidth; ++i)
            rows << QStringLiteral("(?)");
        return QStringLiteral("WITH wanted(value) AS (VALUES ") + rows.join(QStringLiteral(", "))
               + QStringLiteral(") ");
    }();
    return text;
}

// binds values [first, first + kLookUpWidth) of values, NULL (of the values' type) past the end
template <typename T>
static void bindWantedValues(QSqlQuery &query, const QVector<T> &values, int first)
{
    for (int i = first; i < first + kLookUpWidth; ++i)
        query.addBindValue(i < values.size() ? QVariant(values.at(i)) : QVariant(QVariant(T()).type()));
}

// What numbers mean in the phone book, in the order the look-ups of one number take it: kind 0,
// the contacts with the number as their extension (in stored order); kind 1, the phone rows with
// it (in stored order) and the extension id of their contact; kind 2, the names of the number as a
// phone number, by name. A contact answers to the number of its default phone when that phone
// exists with a number, else to each of its own numbers: "no default phone, or one of them without
// a number" is "the smallest of their number-present flags is not 1", one read of the default's
// rows. A default phone (of any contact) found by the number leads to its contact through the
// default's index, the other numbers through the contact's, so no statement reads the book beyond
// the contacts of the numbers asked.
static QString numberFactsStatement(const QString &wanted)
{
    return wanted
           + QStringLiteral(
               "SELECT 0, wanted.value, ct.rowid, ct.name, ct.contactid, ct.idextno FROM wanted CROSS JOIN contacts "
               "ct ON ct.extno = wanted.value UNION ALL SELECT 1, wanted.value, ph.rowid, NULL, ph.contactid, "
               "(SELECT idextno FROM contacts ct WHERE ct.contactid = ph.contactid LIMIT 1) FROM wanted CROSS JOIN "
               "phones ph ON ph.phone_no = wanted.value UNION ALL SELECT 2, wanted.value, ct.name, NULL, NULL, NULL "
               "FROM wanted CROSS JOIN phones d ON d.phone_no = wanted.value CROSS JOIN contacts ct ON "
               "ct.defaultphoneid = d.phoneoid UNION ALL SELECT 2, wanted.value, ct.name, NULL, NULL, NULL FROM "
               "wanted CROSS JOIN phones ph ON ph.phone_no = wanted.value CROSS JOIN contacts ct ON ct.contactid = "
               "ph.contactid WHERE (SELECT MIN(d.phone_no IS NOT NULL) FROM phones d WHERE d.phoneoid = "
               "ct.defaultphoneid) IS NOT 1 ORDER BY 1, 2, 3");
}

// the facts of the numbers an executed statement of numberFactsStatement found
class NumberRows
{
public:
    void take(QSqlQuery &query)
    {
        while (query.next()) {
            const int kind = query.value(0).toInt();
            const QString number = query.value(1).toString();
            if (kind == 2) {
                // the first by name names the number
                if (!phoneNames.contains(number))
                    phoneNames.insert(number, query.value(2));
                continue;
            }
            if (facts.contains(number))
                continue; // an extension wins over a phone number, the first row over later ones
            const bool phone = kind == 1;
            facts.insert(number,
                         {phone ? QVariant() : query.value(3), query.value(4).toString(), query.value(5).toString()});
            if (phone)
                onlyPhone << number;
        }
        query.finish();
    }

    // a number known only as a phone number is named by the default numbers of the contacts
    QHash<QString, BatchLookUps::NumberFacts> named()
    {
        for (const QString &number : qAsConst(onlyPhone))
            facts[number].name = phoneNames.value(number);
        return facts;
    }

private:
    QHash<QString, BatchLookUps::NumberFacts> facts;
    QHash<QString, QVariant> phoneNames;
    QVector<QString> onlyPhone;
};

QVariant BatchLookUps::nameOfNumber(QSqlDatabase &db, const QString &number)
{
    if (!db.isOpen())
        return QVariant();
    static const QString sql = numberFactsStatement(QStringLiteral("WITH wanted(value) AS (VALUES (?)) "));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << "ChatterlySql::nameOfNumber" << query.executedQuery() << query.lastError();
        return QVariant();
    }
    NumberRows rows;
    rows.take(query);
    return rows.named().value(number).name;
}

QHash<QString, ChatterlySql::NumberFacts> BatchLookUps::lookUpNumbers(QVector<QString> numbers, bool withIdExtNo)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.isEmpty())
        return {};
    static const QString sql = numberFactsStatement(wantedValues());
    QSqlQuery &query = q.historyStatements.get(sql);
    query.setForwardOnly(true);
    NumberRows rows;
    for (int first = 0; first < numbers.size(); first += kLookUpWidth) {
        bindWantedValues(query, numbers, first);
        if (!query.exec()) {
            qDebug() << "ChatterlySql::lookUpNumbers" << query.executedQuery() << query.lastError();
            QHash<QString, NumberFacts> facts;
            for (const QString &number : qAsConst(numbers)) // one by one, each logging its own failure
                facts.insert(number, {q.getContactNameForNumber(number), q.getContactIdForNumber(number),
                                      withIdExtNo ? q.getIdExtNoFromNumber(number) : QString()});
            return facts;
        }
        rows.take(query);
    }
    QHash<QString, NumberFacts> facts = rows.named();
    // a number of no contact was asked for too: a later look-up of the batch need not ask again
    for (const QString &number : qAsConst(numbers)) {
        if (!facts.contains(number))
            facts.insert(number, NumberFacts());
    }
    return facts;
}

bool BatchLookUps::storedRowsOf(int source, const QVector<int> &ids, QHash<int, StoredRow> &rows)
{
    rows.clear();
    QVector<int> wanted;
    for (int id : ids) {
        if (id > 0 && !wanted.contains(id))
            wanted << id;
    }
    if (wanted.isEmpty())
        return true;
    static const QString sql[2] = {
        wantedValues()
            + QStringLiteral("SELECT h.HId, h.idX, h.Unread FROM wanted CROSS JOIN history h ON h.HId = "
                             "wanted.value WHERE h.source = ?"),
        wantedValues()
            + QStringLiteral("SELECT h.MId, h.idX, h.Unread FROM wanted CROSS JOIN history h ON h.MId = "
                             "wanted.value WHERE h.source = ?"),
    };
    QSqlQuery &query = q.historyStatements.get(sql[source == 1 ? 0 : 1]);
    query.setForwardOnly(true);
    for (int first = 0; first < wanted.size(); first += kLookUpWidth) {
        bindWantedValues(query, wanted, first);
        query.addBindValue(source);
        if (!q.run(query, "ChatterlySql::storedRowsOf", __LINE__, true))
            return false;
        // the first row of an id: the one the PBX's id was first stored with
        while (query.next()) {
            const int id = query.value(0).toInt();
            const int idX = query.value(1).toInt();
            auto known = rows.find(id);
            if (known == rows.end())
                rows.insert(id, {idX, query.value(2)});
            else if (idX < known->idX)
                *known = {idX, query.value(2)};
        }
        query.finish();
    }
    return true;
}

bool BatchLookUps::hasReleasedRows(int source)
{
    int &known = q.releasedRows[source == 1 ? 0 : 1];
    if (known < 0) {
        static const char *const sql[2] = {
            "SELECT EXISTS (SELECT 1 FROM history WHERE source = 1 AND HId IS NULL)",
            "SELECT EXISTS (SELECT 1 FROM history WHERE source = 2 AND MId IS NULL)",
        };
        QSqlQuery query(q.database);
        if (!query.exec(QLatin1String(sql[source == 1 ? 0 : 1])) || !query.next())
            return true; // not known: look
        known = query.value(0).toBool() ? 1 : 0;
    }
    return known == 1;
}

ChatterlySql::StoredRow BatchLookUps::releasedRow(int source, const QVariantList &key)
{
    if (!hasReleasedRows(source))
        return StoredRow();
    // the number first: its index narrows the search to a few rows
    static const QString sql[2] = {
        QStringLiteral("SELECT idX, Unread FROM history WHERE CNumber = ? AND StartTime = ? AND HType IS ? "
                       "AND source = 1 AND HId IS NULL ORDER BY idX LIMIT 1"),
        QStringLiteral("SELECT idX, Unread FROM history WHERE CNumber = ? AND StartTime = ? AND HType IS ? "
                       "AND text IS ? AND source = 2 AND MId IS NULL ORDER BY idX LIMIT 1"),
    };
    QSqlQuery &query = q.historyStatements.get(sql[source == 1 ? 0 : 1]);
    for (const QVariant &value : key)
        query.addBindValue(value);
    StoredRow row;
    if (!q.run(query, "ChatterlySql::releasedRow", __LINE__, true))
        return row;
    if (query.next())
        row = {query.value(0).toInt(), query.value(1)};
    query.finish();
    return row;
}
