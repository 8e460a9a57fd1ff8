/*
 * Builds message ids from a time and one shared atomic counter, which callers may also step
 * without making an id.
 */
#include "smsid.h"

#include <QDateTime>

#include <atomic>

namespace {
std::atomic<quint16> g_counter{0};
} // namespace

QString SMSId::next()
{
    // unsigned 16-bit arithmetic wraps 65535 to 0 by itself
    const quint16 c = g_counter.fetch_add(1);
    return format(QDateTime::currentMSecsSinceEpoch(), c);
}

void SMSId::advanceForMessage()
{
    quint16 current = g_counter.load();
    // A failed exchange reloads current, so the next try steps from the newest value and no
    // thread's step is lost.
    while (!g_counter.compare_exchange_weak(current, current < 65535 ? quint16(current + 1) : quint16(1))) {
    }
}

QString SMSId::format(qint64 utcMsecs, quint16 counter)
{
    return QString::number(utcMsecs, 16).toUpper()
           + QStringLiteral("%1").arg(counter, 4, 16, QLatin1Char('0'));
}

quint16 SMSId::counter()
{
    return g_counter.load();
}

void SMSId::setCounter(quint16 value)
{
    g_counter.store(value);
}
