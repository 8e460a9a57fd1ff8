#pragma once
// Counts a signal of an object in another thread, delivered queued to the test's thread (a
// QSignalSpy would be written from the other thread while the test reads it).

#include <QObject>

#include <memory>

template <typename Sender, typename Signal>
std::shared_ptr<int> counter(QObject *context, Sender *sender, Signal signal)
{
    auto n = std::make_shared<int>(0);
    QObject::connect(sender, signal, context, [n] { ++*n; }, Qt::QueuedConnection);
    return n;
}
