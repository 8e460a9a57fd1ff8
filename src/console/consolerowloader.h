#pragma once
// Fills a table model of the console (book or history) from the user's database without holding
// the GUI thread: a job on the global thread pool reads on a connection of its own and hands the
// rows over in pieces; the GUI thread appends them a few milliseconds at a time, so the first
// screen of rows shows while the rest is still being read. Each load fills a model of its own,
// handed out with modelReady once its first rows are in (or it ended empty): until then the table
// keeps showing what it had, and a load that fails leaves it so. A new load replaces the running
// one, whose rows and model are dropped (a generation counter decides).

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>

class QSqlDatabase;
class QStandardItem;
class QStandardItemModel;

class ConsoleRowLoader : public QObject
{
    Q_OBJECT

public:
    // one table row: its items, column by column
    using Row = QList<QStandardItem *>;
    // Hands read rows over; false when the load was replaced (the reader then stops).
    using Deliver = std::function<bool(QList<Row> &rows)>;
    // Reads on the pool thread's own connection; false when a statement failed.
    using Reader = std::function<bool(QSqlDatabase &db, const Deliver &deliver)>;

    explicit ConsoleRowLoader(QObject *parent = nullptr);
    // Waits for the jobs in progress; rows they read are dropped.
    ~ConsoleRowLoader() override;

    // Starts a load into fresh, an empty model that the loader takes over until modelReady hands
    // it out: rows arrive with rowsAppended, the end with finished. A load already running is
    // abandoned.
    void start(QStandardItemModel *fresh, Reader reader);
    // Abandons the running load.
    void cancel();
    bool isLoading() const { return loading; }

    // Deletes a model that no view shows or watches any more off the GUI thread: deleting a long
    // table holds the thread that does it.
    static void retireModel(QStandardItemModel *model);

signals:
    // the model of the running load now holds rows, or the load found none: show it
    void modelReady(QStandardItemModel *model);
    void rowsAppended();
    // ok false: a statement failed or the database was closed
    void finished(bool ok);

private:
    struct Piece
    {
        quint64 generation = 0;
        QList<Row> rows;
        bool last = false;
        bool ok = true;
    };
    void post(Piece piece);
    void takeArrived();
    void appendSlice();
    void dropPending();
    void dropTarget();

    QPointer<QStandardItemModel> target;
    bool targetHandedOut = false;
    std::atomic<quint64> generation{0};
    QList<QFuture<void>> jobs;
    QMutex arrivedLock;
    QList<Piece> arrived;
    QList<Piece> pending;
    bool sliceScheduled = false;
    bool loading = false;
};
