#include "planner/plannerpage.h"

#include "core/translation.h"
#include "planner/core/dayview.h"
#include "planner/core/energychart.h"
#include "planner/monthchart.h"
#include "planner/nutrientpanel.h"
#include "store/diary.h"
#include "ui/pagekit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zv::planner {

namespace {

constexpr int kFoodsColumn = 1;

using zv::ui::makeButton;
using zv::ui::makeDataGrid;
using zv::ui::makeLabel;

void setBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

PlannerPage::PlannerPage(const QString& moduleFolder, QWidget* parent) : LazyPage(parent), m_moduleFolder(moduleFolder)
{
    setObjectName(QStringLiteral("AdvOfficePage7"));
}

void PlannerPage::makeControls()
{
    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    calendar->setAccessibleName(N_("Diary date"));

    diaryGrid = makeDataGrid("DBAdvGrid3", this);
    // The calendar sets the height of the top row; the grids take what the row offers, the foods the most.
    diaryGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    diaryGrid->setAccessibleName(N_("Foods of the day"));
    // Several foods are chosen together for a dish: Shift or Ctrl with a click, Shift with the arrows, or Ctrl with
    // the arrows to move and Space to add the row.
    diaryGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    saveAsDishButton = makeButton("SaveAsDishButton", N_("&Save as a dish"), this);
    saveAsDishButton->setAccessibleName(N_("Save the chosen foods as a dish"));
    saveAsDishButton->setEnabled(false);
    activityGrid = makeDataGrid("ActivityGrid", this);
    activityGrid->setAccessibleName(N_("Activities of the day"));
    activityGrid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    activityGrid->setMinimumHeight(std::max(72, activityGrid->verticalHeader()->defaultSectionSize() * 3));
    removeActivityButton = makeButton("RemoveActivity", N_("Remove ac&tivity"), this);

    diaryMenuButton = new QToolButton(this);
    diaryMenuButton->setObjectName(QStringLiteral("DiaryMenuButton"));
    diaryMenuButton->setText(N_("D&iary"));
    diaryMenuButton->setPopupMode(QToolButton::InstantPopup);
    auto* diaryMenu = new QMenu(diaryMenuButton);
    diaryMenu->setObjectName(QStringLiteral("PopupMenu_Diary"));
    exportAction = diaryMenu->addAction(N_("Export the diary..."));
    exportAction->setObjectName(QStringLiteral("ExportDiary"));
    printAction = diaryMenu->addAction(N_("Print the month..."));
    printAction->setObjectName(QStringLiteral("PrintMonth"));
    pdfAction = diaryMenu->addAction(N_("Save the month as PDF..."));
    pdfAction->setObjectName(QStringLiteral("SaveMonthPdf"));
    diaryMenuButton->setMenu(diaryMenu);

    // The budget line: the budget on the left, the day's total against it on the right.
    budgetCaption = makeLabel("Label24", N_("Budget:"), this);
    budgetValue = makeLabel("Label_BMR", QStringLiteral("0"), this);
    setBold(budgetValue);
    budgetUnit = makeLabel("LabelUnit_BMR", N_("kcal"), this);
    intakeCaption = makeLabel("Label_IntakeCaption", N_("Eaten:"), this);
    intakeValue = makeLabel("Label_Intake", QStringLiteral("0"), this);
    setBold(intakeValue);
    intakeValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    intakeUnit = makeLabel("LabelUnit_Intake", N_("kcal"), this);
    intakeBar = new QProgressBar(this);
    intakeBar->setObjectName(QStringLiteral("AdvProgressBar1"));
    intakeBar->setRange(0, 100);
    intakeBar->setValue(0);
    intakeBar->setTextVisible(false);
    intakeBar->setMinimumWidth(80);
    intakeBar->setAccessibleName(N_("Eaten against the budget"));

    removeButton = makeButton("AdvGlowButton10", N_("&Remove"), this);
    removeMenu = new QMenu(removeButton);
    removeMenu->setObjectName(QStringLiteral("PopupMenu_Remove"));
    removeSelectedAction = removeMenu->addAction(N_("Remove selected"));
    removeSelectedAction->setObjectName(QStringLiteral("Removeselected1"));
    removeAllAction = removeMenu->addAction(N_("Remove all"));
    removeAllAction->setObjectName(QStringLiteral("Removeall1"));
    removeButton->setMenu(removeMenu);

    budgetSentence = makeLabel("Label8", QString(), this);
    budgetSentence->setWordWrap(true);
    budgetSentence->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for the sentence's two lines from the start, so the chart does not move when it is first written.
    budgetSentence->setMinimumHeight(budgetSentence->fontMetrics().lineSpacing() * 2);

    // Under the calendar and the day's rows, one line: the budget, the day's total against it, the budget
    // sentence (it wraps when the window is narrow) and Remove.
    auto* budget = new QHBoxLayout;
    budget->setSpacing(6);
    budget->addWidget(budgetCaption);
    budget->addWidget(budgetValue);
    budget->addWidget(budgetUnit);
    budget->addSpacing(12);
    budget->addWidget(intakeCaption);
    budget->addWidget(intakeValue);
    budget->addWidget(intakeUnit);
    budget->addWidget(intakeBar, 1);
    budget->addSpacing(12);
    budget->addWidget(budgetSentence, 2);
    budget->addWidget(removeButton);

    // Beside the foods, what is done with the chosen ones.
    auto* foodButtons = new QVBoxLayout;
    foodButtons->setSpacing(4);
    foodButtons->addWidget(saveAsDishButton);
    foodButtons->addStretch(1);
    // Beside the activities, clear of the budget line, which needs its width: their Remove and the diary's menu.
    auto* activityButtons = new QVBoxLayout;
    activityButtons->setSpacing(4);
    activityButtons->addWidget(removeActivityButton);
    activityButtons->addWidget(diaryMenuButton);
    activityButtons->addStretch(1);

    // One column of buttons for both grids, so the grids keep one width.
    auto* grids = new QGridLayout;
    grids->setHorizontalSpacing(6);
    grids->setVerticalSpacing(4);
    grids->addWidget(diaryGrid, 0, 0);
    grids->addLayout(foodButtons, 0, 1);
    grids->addWidget(activityGrid, 1, 0);
    grids->addLayout(activityButtons, 1, 1);
    grids->setRowStretch(0, 3);
    grids->setRowStretch(1, 1);
    grids->setColumnStretch(0, 1);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(calendar, 0);
    top->addLayout(grids, 1);

    buildChart();

    // The nutrients beside the chart, scrolled when the window is low: the day's and the average's rows together
    // are taller than the chart needs to be.
    nutrientPanel = new NutrientPanel;
    auto* nutrientScroll = new QScrollArea(this);
    nutrientScroll->setObjectName(QStringLiteral("NutrientScroll"));
    nutrientScroll->setFrameShape(QFrame::NoFrame);
    nutrientScroll->setWidgetResizable(true);
    nutrientScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nutrientScroll->setWidget(nutrientPanel);
    nutrientScroll->setMinimumWidth(nutrientPanel->sizeHint().width());
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    bottom->addWidget(chartView, 3);
    bottom->addWidget(nutrientScroll, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(top, 1);
    layout->addLayout(budget, 0);
    layout->addLayout(bottom, 2);

    calendar->setLocale(zv::translation::uiLocale());
    wireCalendar();
    connect(removeSelectedAction, &QAction::triggered, this, &PlannerPage::removeSelectedRequested);
    connect(removeAllAction, &QAction::triggered, this, &PlannerPage::removeAllRequested);
    connect(saveAsDishButton, &QPushButton::clicked, this, &PlannerPage::saveAsDishRequested);
    connect(chart3DBox, &QCheckBox::clicked, this, &PlannerPage::chart3DToggled);
    connect(removeActivityButton, &QPushButton::clicked, this, &PlannerPage::removeActivityRequested);
    connect(exportAction, &QAction::triggered, this, &PlannerPage::exportRequested);
    connect(printAction, &QAction::triggered, this, &PlannerPage::printRequested);
    connect(pdfAction, &QAction::triggered, this, &PlannerPage::pdfRequested);
}

void PlannerPage::wireCalendar()
{
    // A click and a keyboard move of the calendar both choose the day. A click on a new day changes the selection
    // first; the day is then announced once, not twice.
    connect(calendar, &QCalendarWidget::selectionChanged, this, [this] {
        emit dayChosen(calendar->selectedDate());
        m_selectionShown = true;
        QTimer::singleShot(0, this, [this] { m_selectionShown = false; });
    });
    connect(calendar, &QCalendarWidget::clicked, this, [this] {
        if (!m_selectionShown)
            emit dayChosen(calendar->selectedDate());
    });
    // The month arrows and the month and year pickers page the calendar without choosing a day; the day view
    // would go on showing a day of another month. Paging chooses the same day number in the new month (or its
    // last day), and the selection change announces it as a click would.
    connect(calendar, &QCalendarWidget::currentPageChanged, this, [this] {
        const QDate selected = calendar->selectedDate();
        const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
        if (selected.year() == first.year() && selected.month() == first.month())
            return; // the page followed a chosen day
        calendar->setSelectedDate(first.addDays(std::min(selected.day(), first.daysInMonth()) - 1));
    });
}

QDate PlannerPage::selectedDate() const { return calendar ? calendar->selectedDate() : QDate(); }

void PlannerPage::setDayModels(QAbstractItemModel* diary, QAbstractItemModel* activities)
{
    // The rows' keys stay in the models, for the controller; the grids (and a screen reader) show the rows
    // without them.
    diaryGrid->setModel(ui::withoutColumn(diary, store::Diary::RowIdColumn, diaryGrid));
    applyDiaryColumnWidths();
    watchDiarySelection();
    activityGrid->setModel(ui::withoutColumn(activities, store::Diary::ActivityRowIdColumn, activityGrid));
    applyActivityColumnWidths();
}

void PlannerPage::fitDayColumns()
{
    // A model that had no statement yet had no columns to size.
    if (activityGrid->horizontalHeader()->sectionResizeMode(0) != QHeaderView::Stretch)
        applyActivityColumnWidths();
    applyDiaryColumnWidths();
}

namespace {

int firstSelectedRow(const QTableView* grid)
{
    const QModelIndexList rows = grid && grid->selectionModel() ? grid->selectionModel()->selectedRows()
                                                                : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

QList<int> PlannerPage::selectedDiaryRows() const
{
    QList<int> rows;
    if (!diaryGrid || !diaryGrid->selectionModel())
        return rows;
    // The selection model lists rows in the order they were chosen; a dish lists them as the day does.
    for (const QModelIndex& index : diaryGrid->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PlannerPage::watchDiarySelection()
{
    if (QItemSelectionModel* selection = diaryGrid->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &PlannerPage::updateSaveAsDish,
                Qt::UniqueConnection);
    if (QAbstractItemModel* model = diaryGrid->model()) {
        connect(model, &QAbstractItemModel::modelReset, this, &PlannerPage::updateSaveAsDish, Qt::UniqueConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &PlannerPage::updateSaveAsDish, Qt::UniqueConnection);
    }
    updateSaveAsDish();
}

void PlannerPage::updateSaveAsDish()
{
    saveAsDishButton->setEnabled(diaryGrid->selectionModel() && diaryGrid->selectionModel()->hasSelection());
}

int PlannerPage::selectedActivityRow() const { return firstSelectedRow(activityGrid); }

void PlannerPage::showDay(const DayView& view)
{
    intakeValue->setText(view.intakeText);
    budgetValue->setText(view.budgetText);
    budgetSentence->setText(view.sentence);
}

void PlannerPage::showBudget(qint64 budget) { budgetValue->setText(QString::number(budget)); }

void PlannerPage::showBar(const BudgetBar& bar)
{
    intakeBar->setRange(0, bar.maximum);
    intakeBar->setValue(bar.value);
    if (bar.colorName != m_barColor) {
        m_barColor = bar.colorName;
        intakeBar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(m_barColor));
    }
}

void PlannerPage::showNutrients(const NutrientPanelData& data)
{
    if (nutrientPanel)
        nutrientPanel->showData(data);
}

QWidget* PlannerPage::chartWidget() const { return chartView; }

void PlannerPage::showBalloonAtRemoveActivity(const QString& header, const QString& text, ui::BalloonHint::Icon icon,
                                              int timeMs)
{
    ui::BalloonHint::show(removeActivityButton, header, text, icon, timeMs);
}

void PlannerPage::showBalloonAtDiaryMenu(const QString& header, const QString& text, ui::BalloonHint::Icon icon,
                                         int timeMs)
{
    ui::BalloonHint::show(diaryMenuButton, header, text, icon, timeMs);
}

void PlannerPage::buildChart()
{
    QString error;
    m_chart = loadMonthChart(m_moduleFolder, this, &error);
    if (m_chart) {
        chartView = m_chart->view();
    } else {
        // The rest of the page works without it.
        auto* missing = new QLabel(zv::_("The month chart cannot be shown: %1").arg(error), this);
        missing->setObjectName(QStringLiteral("ChartMissing"));
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        missing->setFrameShape(QFrame::StyledPanel);
        chartView = missing;
    }
    chartView->setMinimumHeight(150);
    chartView->setAccessibleName(N_("Month chart"));

    // A child of the page laid over the chart's corner, not of the chart's view: a view's accessibility tree
    // lists only its viewport and scroll bars, so a screen reader would not find the box that Tab reaches.
    chart3DBox = new QCheckBox(N_("&3D"), this);
    chart3DBox->setObjectName(QStringLiteral("HTMLCheckBox_3D"));
    chart3DBox->setChecked(m_chart3D);
    chart3DBox->setAutoFillBackground(false);
    chart3DBox->setVisible(m_chart != nullptr);
    chart3DBox->adjustSize();
    chartView->installEventFilter(this);
    if (m_chart)
        m_chart->set3D(m_chart3D);
    translateChartTexts();
}

void PlannerPage::translateChartTexts()
{
    if (m_chart)
        m_chart->setTexts(zv::_(N_("Kcal")), zv::_(N_("BMR")), zv::_(N_("Kcal")), zv::_(N_("Date")));
    setChartTitle(zv::_(N_("This month...")));
}

void PlannerPage::showEnergyChart(const EnergyChart& data)
{
    m_chartTitle = data.title;
    if (!m_chart)
        return;
    m_chart->showMonth(data);
    // What the chart shows, for a screen reader: the days over the budget and where the average stands.
    int over = 0;
    for (int day = 0; day < data.days(); ++day)
        over += data.overBudget(day) ? 1 : 0;
    const double average = data.average.isEmpty() ? 0 : data.average.last();
    chartView->setAccessibleDescription(
        data.title + QStringLiteral(": ")
        + zv::_("%1 of %2 days over the budget of %3 kcal, the 7-day average at %4 kcal.")
              .arg(over)
              .arg(data.days())
              .arg(data.budget)
              .arg(qRound(average)));
}

void PlannerPage::setChart3D(bool on)
{
    // Before the page is made, kept for the chart it makes.
    m_chart3D = on;
    if (m_chart)
        m_chart->set3D(on);
    if (chart3DBox && chart3DBox->isChecked() != on)
        chart3DBox->setChecked(on);
}

void PlannerPage::setChartTitle(const QString& title)
{
    m_chartTitle = title;
    if (m_chart)
        m_chart->setTitle(title);
}

QString PlannerPage::chartTitle() const { return m_chartTitle; }

bool PlannerPage::eventFilter(QObject* watched, QEvent* event)
{
    // The "3D" box sits in the chart's lower left corner, clear of the axis labels.
    if (watched == chartView
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move
            || event->type() == QEvent::LayoutRequest)) {
        chart3DBox->adjustSize();
        chart3DBox->move(chartView->x() + 4, chartView->y() + chartView->height() - chart3DBox->height() - 4);
        chart3DBox->raise();
    }
    return QWidget::eventFilter(watched, event);
}

void PlannerPage::applyDiaryColumnWidths()
{
    if (!diaryGrid->model())
        return;
    // "Foods" takes the room the others leave; they fit their contents, so a long food name is cut only when
    // the grid has no room left.
    QHeaderView* header = diaryGrid->horizontalHeader();
    const int columns = std::min(diaryGrid->model()->columnCount(), 5);
    if (header->count() < columns)
        return;
    for (int c = 0; c < columns; ++c)
        header->setSectionResizeMode(c, c == kFoodsColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

void PlannerPage::applyActivityColumnWidths()
{
    if (!activityGrid->model())
        return;
    static constexpr int widths[] = {0, 60, 60};
    QHeaderView* header = activityGrid->horizontalHeader();
    const int columns = activityGrid->model()->columnCount();
    for (int c = 0; c < columns && c < 3; ++c) {
        if (widths[c] > 0) {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            activityGrid->setColumnWidth(c, widths[c]);
        } else {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
}

} // namespace zv::planner
