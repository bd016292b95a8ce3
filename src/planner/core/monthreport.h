#pragma once

// The printable month: a title, the month chart, a table of the days (eaten, burnt, budget, over or under) and the
// month's averages, as rich text that a text document lays out on a printer's or a PDF writer's pages.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

namespace zv::planner {

struct ReportDay {
    QDate date;
    qint64 eaten = 0; // kcal
    qint64 burnt = 0; // kcal
};

// "December 2026" in the interface language.
QString monthTitle(const QDate& anyDayOfMonth, const QLocale& locale);

// The page as HTML. `days` lists the month's days with entries (others are left out of the table); the day's
// allowance is `budget` plus what the day burnt. `chartImage` is the resource name of the chart picture the
// document holds, empty for none.
QString monthReportHtml(const QDate& anyDayOfMonth, const QList<ReportDay>& days, qint64 budget, const QLocale& locale,
                        const QString& chartImage);

} // namespace zv::planner
