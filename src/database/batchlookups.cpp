#include "batchlookups.h"

#include "chatterlysql.h"
#include "numbernames.h"
#include "packagetransaction.h"
#include "preparedstatements.h"
#include "statementrun.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QStringList>
#include <QVarLengthArray>

#include <initializer_list>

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

// The same with each value's place in the run (0 to kLookUpWidth - 1) beside it:
// "WITH wanted(place, value) AS (VALUES (0, ?), (1, ?), ...) "
static const QString &placedWantedValues()
{
    static const QString text = [] {
        QStringList rows;
        for (int i = 0; i < kLookUpWidth; ++i)
            rows << QStringLiteral("(%1, ?)").arg(i);
        return QStringLiteral("WITH wanted(place, value) AS (VALUES ") + rows.join(QStringLiteral(", "))
               + QStringLiteral(") ");
    }();
    return text;
}

// values [first, first + kLookUpWidth) of values, NULL (of the values' type) past the end, then
// `more` values
template <typename T>
static QVarLengthArray<QVariant, kLookUpWidth + 1> wantedAt(const QVector<T> &values, int first,
                                                            std::initializer_list<QVariant> more)
{
    QVarLengthArray<QVariant, kLookUpWidth + 1> bound;
    for (int i = first; i < first + kLookUpWidth; ++i)
        bound.append(i < values.size() ? QVariant(values.at(i)) : QVariant(QVariant(T()).type()));
    for (const QVariant &value : more)
        bound.append(value);
    return bound;
}

// Runs a look-up over the values, kLookUpWidth at a time with `more` bound after each run's values,
// handing each row to take(run, first) (a StatementRun: these run for every batch, and Qt's binding
// of their values cost more than the look-ups; first: the index in values of the run's first
// value); a run that failed, also in the middle of its rows, is handed to failed(sql, error) and
// ends the look-up: false.
template <typename T, typename Take, typename Failed>
static bool runOverValues(QSqlQuery &query, const QVector<T> &values, std::initializer_list<QVariant> more, Take take,
                          Failed failed)
{
    StatementRun run(query);
    if (!run.isValid()) { // not prepared: the query holds why
        failed(query.lastQuery(), query.lastError());
        return false;
    }
    for (int first = 0; first < values.size(); first += kLookUpWidth) {
        const auto bound = wantedAt(values, first, more);
        if (!run.exec(bound.constData(), bound.size())) {
            failed(run.sql(), run.error());
            return false;
        }
        while (run.next())
            take(run, first);
        if (run.failed()) {
            failed(run.sql(), run.error());
            return false;
        }
    }
    return true;
}

// a failed look-up of numbers, in the log
static void lookUpFailed(const QString &sql, const QSqlError &error)
{
    qDebug() << "ChatterlySql::lookUpNumbers" << sql << error;
}

// A contact ct without a usable default number: no phone holds its default's id, or one that does
// has no number (the lowest "has a number" of them is not 1), read in one pass over those phones.
static const char kNoUsableDefault[] =
    "(SELECT MIN(d.phone_no IS NOT NULL) FROM phones d WHERE d.phoneoid = ct.defaultphoneid) IS NOT 1";

// Names of phone numbers, (number, name) rows ordered by number and name, so that the first row
// of a number holds its name. A contact answers to the number of its default phone when that phone
// exists with a number, else to each of its own numbers; a default phone (of any contact) found by
// the number leads to its contact through the default's index, the other numbers through the
// contact's, so no statement reads the book beyond the contacts of the numbers asked.
static QString phoneNameStatement(const QString &wanted)
{
    return wanted
           + QStringLiteral(
               "SELECT wanted.value, ct.name FROM wanted CROSS JOIN phones d ON d.phone_no = wanted.value CROSS JOIN "
               "contacts ct ON ct.defaultphoneid = d.phoneoid UNION ALL SELECT wanted.value, ct.name FROM wanted "
               "CROSS JOIN phones ph ON ph.phone_no = wanted.value CROSS JOIN contacts ct ON ct.contactid = "
               "ph.contactid WHERE ")
           + QLatin1String(kNoUsableDefault) + QStringLiteral(" ORDER BY 1, 2");
}

