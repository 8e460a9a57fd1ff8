#pragma once
// Values of history rows that the packages of calls and of messages read and write alike.

#include <QDate>
#include <QString>
#include <QVariant>

// the date a run has reported no history day yet
inline const QDate kNoDate = QDate::fromString(QStringLiteral("1980-01-01"), QStringLiteral("yyyy-MM-dd"));

// NULL for a kind or state the row did not carry
inline QVariant positiveOrNull(int value)
{
    return value >= 1 ? QVariant(value) : QVariant(QVariant::Int);
}

// the date of "yyyy-MM-dd..."; read by hand for the usual form, which costs a fraction of the
// general parser (that one consults the time zone)
inline QDate dateOfStamp(const QString &stamp)
{
    const auto digits = [&stamp](int from, int n) {
        int value = 0;
        for (int i = from; i < from + n; ++i) {
            const QChar c = stamp.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    if (stamp.size() >= 10 && stamp.at(4) == QLatin1Char('-') && stamp.at(7) == QLatin1Char('-')) {
        const int year = digits(0, 4);
        const int month = digits(5, 2);
        const int day = digits(8, 2);
        if (year > 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(stamp.left(10), QStringLiteral("yyyy-MM-dd"));
}

// The date of the last row of a batch, when it is later than what this run reported.
inline bool laterDate(const QString &stamp, QDate &last)
{
    const QDate date = dateOfStamp(stamp);
    if (!date.isValid() || date <= last)
        return false;
    last = date;
    return true;
}
