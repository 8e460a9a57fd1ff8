#include "packagetransaction.h"

#include "chatterlysql.h"
#include "dbconnection.h"
#include "statementrun.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <utility>

void PackageTransaction::begin()
{
    inPackage = true;
    packageFailed = false;
    storeFailed = false;
    storeNotWritable = false;
    storeBusy = false;
}

void PackageTransaction::end(const QSqlError &commitOrBegin)
{
    inPackage = false;
    if (packageFailed) {
        noteStoreProblem(commitOrBegin);
    } else {
        if (storeFailureTold) {
            qDebug() << "PackageTransaction::end" << "the store takes writes again";
            DBConnection::noteWriteRecovered(db.databaseName());
            emit q.storeWritesAgain();
        }
        storeFailureTold = false;
        committed();
    }
}

void PackageTransaction::committed()
{
    if (db.isOpen())
        checkpointer.committed(db.databaseName());
}

void PackageTransaction::spoil()
{
    if (inPackage)
        packageFailed = true;
}

bool PackageTransaction::forgetValues(QSqlQuery &query)
{
    // A statement that is not run keeps the values bound to it, and a kept statement would take
    // its next values after them: prepared again, it starts from its first placeholder.
    query.prepare(query.lastQuery());
    return false;
}

bool PackageTransaction::execute(QSqlQuery &query, bool batch, const char *head, int site, bool errorWord)
{
    if (skipAfterFailure())
        return forgetValues(query);
    if (batch ? query.execBatch() : query.exec())
        return true;
    logFailure(query, head, site, errorWord);
    return false;
}

bool PackageTransaction::run(QSqlQuery &query, const char *head, int site, bool errorWord)
{
    return execute(query, false, head, site, errorWord);
}

bool PackageTransaction::runBatch(QSqlQuery &query, const char *head, int site)
{
    return execute(query, true, head, site, false);
}

bool PackageTransaction::runValues(QSqlQuery &query, const QVariant *values, int count, const char *head, int site,
                                   bool errorWord, qint64 *insertId)
{
    if (skipAfterFailure())
        return false; // nothing was bound: the statement stays as it was
    StatementRun direct(query);
    if (!direct.isValid() || !StatementRun::canBindAll(values, count)) {
        for (int i = 0; i < count; ++i)
            query.addBindValue(values[i]);
        if (!execute(query, false, head, site, errorWord))
            return false;
        if (insertId)
            *insertId = query.lastInsertId().toLongLong();
        return true;
    }
    if (!direct.exec(values, count)) {
        logFailure(direct.sql(), direct.error(), head, site, errorWord);
        return false;
    }
    if (insertId)
        *insertId = direct.lastInsertId();
    return true;
}

void PackageTransaction::runForEachId(const char *statement, const QVector<int> &ids)
{
    QSqlQuery query(db);
    query.prepare(QString::fromLatin1(statement));
    for (int id : ids) {
        query.addBindValue(id);
        if (run(query))
            qDebug() << query.executedQuery() << " ---- deleted one contact from table contacts ----";
    }
}

void PackageTransaction::logFailure(const QSqlQuery &query, const char *head, int site, bool errorWord)
{
    logFailure(query.executedQuery(), query.lastError(), head, site, errorWord);
}

void PackageTransaction::logFailure(const QString &sql, const QSqlError &error, const char *head, int site,
                                    bool errorWord)
{
    if (head) {
        if (errorWord)
            qDebug() << head << site << "ERROR:";
        else
            qDebug() << head << site;
    }
    qDebug() << sql;
    qDebug() << error;
    if (inPackage) {
        packageFailed = true;
        noteStoreProblem(error);
    }
}

void PackageTransaction::noteStoreProblem(const QSqlError &error)
{
    const DBConnection::StorageProblem problem = DBConnection::storageProblem(error);
    if (problem == DBConnection::StorageProblem::None)
        return;
    if (problem == DBConnection::StorageProblem::Busy) {
        storeBusy = true;
        return;
    }
    storeFailed = true;
    storeNotWritable = storeNotWritable || problem == DBConnection::StorageProblem::NotWritable;
    // the user hears of it once, through storeCannotBeWritten: no other part tells it again
    DBConnection::noteWriteFailure(error, db.databaseName(), false);
}

void PackageTransaction::emitLater(std::function<void()> emission)
{
    if (inPackage)
        pendingSignals << std::move(emission);
    else
        emission();
}

QVector<std::function<void()>> PackageTransaction::takeLater()
{
    return std::exchange(pendingSignals, {});
}

void PackageTransaction::reportNotApplied(const QString &kind, const QString &storedMarker)
{
    if (!storeFailed && storeBusy) {
        // A writer that holds the store longer than a write waits (a loaded machine, a backup)
        // lets go of it in its own time: asked again right away, the round would meet it again
        // and be given up after its few restarts, its rows missing until the next round. It is
        // asked again after the same growing wait as a store without room, as long as it takes.
        qWarning() << "ChatterlySql::reportNotApplied" << kind << "another writer held the store - asked again later";
        emit q.storeWriteFailed(kind, storedMarker);
        return;
    }
    if (!storeFailed) {
        emit q.packageNotApplied(kind, storedMarker);
        return;
    }
    qWarning() << "ChatterlySql::reportNotApplied" << kind
               << (storeNotWritable ? "the store refuses writes" : "the store has no room") << "- nothing of it was stored";
    emit q.storeWriteFailed(kind, storedMarker);
    if (!storeFailureTold) {
        storeFailureTold = true;
        emit q.storeCannotBeWritten();
    }
}