// the first name of each number the executed statement found; false when it failed
static bool takePhoneNames(QSqlQuery &query, QHash<QString, QVariant> &names)
{
    if (!query.exec()) {
        qDebug() << "ChatterlySql::phoneNames" << query.executedQuery() << query.lastError();
        return false;
    }
    while (query.next()) {
        const QString number = query.value(0).toString();
        if (!names.contains(number))
            names.insert(number, query.value(1));
    }
    query.finish();
    return true;
}

QVariant BatchLookUps::nameOfNumber(QSqlDatabase &db, const QString &number)
{
    if (!db.isOpen())
        return QVariant();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT name FROM contacts WHERE extno = ? ORDER BY rowid LIMIT 1"));
    query.addBindValue(number);
    if (!query.exec()) {
        qDebug() << "ChatterlySql::nameOfNumber" << query.executedQuery() << query.lastError();
        return QVariant();
    }
    if (query.next())
        return query.value(0);
    query.finish();
    static const QString sql = phoneNameStatement(QStringLiteral("WITH wanted(value) AS (VALUES (?)) "));
    query.prepare(sql);
    query.addBindValue(number);
    QHash<QString, QVariant> names;
    takePhoneNames(query, names);
    return names.value(number);
}

// The rows of one statement that names a batch of numbers. The contacts with a number as their
// extension are read first, into "exts"; the phones of the other numbers once, into "hits", and
// both ways to a phone number's name start from there:
//   kind 0: a contact with the number as its extension (all of them come first);
//   kind 1: a phone with the number (not an extension), with its contact;
//   kind 2: a name for a phone number, as the full statement finds it: the contacts whose default
//           phone it is, and the contacts owning it that have no usable default number.
static QString numberFactsStatement(bool withIdExtNo)
{
    QString wanted = wantedValues();
    wanted.chop(1);
    return wanted
           + QStringLiteral(", exts(number, name, contactid, idextno) AS MATERIALIZED (SELECT ct.extno, ct.name, "
                            "ct.contactid, %1 FROM wanted CROSS JOIN contacts ct ON ct.extno = wanted.value), "
                            "hits(number, contactid, phoneoid) AS MATERIALIZED (SELECT ph.phone_no, ph.contactid, "
                            "ph.phoneoid FROM wanted CROSS JOIN phones ph ON ph.phone_no = wanted.value WHERE "
                            "wanted.value NOT IN (SELECT number FROM exts)) ")
                 .arg(withIdExtNo ? QStringLiteral("ct.idextno") : QStringLiteral("NULL"))
           + QStringLiteral("SELECT 0, number, name, contactid, idextno FROM exts UNION ALL SELECT 1, number, NULL, "
                            "contactid, %1 FROM hits h UNION ALL SELECT 2, h.number, ct.name, NULL, NULL FROM hits h "
                            "CROSS JOIN contacts ct ON ct.defaultphoneid = h.phoneoid UNION ALL SELECT 2, h.number, "
                            "ct.name, NULL, NULL FROM hits h CROSS JOIN contacts ct ON ct.contactid = h.contactid "
                            "WHERE %2")
                 .arg(withIdExtNo ? QStringLiteral("(SELECT idextno FROM contacts ct WHERE ct.contactid = "
                                                   "h.contactid LIMIT 1)")
                                  : QStringLiteral("NULL"),
                      QLatin1String(kNoUsableDefault));
}

// Whether a name comes before another in the full statement's order: no name first, then by
// the bytes of the stored text.
static bool namedBefore(const QVariant &name, const QVariant &other)
{
    if (other.isNull())
        return false;
    if (name.isNull())
        return true;
    return name.toString().toUtf8() < other.toString().toUtf8();
}

