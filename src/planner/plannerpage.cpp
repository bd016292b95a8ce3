#include "planner/plannerpage.h"

#include "core/translation.h"
#include "planner/core/energychart.h"
#include "ui/pagekit.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace zv::planner {

namespace {

using zv::ui::makeButton;
using zv::ui::makeLabel;

const QColor kTitleTeal(0x00, 0x80, 0x80);
const QColor kBarLime(0x32, 0xCD, 0x32);
const QColor kLineOrange(0xFF, 0x8C, 0x00);

// The 3D view's depth: for every bar a top and a right side face, receding up and to the right, and the floor
// under the bars. Drawn just under the bars themselves, so the bars' fronts and their value labels stay on top.
class BarDepthItem : public QGraphicsObject {
public:
    BarDepthItem(QChart* chart, QBarSeries* series, QBarSet* bars)
        : QGraphicsObject(chart), m_chart(chart), m_series(series), m_bars(bars)
    {
        setObjectName(QStringLiteral("Chart1_depth"));
        // Above the grid, the axes and the line, below the bars (the chart stacks its items in that order).
        setZValue(6.5);
    }

    QRectF boundingRect() const override { return m_chart->plotArea().adjusted(0, -kMaxDepth, kMaxDepth, 0); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF plot = m_chart->plotArea();
        const int count = m_bars->count();
        if (count == 0 || plot.isEmpty())
            return;
        painter->setClipRect(plot.adjusted(0, -kMaxDepth, kMaxDepth, 0));
        const qreal half = m_series->barWidth() / 2;
        const qreal width = (m_chart->mapToPosition(QPointF(half, 0), m_series)
                             - m_chart->mapToPosition(QPointF(-half, 0), m_series)).x();
        const qreal dx = std::clamp(width * 0.45, 2.0, qreal(kMaxDepth));
        const qreal dy = dx * 0.6;
        const QPen outline(Qt::gray, 1);
        painter->setPen(outline);

        // The floor the bars stand on.
        const QPointF floorLeft = m_chart->mapToPosition(QPointF(-0.5, 0), m_series);
        const QPointF floorRight = m_chart->mapToPosition(QPointF(count - 0.5, 0), m_series);
        painter->setBrush(QColor(0xB0, 0xB8, 0xC4));
        painter->drawPolygon(QPolygonF{floorLeft, floorRight, floorRight + QPointF(dx, -dy),
                                       floorLeft + QPointF(dx, -dy)});

        const QColor top = kBarLime.darker(115);
        const QColor side = kBarLime.darker(160);
        for (int i = 0; i < count; ++i) {
            const QPointF a = m_chart->mapToPosition(QPointF(i - half, m_bars->at(i)), m_series);
            const QPointF b = m_chart->mapToPosition(QPointF(i + half, 0), m_series);
            const qreal l = a.x(), t = a.y(), r = b.x(), bottom = b.y();
            painter->setBrush(top);
            painter->drawPolygon(QPolygonF{{l, t}, {r, t}, {r + dx, t - dy}, {l + dx, t - dy}});
            painter->setBrush(side);
            painter->drawPolygon(QPolygonF{{r, t}, {r + dx, t - dy}, {r + dx, bottom - dy}, {r, bottom}});
        }
    }

private:
    static constexpr int kMaxDepth = 10;
    QChart* m_chart;
    QBarSeries* m_series;
    QBarSet* m_bars;
};

void setBold(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

} // namespace

PlannerPage::PlannerPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AdvOfficePage7"));
}

void PlannerPage::showEvent(QShowEvent* event)
{
    build();
    QWidget::showEvent(event);
}

void PlannerPage::build()
{
    if (MonthCalendar1)
        return;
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
    zv::ui::showMadeControls(this);
    emit built();
}

