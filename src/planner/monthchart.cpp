#include "planner/monthchart.h"

#include <QLibrary>

namespace zv::planner {

QString monthChartModuleName() { return QStringLiteral("zelvora-monthchart.so"); }

MonthChart* loadMonthChart(const QString& programFolder, QWidget* parent, QString* error)
{
    // Loaded once and kept for the rest of the run: the chart's code must outlive every chart.
    static QLibrary module;
    if (!module.isLoaded()) {
        module.setFileName(programFolder + monthChartModuleName());
        if (!module.load()) {
            if (error)
                *error = module.errorString();
            return nullptr;
        }
    }
    using Make = MonthChart* (*)(QWidget*);
    const auto make = reinterpret_cast<Make>(module.resolve(kMakeMonthChart));
    if (!make) {
        if (error)
            *error = module.errorString();
        return nullptr;
    }
    return make(parent);
}

} // namespace zv::planner