bool BatchLookUps::readFromBook(PreparedStatements &statements, QVector<QString> numbers, bool withIdExtNo,
                                QHash<QString, NumberFacts> &facts)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    // The first contact with the number as its extension, else the first one with it among its
    // phone numbers, as the look-ups of one number find them. The extension id of a phone
    // number's contact costs a look-up of its own, made only when asked.
    static const QString sql[2] = {numberFactsStatement(false), numberFactsStatement(true)};
    QSet<QString> onlyPhone;
    QHash<QString, QVariant> phoneNames;
    const auto take = [&](const StatementRun &query, int) {
        const int kind = query.value(0).toInt();
        const QString number = query.value(1).toString();
        if (kind == 2) {
            const QVariant name = query.value(2);
            auto kept = phoneNames.find(number);
            if (kept == phoneNames.end())
                phoneNames.insert(number, name);
            else if (namedBefore(name, *kept))
                *kept = name;
            return;
        }
        if (facts.contains(number))
            return; // an extension wins over a phone number, the first row over later ones
        const bool phone = kind == 1;
        facts.insert(number, {phone ? QVariant() : query.value(2), query.value(3).toString(), query.value(4).toString()});
        if (phone)
            onlyPhone.insert(number);
    };
    const bool read = runOverValues(statements.get(sql[withIdExtNo ? 1 : 0]), numbers, {}, take, lookUpFailed);
    if (!read)
        return false;
    // a number known only as a phone number is named by the default numbers of the contacts
    for (const QString &number : qAsConst(onlyPhone))
        facts[number].name = phoneNames.value(number);
    return true;
}

bool BatchLookUps::prepareNumberNames(QSqlDatabase &db)
{
    PreparedStatements statements(db);
    return NumberNames::ensure(db, [&](const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts) {
        return readFromBook(statements, numbers, true, facts);
    });
}

void BatchLookUps::startNumberNames()
{
    if (NumberNames::begin(transaction.database()))
        continueNumberNames();
}

bool BatchLookUps::readBookForNumberNames(const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts)
{
    return readFromBook(transaction.statements(), numbers, true, facts);
}

void BatchLookUps::continueNumberNames()
{
    numberNamesStepPosted = false;
    const auto read = [this](const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts) {
        return readBookForNumberNames(numbers, facts);
    };
    const NumberNames::Step step = NumberNames::step(transaction.database(), transaction.statements(), read);
    if (step != NumberNames::Step::Failed)
        transaction.committed();
    if (step == NumberNames::Step::More)
        postNumberNamesStep();
}

// behind whatever the database thread was handed meanwhile
void BatchLookUps::postNumberNamesStep()
{
    if (numberNamesStepPosted)
        return;
    numberNamesStepPosted = true;
    QMetaObject::invokeMethod(&q, [this] { continueNumberNames(); }, Qt::QueuedConnection);
}

void BatchLookUps::mapNumberNamesLater()
{
    // a table found not complete is looked at again only once its answers were written (a
    // filling went on): a full synchronisation's thousands of book packages ask nothing
    if (numberNamesMapped || mapPosted || mapLookedAt == NumberNames::answersWritten() + 1)
        return;
    mapPosted = true;
    QMetaObject::invokeMethod(&q, [this] { mapNumberNames(); }, Qt::QueuedConnection);
}

