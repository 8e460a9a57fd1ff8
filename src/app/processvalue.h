#pragma once
// Storage helpers for the process-wide values: flags and numbers are atomics, texts are guarded
// by one shared lock so that a reader in another thread never sees a half-assigned string.

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <atomic>

namespace ProcessValue {

QMutex &textMutex();

class Text
{
public:
    explicit Text(const QString &initial = QString()) : m_value(initial) {}
    QString get() const
    {
        QMutexLocker lock(&textMutex());
        return m_value;
    }
    void set(const QString &v)
    {
        QMutexLocker lock(&textMutex());
        m_value = v;
    }

private:
    QString m_value;
};

using Flag = std::atomic<bool>;
using Number = std::atomic<int>;

} // namespace ProcessValue