void PlannerPage::buildChart()
{
    chart = new QChart;
    chart->setObjectName(QStringLiteral("Chart1_chart"));
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    {
        QLinearGradient background(0, 0, 1, 0);
        background.setCoordinateMode(QGradient::ObjectBoundingMode);
        background.setColorAt(0, QColor(0xE6, 0xEB, 0xF2));
        background.setColorAt(1, QColor(0xC4, 0xCF, 0xDE));
        chart->setBackgroundBrush(background);
    }

    Series1 = new QBarSeries(chart);
    Series1->setObjectName(QStringLiteral("Series1"));
    Series1Bars = new QBarSet(QString(), Series1);
    Series1Bars->setObjectName(QStringLiteral("Series1Bars"));
    {
        QLinearGradient fill(0, 0, 1, 0);
        fill.setCoordinateMode(QGradient::ObjectBoundingMode);
        fill.setColorAt(0, kBarLime.lighter(135));
        fill.setColorAt(1, kBarLime);
        Series1Bars->setBrush(fill);
        Series1Bars->setPen(QPen(Qt::gray, 1));
        Series1Bars->setLabelColor(Qt::darkGray);
        QFont small = Series1Bars->labelFont();
        small.setPointSizeF(small.pointSizeF() * 0.75);
        Series1Bars->setLabelFont(small);
    }
    Series1->append(Series1Bars);
    Series1->setLabelsVisible(true);
    Series1->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    Series1->setBarWidth(0.7);

    Series2 = new QLineSeries(chart);
    Series2->setObjectName(QStringLiteral("Series2"));
    Series2->setPen(QPen(kLineOrange, 2));
    Series2->setPointsVisible(false);

    chart->addSeries(Series1);
    chart->addSeries(Series2);

    AxisBottom = new QBarCategoryAxis(chart);
    AxisBottom->setObjectName(QStringLiteral("AxisBottom"));
    AxisLeft = new QValueAxis(chart);
    AxisLeft->setObjectName(QStringLiteral("AxisLeft"));
    AxisLeft->setLabelFormat(QStringLiteral("%d"));
    // Until the first rebuild the chart shows the days of this month over an everyday energy range, so the empty
    // chart reads as a chart and not as a stack of zeros.
    AxisLeft->setRange(0, 2500);
    for (int day = 1; day <= QDate::currentDate().daysInMonth(); ++day)
        AxisBottom->append(QString::number(day));
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(AxisBottom), static_cast<QAbstractAxis*>(AxisLeft)}) {
        // The day numbers are small enough for all 31 to stand whole in the smallest window.
        QFont font = axis->labelsFont();
        font.setPointSizeF(font.pointSizeF() * (axis == AxisBottom ? 0.7 : 0.8));
        axis->setLabelsFont(font);
        QFont title = axis->titleFont();
        title.setPointSizeF(title.pointSizeF() * 0.85);
        axis->setTitleFont(title);
    }
    chart->addAxis(AxisBottom, Qt::AlignBottom);
    chart->addAxis(AxisLeft, Qt::AlignLeft);
    for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(Series1), static_cast<QAbstractSeries*>(Series2)}) {
        series->attachAxis(AxisBottom);
        series->attachAxis(AxisLeft);
    }

    // The chart's own title is always centred; the title line is drawn by hand, left-aligned, in the margin
    // kept free above the plot.
    ChartTitle = new QGraphicsSimpleTextItem(chart);
    {
        QFont font = chart->titleFont();
        font.setBold(true);
        ChartTitle->setFont(font);
        ChartTitle->setBrush(kTitleTeal);
        const int height = QFontMetrics(font).height();
        // Narrow margins leave the month's 31 day labels room to stand whole.
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->setMargins(QMargins(6, height + 10, 12, 4));
    }

    Chart1 = new QChartView(chart, this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setRenderHint(QPainter::Antialiasing);
    Chart1->setRubberBand(QChartView::RectangleRubberBand);
    Chart1->setFrameShape(QFrame::StyledPanel);
    Chart1->setMinimumHeight(150);

    HTMLCheckBox_3D = new QCheckBox(N_("3D"), Chart1);
    HTMLCheckBox_3D->setObjectName(QStringLiteral("HTMLCheckBox_3D"));
    HTMLCheckBox_3D->setChecked(true);
    HTMLCheckBox_3D->setAutoFillBackground(false);
    HTMLCheckBox_3D->adjustSize();

    BarDepth = new BarDepthItem(chart, Series1, Series1Bars);
    connect(chart, &QChart::plotAreaChanged, BarDepth, [this] { BarDepth->update(); });
    connect(AxisLeft, &QValueAxis::rangeChanged, BarDepth, [this] { BarDepth->update(); });
    connect(AxisBottom, &QBarCategoryAxis::rangeChanged, BarDepth, [this] { BarDepth->update(); });
    connect(Series1Bars, &QBarSet::valuesAdded, BarDepth, [this] { BarDepth->update(); });
    connect(Series1Bars, &QBarSet::valueChanged, BarDepth, [this] { BarDepth->update(); });

    Chart1->installEventFilter(this);
    // A right click goes back from any zoom to the whole month in one step.
    Chart1->viewport()->installEventFilter(this);
    connect(chart, &QChart::plotAreaChanged, this, [this] { placeChartOverlays(); });
    translateChartTexts();
}

