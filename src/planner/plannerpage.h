#pragma once

#include "ui/pagekit.h"

class QAction;
class QCalendarWidget;
class QCheckBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace zv::planner {

class MonthChart;

struct EnergyChart;

// The Planner page: the month calendar and the chosen day's diary rows with the budget on top, the month's
// energy chart below. Its controller gives the controls their behaviour.
class PlannerPage : public zv::ui::LazyPage {
    Q_OBJECT

public:
    // The month chart's module is loaded from `moduleFolder` (ending with "/"; ui/moduleloader.h).
    explicit PlannerPage(const QString& moduleFolder, QWidget* parent = nullptr);

    // Column widths of the diary grid ("Portion (gr)", "Foods", "kcal", "Date", "ID No."), to apply whenever its
    // model's columns are set: "Foods" takes what the others leave, they fit their contents.
    void applyDiaryColumnWidths();
    // The activity grid's ("activity", "min", "kcal"), likewise.
    void applyActivityColumnWidths();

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

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class PlannerController;

    QCalendarWidget* calendar = nullptr;
    QTableView* diaryGrid = nullptr;
    QLabel* budgetCaption = nullptr;
    QLabel* budgetValue = nullptr;
    QLabel* budgetUnit = nullptr;
    // The day's total in kcal after its caption, and the bar that measures it against the budget.
    QLabel* intakeCaption = nullptr;
    QLabel* intakeValue = nullptr;
    QLabel* intakeUnit = nullptr;
    QProgressBar* intakeBar = nullptr;
    QLabel* budgetSentence = nullptr;
    QPushButton* removeButton = nullptr;
    QMenu* removeMenu = nullptr;
    QAction* removeSelectedAction = nullptr;
    QAction* removeAllAction = nullptr;

    // The day's activities under its foods, with their own Remove.
    QTableView* activityGrid = nullptr;
    QPushButton* removeActivityButton = nullptr;

    // The diary as a file and the month on paper.
    QToolButton* diaryMenuButton = nullptr;
    QAction* exportAction = nullptr;
    QAction* printAction = nullptr;
    QAction* pdfAction = nullptr;

    // The chart's view, or in its place a note that the chart's module could not be loaded.
    QWidget* chartView = nullptr;
    QCheckBox* chart3DBox = nullptr; // in the chart's lower left corner

protected:
    // The controls, the month chart among them, made at the page's first showing: most starts never open the
    // Planner.
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildChart();

    QString m_moduleFolder;
    MonthChart* m_chart = nullptr; // owned by its view, a child of the page
    QString m_chartTitle;
    bool m_chart3D = true;
};

} // namespace zv::planner
