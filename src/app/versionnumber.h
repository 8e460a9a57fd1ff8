#pragma once
// Version texts compared as (major, minor) integers: "3.10" is newer than "3.9", "2" newer than
// "1.14". Further parts ("3.02.0007") are ignored; a part that is not a number counts as 0.

#include <QString>

class VersionNumber
{
public:
    explicit VersionNumber(const QString &text);
    VersionNumber(int major, int minor) : m_major(major), m_minor(minor) {}

    int major() const { return m_major; }
    int minor() const { return m_minor; }

    // <0, 0, >0 like strcmp
    static int compare(const QString &a, const QString &b);
    static bool isNewer(const QString &candidate, const QString &current)
    {
        return compare(candidate, current) > 0;
    }
    static bool isAtLeast(const QString &version, int major, int minor)
    {
        return !(VersionNumber(version) < VersionNumber(major, minor));
    }

    bool operator<(const VersionNumber &o) const
    {
        return m_major != o.m_major ? m_major < o.m_major : m_minor < o.m_minor;
    }

private:
    int m_major = 0;
    int m_minor = 0;
};
