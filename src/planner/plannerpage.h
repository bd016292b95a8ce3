#pragma once

#include "ui/balloonhint.h"
#include "ui/pagekit.h"

#include <QDate>
#include <QImage>

class QAbstractItemModel;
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
class NutrientPanel;

struct BudgetBar;
struct DayView;
struct EnergyChart;
struct NutrientPanelData;

// The Planner page: the month calendar and the chosen day's diary rows with the budget on top, the month's
// energy chart below. It tells what the user asks for through its signals and shows what its controller hands it;
// the controller never reaches into its controls.
class PlannerPage : public zv::ui::LazyPage {
    Q_OBJECT

public:
    // The month chart's module is loaded from `moduleFolder` (ending with "/"; ui/moduleloader.h).
    explicit PlannerPage(const QString& moduleFolder, QWidget* parent = nullptr);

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

    // The day the calendar has chosen.
    QDate selectedDate() const;
    // The diary's and the activities' rows the grids show; the grids hide the rowid column the removals need.
    void setDayModels(QAbstractItemModel* diary, QAbstractItemModel* activities);
    // The grids' columns after their models were given new statements: the rowid hidden, the widths as they should
    // be.
    void fitDayColumns();
    // Every chosen row of the diary grid, in the grid's order.
    QList<int> selectedDiaryRows() const;
    // The first chosen row of the activities, or -1 when none is chosen.
    int selectedActivityRow() const;
    // The day's total, the budget and the sentence about them, and the bar of the total against what the day may
    // eat.
    void showDay(const DayView& view);
    void showBudget(qint64 budget);
    void showBar(const BudgetBar& bar);
    // The nutrients of the chosen day and of the newest days, against the reference in force.
    void showNutrients(const NutrientPanelData& data);
    // The chart as the page shows it, for printing: a chart of the module's draws its scene onto paper.
    QWidget* chartWidget() const;
    // Balloons pointing at the activities' Remove and at the diary's menu.
    void showBalloonAtRemoveActivity(const QString& header, const QString& text, ui::BalloonHint::Icon icon,
                                     int timeMs);
    void showBalloonAtDiaryMenu(const QString& header, const QString& text, ui::BalloonHint::Icon icon, int timeMs);

signals:
    // The user chose a day in the calendar: by a click, a key, or by paging to another month.
    void dayChosen(const QDate& day);
    void removeSelectedRequested();
    // The chosen food rows are to become a new dish's ingredients.
    void saveAsDishRequested();
    void removeAllRequested();
    void removeActivityRequested();
    void exportRequested();
    void printRequested();
    void pdfRequested();
    void chart3DToggled(bool on);

private:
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
    // Beside the foods: the chosen rows as a new dish, offered while any is chosen.
    QPushButton* saveAsDishButton = nullptr;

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
    // Beside the chart: the day's nutrients and the newest days' average against the daily reference.
    NutrientPanel* nutrientPanel = nullptr;

protected:
    // The controls, the month chart among them, made at the page's first showing: most starts never open the
    // Planner.
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildChart();
    // Column widths of the diary grid ("Portion (gr)", "Foods", "kcal", "Date", "ID No."), to apply whenever its
    // model's columns are set: "Foods" takes what the others leave, they fit their contents.
    void applyDiaryColumnWidths();
    // The activity grid's ("activity", "min", "kcal"), likewise.
    void applyActivityColumnWidths();
    // The calendar's signals turned into one dayChosen() per choice.
    void wireCalendar();
    // "Save as a dish" follows the diary grid's choice; a model read anew drops the choice without a signal of its
    // selection model, so the model's resets count too.
    void watchDiarySelection();
    void updateSaveAsDish();

    QString m_moduleFolder;
    MonthChart* m_chart = nullptr; // owned by its view, a child of the page
    QString m_chartTitle;
    bool m_chart3D = true;
    // The calendar's selection change has just announced the day; the click that caused it does not again.
    bool m_selectionShown = false;
    // The bar's colour as its style sheet says: a style sheet is costly to apply, so only when the band changes.
    QString m_barColor;
};

} // namespace zv::planner
