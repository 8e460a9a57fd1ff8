/*
 * Passes link numbers to the dial one by one. take queues a number and runs next, which works
 * through the queue until it is empty or a dial has to wait; the timer then runs next again.
 * Refused links skip the queue and only send their reason.
 */
#include "linkdialer.h"

#include <QDebug>

LinkDialer::LinkDialer(std::function<bool()> loggedIn, std::function<int()> msUntilNextDial, QObject *parent)
    : QObject(parent), m_loggedIn(std::move(loggedIn)), m_msUntilNextDial(std::move(msUntilNextDial))
{
    m_turn.setSingleShot(true);
    connect(&m_turn, &QTimer::timeout, this, &LinkDialer::next);
}

void LinkDialer::take(const QString &number)
{
    m_waiting << number;
    next();
}

void LinkDialer::refuse(const QString &reason)
{
    qDebug() << "LinkDialer::refuse" << reason;
    emit notDialled(reason);
}

void LinkDialer::next()
{
    while (!m_waiting.isEmpty()) {
        // the link may have gone while a number waited its turn
        if (!m_loggedIn()) {
            const QString number = m_waiting.takeFirst();
            qDebug() << "LinkDialer::next not connected to the PBX:" << number << "not dialled";
            emit notDialled(tr("%1 was not dialled: the program is not connected to the PBX. Use the link again "
                               "once the program is connected.")
                                .arg(number));
            continue;
        }
        // Asked again for each number, as the dial just sent may have begun a new wait. At 400 the
        // number stays first in the queue and the timer looks again after 400 ms.
        const int wait = m_msUntilNextDial();
        if (wait > 0) {
            // a timer fires a little late at most, never early; the next look decides again
            if (!m_turn.isActive())
                m_turn.start(wait);
            return;
        }
        // Taken off before the signal, so a slot that calls take from inside it cannot get the
        // same number dialled twice.
        const QString number = m_waiting.takeFirst();
        qDebug() << "LinkDialer::next dialling" << number << "," << m_waiting.size() << "waiting";
        emit dial(number);
    }
}
