#include "planner/monthchart.h"

#include "ui/chartmodule.h"

namespace zv::planner {

namespace {

constexpr ui::ProgramModule kModule{"zelvora-monthchart", kMakeMonthChart};

} // namespace

QString monthChartModuleName() { return ui::moduleFile(kModule); }

bool printDocument(const QString& moduleFolder, QTextDocument* document, const QString& documentName, QWidget* parent,
                   QString* error)
{
    using Print = void (*)(QTextDocument*, const QString*, QWidget*);
    const auto print = reinterpret_cast<Print>(
        ui::moduleFactory(moduleFolder, ui::ProgramModule{kModule.name, kPrintDocument}, error));
    if (!print)
        return false;
    print(document, &documentName, parent);
    return true;
}

MonthChart* loadMonthChart(const QString& moduleFolder, QWidget* parent, QString* error)
{
    return ui::makeChart<MonthChart>(moduleFolder, kModule, parent, error);
}

} // namespace zv::planner
