#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

class QWidget;

namespace zv::progress {

// What the Progress chart draws, as plain data: x is a day as milliseconds since the epoch (the start of that
// day), y kilograms.
struct ProgressChartData {
    QList<QPointF> weights;       // one point per weighing
    QList<QPointF> trend;         // one point per day; empty with fewer than two weights
    std::optional<double> goalKg; // the goal as a horizontal line; none with fewer than two weights
    QList<QPointF> projection;    // the trend carried on to the goal: two points, or none
    QDate from;                   // the days shown
    QDate to;
    double lowKg = 0; // the weights shown
    double highKg = 0;
};

// The texts of the chart in the interface language.
struct ProgressChartTexts {
    QString weights;
    QString trend;
    QString goal;
    QString projection;
    QString dateAxis;
    QString kgAxis;
    QLocale locale; // month names and decimal marks on the axes
};

// The Progress page's chart, made by a module of the program folder (ui/moduleloader.h says why) loaded when the
// page is first opened. Only this interface crosses the boundary.
class ProgressChart {
public:
    virtual ~ProgressChart() = default;

    // The chart's view ("ProgressChart"), a child of the parent the chart was made with.
    virtual QWidget* view() = 0;
    virtual void setTexts(const ProgressChartTexts& texts) = 0;
    virtual void show(const ProgressChartData& data) = 0;
};

// What the Progress chart's module offers.
class ProgressChartModule {
public:
    static constexpr char FileName[] = "zelvora-progresschart";

    virtual ~ProgressChartModule() = default;

    // A chart under `parent`, which owns its view.
    virtual ProgressChart* makeChart(QWidget* parent) = 0;
};

// Loads the module from the program folder (ending with "/") and makes a chart under `parent`, which owns its
// view. Null when the module is missing or unusable; `error` then says why.
ProgressChart* loadProgressChart(const QString& moduleFolder, QWidget* parent, QString* error);

} // namespace zv::progress

// The interface id: a module built against another version of the interface is refused.
#define ZV_PROGRESS_CHART_MODULE_IID "org.example.zelvora.ProgressChartModule/1"
Q_DECLARE_INTERFACE(zv::progress::ProgressChartModule, ZV_PROGRESS_CHART_MODULE_IID)
