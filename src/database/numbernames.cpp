#include "numbernames.h"

#include "preparedstatements.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <atomic>

namespace {

std::atomic<quint64> writtenAnswers{0};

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
    ++writtenAnswers;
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
const char kCreateFill[] = "CREATE TABLE IF NOT EXISTS number_names_fill (cursor TEXT)";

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

QStringList madeNames()
{
    QStringList names{QStringLiteral("'number_names'"), QStringLiteral("'number_names_dirty'")};
    for (const Trigger &trigger : triggers())
        names << QLatin1Char('\'') + QLatin1String(trigger.name) + QLatin1Char('\'');
    return names;
}

// The next numbers of the book after the last one filled (from the first when there is none), in
// the order of their bytes, each read through its index: the smallest of both lists are among the
// smallest of each. Each list is of distinct numbers (contacts share numbers): fewer than asked
// then means that both lists are at their end, and no number of one list is passed over for
// the other's.
const QString &nextNumbers(bool first)
{
    static const QString text[2] = {
        QStringLiteral("SELECT number FROM (SELECT * FROM (SELECT DISTINCT extno AS number FROM contacts WHERE extno > ? "
                       "ORDER BY extno LIMIT ?) UNION SELECT * FROM (SELECT DISTINCT phone_no FROM phones WHERE phone_no > "
                       "? ORDER BY phone_no LIMIT ?)) ORDER BY number LIMIT ?"),
        QStringLiteral("SELECT number FROM (SELECT * FROM (SELECT DISTINCT extno AS number FROM contacts WHERE extno >= "
                       "'' ORDER BY extno LIMIT ?) UNION SELECT * FROM (SELECT DISTINCT phone_no FROM phones WHERE "
                       "phone_no >= '' ORDER BY phone_no LIMIT ?)) ORDER BY number LIMIT ?"),
    };
    return text[first ? 1 : 0];
}

// One piece of the filling, `count` numbers: false when it failed; done when the book has no
// numbers left
bool fillPiece(PreparedStatements &statements, const NumberNames::BookReader &read, int count, bool &done)
{
    QSqlQuery &cursor = statements.get(QStringLiteral("SELECT cursor FROM number_names_fill"));
    if (!cursor.exec() || !cursor.next()) {
        qDebug() << "NumberNames::step" << cursor.lastQuery() << cursor.lastError();
        return false;
    }
    const QVariant after = cursor.value(0);
    cursor.finish();
    QSqlQuery &next = statements.get(nextNumbers(after.isNull()));
    next.setForwardOnly(true);
    if (!after.isNull())
        next.addBindValue(after);
    next.addBindValue(count);
    if (!after.isNull())
        next.addBindValue(after);
    for (int i = 0; i < 2; ++i)
        next.addBindValue(count);
    if (!next.exec()) {
        qDebug() << "NumberNames::step" << next.lastQuery() << next.lastError();
        return false;
    }
    QVector<QString> numbers;
    while (next.next())
        numbers << next.value(0).toString();
    next.finish();
    QSqlQuery &write = statements.get(QLatin1String(kWrite));
    QSqlQuery &remove = statements.get(QLatin1String(kRemove));
    if (!readAndStore(numbers, read, [&](const QString &number, const NumberNames::NumberFacts &facts) {
            return store(write, remove, number, facts);
        }))
        return false;
    done = numbers.size() < count;
    QSqlQuery &moved = statements.get(done ? QStringLiteral("DELETE FROM number_names_fill")
                                           : QStringLiteral("UPDATE number_names_fill SET cursor = ?"));
    if (!done)
        moved.addBindValue(numbers.last());
    if (moved.exec())
        return true;
    qDebug() << "NumberNames::step" << moved.lastQuery() << moved.lastError();
    return false;
}

// the open numbers, at most limit + 1 of them
bool openNumbers(PreparedStatements &statements, int limit, QVector<QString> &numbers)
{
    QSqlQuery &open = statements.get(QStringLiteral("SELECT number FROM number_names_dirty LIMIT ?"));
    open.setForwardOnly(true);
    open.addBindValue(limit + 1);
    if (!open.exec()) {
        qDebug() << "NumberNames::refresh" << open.lastQuery() << open.lastError();
        return false;
    }
    while (open.next())
        numbers << open.value(0).toString();
    open.finish();
    return true;
}

// the open numbers answered again from the book, each taken off the list
bool answerAgain(PreparedStatements &statements, const QVector<QString> &numbers, const NumberNames::BookReader &read)
{
    QSqlQuery &write = statements.get(QLatin1String(kWrite));
    QSqlQuery &remove = statements.get(QLatin1String(kRemove));
    QSqlQuery &answered = statements.get(QStringLiteral("DELETE FROM number_names_dirty WHERE number = ?"));
    return readAndStore(numbers, read, [&](const QString &number, const NumberNames::NumberFacts &facts) {
        answered.addBindValue(number);
        if (!answered.exec()) {
            qDebug() << "NumberNames::refresh" << answered.lastQuery() << answered.lastError();
            return false;
        }
        return store(write, remove, number, facts);
    });
}

} // namespace

bool NumberNames::made(PreparedStatements &statements)
{
    static const QStringList names = madeNames();
    static const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN (%1)").arg(names.join(QStringLiteral(", ")));
    QSqlQuery &query = statements.get(sql);
    if (!query.exec() || !query.next()) {
        qDebug() << "NumberNames::made" << query.lastError();
        return false;
    }
    const bool made = query.value(0).toInt() == names.size();
    query.finish();
    return made;
}

