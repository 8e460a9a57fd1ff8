#pragma once
// Day labels in the form the program's language writes a date (the default QLocale's long date
// format): the day without a leading zero, the ordinal dot where the language writes one, the
// month written out or abbreviated, and the year only where asked for.

#include <QDate>
#include <QString>

namespace LocalDates {
// "5 grudnia", "5. prosinca", "December 5"; with the year "5 grudnia 2026", "December 5, 2026"
QString dayAndMonth(const QDate &day, bool withYear, bool shortMonth = false);
// the same followed by the weekday in parentheses: "5 grudnia (sobota)", "Dec 5 (Sat)"
QString dayWithWeekday(const QDate &day, bool withYear, bool shortNames = false);
} // namespace LocalDates
