/*
 * Maps the PBX's status word to the numeric status by exact, case-sensitive comparison: "Sent"
 * gives 2, while "sent" is logged as a warning and stored as NONE.
 */
#include "message_ack.h"

#include <QDebug>

Message_ACK::Message_ACK() = default;

Message_ACK::~Message_ACK() = default;

void Message_ACK::setStatus(const QString &status)
{
    if (status == QLatin1String("NoSent")) {
        m_status = NoSent;
    } else if (status == QLatin1String("Reject")) {
        m_status = Reject;
    } else if (status == QLatin1String("Sent")) {
        m_status = Sent;
    } else if (status == QLatin1String("Delivered")) {
        m_status = Delivered;
    } else {
        qWarning() << "Message_ACK::setStatus : no such status" << status;
        m_status = NONE;
    }
}