// The connection reads the file through a mapping, and the first read of each of its pages costs
// a page fault, on some virtual machines many times the look-up itself. The history's look-ups
// read one page of the numbers' table for each number, from all over it: a history of a few
// hundred rows after a login already touches most of it. After the book's packages the database
// thread waits for the PBX's next answers (the presence of every contact comes before the
// history's first rows), so that is where the table's pages are mapped: one count of its rows,
// which SQLite takes page by page without reading the rows themselves (for 200,000 numbers about
// 120 faults, 7 to 40 ms once a connection, less than the same faults cost the look-ups).
void BatchLookUps::mapNumberNames()
{
    mapPosted = false;
    if (numberNamesMapped || !transaction.database().isOpen() || transaction.running())
        return;
    PreparedStatements &statements = transaction.statements();
    if (!NumberNames::made(statements) || NumberNames::filling(statements)) {
        mapLookedAt = NumberNames::answersWritten() + 1;
        return;
    }
    QSqlQuery &count = statements.get(QStringLiteral("SELECT count(*) FROM number_names"));
    if (count.exec() && count.next())
        numberNamesMapped = true;
    else
        qDebug() << "ChatterlySql::mapNumberNames" << count.lastError();
    count.finish();
}

bool BatchLookUps::numberNamesUsable()
{
    // the schema's version, and the file's data version, which changes with every commit of another
    // connection (of this program or another)
    // (two pragmas cost less than one statement that reads both)
    const auto pragma = [this](const QString &text, qint64 &value) {
        QSqlQuery &query = transaction.statements().get(text);
        if (!query.exec() || !query.next())
            return false;
        value = query.value(0).toLongLong();
        query.finish();
        return true;
    };
    static const QString schemaVersion = QStringLiteral("PRAGMA schema_version");
    static const QString dataVersionText = QStringLiteral("PRAGMA data_version");
    qint64 schema = -1, dataVersion = -1;
    if (!pragma(schemaVersion, schema) || !pragma(dataVersionText, dataVersion)) {
        learnt.clear();
        return false;
    }
    if (dataVersion != seenDataVersion) {
        learnt.clear();
        seenDataVersion = dataVersion;
    }
    // the book's tables made anew drop the triggers that keep the table exact
    if (schema != checkedSchema) {
        numberNamesMade = NumberNames::made(transaction.statements());
        numberNamesFilled = false;
        checkedSchema = schema;
        learnt.clear();
    }
    if (!numberNamesMade) {
        learnt.clear();
        return false;
    }
    // A filling starts only where the table or a trigger was missing, and making it changes the
    // schema: a table seen filled stays filled while the schema stays.
    if (!numberNamesFilled) {
        learnt.clear();
        if (NumberNames::filling(transaction.statements())) {
            postNumberNamesStep();
            return false;
        }
        numberNamesFilled = true;
    }
    const auto read = [this](const QVector<QString> &numbers, QHash<QString, NumberFacts> &facts) {
        return readBookForNumberNames(numbers, facts);
    };
    bool usable = false;
    switch (NumberNames::refresh(transaction.database(), transaction.statements(), read)) {
    case NumberNames::Step::Done:
        usable = true;
        break;
    case NumberNames::Step::More:
        // too many for one look-up to wait for
        postNumberNamesStep();
        break;
    case NumberNames::Step::Failed:
        break;
    }
    // the numbers just answered again, or answers written by any connection of this program
    // since the numbers were learnt
    const quint64 written = NumberNames::answersWritten();
    if (!usable || written != learntAt) {
        learnt.clear();
        learntAt = written;
    }
    return usable;
}

bool BatchLookUps::readNumberNames(const QVector<QString> &numbers, bool withIdExtNo,
                                   QHash<QString, NumberFacts> &facts)
{
    // a row names its number by its place among the values asked: the number is not read back
    static const QString sql[2] = {placedWantedValues() + NumberNames::answerColumns(false),
                                   placedWantedValues() + NumberNames::answerColumns(true)};
    const auto take = [&](const StatementRun &query, int first) {
        facts.insert(numbers.at(first + query.value(0).toInt()),
                     {query.value(2).toInt() ? query.value(1) : QVariant(), QString(),
                      withIdExtNo ? query.value(3).toString() : QString()});
    };
    const bool read = runOverValues(transaction.statements().get(sql[withIdExtNo ? 1 : 0]), numbers, {}, take,
                                    lookUpFailed);
    if (!read)
        return false;
    for (const QString &number : numbers) {
        if (!facts.contains(number))
            facts.insert(number, NumberFacts());
    }
    return true;
}

