#include "planner/core/energychart.h"

#include "core/translation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::planner {

double EnergyChart::highestValue() const
{
    if (bars.isEmpty())
        return 0;
    double highest = std::max(need, static_cast<double>(*std::max_element(bars.cbegin(), bars.cend())));
    if (!burnt.isEmpty())
        highest = std::max(highest, static_cast<double>(*std::max_element(burnt.cbegin(), burnt.cend())));
    for (const double a : average)
        if (!std::isnan(a))
            highest = std::max(highest, a);
    return highest;
}

ValueAxis valueAxis(double highest)
{
    if (!(highest > 0))
        return {2500, 500};
    // A label above the highest bar needs about a tenth of the axis.
    const double wanted = highest * 1.12;
    // The smallest round step that keeps the axis within 5 steps (more would crowd a small chart's labels).
    const double raw = wanted / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * magnitude >= raw) {
            step = factor * magnitude;
            break;
        }
    }
    // The axis labels are whole numbers: no step below 1, and no 2.5 in the units.
    if (step < 1)
        step = 1;
    else if (step == 2.5)
        step = 5;
    return {std::ceil(wanted / step) * step, step};
}

EnergyChart energyChart(const QDate& calendarDate, const QList<qint64>& dayTotals, double bmr, double lifestyleFactor,
                        const QLocale& monthLocale, const EnergyChartExtras& extras)
{
    EnergyChart chart;
    chart.burntTitle = _("Burnt");
    chart.averageTitle = _("7-day average");
    chart.eatenTitle = _("Eaten");
    chart.overTitle = _("Over budget");
    chart.budgetTitle = _("Budget");
    chart.budget = std::max<qint64>(extras.budget, 0);
    chart.leftAxisTitle = _("Kcal");
    chart.footText = _("Date");
    chart.barsTitle = _("Kcal");
    chart.lineTitle = _("BMR");
    chart.need = bmr * lifestyleFactor;
    chart.title = _("Your Energy Breakdown for the current month");
    if (!calendarDate.isValid()) {
        const ValueAxis axis = valueAxis(0);
        chart.axisTop = axis.top;
        chart.axisStep = axis.step;
        return chart;
    }

    chart.title += QStringLiteral(" (") + monthLocale.standaloneMonthName(calendarDate.month(), QLocale::LongFormat)
        + QStringLiteral(")");
    const int n = calendarDate.daysInMonth();
    chart.labels.reserve(n);
    chart.bars.reserve(n);
    for (int d = 1; d <= n; ++d) {
        chart.labels.append(QString::number(d));
        chart.bars.append(d <= dayTotals.size() ? dayTotals.at(d - 1) : 0);
    }

    if (std::any_of(extras.burnt.cbegin(), extras.burnt.cend(), [](qint64 kcal) { return kcal != 0; })) {
        chart.burnt.reserve(n);
        for (int d = 1; d <= n; ++d)
            chart.burnt.append(extras.burnt.value(d - 1));
    }

    // The trailing window of day d: days d - 6 ... d, reaching into the days before the 1st.
    int lastRecorded = 0;
    for (int d = 1; d <= n; ++d)
        if (chart.bars.at(d - 1) != 0)
            lastRecorded = d;
    const auto totalAt = [&](int d) -> qint64 {
        if (d >= 1)
            return chart.bars.at(d - 1);
        const qsizetype before = extras.daysBefore.size() + d - 1; // day 0 is the last day before the 1st
        return before >= 0 ? extras.daysBefore.at(before) : 0;
    };
    chart.average.reserve(lastRecorded);
    for (int d = 1; d <= lastRecorded; ++d) {
        qint64 sum = 0;
        int entered = 0;
        for (int k = d - 6; k <= d; ++k) {
            // A day without entries (a total of 0) is a day not logged, not a day of fasting.
            if (const qint64 total = totalAt(k); total != 0) {
                sum += total;
                ++entered;
            }
        }
        chart.average.append(entered > 0 ? double(sum) / entered : std::numeric_limits<double>::quiet_NaN());
    }

    const ValueAxis axis = valueAxis(chart.highestValue());
    chart.axisTop = axis.top;
    chart.axisStep = axis.step;
    return chart;
}

} // namespace zv::planner
