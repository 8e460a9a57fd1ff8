#include "livecallnotices.h"

#include "batchlookups.h"
#include "chatterlysql.h"
#include "dbconnection.h"
#include "historyhousekeeping.h"
#include "historyitemcall.h"
#include "historyitemmsg.h"
#include "historypackage.h"
#include "historyrowvalues.h"
#include "message.h"
#include "messagehistorystore.h"
#include "preparedstatements.h"
#include "schemachanges.h"

#include <QDebug>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <deque>

class LiveCallNotices::Worker : public QObject
{
public:
    Worker(LiveCallNotices &owner, const QString &userId) : q(owner), m_userId(userId), m_statements(m_db) {}

    void take(const QSharedPointer<HistoryPackage> &package)
    {
        if (package && package->getRowType() == AbstractPackage::AddRow) {
            if (!package->calls.isEmpty())
                package->missedCallsAnnounced = announce(*package);
            if (!package->messages.isEmpty())
                announceMessages(*package);
        }
        emit q.forward(package);
    }

    // another connection of this program changed the schema: the look-ups' statements take it in
    // now, not in the next notice (a connection not open yet reads it when it opens)
    void takeInSchemaChange()
    {
        if (m_db.isOpen())
            m_statements.takeInSchemaChange();
    }

    void noteLive(const QSharedPointer<Message> &message)
    {
        if (message && !message->getSMSId().isEmpty())
            remember(m_liveSmsIds, m_liveOrder, message->getSMSId());
    }

    void release()
    {
        m_statements.clear();
        m_db = QSqlDatabase();
        DBConnection::removeThreadConnection();
    }

private:
    struct Missed
    {
        QString name;
        QString number;
    };

    // the missed calls of the package announced; false when they could not be looked at
    bool announce(const HistoryPackage &package)
    {
        if (!open())
            return false;
        const QString restricted = ChatterlySql::tr("Restricted number");
        QVector<const HistoryItemCall *> fresh;
        QVector<QString> numbers;
        for (const HistoryItemCall *call : package.calls) {
            // rows the database object does not store, and calls it would not announce
            if (call->StartTime.isEmpty() || call->CNumber.isEmpty() || call->Unread <= 0)
                continue;
            if (call->HId > 0 && m_announced.contains(call->HId))
                continue;
            bool stored = false;
            if (!isStored(*call, &stored))
                return false;
            if (stored)
                continue;
            fresh << call;
            if (call->CName.isEmpty())
                numbers << call->CNumber;
        }
        QHash<QString, BatchLookUps::NumberFacts> facts;
        if (!numbers.isEmpty() && !BatchLookUps::readFromBook(m_statements, numbers, false, facts))
            return false;
        QVector<Missed> missed;
        for (const HistoryItemCall *call : qAsConst(fresh)) {
            if (call->HId > 0 && m_announced.contains(call->HId))
                continue; // twice in this package
            QString name;
            if (call->CClir.startsWith(QLatin1String("Restricted")))
                name = restricted;
            else if (!call->CName.isEmpty())
                name = call->CName;
            else
                name = facts.value(call->CNumber).name.toString();
            missed.append({name, call->CNumber});
            remember(m_announced, m_order, call->HId);
        }
        for (const Missed &call : qAsConst(missed))
            emit q.newMissedCall(call.name, call.number);
        return true;
    }

    bool open()
    {
        const QString before = m_db.connectionName() + m_db.databaseName();
        if (!DBConnection::openDBConnection(m_db, m_userId))
            return false;
        // statements of an earlier connection (another user's store) are not used again
        if (m_db.connectionName() + m_db.databaseName() != before)
            m_statements.clear();
        return true;
    }

    // whether the database object already holds the call: by its PBX id, or as a row a full
    // synchronisation released from its id; false when the store could not be read
    bool isStored(const HistoryItemCall &call, bool *stored)
    {
        *stored = false;
        if (call.HId <= 0)
            return true;
        static const QString byId =
            QStringLiteral("SELECT 1 FROM history WHERE HId = ? AND source = 1 LIMIT 1");
        static const QString released = QStringLiteral(
            "SELECT 1 FROM history WHERE CNumber = ? AND StartTime = ? AND HType IS ? AND source = 1 AND HId IS NULL "
            "LIMIT 1");
        const bool hidden = call.CClir.startsWith(QLatin1String("Restricted"));
        return exists(byId, {call.HId}, stored)
            && (*stored
                || exists(released,
                          {hidden ? QStringLiteral("XXXX") : call.CNumber, call.StartTime, positiveOrNull(call.HType)},
                          stored));
    }

    // the same for a message (the key the database object matches a released row by)
    bool isStored(const HistoryItemMsg &msg, const Message &record, bool *stored)
    {
        *stored = false;
        if (msg.MId <= 0)
            return true;
        static const QString byId =
            QStringLiteral("SELECT 1 FROM history WHERE MId = ? AND source = 2 LIMIT 1");
        static const QString released = QStringLiteral(
            "SELECT 1 FROM history WHERE CNumber = ? AND StartTime = ? AND HType IS ? AND text IS ? AND source = 2 "
            "AND MId IS NULL LIMIT 1");
        return exists(byId, {msg.MId}, stored)
            && (*stored
                || exists(released, {msg.number, record.getTime(), positiveOrNull(msg.HType), msg.Text}, stored));
    }

