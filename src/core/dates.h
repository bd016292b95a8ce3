#pragma once

// Dates as the interface language writes them, where Qt's locale data falls short of it.

#include <QDate>
#include <QLocale>
#include <QString>

namespace zv {

// A date written out in full within a sentence: "22 April 2027" in English; in Serbian the day with a period and
// the month in the genitive, "22. aprila 2027." (the locale data knows only the nominative "april", which reads
// wrong after a day). A sentence that ends with a Serbian date takes the date's period as its own.
QString longDate(const QDate& date, const QLocale& locale);

// The display format of a date field in `locale`: its short date format with the year in four digits, so a field
// never has to guess a century ("d.M.yyyy." in Serbian, "d MMM yyyy" in the C locale).
QString dateFieldFormat(const QLocale& locale);

// The labels of a chart's date axis, as QDateTime formats: a day of a short span ("1 Dec"; Serbian "1. dec", the
// day an ordinal with its period) and a month of a long one ("Dec 2026"; Serbian "dec 2026.", the year with its).
QString axisDayFormat(const QLocale& locale);
QString axisMonthFormat(const QLocale& locale);

} // namespace zv