bool BatchLookUps::answerFromTable(const QVector<QString> &numbers, bool withIdExtNo,
                                   QHash<QString, NumberFacts> &facts)
{
    QVector<QString> unknown;
    for (const QString &number : numbers) {
        const auto known = learnt.constFind(number);
        if (known == learnt.constEnd() || (withIdExtNo && !known->withIdExtNo))
            unknown << number;
        else
            facts.insert(number, known->facts);
    }
    if (unknown.isEmpty())
        return true;
    QHash<QString, NumberFacts> read;
    if (!readNumberNames(unknown, withIdExtNo, read))
        return false;
    if (learnt.size() + read.size() > kLearnt)
        learnt.clear();
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        learnt.insert(it.key(), {it.value(), withIdExtNo});
        facts.insert(it.key(), it.value());
    }
    return true;
}

QHash<QString, BatchLookUps::NumberFacts> BatchLookUps::lookUpNumbers(QVector<QString> numbers, bool withIdExtNo)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    QHash<QString, NumberFacts> facts;
    if (numbers.isEmpty())
        return facts;
    bool read = numberNamesUsable() && answerFromTable(numbers, withIdExtNo, facts);
    if (!read) {
        facts.clear();
        read = readFromBook(transaction.statements(), numbers, withIdExtNo, facts);
    }
    if (!read) {
        facts.clear();
        for (const QString &number : qAsConst(numbers)) // one by one, each logging its own failure
            facts.insert(number, {q.getContactNameForNumber(number), QString(),
                                  withIdExtNo ? q.getIdExtNoFromNumber(number) : QString()});
        return facts;
    }
    // the same answer whichever way it was read: a kept answer may hold the extension id, the
    // book's the contact id
    for (NumberFacts &number : facts) {
        number.contactId.clear();
        if (!withIdExtNo)
            number.idExtNo.clear();
    }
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
    // the first row of an id: the one the PBX's id was first stored with
    const auto take = [&rows](const StatementRun &query, int) {
        const int id = query.value(0).toInt();
        const int idX = query.value(1).toInt();
        auto known = rows.find(id);
        if (known == rows.end())
            rows.insert(id, {idX, query.value(2)});
        else if (idX < known->idX)
            *known = {idX, query.value(2)};
    };
    // a failure spoils the running package, as a failed write does
    const auto failed = [this](const QString &text, const QSqlError &error) {
        transaction.logFailure(text, error, "ChatterlySql::storedRowsOf", __LINE__, true);
    };
    if (transaction.running() && transaction.failed())
        return false; // a package that failed runs nothing more
    return runOverValues(transaction.statements().get(sql[source == 1 ? 0 : 1]), wanted, {source}, take, failed);
}

bool BatchLookUps::hasReleasedRows(int source)
{
    int &known = releasedRows[source == 1 ? 0 : 1];
    if (known < 0) {
        static const char *const sql[2] = {
            "SELECT EXISTS (SELECT 1 FROM history WHERE source = 1 AND HId IS NULL)",
            "SELECT EXISTS (SELECT 1 FROM history WHERE source = 2 AND MId IS NULL)",
        };
        QSqlQuery query(transaction.database());
        if (!query.exec(QLatin1String(sql[source == 1 ? 0 : 1])) || !query.next())
            return true; // not known: look
        known = query.value(0).toBool() ? 1 : 0;
    }
    return known == 1;
}

BatchLookUps::StoredRow BatchLookUps::releasedRow(int source, const QVariantList &key)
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
    QSqlQuery &query = transaction.statements().get(sql[source == 1 ? 0 : 1]);
    for (const QVariant &value : key)
        query.addBindValue(value);
    StoredRow row;
    if (!transaction.run(query, "ChatterlySql::releasedRow", __LINE__, true))
        return row;
    if (query.next())
        row = {query.value(0).toInt(), query.value(1)};
    query.finish();
    return row;
}
