#include "planner/plannerpage.h"

#include "core/translation.h"
#include "planner/core/energychart.h"
#include "planner/monthchart.h"
#include "ui/pagekit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace zv::planner {

namespace {

using zv::ui::makeButton;
using zv::ui::makeLabel;

void setBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

PlannerPage::PlannerPage(const QString& chartModule, QWidget* parent)
    : LazyPage(parent), m_chartModule(chartModule)
{
    setObjectName(QStringLiteral("AdvOfficePage7"));
}

void PlannerPage::makeControls()
{
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setGridVisible(true);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    DBAdvGrid3 = new QTableView(this);
    DBAdvGrid3->setObjectName(QStringLiteral("DBAdvGrid3"));
    DBAdvGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvGrid3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvGrid3->setSelectionMode(QAbstractItemView::SingleSelection);
    DBAdvGrid3->setAlternatingRowColors(true);
    DBAdvGrid3->setWordWrap(false);
    DBAdvGrid3->verticalHeader()->hide();
    DBAdvGrid3->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBAdvGrid3->verticalHeader()->setDefaultSectionSize(DBAdvGrid3->fontMetrics().height() + 6);
    DBAdvGrid3->horizontalHeader()->setHighlightSections(false);
    // The calendar sets the height of the top row; the grid takes what the row offers.
    DBAdvGrid3->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    DBAdvGrid3->setMinimumHeight(MonthCalendar1->sizeHint().height());

    // The budget line: the budget on the left, the day's total against it on the right.
    Label24 = makeLabel("Label24", N_("Budget:"), this);
    Label_BMR = makeLabel("Label_BMR", QStringLiteral("0"), this);
    setBold(Label_BMR);
    LabelUnit_BMR = makeLabel("LabelUnit_BMR", N_("kcal"), this);
    Label_Intake = makeLabel("Label_Intake", QStringLiteral("0"), this);
    setBold(Label_Intake);
    Label_Intake->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelUnit_Intake = makeLabel("LabelUnit_Intake", N_("kcal"), this);
    AdvProgressBar1 = new QProgressBar(this);
    AdvProgressBar1->setObjectName(QStringLiteral("AdvProgressBar1"));
    AdvProgressBar1->setRange(0, 100);
    AdvProgressBar1->setValue(0);
    AdvProgressBar1->setTextVisible(false);
    AdvProgressBar1->setMinimumWidth(80);

    AdvGlowButton10 = makeButton("AdvGlowButton10", N_("Remove"), this);
    PopupMenu_Remove = new QMenu(AdvGlowButton10);
    PopupMenu_Remove->setObjectName(QStringLiteral("PopupMenu_Remove"));
    Removeselected1 = PopupMenu_Remove->addAction(N_("Remove selected"));
    Removeselected1->setObjectName(QStringLiteral("Removeselected1"));
    Removeall1 = PopupMenu_Remove->addAction(N_("Remove all"));
    Removeall1->setObjectName(QStringLiteral("Removeall1"));
    AdvGlowButton10->setMenu(PopupMenu_Remove);

    Label8 = makeLabel("Label8", QString(), this);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for the sentence's two lines from the start, so the chart does not move when it is first written.
    Label8->setMinimumHeight(Label8->fontMetrics().lineSpacing() * 2);

    // Under the calendar and the day's rows, one line: the budget, the day's total against it, the budget
    // sentence (it wraps when the window is narrow) and Remove.
    auto* budget = new QHBoxLayout;
    budget->setSpacing(6);
    budget->addWidget(Label24);
    budget->addWidget(Label_BMR);
    budget->addWidget(LabelUnit_BMR);
    budget->addSpacing(12);
    budget->addWidget(Label_Intake);
    budget->addWidget(LabelUnit_Intake);
    budget->addWidget(AdvProgressBar1, 1);
    budget->addSpacing(12);
    budget->addWidget(Label8, 2);
    budget->addWidget(AdvGlowButton10);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(MonthCalendar1, 0);
    top->addWidget(DBAdvGrid3, 1);

    buildChart();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(top, 1);
    layout->addLayout(budget, 0);
    layout->addWidget(Chart1, 2);
}

void PlannerPage::buildChart()
{
    QString error;
    m_chart = loadMonthChart(m_chartModule, this, &error);
    if (m_chart) {
        Chart1 = m_chart->view();
    } else {
        // The rest of the page works without it.
        auto* missing = new QLabel(zv::_("The month chart cannot be shown: %1").arg(error), this);
        missing->setObjectName(QStringLiteral("ChartMissing"));
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        missing->setFrameShape(QFrame::StyledPanel);
        Chart1 = missing;
    }
    Chart1->setMinimumHeight(150);

    HTMLCheckBox_3D = new QCheckBox(N_("3D"), Chart1);
    HTMLCheckBox_3D->setObjectName(QStringLiteral("HTMLCheckBox_3D"));
    HTMLCheckBox_3D->setChecked(m_chart3D);
    HTMLCheckBox_3D->setAutoFillBackground(false);
    HTMLCheckBox_3D->setVisible(m_chart != nullptr);
    HTMLCheckBox_3D->adjustSize();
    Chart1->installEventFilter(this);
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
    // Room above the highest bar for its value label; an empty month keeps an everyday energy range.
    const double highest = data.highestValue();
    m_chart->showMonth(data, highest > 0 ? std::ceil(highest * 1.12 / 100.0) * 100.0 : 2500.0);
}

void PlannerPage::setChart3D(bool on)
{
    // Before the page is made, kept for the chart it makes.
    m_chart3D = on;
    if (m_chart)
        m_chart->set3D(on);
    if (HTMLCheckBox_3D && HTMLCheckBox_3D->isChecked() != on)
        HTMLCheckBox_3D->setChecked(on);
}

void PlannerPage::setChartTitle(const QString& title)
{
    m_chartTitle = title;
    if (m_chart)
        m_chart->setTitle(title);
}

QString PlannerPage::chartTitle() const
{
    return m_chartTitle;
}

bool PlannerPage::eventFilter(QObject* watched, QEvent* event)
{
    // The "3D" box sits in the chart's lower left corner, clear of the axis labels.
    if (watched == Chart1 && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        HTMLCheckBox_3D->adjustSize();
        HTMLCheckBox_3D->move(4, Chart1->height() - HTMLCheckBox_3D->height() - 4);
        HTMLCheckBox_3D->raise();
    }
    return QWidget::eventFilter(watched, event);
}

void PlannerPage::applyDiaryColumnWidths()
{
    if (!DBAdvGrid3->model())
        return;
    static constexpr int widths[] = {80, 0, 60, 90, 60};
    QHeaderView* header = DBAdvGrid3->horizontalHeader();
    const int columns = DBAdvGrid3->model()->columnCount();
    for (int c = 0; c < columns && c < 5; ++c) {
        if (widths[c] > 0) {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            DBAdvGrid3->setColumnWidth(c, widths[c]);
        } else {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
}

} // namespace zv::planner
