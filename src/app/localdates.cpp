#include "localdates.h"

#include <QLocale>
#include <QRegularExpression>

namespace LocalDates {

QString dayAndMonth(const QDate &day, bool withYear, bool shortMonth)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // the weekday, with what joins it to the date
    format.remove(QRegularExpression(QStringLiteral("^d{3,4}[,]?\\s*|[,]?\\s*d{3,4}")));
    // a written date's day has no leading zero
    format.replace(QRegularExpression(QStringLiteral("(?<!d)dd(?!d)")), QStringLiteral("d"));
    if (!withYear)
        format.remove(QRegularExpression(QStringLiteral("[,]?\\s*y+\\.?")));
    if (shortMonth)
        format.replace(QRegularExpression(QStringLiteral("M{4}")), QStringLiteral("MMM"));
    return locale.toString(day, format.trimmed());
}

QString dayWithWeekday(const QDate &day, bool withYear, bool shortNames)
{
    const QLocale locale;
    return dayAndMonth(day, withYear, shortNames) + QStringLiteral(" (") +
           locale.toString(day, shortNames ? QStringLiteral("ddd") : QStringLiteral("dddd")) + QLatin1Char(')');
}

} // namespace LocalDates
