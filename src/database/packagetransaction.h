#pragma once
// The write of one package on the database object's connection, shared by the stores that apply
// its rows: whether a package runs, whether one of its statements failed and why, and the notices
// held until its transaction ended.
//
// A statement of a package that already failed is not run: after a full disk or an I/O error
// SQLite may already have rolled the whole transaction back, and a later statement would then be
// committed on its own.

#include "walcheckpointer.h"

#include <QString>
#include <QVector>

#include <functional>

class ChatterlySql;
class PreparedStatements;
class QSqlDatabase;
class QSqlError;
class QSqlQuery;
class QVariant;

class PackageTransaction
{
public:
    // owner: whose signals report a package that was not applied
    PackageTransaction(ChatterlySql &owner, QSqlDatabase &database, PreparedStatements &statements)
        : q(owner), db(database), prepared(statements)
    {
    }

    QSqlDatabase &database() const { return db; }
    // the statements every package runs, prepared once per connection
    PreparedStatements &statements() const { return prepared; }

    // begin() before a package's first statement; end() after its commit, or the failure of its
    // commit or of its transaction's start: a success ends a run of store failures
    void begin();
    void end(const QSqlError &commitOrBegin);
    bool running() const { return inPackage; }
    // the connection committed (a package, a step of the database thread's own work): the log's
    // pages go back into the file in a thread of their own, not in a later commit
    void committed();
    bool failed() const { return packageFailed; }
    // a statement run outside run() failed: the running package (if any) is spoilt
    void spoil();

    // Runs a prepared statement; a failure is logged (with an optional head line) and spoils the
    // running package.
    bool run(QSqlQuery &query, const char *head = nullptr, int site = 0, bool errorWord = false);
    bool runBatch(QSqlQuery &query, const char *head = nullptr, int site = 0);
    // Runs a kept statement with these values (as many as it has placeholders), bound and run by
    // SQLite itself where the statement and the values allow it (StatementRun), else through Qt as
    // run() does; a failure is logged and spoils the running package alike. insertId: the row an
    // insert made. The query's own state (its bound values, its rows) is not used: a statement
    // that reads rows is read with StatementRun.
    bool runValues(QSqlQuery &query, const QVariant *values, int count, const char *head = nullptr, int site = 0,
                   bool errorWord = false, qint64 *insertId = nullptr);
    // runs a statement of one placeholder once for each id
    void runForEachId(const char *statement, const QVector<int> &ids);
    void logFailure(const QSqlQuery &query, const char *head, int site, bool errorWord);
    void logFailure(const QString &sql, const QSqlError &error, const char *head, int site, bool errorWord);

    // Emits now, or after the running package's transaction (dropLater() when it rolls back).
    void emitLater(std::function<void()> emission);
    QVector<std::function<void()>> takeLater();
    void dropLater() { pendingSignals.clear(); }

    // A package was rolled back: packageNotApplied, or storeWriteFailed when the store itself
    // could not take the write (the user told once for each run of such failures, through
    // storeCannotBeWritten; storeWritesAgain ends the run) or another writer held it (nothing
    // told: the store is whole, only taken for the moment).
    void reportNotApplied(const QString &kind, const QString &storedMarker);

private:
    bool skipAfterFailure() const { return inPackage && packageFailed; }
    // a statement not run drops its bound values; always false
    static bool forgetValues(QSqlQuery &query);
    bool execute(QSqlQuery &query, bool batch, const char *head, int site, bool errorWord);
    void noteStoreProblem(const QSqlError &error);

    ChatterlySql &q;
    QSqlDatabase &db;
    PreparedStatements &prepared;
    bool inPackage = false;
    bool packageFailed = false;
    // the running package failed because the store could not be written: no room, or no right
    bool storeFailed = false;
    bool storeNotWritable = false;
    // the running package failed because another connection held the store's write lock
    bool storeBusy = false;
    // the user has been told of the failing store since the last package that was written
    bool storeFailureTold = false;
    QVector<std::function<void()>> pendingSignals;
    WalCheckpointer checkpointer;
};
