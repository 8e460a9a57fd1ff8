/*
 * Reads version texts into integer pairs and builds the three-way comparison from operator< alone.
 */
#include "versionnumber.h"

#include <QStringList>

VersionNumber::VersionNumber(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    m_major = parts.value(0).toInt();
    // value() gives an empty string past the end, so "2" reads as 2.0.
    m_minor = parts.value(1).toInt();
}

int VersionNumber::compare(const QString &a, const QString &b)
{
    const VersionNumber va(a), vb(b);
    if (va < vb)
        return -1;
    if (vb < va)
        return 1;
    return 0;
}
