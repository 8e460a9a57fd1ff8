#pragma once
// One run of a statement that Qt's SQLite driver prepared and keeps, with its values bound and
// its rows stepped by SQLite itself.
//
// Qt binds each value through a table of placeholder names made anew for every value (about 900
// instructions a value: for a history row of 21 values more than SQLite's whole insert), so the
// statements a synchronisation runs for every row and every batch bind here instead, on the very
// statement the driver prepared: the driver still owns it, finalises it when its connection
// closes and resets it before a run of its own. Values are bound as the driver binds them and
// columns read to the values it reads (plain ASCII text without SQLite's UTF-16 copy), so a row
// written or read either way is the same, and a failure reads as the driver's would (its native
// code is SQLite's result code).
//
// Only values of the kinds below bind here (null, text, integer, boolean, floating point, bytes);
// canBind() tells the others, which the caller binds through Qt. The values must stay alive and
// unchanged until the run ends: text is not copied. The run ends (the statement reset and its
// values dropped) when this object goes, and before the next exec().

#include <QSqlError>
#include <QString>
#include <QVariant>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

class StatementRun
{
public:
    // the statement of a query prepared by the SQLite driver; none (isValid() false) for a query
    // not prepared, finalised with its connection, or of another driver
    explicit StatementRun(const QSqlQuery &query);
    ~StatementRun();
    StatementRun(const StatementRun &) = delete;
    StatementRun &operator=(const StatementRun &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // whether the statement only reads (SQLite's judgement), and how many values it takes
    bool readsOnly() const;
    int placeholders() const;
    // whether a value binds here exactly as the driver would bind it
    static bool canBind(const QVariant &value);
    static bool canBindAll(const QVariant *values, int count);

    // Binds the values to the placeholders in order (as many as the statement has) and runs the
    // statement up to its first row, as the driver's exec() does: an insert is done when this
    // returns true. False, with error(), when the values do not fit or SQLite failed.
    bool exec(const QVariant *values, int count);
    // the next row of the run (the first one after exec()); false after the last, or on a failure
    // (failed() then tells)
    bool next();
    // a column of the current row, of the type the driver gives it
    QVariant value(int column) const;
    // the row an insert of this run made
    qint64 lastInsertId() const;

    bool failed() const { return m_error.type() != QSqlError::NoError; }
    const QSqlError &error() const { return m_error; }
    // the statement's text, for the log
    QString sql() const;

private:
    void end();
    bool step();
    void fail(int code);

    sqlite3_stmt *m_stmt = nullptr;
    sqlite3 *m_db = nullptr;
    // a row stepped by exec() that next() has not handed out yet
    bool m_pendingRow = false;
    bool m_done = false;
    bool m_running = false;
    QSqlError m_error;
};
