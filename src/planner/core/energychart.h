#pragma once

// The month chart of the Planner as data: one bar per day of the calendar date's month with the day's total,
// a flat line at the daily energy need, a line of the trailing 7-day average, and optionally a second bar per day
// with the energy burnt in activities. The chart module draws it (bars in `Series1`, the need line in `Series2`,
// the average in `Series3`, the labels on the bottom axis); nothing here knows a chart widget.

#include "core/energybalance.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace zv::planner {

struct EnergyChart {
    // The title line: "Your Energy Breakdown for the current month (<long month name>)", whatever month it is.
    QString title;
    QString leftAxisTitle; // "Kcal"
    QString footText;      // "Date", under the bottom axis
    QString barsTitle;     // "Kcal", the name of the bar series
    QString lineTitle;     // "BMR", the name of the line series

    // One element per day of the month, day d at index d - 1, which is also the point's x.
    QStringList labels; // "1", "2", ... "n": the bottom axis' categories
    QList<qint64> bars; // the day totals in kcal, 0 for a day without rows
    double need = 0;    // the line's y at every day: Bmr x LifestyleFactor, not rounded
    // The daily budget in kcal: a bar that has used up its day's allowance (the budget plus what the day burnt,
    // dayOverBudget() of core/energybalance.h, the rule of the budget sentence) is drawn in the warning colour,
    // the others in green. A budget of 0 (no profile yet) marks no bar.
    qint64 budget = 0;
    // The trailing 7-day average of the day totals, element d - 1 for day d: the mean over the days with entries
    // among day d and the six days before it (the days before the 1st come from the month before). A day without
    // entries is not a day of 0 kcal: it is left out, so a week of four logged days averages those four. A day
    // whose seven days hold no entry at all has no average (NaN, and no point on the line). The line runs up to
    // the month's last day with a total, so it does not run on over the days still to come; empty for a month
    // without rows.
    QList<double> average;
    // The kcal burnt in activities per day, element d - 1 for day d; drawn as a second bar beside each day's
    // bar. Empty, or all 0: no second bar, and the chart is drawn as without it.
    QList<qint64> burnt;
    QString burntTitle;   // "Burnt", the name of the second bar set
    QString averageTitle; // "7-day average", the name of the average line
    // The chart's legend, what each mark is: "Eaten" (the bars), "Over budget" (a bar in the warning colour),
    // "Burnt" (the second bars, while the month has any), "Budget" (the need line) and the average's title.
    QString eatenTitle;
    QString overTitle;
    QString budgetTitle;

    // The left axis: from 0 to `axisTop`, a tick every `axisStep` (a round step: 1, 2, 2.5 or 5 x 10^n), with
    // room above the highest value for its label.
    double axisTop = 0;
    double axisStep = 0;

    int days() const { return static_cast<int>(bars.size()); }
    // The largest value drawn (a bar, the need line or the average), for the left axis' range; 0 for an empty
    // month.
    double highestValue() const;
    // Whether any day has burnt energy, so that the second bar set is drawn. Inline, like everything the chart
    // module calls: it takes plain data and links to none of the program's code.
    bool hasBurnt() const
    {
        return std::any_of(burnt.cbegin(), burnt.cend(), [](qint64 kcal) { return kcal != 0; });
    }
    // Whether day d's bar (index d - 1) has used up the day's allowance, as the day's budget sentence says.
    bool overBudget(int index) const
    {
        return budget > 0 && dayOverBudget(bars.value(index), budget, burnt.value(index));
    }
};

// A left axis for values up to `highest`: its top a whole number of round steps with room above `highest` for
// a value label, in 2 to 5 steps. Nothing to show (0 or less) gives the everyday range 0-2500 by 500.
struct ValueAxis {
    double top = 0;
    double step = 0;
    bool operator==(const ValueAxis&) const = default;
};
ValueAxis valueAxis(double highest);

// What the month chart takes besides the month's totals.
struct EnergyChartExtras {
    qint64 budget = 0;
    // The totals of the days before the month's 1st, the nearest last (at least six of them for a full average
    // of the first days; fewer count 0).
    QList<qint64> daysBefore;
    // The kcal burnt per day of the month, element d - 1 for day d (missing days count 0).
    QList<qint64> burnt;
};

// The chart for the month of `calendarDate`. `dayTotals` are the month's totals as store::Diary::monthTotals()
// gives them (missing days count 0, extra elements are ignored). `bmr` and `lifestyleFactor` are those of the
// body metrics; their product is kept unrounded, so the line may stand a fraction off the integer budget
// (1498.6975 x 1.2 = 1798.437 against a budget of 1798). The month's name is the standalone long name in
// `monthLocale`, the interface language (zv::translation::uiLocale()). An invalid date gives an empty chart
// with its texts.
EnergyChart energyChart(const QDate& calendarDate, const QList<qint64>& dayTotals, double bmr, double lifestyleFactor,
                        const QLocale& monthLocale, const EnergyChartExtras& extras = {});

} // namespace zv::planner
