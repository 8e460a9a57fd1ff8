#pragma once
// Messages the link sent to the PBX and is still waiting to hear about, by
// request id.
//
// The tracker frees an id when it hears the answer or lets the request expire,
// and the next message may take that id before the news has reached the link:
// an id keeps its messages in the order they were sent, and the news of an id
// concerns the oldest.

#include "message.h"

#include <QHash>
#include <QList>
#include <QSharedPointer>

class MessageOutbox
{
public:
    void add(uint cId, const QSharedPointer<Message> &message);
    // a message that never left: its id stays taken until it expires, unused
    void withdraw(uint cId, const QSharedPointer<Message> &message);
    // the oldest message waiting under the request id (null when none)
    QSharedPointer<Message> take(uint cId);
    // every waiting message in the order they were sent; the outbox is empty
    // afterwards
    QList<QSharedPointer<Message>> takeAll();
    bool isEmpty() const { return m_pending.isEmpty(); }

private:
    QHash<uint, QList<QSharedPointer<Message>>> m_pending;
};
