#include "planner/monthchart.h"

#include "ui/chartmodule.h"

namespace zv::planner {

namespace {

constexpr ui::ChartModule kModule{"zelvora-monthchart", kMakeMonthChart};

} // namespace

QString monthChartModuleName() { return ui::chartModuleFile(kModule); }

MonthChart* loadMonthChart(const QString& moduleFolder, QWidget* parent, QString* error)
{
    return ui::makeChart<MonthChart>(moduleFolder, kModule, parent, error);
}

} // namespace zv::planner
