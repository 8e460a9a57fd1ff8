/*
 * Queues messages per request id, oldest first, and drops an id's entry together with its last
 * message, so isEmpty() can ask the hash alone and take() can call takeFirst() without checking
 * the list.
 */
#include "messageoutbox.h"

#include <algorithm>

void MessageOutbox::add(uint cId, const QSharedPointer<Message> &message)
{
    m_pending[cId].append(message);
}

void MessageOutbox::withdraw(uint cId, const QSharedPointer<Message> &message)
{
    const auto it = m_pending.find(cId);
    // Removes the first match only; an unknown id or message changes nothing.
    if (it != m_pending.end() && it->removeOne(message) && it->isEmpty())
        m_pending.erase(it);
}

QSharedPointer<Message> MessageOutbox::take(uint cId)
{
    const auto it = m_pending.find(cId);
    if (it == m_pending.end())
        return {};
    const QSharedPointer<Message> message = it->takeFirst();
    if (it->isEmpty())
        m_pending.erase(it);
    return message;
}

QList<QSharedPointer<Message>> MessageOutbox::takeAll()
{
    const auto pending = m_pending;
    m_pending.clear();
    QList<uint> ids = pending.keys();
    std::sort(ids.begin(), ids.end());
    QList<QSharedPointer<Message>> messages;
    for (uint cId : qAsConst(ids))
        messages += pending.value(cId);
    return messages;
}
