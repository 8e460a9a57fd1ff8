#include "statementrun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

// The driver's own words for its failures, translated as the driver translates them (Qt's
// translations), so that a failure of a run here reads in the log as one of the driver's.
QString driverText(const char *text)
{
    static const char *const context = "QSQLiteResult";
    return QCoreApplication::translate(context, text);
}

// Text binds from the string held by the value, not copied: the caller keeps the value alive
// until the run ends (what the driver does with the values it was given).
int bindValue(sqlite3_stmt *stmt, int place, const QVariant &value)
{
    if (value.isNull())
        return sqlite3_bind_null(stmt, place);
    switch (value.userType()) {
    case QMetaType::QByteArray: {
        const QByteArray *bytes = static_cast<const QByteArray *>(value.constData());
        return sqlite3_bind_blob(stmt, place, bytes->constData(), bytes->size(), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, place, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, place, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, place, value.toLongLong());
    case QMetaType::QString: {
        const QString *text = static_cast<const QString *>(value.constData());
        return sqlite3_bind_text16(stmt, place, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default:
        return SQLITE_MISUSE; // canBind() keeps other kinds away
    }
}

// whether every byte is a 7-bit character (so Latin-1, UTF-8 and UTF-16 agree on each)
bool isAscii(const char *bytes, int size)
{
    unsigned char any = 0;
    for (int i = 0; i < size; ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return any < 0x80;
}

} // namespace

StatementRun::StatementRun(const QSqlQuery &query)
{
    // The driver hands its statement out as "sqlite3_stmt*"; another driver's handle, or a
    // statement finalised with its connection (null), is not run here.
    const QSqlResult *result = query.result();
    if (!result)
        return;
    const QVariant handle = result->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return;
    m_stmt = *static_cast<sqlite3_stmt *const *>(handle.constData());
    if (m_stmt)
        m_db = sqlite3_db_handle(m_stmt);
}

StatementRun::~StatementRun()
{
    end();
}

bool StatementRun::readsOnly() const
{
    return m_stmt && sqlite3_stmt_readonly(m_stmt) != 0;
}

int StatementRun::placeholders() const
{
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

bool StatementRun::canBind(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.userType()) {
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

bool StatementRun::canBindAll(const QVariant *values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!canBind(values[i]))
            return false;
    }
    return true;
}

void StatementRun::end()
{
    if (!m_stmt || !m_running)
        return;
    // Reset, and no value left pointing into strings that go with the caller's values: the
    // driver binds every placeholder again before its own next run, this object too.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_running = false;
}

void StatementRun::fail(int code)
{
    // as the driver reports a failed step: SQLite's generic error is told apart by the reset
    if (code == SQLITE_ERROR)
        code = sqlite3_reset(m_stmt);
    m_error = QSqlError(driverText("Unable to fetch row"),
                        QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(m_db))),
                        QSqlError::ConnectionError, QString::number(code));
    m_pendingRow = false;
    m_done = true;
}

bool StatementRun::step()
{
    const int result = sqlite3_step(m_stmt);
    if (result == SQLITE_ROW)
        return true;
    m_done = true;
    if (result != SQLITE_DONE)
        fail(result);
    return false;
}

bool StatementRun::exec(const QVariant *values, int count)
{
    end();
    m_error = QSqlError();
    m_pendingRow = false;
    m_done = false;
    if (!m_stmt) {
        m_error = QSqlError(driverText("Unable to execute statement"), QString(), QSqlError::StatementError);
        m_done = true;
        return false;
    }
    // a run of the driver's own may have left it stepped (its result code was told then)
    sqlite3_reset(m_stmt);
    m_running = true;
    if (sqlite3_bind_parameter_count(m_stmt) != count) {
        m_error = QSqlError(driverText("Parameter count mismatch"), QString(), QSqlError::StatementError);
        m_done = true;
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int result = canBind(values[i]) ? bindValue(m_stmt, i + 1, values[i]) : SQLITE_MISUSE;
        if (result != SQLITE_OK) {
            m_error = QSqlError(driverText("Unable to bind parameters"),
                                QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(m_db))),
                                QSqlError::StatementError, QString::number(result));
            m_done = true;
            return false;
        }
    }
    m_pendingRow = step();
    return !failed();
}

bool StatementRun::next()
{
    if (m_pendingRow) {
        m_pendingRow = false;
        return true;
    }
    if (m_done || !m_running)
        return false;
    return step();
}

QVariant StatementRun::value(int column) const
{
    if (!m_stmt || !m_running || column < 0 || column >= sqlite3_column_count(m_stmt))
        return QVariant();
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        break;
    }
    // Plain ASCII text (numbers, ids, most names) is widened here from the stored bytes: the same
    // string the driver's UTF-16 read gives, without SQLite's conversion into a buffer of its own
    // and the copy out of it. Other text is read as the driver reads it.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    if (bytes && isAscii(bytes, size))
        return QString::fromLatin1(bytes, size);
    return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(m_stmt, column)),
                   sqlite3_column_bytes16(m_stmt, column) / int(sizeof(QChar)));
}

qint64 StatementRun::lastInsertId() const
{
    return m_db ? qint64(sqlite3_last_insert_rowid(m_db)) : 0;
}

QString StatementRun::sql() const
{
    return m_stmt ? QString::fromUtf8(sqlite3_sql(m_stmt)) : QString();
}
