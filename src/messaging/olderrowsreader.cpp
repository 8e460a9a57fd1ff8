/*
 * Pages through a conversation's older rows on a pool thread. start draws a run number from a
 * shared counter, waits out the previous task and launches a loop that reads a chunk, reverses it,
 * adds the group message states and emits chunkRead. The loop ends on a short chunk, a failed read
 * or a changed counter. The counter is looked at between steps, so a query already running is
 * finished first.
 */
#include "olderrowsreader.h"

#include "conversationrowstore.h"
#include "dbconnection.h"
#include "singlemessagingwidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSqlDatabase>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>


OlderRowsReader::OlderRowsReader(QObject *parent) : QObject(parent), m_run(std::make_shared<std::atomic<int>>(0))
{
    // chunkRead is emitted on a pool thread, and a queued delivery needs both types known to Qt's
    // meta-object system; the static initialiser registers them once per process.
    static const int registered = [] {
        qRegisterMetaType<QVector<ConversationRow>>("QVector<ConversationRow>");
        qRegisterMetaType<QHash<QString, int>>("QHash<QString,int>");
        return 0;
    }();
    Q_UNUSED(registered)
}

OlderRowsReader::~OlderRowsReader()
{
    // The task emits through this object, so it has to be over before the members go; cancelling
    // first keeps the wait to the chunk in hand.
    cancel();
    m_future.waitForFinished();
}

void OlderRowsReader::cancel()
{
    ++*m_run;
}

static int weakestOf(const QVector<ConversationRowStore::RecipientState> &recipients)
{
    // With no recipients the loop is skipped and 3 is the result.
    int state = 3;
    for (const ConversationRowStore::RecipientState &r : recipients)
        state = SingleMessagingWidget::weakerConfirmation(
            state, SingleMessagingWidget::chooseConfirmationIconCodeForChat(r.status, r.report, r.unread));
    return state;
}

int OlderRowsReader::groupMessageState(const QString &conferenceMsgId, QSqlDatabase &db)
{
    QVector<ConversationRowStore::RecipientState> recipients;
    // -2 stands for a failed read, apart from the 3 of a message without recipients.
    if (!ConversationRowStore::recipientStates(db, conferenceMsgId, recipients))
        return -2;
    return weakestOf(recipients);
}

bool OlderRowsReader::groupMessageStates(const QString &conferenceId, QSqlDatabase &db, QHash<QString, int> &states)
{
    QHash<QString, QVector<ConversationRowStore::RecipientState>> recipients;
    if (!ConversationRowStore::groupRecipientStates(db, conferenceId, recipients))
        return false;
    for (auto it = recipients.cbegin(); it != recipients.cend(); ++it)
        states.insert(it.key(), weakestOf(it.value()));
    return true;
}

int OlderRowsReader::start(const QString &statement, const QVariantList &binds, int chunkRows)
{
    // Raised before the wait below: the other way round, the caller would block until the old run
    // had read all its rows.
    const int run = ++*m_run;
    // the previous run notices the new number before its next chunk
    m_future.waitForFinished();
    std::shared_ptr<std::atomic<int>> current = m_run;
    m_future = QtConcurrent::run([this, current, run, statement, binds, chunkRows] {
        QSqlDatabase db;
        if (!DBConnection::openDBConnection(db)) {
            qWarning() << "OlderRowsReader::start no database - the older rows are not read";
            // A failure arrives as an empty last chunk, so the receiver is not left waiting for
            // more.
            emit chunkRead(run, {}, {}, true);
            return;
        }
        for (int offset = 0; *current == run; offset += chunkRows) {
            QVector<ConversationRow> rows;
            if (!ConversationRowStore::olderRowsChunk(db, statement, binds, chunkRows, offset, rows)) {
                emit chunkRead(run, {}, {}, true);
                break;
            }
            std::reverse(rows.begin(), rows.end());
            QHash<QString, int> states;
            for (const ConversationRow &row : qAsConst(rows)) {
                // Rows sharing a group message id cost one query per chunk; states starts empty
                // with each chunk, which therefore carries the states of all its own group rows.
                if (!row.conferenceId.isEmpty() && !states.contains(row.conferenceMsgId))
                    states.insert(row.conferenceMsgId, groupMessageState(row.conferenceMsgId, db));
            }
            // With chunks of 50, 120 rows end at offset 100 with 20 rows; exactly 100 rows take a
            // third read, which emits an empty last chunk.
            const bool last = rows.size() < chunkRows;
            if (*current != run)
                break;
            emit chunkRead(run, rows, states, last);
            if (last)
                break;
        }
        releaseTaskConnection(db);
    });
    return run;
}

void OlderRowsReader::releaseTaskConnection(QSqlDatabase &db)
{
    // The handle is dropped first because Qt expects no QSqlDatabase copy in use when its
    // connection is removed.
    db = QSqlDatabase();
    const QCoreApplication *app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread())
        return;
    DBConnection::removeThreadConnection();
}
