#include "req_ans_manager.h"

#include "stalldeadline.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>
#include <QSet>
#include <QVector>

REQ_ANS_Manager::REQ_ANS_Manager(QObject *parent)
    : QObject(parent)
    , m_expiryTimer(new StallDeadline("the answers to the requests", this))
    , m_now(&REQ_ANS_Manager::monotonicMs)
{
    qDebug() << "REQ_ANS_Manager : constructor";
    connect(m_expiryTimer, &StallDeadline::passed, this, &REQ_ANS_Manager::checkIfFIFOExpired);
    m_expiryTimer->setTimerType(Qt::PreciseTimer);
    m_expiryTimer->start(TickMs);
}

REQ_ANS_Manager::~REQ_ANS_Manager()
{
    m_expiryTimer->stop();
}

int REQ_ANS_Manager::pendingCount() const
{
    QMutexLocker locker(&m_lock);
    return m_pending.size();
}

bool REQ_ANS_Manager::isPending(uint cId) const
{
    QMutexLocker locker(&m_lock);
    return m_pending.contains(cId);
}

qint64 REQ_ANS_Manager::monotonicMs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadline();
}

void REQ_ANS_Manager::setClock(std::function<qint64()> now)
{
    QMutexLocker locker(&m_lock);
    m_now = std::move(now);
    // a clock set forward may have made a pending request due
    if (!m_pending.isEmpty())
        planNextTickLater();
}

uint REQ_ANS_Manager::getNewCId(TypeOfREQ kind)
{
    QMutexLocker locker(&m_lock);
    if (m_pending.isEmpty() || expiryMsOf(static_cast<int>(kind)) < ExpiryMs) {
        // the expiry tick rests while nothing is pending; the first request plans it, and a
        // request due sooner than the others brings the planned tick forward
        planNextTickLater();
    }
    // Ids run on across idle moments and across connections, and wrap after 65535: an answer
    // the PBX sends late (after the request expired or its connection went) or twice finds no
    // request under its id instead of one that took the same id meanwhile.
    uint id = m_lastId >= MaxCId ? 1 : m_lastId + 1;
    // A request still waiting for its answer keeps its id: take the next free one. Only when
    // every id is taken does the entry under the candidate give way.
    for (uint tries = 0; m_pending.contains(id) && tries < MaxCId; ++tries)
        id = id >= MaxCId ? 1 : id + 1;
    if (m_pending.contains(id))
        qWarning() << "REQ_ANS_Manager::getNewCId : all ids pending, replacing" << id;
    m_lastId = id;
    m_pending.insert(id, REQ_Element{static_cast<int>(kind), m_now()});
    return id;
}

int REQ_ANS_Manager::kindOf(uint cId) const
{
    QMutexLocker locker(&m_lock);
    const auto it = m_pending.constFind(cId);
    return it == m_pending.cend() ? -1 : it->kind;
}

int REQ_ANS_Manager::pendingOf(TypeOfREQ kind) const
{
    QMutexLocker locker(&m_lock);
    int count = 0;
    for (const REQ_Element &element : m_pending)
        count += element.kind == static_cast<int>(kind) ? 1 : 0;
    return count;
}

uint REQ_ANS_Manager::getNewCId()
{
    return getNewCId(TypeOfREQ::DEFAULT);
}

qint64 REQ_ANS_Manager::expiryMsOf(int kind)
{
    if (kind == static_cast<int>(TypeOfREQ::AgentLog_REQ) || kind == static_cast<int>(TypeOfREQ::AgentPause_REQ))
        return AgentExpiryMs;
    if (kind == static_cast<int>(TypeOfREQ::GroupCreate_REQ))
        return GroupCreateExpiryMs;
    return ExpiryMs;
}

void REQ_ANS_Manager::setREQ_ANS_received(int cId, int isError)
{
    setREQ_ANS_received(cId, isError, QString());
}

void REQ_ANS_Manager::setREQ_ANS_received(int cId, int isError, const QString &reason)
{
    QMutexLocker locker(&m_lock);
    const auto it = m_pending.find(static_cast<uint>(cId));
    if (cId <= 0 || it == m_pending.end()) {
        qWarning().noquote()
            << QStringLiteral("REQ_ANS_Manager::setREQ_ANS_received : answer came for %1 after timeout").arg(cId);
        return;
    }
    const int kind = it->kind;
    m_pending.erase(it);
    // emitted outside the lock, so a directly connected receiver may ask for the next id
    locker.unlock();
    if (isError != 0)
        emit REQ_Refused(typeOfREQName(kind), cId, reason);
    emit REQ_ANS_Received(typeOfREQName(kind), cId, isError);
}

void REQ_ANS_Manager::resetManager()
{
    QMutexLocker locker(&m_lock);
    m_pending.clear();
}

void REQ_ANS_Manager::forgetBookChanges()
{
    static const QSet<int> book = {
        static_cast<int>(TypeOfREQ::ADD_Contact), static_cast<int>(TypeOfREQ::EDIT_Contact),
        static_cast<int>(TypeOfREQ::DELETE_Contact), static_cast<int>(TypeOfREQ::ADD_Group),
        static_cast<int>(TypeOfREQ::EDIT_Group), static_cast<int>(TypeOfREQ::DELETE_Group),
    };
    QMutexLocker locker(&m_lock);
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = book.contains(it->kind) ? m_pending.erase(it) : std::next(it);
}

void REQ_ANS_Manager::forgetPasswordChange()
{
    QMutexLocker locker(&m_lock);
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = it->kind == static_cast<int>(TypeOfREQ::ChangePass_confirm) ? m_pending.erase(it) : std::next(it);
}

void REQ_ANS_Manager::checkIfFIFOExpired()
{
    QVector<QPair<int, uint>> expired;
    {
        QMutexLocker locker(&m_lock);
        const qint64 now = m_now();
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (now - it->createdMs > expiryMsOf(it->kind)) {
                expired.append({it->kind, it.key()});
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
        planNextTick(now);
    }
    for (const auto &e : qAsConst(expired))
        emit REQ_Expired(typeOfREQName(e.first), static_cast<int>(e.second));
}

// A tick every second, or every minute, would wake the idle program for nothing, ten minutes long
// after a request the PBX leaves unanswered: the next tick comes when the oldest pending request
// is due, never sooner than a second from now (the expiry is counted by the monotonic clock, which
// the timer follows too). Nothing pending, none comes. Called with the lock held, so that a
// request taken meanwhile finds the map empty and plans the tick anew.
void REQ_ANS_Manager::planNextTick(qint64 now)
{
    if (m_pending.isEmpty()) {
        m_expiryTimer->stop();
        return;
    }
    qint64 due = ExpiryMs + 1;
    for (const REQ_Element &element : qAsConst(m_pending))
        due = qMin(due, element.createdMs - now + expiryMsOf(element.kind) + 1);
    m_expiryTimer->start(int(qBound(qint64(TickMs), due, ExpiryMs + 1)));
}

// in the manager's own thread: ids are taken in the link thread
void REQ_ANS_Manager::planNextTickLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            QMutexLocker locker(&m_lock);
            planNextTick(m_now());
        },
        Qt::QueuedConnection);
}
