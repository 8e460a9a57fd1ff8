/*
 * Moves table rows from a pool thread into a model on the GUI thread: the job's pieces gather in
 * arrived under a mutex, takeArrived moves those of the current generation to pending, and
 * appendSlice feeds them to the model in short timer turns. Start, cancel and the destructor raise
 * the generation, which makes the pieces of earlier loads worthless; whichever step holds such
 * rows then deletes their items.
 */
#include "consolerowloader.h"

#include "dbconnection.h"
#include "historyhousekeeping.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QStandardItemModel>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {
// what one turn of the event loop may spend appending rows
constexpr qint64 kTurnBudgetNs = 4 * 1000 * 1000;
} // namespace

ConsoleRowLoader::ConsoleRowLoader(QObject *parent) : QObject(parent) {}

ConsoleRowLoader::~ConsoleRowLoader()
{
    // Raised before the wait, so that a running reader gets false from its next delivery and can
    // stop early; the wait itself is needed because the jobs use this object.
    ++generation;
    for (QFuture<void> &job : jobs)
        job.waitForFinished();
    QMutexLocker lock(&arrivedLock);
    pending << arrived;
    arrived.clear();
    lock.unlock();
    dropPending();
}

void ConsoleRowLoader::start(QStandardItemModel *fresh, Reader reader)
{
    const quint64 mine = ++generation;
    dropPending();
    dropTarget();
    target = fresh;
    targetHandedOut = false;
    loading = true;
    // Only finished jobs leave the list: an abandoned one may still be reading, and the destructor
    // has to wait for it too.
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [](const QFuture<void> &job) { return job.isFinished(); }),
               jobs.end());
    jobs << QtConcurrent::run([this, mine, reader] {
        Piece end;
        end.generation = mine;
        end.last = true;
        QSqlDatabase db;
        if (!DBConnection::openDBConnection(db, DBConnection::noUserId)) {
            qDebug() << "ConsoleRowLoader::start"
                     << "the database is closed: nothing read";
            end.ok = false;
            post(end);
            return;
        }
        HistoryHousekeeping::ensureLookupIndexes(db);
        const Deliver deliver = [this, mine](QList<Row> &rows) {
            if (generation != mine) {
                for (const Row &row : qAsConst(rows))
                    qDeleteAll(row);
                rows.clear();
                return false;
            }
            Piece piece;
            piece.generation = mine;
            piece.rows.swap(rows);
            post(piece);
            return true;
        };
        end.ok = reader(db, deliver);
        // The handle is released first, since Qt complains when a connection is removed while a
        // QSqlDatabase still refers to it.
        db = QSqlDatabase();
        DBConnection::removeThreadConnection();
        post(end);
    });
}

void ConsoleRowLoader::cancel()
{
    ++generation;
    dropPending();
    dropTarget();
    loading = false;
}

void ConsoleRowLoader::dropTarget()
{
    if (target && !targetHandedOut)
        retireModel(target);
    target = nullptr;
}

// pool thread
void ConsoleRowLoader::post(Piece piece)
{
    bool first = false;
    {
        QMutexLocker lock(&arrivedLock);
        // Only the piece that finds the list empty queues a call; later ones are picked up by the
        // same takeArrived, which takes the whole list.
        first = arrived.isEmpty();
        arrived << piece;
    }
    if (first)
        QMetaObject::invokeMethod(this, &ConsoleRowLoader::takeArrived, Qt::QueuedConnection);
}

void ConsoleRowLoader::takeArrived()
{
    QList<Piece> taken;
    {
        QMutexLocker lock(&arrivedLock);
        taken.swap(arrived);
    }
    for (Piece &piece : taken) {
        // Checked again here, because a piece can be posted just before start or cancel raises the
        // generation.
        if (piece.generation != generation || !target) {
            for (const Row &row : qAsConst(piece.rows))
                qDeleteAll(row);
            continue;
        }
        pending << piece;
    }
    if (!pending.isEmpty() && !sliceScheduled) {
        sliceScheduled = true;
        QTimer::singleShot(0, this, &ConsoleRowLoader::appendSlice);
    }
}

void ConsoleRowLoader::appendSlice()
{
    sliceScheduled = false;
    if (!target) {
        dropPending();
        loading = false;
        return;
    }
    QElapsedTimer turn;
    turn.start();
    bool appended = false;
    // The clock is read between batches of up to 16 rows: a piece of 40 goes in as 16, 16 and 8,
    // and a fourth pass removes it, now empty. What the budget cuts off waits in pending for the
    // next turn.
    while (!pending.isEmpty() && turn.nsecsElapsed() < kTurnBudgetNs) {
        Piece &piece = pending.first();
        if (!piece.rows.isEmpty()) {
            // a few rows at a time between looks at the clock
            for (int i = 0; i < 16 && !piece.rows.isEmpty(); ++i)
                target->appendRow(piece.rows.takeFirst());
            appended = true;
            continue;
        }
        const Piece done = pending.takeFirst();
        if (done.last) {
            loading = false;
            if (!done.ok && !targetHandedOut) {
                // what the table shows stays
                dropTarget();
                emit finished(false);
                return;
            }
            // Not yet handed out when the load found no rows or ended within its first turn.
            if (!targetHandedOut) {
                targetHandedOut = true;
                emit modelReady(target);
            }
            if (appended)
                emit rowsAppended();
            emit finished(done.ok);
            appended = false;
        }
    }
    if (appended && !targetHandedOut) {
        targetHandedOut = true;
        emit modelReady(target);
    }
    if (appended)
        emit rowsAppended();
    if (!pending.isEmpty()) {
        sliceScheduled = true;
        QTimer::singleShot(0, this, &ConsoleRowLoader::appendSlice);
    }
}

void ConsoleRowLoader::dropPending()
{
    for (const Piece &piece : qAsConst(pending)) {
        for (const Row &row : piece.rows)
            qDeleteAll(row);
    }
    pending.clear();
}

void ConsoleRowLoader::retireModel(QStandardItemModel *model)
{
    if (!model)
        return;
    // nothing shows or watches it any more: it leaves the GUI thread and goes on the pool, where
    // deleting its rows takes no time from the windows
    model->setParent(nullptr);
    // Qt moves only an object without a parent; belonging to no thread, the model can then be
    // deleted on the pool's.
    model->moveToThread(nullptr);
    QtConcurrent::run([model] { delete model; });
}
