#include "numbernames.h"

#include "preparedstatements.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const char kCreateTable[] = "CREATE TABLE IF NOT EXISTS number_names (number TEXT PRIMARY KEY, name TEXT, named "
                            "INTEGER, contactid TEXT, idextno TEXT) WITHOUT ROWID";
const char kCreateOpen[] = "CREATE TABLE IF NOT EXISTS number_names_dirty (number TEXT PRIMARY KEY) WITHOUT ROWID";

// A number's answer depends on
//   - the contacts with it as their extension;
//   - the phones with it, their contacts (name, default, extension id) and whether those
//     contacts' defaults have a number;
//   - the contacts whose default phone is one of its phones.
// So a changed contact opens its extension, the numbers of its phones and the number of its
// default phone; a changed phone opens its number and the numbers of the contacts whose default
// it is (they may gain or lose a usable default). Old and new values both.
struct Trigger
{
    const char *name;
    const char *event;
    const char *table;
    QStringList rows;
};

QString rowValues(const QStringList &rows, const QString &column)
{
    QStringList values;
    for (const QString &row : rows)
        values << row + QLatin1Char('.') + column;
    return values.join(QStringLiteral(", "));
}

QString triggerStatement(const Trigger &trigger)
{
    QStringList opened;
    if (QLatin1String(trigger.table) == QLatin1String("contacts")) {
        for (const QString &row : trigger.rows)
            opened << QStringLiteral("SELECT %1.extno AS number").arg(row);
        opened << QStringLiteral("SELECT phone_no FROM phones WHERE contactid IN (%1)")
                      .arg(rowValues(trigger.rows, QStringLiteral("contactid")))
               << QStringLiteral("SELECT phone_no FROM phones WHERE phoneoid IN (%1)")
                      .arg(rowValues(trigger.rows, QStringLiteral("defaultphoneid")));
    } else {
        for (const QString &row : trigger.rows)
            opened << QStringLiteral("SELECT %1.phone_no AS number").arg(row);
        opened << QStringLiteral("SELECT p.phone_no FROM contacts c CROSS JOIN phones p ON p.contactid = c.contactid "
                                 "WHERE c.defaultphoneid IN (%1)")
                      .arg(rowValues(trigger.rows, QStringLiteral("phoneoid")));
    }
    return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN INSERT OR IGNORE INTO number_names_dirty (number) "
                          "SELECT number FROM (%4) WHERE number IS NOT NULL; END")
        .arg(QLatin1String(trigger.name), QLatin1String(trigger.event), QLatin1String(trigger.table),
             opened.join(QStringLiteral(" UNION ALL ")));
}

const QVector<Trigger> &triggers()
{
    static const QVector<Trigger> all = {
        {"number_names_contact_added", "INSERT", "contacts", {QStringLiteral("NEW")}},
        {"number_names_contact_changed", "UPDATE OF contactid, name, extno, idextno, defaultphoneid", "contacts",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"number_names_contact_removed", "DELETE", "contacts", {QStringLiteral("OLD")}},
        {"number_names_phone_added", "INSERT", "phones", {QStringLiteral("NEW")}},
        {"number_names_phone_changed", "UPDATE OF phoneoid, contactid, phone_no", "phones",
         {QStringLiteral("OLD"), QStringLiteral("NEW")}},
        {"number_names_phone_removed", "DELETE", "phones", {QStringLiteral("OLD")}},
    };
    return all;
}

bool run(QSqlQuery &query, const QString &statement)
{
    if (query.exec(statement))
        return true;
    qDebug() << "NumberNames" << statement << query.lastError();
    return false;
}

// the stored answer of a number: its row written, or removed when the book has nothing for it
bool store(QSqlQuery &write, QSqlQuery &remove, const QString &number, const NumberNames::NumberFacts &facts)
{
    const bool known = facts.name.isValid() || !facts.contactId.isEmpty() || !facts.idExtNo.isEmpty();
    QSqlQuery &query = known ? write : remove;
    query.addBindValue(number);
    if (known) {
        query.addBindValue(facts.name.isValid() ? facts.name : QVariant(QVariant::String));
        query.addBindValue(facts.name.isValid() ? 1 : 0);
        query.addBindValue(facts.contactId);
        query.addBindValue(facts.idExtNo);
    }
    if (query.exec())
        return true;
    qDebug() << "NumberNames::store" << query.lastQuery() << query.lastError();
    return false;
}

const char kWrite[] = "INSERT OR REPLACE INTO number_names (number, name, named, contactid, idextno) VALUES (?, ?, ?, ?, ?)";
const char kRemove[] = "DELETE FROM number_names WHERE number = ?";

// The answers of numbers read from the book and stored, a few thousand at a time, so that a
// big book's answers are never all held at once.
static constexpr int kChunk = 4096;

