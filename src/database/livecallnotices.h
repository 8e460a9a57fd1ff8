#pragma once
// Missed calls and new messages are announced as their history package arrives, looked up through
// a connection of a thread of their own, so that the notice never waits for the database thread:
// neither for the packages of a synchronisation nor for the steps that fill the table of the
// book's numbers queued before it, nor for the write lock those hold. The store is in
// write-ahead-log mode, so this reader runs beside the writer and sees what was last committed.
//
// Every history package passes through here on its way to the database object, which receives it
// as it would from the reader (forwarded in the order they came). A package whose missed calls
// were announced here is marked so, and so is each message announced here
// (HistoryItemMsg::announced); the database object announces what could not be looked at (no
// connection, a failed statement) and every call an update makes unread, as before, and tells the
// views of a marked message once it is stored. What is announced is decided as the database object
// decides it: a call or message whose PBX id is stored already (or matches a row a full
// synchronisation released) was announced when it came first; one that comes again before the
// database object stored it was announced here already; a group's message against the group's
// rules is not stored. A call's name is the one the database object stores with the row: the PBX's
// own name, "Restricted number" for a hidden number, else the name the phone book gives the number.
//
// A change of the store's schema that another connection of this program committed (the book's
// tables made anew, their look-up indexes, the table of the book's numbers: SchemaChanges) is taken
// in by the look-ups' statements as it is told, so that the next notice does not read the schema
// and prepare them again first.

#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <memory>

class HistoryPackage;
class Message;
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
    // any thread, before the packages that follow it: a message announced as it came live, whose
    // history row (the same SMS id) is then not announced again
    void noteLiveMessage(QSharedPointer<Message> message);
    // any thread: a history round asked again from the stored marker ("HistoryCall",
    // "HistoryMsg"), passed on as roundRestarted after the packages handed over before it, so
    // that the database object drops those as it should and applies the ones after it
    void passRoundRestart(const QString &syncType);

signals:
    // emitted in the look-up thread (connect queued)
    void newMissedCall(QString name, QString number);
    // a new message of someone else's (a synchronised row's record, its attachment not stored yet)
    void newIncommingMsg(QSharedPointer<Message> message);
    void forward(QSharedPointer<HistoryPackage> package);
    // emitted in the look-up thread, in order with forward (connect queued)
    void roundRestarted(QString syncType);

private:
    class Worker;
    std::unique_ptr<QThread> m_thread;
    // lives in m_thread; deleted there
    Worker *m_worker = nullptr;
};
