#pragma once

#include "planner/core/energychart.h"

#include <QObject>
#include <QString>

class QTextDocument;
class QWidget;

namespace zv::planner {

// The Planner's month chart, made by a module of the program folder (ui/moduleloader.h says why) loaded when the
// Planner is first opened. Only this interface crosses the boundary: plain data in, the chart's view out.
class MonthChart {
public:
    virtual ~MonthChart() = default;

    // The chart's view ("Chart1"), a child of the parent the chart was made with.
    virtual QWidget* view() = 0;
    // A rebuilt month: the bars (above the budget in a warning colour), the burnt bars beside them when any day
    // has some, the day labels, the line at the need, the 7-day average, the left axis with its round ticks, the
    // series names, the axis titles and the title line.
    virtual void showMonth(const EnergyChart& month) = 0;
    // Names and titles before the first month is shown, in the interface language.
    virtual void setTexts(const QString& barsName, const QString& lineName, const QString& leftAxisTitle,
                          const QString& bottomAxisTitle) = 0;
    // The title line, drawn left-aligned above the plot.
    virtual void setTitle(const QString& title) = 0;
    // The 3D view draws each bar with a top and a side face; the flat view without.
    virtual void set3D(bool on) = 0;
};

// What the month chart's module offers. Printing lives in the module, with the chart, so that Qt Print Support,
// like Qt Charts, is loaded only by the Planner and not by every start.
class MonthChartModule {
public:
    static constexpr char FileName[] = "zelvora-monthchart";

    virtual ~MonthChartModule() = default;

    // A chart under `parent`, which owns its view.
    virtual MonthChart* makeChart(QWidget* parent) = 0;
    // Shows the print preview of `document` over `parent` and prints it when the user asks.
    virtual void printDocument(QTextDocument* document, const QString& documentName, QWidget* parent) = 0;
};

// Loads the module from the program folder (ending with "/") and makes a chart under `parent`, which owns its
// view. Null when the module is missing or unusable; `error` then says why.
MonthChart* loadMonthChart(const QString& moduleFolder, QWidget* parent, QString* error);

// Shows the print preview of `document` over `parent` and prints it when the user asks; false when the module
// cannot be used, `error` then saying why.
bool printDocument(const QString& moduleFolder, QTextDocument* document, const QString& documentName, QWidget* parent,
                   QString* error);

} // namespace zv::planner

// The interface id: a module built against another version of the interface is refused.
#define ZV_MONTH_CHART_MODULE_IID "org.example.zelvora.MonthChartModule/1"
Q_DECLARE_INTERFACE(zv::planner::MonthChartModule, ZV_MONTH_CHART_MODULE_IID)
