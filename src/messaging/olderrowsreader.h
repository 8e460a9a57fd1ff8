#pragma once
// Reads the older rows of a conversation in chunks, newest first, on a pool thread with a
// database connection of its own, and hands each chunk (oldest first within it) with the states
// of its group messages to the conversation widget through chunkRead. A new start or cancel ends
// the run under way: its remaining chunks are not read, and those already on their way carry the
// old run number, which the widget drops. The destructor waits for the thread.

#include "conversationrow.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QVariantList>

#include <atomic>
#include <memory>

class QSqlDatabase;

class OlderRowsReader : public QObject
{
    Q_OBJECT
public:
    explicit OlderRowsReader(QObject *parent = nullptr);
    ~OlderRowsReader() override;

    // statement: its values are binds, then the chunk's size and its offset; returns the run number
    int start(const QString &statement, const QVariantList &binds, int chunkRows);
    void cancel();
    bool isRunning() const { return m_future.isRunning(); }

    // the weakest state among the rows of a group message (states of the conversation widget)
    static int groupMessageState(const QString &conferenceMsgId, QSqlDatabase &db);
    // the same for every message of a group at once, by group message id; false when the read failed
    static bool groupMessageStates(const QString &conferenceId, QSqlDatabase &db, QHash<QString, int> &states);
    // Ends a background task's use of its thread's connection. A task that has not started yet
    // when someone waits for it runs on the waiting thread: on the GUI thread the connection is
    // the windows' own and stays.
    static void releaseTaskConnection(QSqlDatabase &db);

signals:
    void chunkRead(int run, QVector<ConversationRow> rows, QHash<QString, int> groupStates, bool last);

private:
    std::shared_ptr<std::atomic<int>> m_run;
    QFuture<void> m_future;
};