void PlannerPage::translateChartTexts()
{
    Series1->setName(zv::_(N_("Kcal")));
    Series1Bars->setLabel(zv::_(N_("Kcal")));
    Series2->setName(zv::_(N_("BMR")));
    AxisBottom->setTitleText(zv::_(N_("Date")));
    AxisLeft->setTitleText(zv::_(N_("Kcal")));
    setChartTitle(zv::_(N_("This month...")));
}

void PlannerPage::showEnergyChart(const EnergyChart& data)
{
    if (chart->isZoomed())
        chart->zoomReset();
    const int days = data.days();
    // A month of another length only grows or shrinks the tail: rebuilding every bar and label would cost the
    // chart's whole layout again.
    const int common = std::min<int>(days, Series1Bars->count());
    for (int i = 0; i < common; ++i)
        if (Series1Bars->at(i) != qreal(data.bars[i]))
            Series1Bars->replace(i, qreal(data.bars[i]));
    if (Series1Bars->count() > days) {
        Series1Bars->remove(days, Series1Bars->count() - days);
    } else if (Series1Bars->count() < days) {
        QList<qreal> tail;
        for (int i = common; i < days; ++i)
            tail << qreal(data.bars[i]);
        Series1Bars->append(tail);
    }
    if (AxisBottom->categories() != data.labels) {
        const QStringList old = AxisBottom->categories();
        if (old.size() > days && old.mid(0, days) == data.labels) {
            for (int i = int(old.size()) - 1; i >= days; --i)
                AxisBottom->remove(old[i]);
        } else if (old.size() < days && data.labels.mid(0, old.size()) == old) {
            AxisBottom->append(data.labels.mid(old.size()));
        } else {
            AxisBottom->setCategories(data.labels);
        }
    }
    QList<QPointF> line;
    line.reserve(days);
    for (int i = 0; i < days; ++i)
        line << QPointF(i, data.need);
    Series2->replace(line);
    // Room above the highest bar for its value label; an empty month keeps an everyday energy range.
    const double highest = data.highestValue();
    const double top = highest > 0 ? std::ceil(highest * 1.12 / 100.0) * 100.0 : 2500.0;
    if (AxisLeft->min() != 0 || AxisLeft->max() != top)
        AxisLeft->setRange(0, top);
    Series1->setName(data.barsTitle);
    Series1Bars->setLabel(data.barsTitle);
    Series2->setName(data.lineTitle);
    AxisLeft->setTitleText(data.leftAxisTitle);
    AxisBottom->setTitleText(data.footText);
    setChartTitle(data.title);
    BarDepth->update();
}

void PlannerPage::setChart3D(bool on)
{
    BarDepth->setVisible(on);
    if (HTMLCheckBox_3D->isChecked() != on)
        HTMLCheckBox_3D->setChecked(on);
}

bool PlannerPage::isChart3D() const { return BarDepth->isVisible(); }

void PlannerPage::setChartTitle(const QString& title)
{
    ChartTitle->setText(title);
    placeChartOverlays();
}

QString PlannerPage::chartTitle() const
{
    return ChartTitle->text();
}

void PlannerPage::placeChartOverlays()
{
    if (!Chart1)
        return;
    // The title starts where the chart's left margin ends and sits in the top margin.
    const QRectF inner = chart->rect();
    ChartTitle->setPos(inner.left() + 10, inner.top() + 5);
    // The "3D" box sits in the lower left corner, clear of the axis labels.
    HTMLCheckBox_3D->adjustSize();
    HTMLCheckBox_3D->move(4, Chart1->height() - HTMLCheckBox_3D->height() - 4);
    HTMLCheckBox_3D->raise();
}

bool PlannerPage::eventFilter(QObject* watched, QEvent* event)
{
    if (Chart1 && watched == Chart1->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        if (event->type() == QEvent::MouseButtonRelease)
            chart->zoomReset();
        return true;
    }
    if (watched == Chart1 && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeChartOverlays();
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
