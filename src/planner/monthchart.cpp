/*
 * Both functions load the month chart module through ui::loadModule at each call and hand the work
 * to it. When the module cannot be loaded, they return false or null, with the loader's message in
 * error.
 */
#include "planner/monthchart.h"

#include "ui/moduleloader.h"

namespace zv::planner {

bool printDocument(const QString& moduleFolder, QTextDocument* document, const QString& documentName, QWidget* parent,
                   QString* error)
{
    MonthChartModule* module = ui::loadModule<MonthChartModule>(moduleFolder, error);
    if (!module)
        return false;
    module->printDocument(document, documentName, parent);
    return true;
}

MonthChart* loadMonthChart(const QString& moduleFolder, QWidget* parent, QString* error)
{
    MonthChartModule* module = ui::loadModule<MonthChartModule>(moduleFolder, error);
    return module ? module->makeChart(parent) : nullptr;
}

} // namespace zv::planner
