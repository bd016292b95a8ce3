#include "progress/progresschart.h"

#include "ui/moduleloader.h"

namespace zv::progress {

// A null module from the loader gives a null chart. Otherwise the module's makeChart builds the
// chart.
ProgressChart* loadProgressChart(const QString& moduleFolder, QWidget* parent, QString* error)
{
    ProgressChartModule* module = ui::loadModule<ProgressChartModule>(moduleFolder, error);
    return module ? module->makeChart(parent) : nullptr;
}

} // namespace zv::progress
