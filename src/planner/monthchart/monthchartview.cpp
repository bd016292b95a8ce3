// The Planner's month chart, drawn with Qt Charts. Built as a module of its own, loaded when the Planner is
// first opened, so that a start does not pay for loading Qt Charts (see ui/chartmodule.h).

#include "planner/monthchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QGraphicsLayout>
#include <QGraphicsObject>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace zv::planner {

namespace {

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

class MonthChartView : public QChartView, public MonthChart {
public:
    explicit MonthChartView(QWidget* parent) : QChartView(new QChart, parent), m_chart(chart())
    {
        setObjectName(QStringLiteral("Chart1"));
        m_chart->setObjectName(QStringLiteral("Chart1_chart"));
        m_chart->legend()->hide();
        m_chart->setBackgroundRoundness(0);
        {
            QLinearGradient background(0, 0, 1, 0);
            background.setCoordinateMode(QGradient::ObjectBoundingMode);
            background.setColorAt(0, QColor(0xE6, 0xEB, 0xF2));
            background.setColorAt(1, QColor(0xC4, 0xCF, 0xDE));
            m_chart->setBackgroundBrush(background);
        }

        m_barSeries = new QBarSeries(m_chart);
        m_barSeries->setObjectName(QStringLiteral("Series1"));
        m_bars = new QBarSet(QString(), m_barSeries);
        m_bars->setObjectName(QStringLiteral("Series1Bars"));
        {
            QLinearGradient fill(0, 0, 1, 0);
            fill.setCoordinateMode(QGradient::ObjectBoundingMode);
            fill.setColorAt(0, kBarLime.lighter(135));
            fill.setColorAt(1, kBarLime);
            m_bars->setBrush(fill);
            m_bars->setPen(QPen(Qt::gray, 1));
            m_bars->setLabelColor(Qt::darkGray);
            QFont small = m_bars->labelFont();
            small.setPointSizeF(small.pointSizeF() * 0.75);
            m_bars->setLabelFont(small);
        }
        m_barSeries->append(m_bars);
        m_barSeries->setLabelsVisible(true);
        m_barSeries->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        m_barSeries->setBarWidth(0.7);

        m_line = new QLineSeries(m_chart);
        m_line->setObjectName(QStringLiteral("Series2"));
        m_line->setPen(QPen(kLineOrange, 2));
        m_line->setPointsVisible(false);

        m_chart->addSeries(m_barSeries);
        m_chart->addSeries(m_line);

        m_days = new QBarCategoryAxis(m_chart);
        m_days->setObjectName(QStringLiteral("AxisBottom"));
        m_energy = new QValueAxis(m_chart);
        m_energy->setObjectName(QStringLiteral("AxisLeft"));
        m_energy->setLabelFormat(QStringLiteral("%d"));
        // Until the first rebuild the chart shows the days of this month over an everyday energy range, so the empty
        // chart reads as a chart and not as a stack of zeros.
        m_energy->setRange(0, 2500);
        for (int day = 1; day <= QDate::currentDate().daysInMonth(); ++day)
            m_days->append(QString::number(day));
        for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(m_days), static_cast<QAbstractAxis*>(m_energy)}) {
            // The day numbers are small enough for all 31 to stand whole in the smallest window.
            QFont font = axis->labelsFont();
            font.setPointSizeF(font.pointSizeF() * (axis == m_days ? 0.7 : 0.8));
            axis->setLabelsFont(font);
            QFont title = axis->titleFont();
            title.setPointSizeF(title.pointSizeF() * 0.85);
            axis->setTitleFont(title);
        }
        m_chart->addAxis(m_days, Qt::AlignBottom);
        m_chart->addAxis(m_energy, Qt::AlignLeft);
        for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(m_barSeries), static_cast<QAbstractSeries*>(m_line)}) {
            series->attachAxis(m_days);
            series->attachAxis(m_energy);
        }

        // The chart's own title is always centred; the title line is drawn by hand, left-aligned, in the margin
        // kept free above the plot.
        m_title = new QGraphicsSimpleTextItem(m_chart);
        {
            QFont font = m_chart->titleFont();
            font.setBold(true);
            m_title->setFont(font);
            m_title->setBrush(kTitleTeal);
            const int height = QFontMetrics(font).height();
            // Narrow margins leave the month's 31 day labels room to stand whole.
            m_chart->layout()->setContentsMargins(0, 0, 0, 0);
            m_chart->setMargins(QMargins(6, height + 10, 12, 4));
        }

        setRenderHint(QPainter::Antialiasing);
        setRubberBand(QChartView::RectangleRubberBand);
        setFrameShape(QFrame::StyledPanel);
        setMinimumHeight(150);

        m_depth = new BarDepthItem(m_chart, m_barSeries, m_bars);
        const auto redrawDepth = [this] { m_depth->update(); };
        connect(m_chart, &QChart::plotAreaChanged, m_depth, redrawDepth);
        connect(m_energy, &QValueAxis::rangeChanged, m_depth, redrawDepth);
        connect(m_days, &QBarCategoryAxis::rangeChanged, m_depth, redrawDepth);
        connect(m_bars, &QBarSet::valuesAdded, m_depth, redrawDepth);
        connect(m_bars, &QBarSet::valueChanged, m_depth, redrawDepth);
        connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeTitle(); });
    }

    QWidget* view() override { return this; }

    void showMonth(const EnergyChart& data, double top) override
    {
        if (m_chart->isZoomed())
            m_chart->zoomReset();
        const int days = data.days();
        // A month of another length only grows or shrinks the tail: rebuilding every bar and label would cost the
        // chart's whole layout again.
        const int common = std::min<int>(days, m_bars->count());
        for (int i = 0; i < common; ++i)
            if (m_bars->at(i) != qreal(data.bars[i]))
                m_bars->replace(i, qreal(data.bars[i]));
        if (m_bars->count() > days) {
            m_bars->remove(days, m_bars->count() - days);
        } else if (m_bars->count() < days) {
            QList<qreal> tail;
            for (int i = common; i < days; ++i)
                tail << qreal(data.bars[i]);
            m_bars->append(tail);
        }
        if (m_days->categories() != data.labels) {
            const QStringList old = m_days->categories();
            if (old.size() > days && old.mid(0, days) == data.labels) {
                for (int i = int(old.size()) - 1; i >= days; --i)
                    m_days->remove(old[i]);
            } else if (old.size() < days && data.labels.mid(0, old.size()) == old) {
                m_days->append(data.labels.mid(old.size()));
            } else {
                m_days->setCategories(data.labels);
            }
        }
        QList<QPointF> line;
        line.reserve(days);
        for (int i = 0; i < days; ++i)
            line << QPointF(i, data.need);
        m_line->replace(line);
        if (m_energy->min() != 0 || m_energy->max() != top)
            m_energy->setRange(0, top);
        m_barSeries->setName(data.barsTitle);
        m_bars->setLabel(data.barsTitle);
        m_line->setName(data.lineTitle);
        m_energy->setTitleText(data.leftAxisTitle);
        m_days->setTitleText(data.footText);
        setTitle(data.title);
        m_depth->update();
    }

    void setTexts(const QString& barsName, const QString& lineName, const QString& leftAxisTitle,
                  const QString& bottomAxisTitle) override
    {
        m_barSeries->setName(barsName);
        m_bars->setLabel(barsName);
        m_line->setName(lineName);
        m_energy->setTitleText(leftAxisTitle);
        m_days->setTitleText(bottomAxisTitle);
    }

    void setTitle(const QString& title) override
    {
        m_title->setText(title);
        placeTitle();
    }

    void set3D(bool on) override { m_depth->setVisible(on); }

