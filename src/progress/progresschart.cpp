#include "progress/progresschart.h"

#include "ui/chartmodule.h"

namespace zv::progress {

namespace {

constexpr ui::ProgramModule kModule{"zelvora-progresschart", kMakeProgressChart};

} // namespace

QString progressChartModuleName() { return ui::moduleFile(kModule); }

ProgressChart* loadProgressChart(const QString& moduleFolder, QWidget* parent, QString* error)
{
    return ui::makeChart<ProgressChart>(moduleFolder, kModule, parent, error);
}

} // namespace zv::progress