    bool exists(const QString &sql, const QVariantList &values, bool *found)
    {
        QSqlQuery &query = m_statements.get(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            qDebug() << "LiveCallNotices::exists" << query.lastError().text();
            return false;
        }
        *found = query.next();
        query.finish();
        return true;
    }

    // The new messages of someone else's in the package announced, each marked so; as the
    // database object decides it: a message whose PBX id (or released row) is stored was announced
    // when it came first, a group's message against the group's rules is not stored. Where the
    // store cannot be read none is marked, and the database object announces them.
    void announceMessages(HistoryPackage &package)
    {
        if (!open())
            return;
        QVector<HistoryItemMsg *> marked;
        QVector<QSharedPointer<Message>> fresh;
        QSet<int> inPackage;
        for (HistoryItemMsg *msg : qAsConst(package.messages)) {
            if (!MessageHistoryStore::announcedWhenNew(*msg))
                continue;
            // came again before the database object stored it, or came live and was announced then
            if ((msg->MId > 0 && m_messages.contains(msg->MId))
                || (!msg->smsId.isEmpty() && m_liveSmsIds.contains(msg->smsId))) {
                msg->announced = true;
                continue;
            }
            if (msg->MId > 0 && inPackage.contains(msg->MId)) {
                msg->announced = true;
                marked << msg;
                continue;
            }
            const QSharedPointer<Message> record = MessageHistoryStore::recordOf(*msg);
            bool stored = false;
            if (!isStored(*msg, *record, &stored)) {
                for (HistoryItemMsg *undo : qAsConst(marked))
                    undo->announced = false;
                return;
            }
            if (stored)
                continue;
            QString parts = msg->conference.Parts;
            if ((msg->uDataKind == 3 || msg->uDataKind == 4)
                && !HistoryHousekeeping::acceptGroupMessage(m_db, msg->conference.Id, msg->number,
                                                            msg->conference.SystemMsg, msg->conference.type, parts))
                continue;
            msg->announced = true;
            marked << msg;
            inPackage.insert(msg->MId);
            fresh << MessageHistoryStore::noticeRecordOf(*msg, parts);
        }
        for (const HistoryItemMsg *msg : qAsConst(marked))
            remember(m_messages, m_messageOrder, msg->MId);
        for (const QSharedPointer<Message> &message : qAsConst(fresh))
            emit q.newIncommingMsg(message);
    }

    // the PBX ids announced lately, so that a call or message that comes again before the database
    // object stored it is not announced twice
    template <typename Id>
    static void remember(QSet<Id> &ids, std::deque<Id> &order, const Id &id)
    {
        if (!(Id() < id) || ids.contains(id)) // no id: 0, or an empty text
            return;
        ids.insert(id);
        order.push_back(id);
        if (order.size() > kRemembered) {
            ids.remove(order.front());
            order.pop_front();
        }
    }

    static constexpr size_t kRemembered = 4096;
    LiveCallNotices &q;
    const QString m_userId;
    QSqlDatabase m_db;
    PreparedStatements m_statements;
    // calls' and messages' ids are counted apart
    QSet<int> m_announced;
    std::deque<int> m_order;
    QSet<int> m_messages;
    std::deque<int> m_messageOrder;
    QSet<QString> m_liveSmsIds;
    std::deque<QString> m_liveOrder;
};

LiveCallNotices::LiveCallNotices(const QString &userId, QObject *parent)
    : QObject(parent), m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("Look-up Thread"));
    m_worker = new Worker(*this, userId.isEmpty() ? DBConnection::noUserId : userId);
    m_worker->moveToThread(m_thread.get());
    Worker *worker = m_worker;
    connect(&SchemaChanges::instance(), &SchemaChanges::changed, worker, [worker] { worker->takeInSchemaChange(); });
    m_thread->start();
}

LiveCallNotices::~LiveCallNotices()
{
    // behind the packages handed over before, in the thread whose connection it holds
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(
        worker,
        [worker] {
            delete worker;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread->wait();
}

void LiveCallNotices::take(QSharedPointer<HistoryPackage> package)
{
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, package] { worker->take(package); }, Qt::QueuedConnection);
}

void LiveCallNotices::noteLiveMessage(QSharedPointer<Message> message)
{
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, message] { worker->noteLive(message); }, Qt::QueuedConnection);
}

void LiveCallNotices::passRoundRestart(const QString &syncType)
{
    QMetaObject::invokeMethod(m_worker, [this, syncType] { emit roundRestarted(syncType); }, Qt::QueuedConnection);
}

void LiveCallNotices::releaseConnection()
{
    Worker *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->release(); }, Qt::BlockingQueuedConnection);
}