protected:
    // A right click goes back from any zoom to the whole month in one step (the view's own right click zooms
    // out by one step only).
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            return event->accept();
        QChartView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            m_chart->zoomReset();
            return event->accept();
        }
        QChartView::mouseReleaseEvent(event);
    }

private:
    // The title starts where the chart's left margin ends and sits in the top margin.
    void placeTitle()
    {
        const QRectF inner = m_chart->rect();
        m_title->setPos(inner.left() + 10, inner.top() + 5);
    }

    QChart* m_chart;
    QBarSeries* m_barSeries = nullptr; // "Kcal": one bar per day
    QBarSet* m_bars = nullptr;         // the bars of the series
    QLineSeries* m_line = nullptr;     // "BMR": the daily need across the month
    QBarCategoryAxis* m_days = nullptr; // day numbers, titled "Date"
    QValueAxis* m_energy = nullptr;     // titled "Kcal"
    QGraphicsSimpleTextItem* m_title = nullptr;
    QGraphicsObject* m_depth = nullptr; // the bars' top and side faces of the 3D view
};

} // namespace

} // namespace zv::planner

extern "C" Q_DECL_EXPORT zv::planner::MonthChart* zv_makeMonthChart(QWidget* parent)
{
    return new zv::planner::MonthChartView(parent);
}
