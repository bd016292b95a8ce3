#pragma once

// The printable month: a title, the month chart, a table of the days (eaten, burnt, budget, over or under) and the
// month's averages, as rich text that a text document lays out on a printer's or a PDF writer's pages.

#include "store/diary.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

namespace zv::planner {

struct ReportDay {
    QDate date;
    qint64 eaten = 0;                  // kcal
    qint64 burnt = 0;                  // kcal
    store::NutrientTotals nutrients{}; // what the day's foods held
};

// "December 2026" in the interface language.
QString monthTitle(const QDate& anyDayOfMonth, const QLocale& locale);

// The page as HTML. `days` lists the month's days with entries (others are left out of the table); the day's
// allowance is `budget` plus what the day burnt. A second table gives the nine nutrients of each day with foods:
// a sum that some foods lack a value for reads "≥ 7.3", one no food has a value for is empty. `chartImage` is the resource name of the chart picture the
// document holds, empty for none.
QString monthReportHtml(const QDate& anyDayOfMonth, const QList<ReportDay>& days, qint64 budget, const QLocale& locale,
                        const QString& chartImage);

} // namespace zv::planner
