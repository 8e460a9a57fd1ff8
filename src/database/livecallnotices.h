#pragma once
// Missed calls are announced as their history package arrives, named through a connection of a
// thread of their own, so that the notice never waits for the database thread: neither for the
// packages of a synchronisation nor for the steps that fill the table of the book's numbers queued
// before it, nor for the write lock those hold. The store is in write-ahead-log mode, so this
// reader runs beside the writer and sees what was last committed.
//
// Every history package passes through here on its way to the database object, which receives it
// as it would from the reader (forwarded in the order they came). A package whose missed calls
// were announced here is marked so; the database object announces those of a package that could
// not be looked at (no connection, a failed statement) and every call an update makes unread, as
// before. What is announced is decided as the database object decides it: a call whose PBX id is
// stored already (or matches a row a full synchronisation released) was announced when it came
// first; a call that comes again before the database object stored it was announced here already.
// The name is the one the database object stores with the row: the PBX's own name, "Restricted
// number" for a hidden number, else the name the phone book gives the number.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class HistoryPackage;
class QThread;

class LiveCallNotices : public QObject
{
    Q_OBJECT

public:
    // The look-ups run in a thread of their own (started here) on that thread's connection to the
    // store of userId (DBConnection's; the logged-in user's by default), opened when first needed.
    explicit LiveCallNotices(const QString &userId = QString(), QObject *parent = nullptr);
    // forwards the packages handed over before, then ends the thread
    ~LiveCallNotices() override;

    // Closes the look-up thread's connection, so that the account's data can be removed or
    // another account's store opened; returns once it is closed (the next package opens the
    // logged-in user's store again). Any thread but the look-up thread.
    void releaseConnection();

public slots:
    // any thread: the package is looked at in the look-up thread and then forwarded
    void take(QSharedPointer<HistoryPackage> package);

signals:
    // emitted in the look-up thread (connect queued)
    void newMissedCall(QString name, QString number);
    void forward(QSharedPointer<HistoryPackage> package);

private:
    class Worker;
    std::unique_ptr<QThread> m_thread;
    // lives in m_thread; deleted there
    Worker *m_worker = nullptr;
};
