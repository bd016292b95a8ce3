#pragma once

#include <QWidget>

class QAction;
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCalendarWidget;
class QChart;
class QChartView;
class QCheckBox;
class QGraphicsObject;
class QGraphicsSimpleTextItem;
class QLabel;
class QLineSeries;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QValueAxis;

namespace zv::planner {

struct EnergyChart;

// The Planner page: the month calendar and the chosen day's diary rows with the budget on top, the month's
// energy chart below. Its controller gives the controls their behaviour.
class PlannerPage : public QWidget {
    Q_OBJECT

public:
    explicit PlannerPage(QWidget* parent = nullptr);

    // The controls, the month chart among them, are made when the page is first shown (or on this call): most
    // starts never open the Planner. Until then every control pointer is null.
    void build();
    bool isBuilt() const { return MonthCalendar1 != nullptr; }


    // Column widths of the diary grid ("Portion (gr)", "Foods", "kcal", "Date", "ID No."), to apply once a model
    // is set; "Foods" takes what the others leave.
    void applyDiaryColumnWidths();

    // The chart's title line, drawn left-aligned above the plot.
    void setChartTitle(const QString& title);
    QString chartTitle() const;

    // The chart's own texts (axis titles, series names, the first title line) live in the graphics scene, out of
    // the window translation's reach: the page translates them itself, from their English ids, when it makes them.
    void translateChartTexts();

    // Puts a rebuilt month into the chart: bars, day labels, the line at the need, the left axis' range and the
    // title.
    void showEnergyChart(const EnergyChart& data);
    // The 3D view draws each bar with a top and a side face; the flat view without.
    void setChart3D(bool on);
    bool isChart3D() const;

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class PlannerController;

    QCalendarWidget* MonthCalendar1 = nullptr;
    QTableView* DBAdvGrid3 = nullptr;
    QLabel* Label24 = nullptr;        // "Budget:"
    QLabel* Label_BMR = nullptr;      // the budget in kcal
    QLabel* LabelUnit_BMR = nullptr;  // "kcal"
    QLabel* Label_Intake = nullptr;   // the day's total in kcal
    QLabel* LabelUnit_Intake = nullptr; // "kcal"
    QProgressBar* AdvProgressBar1 = nullptr;
    QLabel* Label8 = nullptr; // the budget sentence
    QPushButton* AdvGlowButton10 = nullptr; // "Remove"
    QMenu* PopupMenu_Remove = nullptr;
    QAction* Removeselected1 = nullptr;
    QAction* Removeall1 = nullptr;

    QChartView* Chart1 = nullptr;
    QChart* chart = nullptr;
    QBarSeries* Series1 = nullptr;   // "Kcal": one bar per day
    QBarSet* Series1Bars = nullptr;  // the bars of Series1
    QLineSeries* Series2 = nullptr;  // "BMR": the daily need across the month
    QBarCategoryAxis* AxisBottom = nullptr; // day numbers, titled "Date"
    QValueAxis* AxisLeft = nullptr;         // titled "Kcal"
    QGraphicsSimpleTextItem* ChartTitle = nullptr;
    QCheckBox* HTMLCheckBox_3D = nullptr; // in the chart's lower left corner
    QGraphicsObject* BarDepth = nullptr;  // the bars' top and side faces of the 3D view

signals:
    // The controls exist now; the controller gives them their behaviour and content before they are painted.
    void built();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildChart();
    void placeChartOverlays();
};

} // namespace zv::planner
