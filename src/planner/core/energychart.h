#pragma once

// The month chart of the Planner as data: one bar per day of the calendar date's month with the day's total,
// and a flat line at the daily energy need. The page draws it (bars in `Series1`, the line in `Series2`, the
// labels on the bottom axis); nothing here knows a chart widget.

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zv::planner {

struct EnergyChart {
    // The title line: "Your Energy Breakdown for the current month (<long month name>)", whatever month it is.
    QString title;
    QString leftAxisTitle; // "Kcal"
    QString footText;      // "Date", under the bottom axis
    QString barsTitle;     // "Kcal", the name of the bar series
    QString lineTitle;     // "BMR", the name of the line series

    // One element per day of the month, day d at index d - 1, which is also the point's x.
    QStringList labels;  // "1", "2", ... "n": the bottom axis' categories
    QList<qint64> bars;  // the day totals in kcal, 0 for a day without rows
    double need = 0;     // the line's y at every day: Bmr x LifestyleFactor, not rounded

    int days() const { return static_cast<int>(bars.size()); }
    // The largest value drawn (a bar or the line), for the left axis' range; 0 for an empty month.
    double highestValue() const;
};

// The chart for the month of `calendarDate`. `dayTotals` are the month's totals as store::Diary::monthTotals()
// gives them (missing days count 0, extra elements are ignored). `bmr` and `lifestyleFactor` are those of the
// body metrics; their product is kept unrounded, so the line may stand a fraction off the integer budget
// (1498.6975 x 1.2 = 1798.437 against a budget of 1798). The month's name is the standalone long name in
// `monthLocale`, the interface language (zv::translation::uiLocale()). An invalid date gives an empty chart
// with its texts.
EnergyChart energyChart(const QDate& calendarDate, const QList<qint64>& dayTotals, double bmr,
                        double lifestyleFactor, const QLocale& monthLocale);

} // namespace zv::planner
