// The Planner's month chart, drawn with Qt Charts. Built as a module of its own, loaded when the Planner is
// first opened, so that a start does not pay for loading Qt Charts (see ui/moduleloader.h).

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
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace zv::planner {

namespace {

const QColor kTitleTeal(0x00, 0x80, 0x80);
const QColor kBarLime(0x32, 0xCD, 0x32);
// A day above its budget: a red that stands apart from the lime, the orange need line and the blue burnt bars,
// on the chart's own light background whatever the program's colour style.
const QColor kBarOver(0xD9, 0x3A, 0x2B);
const QColor kBurntBlue(0x2F, 0x6F, 0xB8);
const QColor kLineOrange(0xFF, 0x8C, 0x00);
const QColor kAveragePurple(0x6A, 0x2C, 0x91);
const QColor kValueText(0x40, 0x40, 0x40);

constexpr qreal kBarWidth = 0.7; // of a day's slot, shared by the bar sets shown

// Where bar `index` of set `set` (of `setCount` shown) stands in the series' coordinates: left and right edge.
// The series puts the sets of a day side by side within the bar width.
QPair<qreal, qreal> barSpan(int set, int setCount, int index)
{
    const qreal width = kBarWidth / setCount;
    const qreal left = index - kBarWidth / 2 + set * width;
    return {left, left + width};
}

// The colour a set's faces are shaded from: its plain colour, or the darker end of its gradient fill.
QColor baseColor(QBarSet* set)
{
    if (const QGradient* gradient = set->brush().gradient(); gradient && !gradient->stops().isEmpty())
        return gradient->stops().constLast().second;
    return set->color();
}

// The 3D view's depth: for every bar a top and a right side face, receding up and to the right, and the floor
// under the bars.
class BarDepthItem : public QGraphicsObject {
public:
    BarDepthItem(QChart* chart, QBarSeries* series) : QGraphicsObject(chart), m_chart(chart), m_series(series)
    {
        setObjectName(QStringLiteral("Chart1_depth"));
        // Above the grid, the axes and the lines, below the value labels.
        setZValue(6.5);
    }

    // The faces' depth for the bars as they are laid out now.
    static QPointF depth(QChart* chart, QBarSeries* series)
    {
        const int sets = std::max<int>(1, int(series->count()));
        const qreal width = (chart->mapToPosition(QPointF(kBarWidth / sets, 0), series)
                             - chart->mapToPosition(QPointF(0, 0), series))
                                .x();
        const qreal dx = std::clamp(width * 0.45, 2.0, qreal(kMaxDepth));
        return {dx, dx * 0.6};
    }

    QRectF boundingRect() const override { return m_chart->plotArea().adjusted(0, -kMaxDepth, kMaxDepth, 0); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF plot = m_chart->plotArea();
        const QList<QBarSet*> sets = m_series->barSets();
        const int count = sets.isEmpty() ? 0 : int(sets.first()->count());
        if (count == 0 || plot.isEmpty())
            return;
        painter->setClipRect(plot.adjusted(0, -kMaxDepth, kMaxDepth, 0));
        const QPointF d = depth(m_chart, m_series);
        const qreal dx = d.x(), dy = d.y();
        painter->setPen(QPen(Qt::gray, 1));

        // The floor the bars stand on.
        const QPointF floorLeft = m_chart->mapToPosition(QPointF(-0.5, 0), m_series);
        const QPointF floorRight = m_chart->mapToPosition(QPointF(count - 0.5, 0), m_series);
        painter->setBrush(QColor(0xB0, 0xB8, 0xC4));
        painter->drawPolygon(
            QPolygonF{floorLeft, floorRight, floorRight + QPointF(dx, -dy), floorLeft + QPointF(dx, -dy)});

        // Day by day and, within a day, the sets from the right: a face then never covers the bar drawn after it.
        for (int i = 0; i < count; ++i) {
            for (int s = int(sets.size()) - 1; s >= 0; --s) {
                QBarSet* set = sets.at(s);
                const auto [left, right] = barSpan(s, int(sets.size()), i);
                const QPointF a = m_chart->mapToPosition(QPointF(left, set->at(i)), m_series);
                const QPointF b = m_chart->mapToPosition(QPointF(right, 0), m_series);
                const qreal l = a.x(), t = a.y(), r = b.x(), bottom = b.y();
                const QColor face = set->isBarSelected(i) ? set->selectedColor() : baseColor(set);
                painter->setBrush(face.darker(115));
                painter->drawPolygon(QPolygonF{{l, t}, {r, t}, {r + dx, t - dy}, {l + dx, t - dy}});
                painter->setBrush(face.darker(160));
                painter->drawPolygon(QPolygonF{{r, t}, {r + dx, t - dy}, {r + dx, bottom - dy}, {r, bottom}});
            }
        }
    }

private:
    static constexpr int kMaxDepth = 10;
    QChart* m_chart;
    QBarSeries* m_series;
};

// Each bar's value above it, drawn above everything else of the plot, the 3D faces included: the series' own
// labels sit under the faces, and a bar's side face would cover the digits of its lower neighbour's label.
class ValueLabelsItem : public QGraphicsObject {
public:
    ValueLabelsItem(QChart* chart, QBarSeries* series, const QFont& font)
        : QGraphicsObject(chart), m_chart(chart), m_series(series), m_font(font)
    {
        setObjectName(QStringLiteral("Chart1_values"));
        setZValue(20);
    }

    void set3D(bool on)
    {
        m_3D = on;
        update();
    }

    QRectF boundingRect() const override { return m_chart->plotArea().adjusted(-20, -40, 20, 0); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QList<QBarSet*> sets = m_series->barSets();
        if (sets.isEmpty() || m_chart->plotArea().isEmpty())
            return;
        painter->setFont(m_font);
        painter->setPen(kValueText);
        const QFontMetricsF metrics(m_font);
        const QPointF d = m_3D ? BarDepthItem::depth(m_chart, m_series) : QPointF();
        const qreal slot =
            (m_chart->mapToPosition(QPointF(1, 0), m_series) - m_chart->mapToPosition(QPointF(0, 0), m_series)).x()
            / sets.size();
        for (int s = 0; s < sets.size(); ++s) {
            QBarSet* set = sets.at(s);
            for (int i = 0; i < set->count(); ++i) {
                const qreal value = set->at(i);
                if (value == 0)
                    continue;
                const auto [left, right] = barSpan(s, int(sets.size()), i);
                const QPointF top = m_chart->mapToPosition(QPointF((left + right) / 2, value), m_series)
                    + QPointF(d.x() / 2, -d.y());
                const QString text = QString::number(qint64(value));
                const qreal width = metrics.horizontalAdvance(text);
                if (width <= slot) {
                    painter->drawText(QPointF(top.x() - width / 2, top.y() - 2 - metrics.descent()), text);
                } else {
                    // Too wide for the day's slot (two sets share it): the value reads upwards along its bar.
                    painter->save();
                    painter->translate(top.x() + metrics.ascent() / 2 - metrics.descent(), top.y() - 2);
                    painter->rotate(-90);
                    painter->drawText(QPointF(0, 0), text);
                    painter->restore();
                }
            }
        }
    }

private:
    QChart* m_chart;
    QBarSeries* m_series;
    QFont m_font;
    bool m_3D = false;
};

// What each mark of the chart is, in one line under the title: a swatch and a name for the bars, the bars over the
// budget, the burnt bars (while the month has any), the budget line and the average line.
class LegendItem : public QGraphicsObject {
public:
    enum class Mark { Box, Line, DashedLine };
    struct Entry {
        QString name;
        QColor colour;
        Mark mark = Mark::Box;
    };

    LegendItem(QChart* chart, const QFont& font) : QGraphicsObject(chart), m_font(font)
    {
        setObjectName(QStringLiteral("Chart1_legend"));
        setZValue(20);
    }

    void setEntries(const QList<Entry>& entries)
    {
        if (entries.size() == m_entries.size()
            && std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(), [](const Entry& a, const Entry& b) {
                   return a.name == b.name && a.colour == b.colour && a.mark == b.mark;
               }))
            return;
        prepareGeometryChange();
        m_entries = entries;
        qDeleteAll(m_names);
        m_names.clear();
        const QFontMetricsF metrics(m_font);
        qreal x = 0;
        for (const Entry& e : m_entries) {
            // The names are items of their own, so that what the legend says can be read from the scene.
            auto* name = new QGraphicsSimpleTextItem(e.name, this);
            name->setFont(m_font);
            name->setBrush(kValueText);
            name->setPos(x + kSwatch + 4, 0);
            m_names.append(name);
            x += kSwatch + 4 + metrics.horizontalAdvance(e.name) + kGap;
        }
        m_width = std::max<qreal>(0, x - kGap);
        update();
    }

    static qreal height(const QFont& font) { return QFontMetricsF(font).height(); }

    QRectF boundingRect() const override { return {0, 0, m_width, height(m_font)}; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const qreal h = height(m_font);
        for (int i = 0; i < m_entries.size(); ++i) {
            const Entry& e = m_entries.at(i);
            const qreal x = m_names.at(i)->pos().x() - 4 - kSwatch;
            const QRectF swatch(x, (h - kSwatch) / 2, kSwatch, kSwatch);
            if (e.mark == Mark::Box) {
                painter->setPen(QPen(Qt::gray, 1));
                painter->setBrush(e.colour);
                painter->drawRect(swatch);
            } else {
                painter->setPen(QPen(e.colour, 2, e.mark == Mark::DashedLine ? Qt::DashLine : Qt::SolidLine));
                painter->drawLine(QPointF(swatch.left(), swatch.center().y()),
                                  QPointF(swatch.right(), swatch.center().y()));
            }
        }
    }

private:
    static constexpr qreal kSwatch = 10;
    static constexpr qreal kGap = 12;
    QFont m_font;
    QList<Entry> m_entries;
    QList<QGraphicsSimpleTextItem*> m_names;
    qreal m_width = 0;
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
            // A day above its budget is a selected bar: the set draws it in this colour.
            m_bars->setSelectedColor(kBarOver);
        }
        m_barSeries->append(m_bars);
        // The values are drawn by the chart's own label item, above the 3D faces.
        m_barSeries->setLabelsVisible(false);
        m_barSeries->setBarWidth(kBarWidth);

        // The second set, burnt energy, joins the series only while some day has any.
        m_burnt = new QBarSet(QString(), this);
        m_burnt->setObjectName(QStringLiteral("Series1Burnt"));
        m_burnt->setBrush(kBurntBlue);
        m_burnt->setPen(QPen(Qt::gray, 1));

        m_line = new QLineSeries(m_chart);
        m_line->setObjectName(QStringLiteral("Series2"));
        m_line->setPen(QPen(kLineOrange, 2));
        m_line->setPointsVisible(false);

        m_average = new QLineSeries(m_chart);
        m_average->setObjectName(QStringLiteral("Series3"));
        m_average->setPen(QPen(kAveragePurple, 2, Qt::DashLine));
        m_average->setPointsVisible(false);

        m_chart->addSeries(m_barSeries);
        m_chart->addSeries(m_line);
        m_chart->addSeries(m_average);

        m_days = new QBarCategoryAxis(m_chart);
        m_days->setObjectName(QStringLiteral("AxisBottom"));
        m_energy = new QValueAxis(m_chart);
        m_energy->setObjectName(QStringLiteral("AxisLeft"));
        m_energy->setLabelFormat(QStringLiteral("%d"));
        // Until the first rebuild the chart shows the days of a long month over an everyday energy range, so the
        // empty chart reads as a chart and not as a stack of zeros.
        m_energy->setRange(0, 2500);
        m_energy->setTickCount(6);
        for (int day = 1; day <= 31; ++day)
            m_days->append(QString::number(day));
        for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(m_days), static_cast<QAbstractAxis*>(m_energy)}) {
            // The labels are read at the interface's own font size, which follows the user's larger fonts; a
            // smaller one would undo them.
            axis->setLabelsFont(font());
            axis->setTitleFont(font());
        }
        m_chart->addAxis(m_days, Qt::AlignBottom);
        m_chart->addAxis(m_energy, Qt::AlignLeft);
        for (QAbstractSeries* series :
             {static_cast<QAbstractSeries*>(m_barSeries), static_cast<QAbstractSeries*>(m_line),
              static_cast<QAbstractSeries*>(m_average)}) {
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
            QFont small = m_chart->titleFont();
            small.setPointSizeF(small.pointSizeF() * 0.8);
            m_legend = new LegendItem(m_chart, small);
            // The title's line, and the legend's under it.
            const int height = QFontMetrics(font).height() + int(std::ceil(LegendItem::height(small)));
            // Narrow margins leave the month's 31 day labels room to stand whole.
            m_chart->layout()->setContentsMargins(0, 0, 0, 0);
            m_chart->setMargins(QMargins(6, height + 12, 12, 4));
        }

        setRenderHint(QPainter::Antialiasing);
        setRubberBand(QChartView::RectangleRubberBand);
        setFrameShape(QFrame::StyledPanel);
        setMinimumHeight(150);

        m_depth = new BarDepthItem(m_chart, m_barSeries);
        {
            m_values = new ValueLabelsItem(m_chart, m_barSeries, font());
        }
        const auto redraw = [this] {
            m_depth->update();
            m_values->update();
        };
        connect(m_chart, &QChart::plotAreaChanged, m_depth, redraw);
        connect(m_energy, &QValueAxis::rangeChanged, m_depth, redraw);
        connect(m_days, &QBarCategoryAxis::rangeChanged, m_depth, redraw);
        connect(m_barSeries, &QBarSeries::countChanged, m_depth, redraw);
        for (QBarSet* set : {m_bars, m_burnt}) {
            connect(set, &QBarSet::valuesAdded, m_depth, redraw);
            connect(set, &QBarSet::valueChanged, m_depth, redraw);
            connect(set, &QBarSet::selectedBarsChanged, m_depth, redraw);
        }
        connect(m_chart, &QChart::plotAreaChanged, this, [this] { placeTitle(); });
    }

    QWidget* view() override { return this; }

    void showMonth(const EnergyChart& data) override
    {
        if (m_chart->isZoomed())
            m_chart->zoomReset();
        const int days = data.days();
        fill(m_bars, data.bars, days);
        // The burnt bars stand beside the eaten ones only while some day has any; without them the chart is drawn
        // exactly as before they existed.
        const bool burnt = data.hasBurnt();
        if (burnt) {
            fill(m_burnt, data.burnt, days);
            if (!m_barSeries->barSets().contains(m_burnt))
                m_barSeries->append(m_burnt);
        } else if (m_barSeries->barSets().contains(m_burnt)) {
            m_barSeries->take(m_burnt);
            m_burnt->setParent(this);
        }
        QList<int> over;
        for (int i = 0; i < days; ++i)
            if (data.overBudget(i))
                over << i;
        if (over != m_bars->selectedBars()) {
            m_bars->deselectAllBars();
            m_bars->selectBars(over);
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
        QList<QPointF> average;
        average.reserve(data.average.size());
        for (int i = 0; i < data.average.size(); ++i)
            if (!std::isnan(data.average.at(i))) // a week without entries has no average
                average << QPointF(i, data.average.at(i));
        m_average->replace(average);
        if (m_energy->min() != 0 || m_energy->max() != data.axisTop)
            m_energy->setRange(0, data.axisTop);
        // A tick at every round step from 0 to the top.
        const int ticks = data.axisStep > 0 ? int(std::lround(data.axisTop / data.axisStep)) + 1 : 6;
        if (m_energy->tickCount() != ticks)
            m_energy->setTickCount(ticks);
        m_barSeries->setName(data.barsTitle);
        m_bars->setLabel(data.barsTitle);
        m_burnt->setLabel(data.burntTitle);
        m_line->setName(data.lineTitle);
        m_average->setName(data.averageTitle);
        m_energy->setTitleText(data.leftAxisTitle);
        m_days->setTitleText(data.footText);
        QList<LegendItem::Entry> legend{{data.eatenTitle, kBarLime, LegendItem::Mark::Box}};
        if (data.budget > 0)
            legend.append({data.overTitle, kBarOver, LegendItem::Mark::Box});
        if (burnt)
            legend.append({data.burntTitle, kBurntBlue, LegendItem::Mark::Box});
        legend.append({data.budgetTitle, kLineOrange, LegendItem::Mark::Line});
        if (!average.isEmpty())
            legend.append({data.averageTitle, kAveragePurple, LegendItem::Mark::DashedLine});
        m_legend->setEntries(legend);
        setTitle(data.title);
        m_depth->update();
        m_values->update();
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

    void set3D(bool on) override
    {
        m_depth->setVisible(on);
        m_values->set3D(on);
    }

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
    // A month of another length only grows or shrinks the tail: rebuilding every bar would cost the chart's whole
    // layout again.
    static void fill(QBarSet* set, const QList<qint64>& values, int days)
    {
        const int common = std::min<int>(days, int(set->count()));
        for (int i = 0; i < common; ++i)
            if (set->at(i) != qreal(values.value(i)))
                set->replace(i, qreal(values.value(i)));
        if (set->count() > days) {
            set->remove(days, int(set->count()) - days);
        } else if (set->count() < days) {
            QList<qreal> tail;
            for (int i = common; i < days; ++i)
                tail << qreal(values.value(i));
            set->append(tail);
        }
    }

    // The title starts where the chart's left margin ends and sits in the top margin.
    void placeTitle()
    {
        const QRectF inner = m_chart->rect();
        m_title->setPos(inner.left() + 10, inner.top() + 5);
        m_legend->setPos(inner.left() + 10, inner.top() + 5 + m_title->boundingRect().height() + 2);
    }

    QChart* m_chart;
    QBarSeries* m_barSeries = nullptr;  // "Kcal": one bar per day, and the burnt bar beside it when there is any
    QBarSet* m_bars = nullptr;          // the day totals; a day above its budget is a selected bar
    QBarSet* m_burnt = nullptr;         // the energy burnt per day
    QLineSeries* m_line = nullptr;      // "BMR": the daily need across the month
    QLineSeries* m_average = nullptr;   // the trailing 7-day average of the totals
    QBarCategoryAxis* m_days = nullptr; // day numbers, titled "Date"
    QValueAxis* m_energy = nullptr;     // titled "Kcal"
    QGraphicsSimpleTextItem* m_title = nullptr;
    LegendItem* m_legend = nullptr;      // what each mark is, under the title
    QGraphicsObject* m_depth = nullptr;  // the bars' top and side faces of the 3D view
    ValueLabelsItem* m_values = nullptr; // each bar's value above it
};

} // namespace

// The module's one object (ui/moduleloader.h).
class MonthChartPlugin : public QObject, public MonthChartModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZV_MONTH_CHART_MODULE_IID)
    Q_INTERFACES(zv::planner::MonthChartModule)

public:
    MonthChart* makeChart(QWidget* parent) override { return new MonthChartView(parent); }

    void printDocument(QTextDocument* document, const QString& documentName, QWidget* parent) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        QPrintPreviewDialog preview(&printer, parent);
        preview.setObjectName(QStringLiteral("PrintMonthPreview"));
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                         [document](QPrinter* p) { document->print(p); });
        preview.exec();
    }
};

} // namespace zv::planner

#include "monthchartview.moc"