template <typename Store>
bool readAndStore(const QVector<QString> &numbers, const NumberNames::BookReader &read, Store store)
{
    QHash<QString, NumberNames::NumberFacts> facts;
    for (int first = 0; first < numbers.size(); first += kChunk) {
        const QVector<QString> chunk = numbers.mid(first, kChunk);
        facts.clear();
        if (!read(chunk, facts))
            return false;
        for (const QString &number : chunk) {
            if (!store(number, facts.value(number)))
                return false;
        }
    }
    return true;
}

// All or nothing, inside a transaction of the caller's or on its own.
class Savepoint
{
public:
    explicit Savepoint(QSqlDatabase &db) : m_query(db) { m_open = run(m_query, QStringLiteral("SAVEPOINT number_names")); }
    ~Savepoint()
    {
        if (m_open) {
            run(m_query, QStringLiteral("ROLLBACK TO number_names"));
            run(m_query, QStringLiteral("RELEASE number_names"));
        }
    }
    bool isOpen() const { return m_open; }
    bool release()
    {
        m_open = !run(m_query, QStringLiteral("RELEASE number_names"));
        return !m_open;
    }

private:
    QSqlQuery m_query;
    bool m_open = false;
};

} // namespace

bool NumberNames::complete(QSqlDatabase &db)
{
    QStringList names{QStringLiteral("'number_names'"), QStringLiteral("'number_names_dirty'")};
    for (const Trigger &trigger : triggers())
        names << QLatin1Char('\'') + QLatin1String(trigger.name) + QLatin1Char('\'');
    QSqlQuery query(db);
    return run(query, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)").arg(names.join(", ")))
           && query.next() && query.value(0).toInt() == names.size();
}

bool NumberNames::ensure(QSqlDatabase &db, const BookReader &read)
{
    if (!db.isOpen())
        return false;
    if (complete(db))
        return true;
    Savepoint savepoint(db);
    if (!savepoint.isOpen())
        return false;
    QSqlQuery query(db);
    if (!run(query, QLatin1String(kCreateTable)) || !run(query, QLatin1String(kCreateOpen))
        || !run(query, QStringLiteral("DELETE FROM number_names"))
        || !run(query, QStringLiteral("DELETE FROM number_names_dirty")))
        return false;
    for (const Trigger &trigger : triggers()) {
        if (!run(query, QStringLiteral("DROP TRIGGER IF EXISTS ") + QLatin1String(trigger.name))
            || !run(query, triggerStatement(trigger)))
            return false;
    }
    QSqlQuery write(db);
    QSqlQuery remove(db);
    if (!write.prepare(QLatin1String(kWrite)) || !remove.prepare(QLatin1String(kRemove)))
        return false;
    const auto storeOne = [&](const QString &number, const NumberFacts &facts) {
        return store(write, remove, number, facts);
    };
    // every number of the book, read while the answers of the ones before are stored
    QSqlQuery numbers(db);
    numbers.setForwardOnly(true);
    if (!run(numbers, QStringLiteral("SELECT extno FROM contacts WHERE extno IS NOT NULL UNION SELECT phone_no FROM "
                                     "phones WHERE phone_no IS NOT NULL")))
        return false;
    QVector<QString> chunk;
    bool more = true;
    while (more) {
        more = numbers.next();
        if (more)
            chunk << numbers.value(0).toString();
        if (chunk.size() == kChunk || (!more && !chunk.isEmpty())) {
            if (!readAndStore(chunk, read, storeOne))
                return false;
            chunk.clear();
        }
    }
    if (numbers.lastError().isValid()) {
        qDebug() << "NumberNames::ensure" << numbers.lastQuery() << numbers.lastError();
        return false;
    }
    numbers.finish();
    return savepoint.release();
}

bool NumberNames::refresh(QSqlDatabase &db, PreparedStatements &statements, const BookReader &read)
{
    QSqlQuery &open = statements.get(QStringLiteral("SELECT number FROM number_names_dirty"));
    open.setForwardOnly(true);
    if (!open.exec()) {
        qDebug() << "NumberNames::refresh" << open.lastQuery() << open.lastError();
        return false;
    }
    QVector<QString> numbers;
    while (open.next())
        numbers << open.value(0).toString();
    open.finish();
    if (numbers.isEmpty())
        return true;
    Savepoint savepoint(db);
    if (!savepoint.isOpen())
        return false;
    QSqlQuery &write = statements.get(QLatin1String(kWrite));
    QSqlQuery &remove = statements.get(QLatin1String(kRemove));
    QSqlQuery &answered = statements.get(QStringLiteral("DELETE FROM number_names_dirty WHERE number = ?"));
    const bool answeredAll = readAndStore(numbers, read, [&](const QString &number, const NumberFacts &facts) {
        answered.addBindValue(number);
        if (!answered.exec()) {
            qDebug() << "NumberNames::refresh" << answered.lastQuery() << answered.lastError();
            return false;
        }
        return store(write, remove, number, facts);
    });
    return answeredAll && savepoint.release();
}

const QString &NumberNames::answerColumns()
{
    static const QString text = QStringLiteral("SELECT n.number, n.name, n.named, n.contactid, n.idextno FROM wanted "
                                               "CROSS JOIN number_names n ON n.number = wanted.value");
    return text;
}
