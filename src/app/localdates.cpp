#include "localdates.h"

#include <QLocale>
#include <QRegularExpression>

namespace LocalDates {

QString dayAndMonth(const QDate &day, bool withYear, bool shortMonth)
{
    // compiled once: day labels are drawn for every day separator a conversation paints
    static const QRegularExpression weekday(QStringLiteral("^d{3,4}[,]?\\s*|[,]?\\s*d{3,4}"));
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression year(QStringLiteral("[,]?\\s*y+\\.?"));
    static const QRegularExpression longMonth(QStringLiteral("M{4}"));
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // the weekday, with what joins it to the date
    format.remove(weekday);
    // a written date's day has no leading zero
    format.replace(twoDigitDay, QStringLiteral("d"));
    if (!withYear)
        format.remove(year);
    if (shortMonth)
        format.replace(longMonth, QStringLiteral("MMM"));
    return locale.toString(day, format.trimmed());
}

QString dayWithWeekday(const QDate &day, bool withYear, bool shortNames)
{
    const QLocale locale;
    return dayAndMonth(day, withYear, shortNames) + QStringLiteral(" (") +
           locale.toString(day, shortNames ? QStringLiteral("ddd") : QStringLiteral("dddd")) + QLatin1Char(')');
}

} // namespace LocalDates
