#include "planner/core/energychart.h"

#include "core/translation.h"

#include <algorithm>

namespace zv::planner {

double EnergyChart::highestValue() const
{
    if (bars.isEmpty())
        return 0;
    return std::max(need, static_cast<double>(*std::max_element(bars.cbegin(), bars.cend())));
}

EnergyChart energyChart(const QDate& calendarDate, const QList<qint64>& dayTotals, double bmr,
                        double lifestyleFactor, const QLocale& monthLocale)
{
    EnergyChart chart;
    chart.leftAxisTitle = _("Kcal");
    chart.footText = _("Date");
    chart.barsTitle = _("Kcal");
    chart.lineTitle = _("BMR");
    chart.need = bmr * lifestyleFactor;
    chart.title = _("Your Energy Breakdown for the current month");
    if (!calendarDate.isValid())
        return chart;

    chart.title += QStringLiteral(" (") + monthLocale.standaloneMonthName(calendarDate.month(), QLocale::LongFormat)
        + QStringLiteral(")");
    const int n = calendarDate.daysInMonth();
    chart.labels.reserve(n);
    chart.bars.reserve(n);
    for (int d = 1; d <= n; ++d) {
        chart.labels.append(QString::number(d));
        chart.bars.append(d <= dayTotals.size() ? dayTotals.at(d - 1) : 0);
    }
    return chart;
}

} // namespace zv::planner
