#include "carriedcalls.h"

void CarriedCalls::carry(MyCall *call, const QString &cr)
{
    if (!call || cr.isEmpty())
        return;
    for (Entry &entry : m_entries)
        entry.references.removeAll(cr);
    for (Entry &entry : m_entries) {
        if (entry.call == call) {
            entry.references << cr;
            return;
        }
    }
    m_entries << Entry{call, {cr}};
}

bool CarriedCalls::isCarried(const QString &cr) const
{
    for (const Entry &entry : m_entries) {
        if (entry.references.contains(cr))
            return true;
    }
    return false;
}

bool CarriedCalls::carriesAny(const MyCall *call) const { return !referencesOf(call).isEmpty(); }

QStringList CarriedCalls::referencesOf(const MyCall *call) const
{
    for (const Entry &entry : m_entries) {
        if (entry.call == call)
            return entry.references;
    }
    return {};
}

QList<MyCall *> CarriedCalls::release(const QString &cr)
{
    QList<MyCall *> unneeded;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->references.removeAll(cr) > 0 && it->references.isEmpty()) {
            unneeded << it->call;
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    return unneeded;
}

void CarriedCalls::forget(const MyCall *call)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->call == call) {
            m_entries.erase(it);
            return;
        }
    }
}

QList<MyCall *> CarriedCalls::calls() const
{
    QList<MyCall *> list;
    for (const Entry &entry : m_entries)
        list << entry.call;
    return list;
}