bool NumberNames::made(QSqlDatabase &db)
{
    PreparedStatements statements(db);
    return made(statements);
}

bool NumberNames::filling(PreparedStatements &statements)
{
    // a table made before the filling went in steps has no such table: it was filled at once
    static const QString hasTable = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'number_names_fill'");
    static const QString hasRow = QStringLiteral("SELECT EXISTS (SELECT 1 FROM number_names_fill)");
    for (const QString *sql : {&hasTable, &hasRow}) {
        QSqlQuery &query = statements.get(*sql);
        if (!query.exec() || !query.next()) {
            qDebug() << "NumberNames::filling" << query.lastError();
            return false;
        }
        const bool yes = query.value(0).toInt() == 1;
        query.finish();
        if (!yes)
            return false;
    }
    return true;
}

bool NumberNames::filling(QSqlDatabase &db)
{
    PreparedStatements statements(db);
    return filling(statements);
}

bool NumberNames::complete(QSqlDatabase &db)
{
    return made(db) && !filling(db);
}

bool NumberNames::begin(QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    if (made(db))
        return true;
    Savepoint savepoint(db);
    if (!savepoint.isOpen())
        return false;
    QSqlQuery query(db);
    ++writtenAnswers;
    if (!run(query, QLatin1String(kCreateTable)) || !run(query, QLatin1String(kCreateOpen))
        || !run(query, QLatin1String(kCreateFill)) || !run(query, QStringLiteral("DELETE FROM number_names"))
        || !run(query, QStringLiteral("DELETE FROM number_names_dirty"))
        || !run(query, QStringLiteral("DELETE FROM number_names_fill"))
        || !run(query, QStringLiteral("INSERT INTO number_names_fill (cursor) VALUES (NULL)")))
        return false;
    // from now on every change of the book opens the numbers it concerns, also those filled
    // already: the steps leave no answer behind a change
    for (const Trigger &trigger : triggers()) {
        if (!run(query, QStringLiteral("DROP TRIGGER IF EXISTS ") + QLatin1String(trigger.name))
            || !run(query, triggerStatement(trigger)))
            return false;
    }
    return savepoint.release();
}

NumberNames::Step NumberNames::step(QSqlDatabase &db, PreparedStatements &statements, const BookReader &read)
{
    if (!made(statements))
        return Step::Failed;
    Savepoint savepoint(db);
    if (!savepoint.isOpen())
        return Step::Failed;
    QElapsedTimer spent;
    spent.start();
    // a step always does its first piece, however late the thread got to run it: on a loaded
    // machine the time can be gone before the first piece, and the step would do nothing
    const auto timeLeft = [&spent](int answered) {
        return answered == 0 || spent.nsecsElapsed() < qint64(stepMs) * 1000000;
    };
    bool more = false;
    QVector<QString> numbers;
    if (filling(statements)) {
        bool done = false;
        for (int answered = 0; !done && answered < stepNumbers && timeLeft(answered); answered += pieceNumbers) {
            if (!fillPiece(statements, read, pieceNumbers, done))
                return Step::Failed;
        }
        // the numbers its changes opened meanwhile are the next steps' work
        more = !done || (openNumbers(statements, 0, numbers) && !numbers.isEmpty());
    } else {
        more = true;
        for (int answered = 0; more && answered < stepNumbers && timeLeft(answered); answered += pieceNumbers) {
            numbers.clear();
            if (!openNumbers(statements, pieceNumbers, numbers))
                return Step::Failed;
            more = numbers.size() > pieceNumbers;
            if (more)
                numbers.resize(pieceNumbers);
            if (!answerAgain(statements, numbers, read))
                return Step::Failed;
        }
    }
    if (!savepoint.release())
        return Step::Failed;
    return more ? Step::More : Step::Done;
}

bool NumberNames::ensure(QSqlDatabase &db, const BookReader &read)
{
    if (!begin(db))
        return false;
    PreparedStatements statements(db);
    Step done = Step::More;
    while (done == Step::More)
        done = step(db, statements, read);
    return done == Step::Done;
}

NumberNames::Step NumberNames::refresh(QSqlDatabase &db, PreparedStatements &statements, const BookReader &read)
{
    QVector<QString> numbers;
    if (!openNumbers(statements, stepNumbers, numbers))
        return Step::Failed;
    if (numbers.isEmpty())
        return Step::Done;
    if (numbers.size() > stepNumbers)
        return Step::More;
    Savepoint savepoint(db);
    if (!savepoint.isOpen())
        return Step::Failed;
    return answerAgain(statements, numbers, read) && savepoint.release() ? Step::Done : Step::Failed;
}

quint64 NumberNames::answersWritten()
{
    return writtenAnswers.load();
}

const QString &NumberNames::answerColumns(bool withIdExtNo)
{
    static const QString text[2] = {
        QStringLiteral("SELECT wanted.place, n.name, n.named FROM wanted CROSS JOIN number_names n ON n.number = "
                       "wanted.value"),
        QStringLiteral("SELECT wanted.place, n.name, n.named, n.idextno FROM wanted CROSS JOIN number_names n ON "
                       "n.number = wanted.value"),
    };
    return text[withIdExtNo ? 1 : 0];
}
