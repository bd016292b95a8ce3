#include "planner/monthchart.h"

#include "core/paths.h"

#include <QLibrary>

namespace zv::planner {

QString monthChartModuleName() { return Paths::chartModuleName(); }

MonthChart* loadMonthChart(const QString& modulePath, QWidget* parent, QString* error)
{
    // Loaded once and kept for the rest of the run: the chart's code must outlive every chart.
    static QLibrary module;
    if (!module.isLoaded()) {
        module.setFileName(modulePath);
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
