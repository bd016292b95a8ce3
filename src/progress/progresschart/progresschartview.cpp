// The Progress page's chart, drawn with Qt Charts. Built as a module of its own, loaded when the page is first
// opened, so that a start does not pay for loading Qt Charts (see ui/moduleloader.h).

#include "core/dates.h"
#include "progress/core/daystarts.h"
#include "progress/progresschart.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <cmath>

namespace zv::progress {

namespace {

// The trend and the goal are told apart by lightness as well as by hue, so that they stay apart for eyes that
// confuse the hues: the trend a dark navy, the goal a light green and dashed. The chart keeps its own light
// background in every colour style of the program, so these hold in all of them.
const QColor kWeightGrey(0x70, 0x80, 0x90);
const QColor kTrendNavy(0x14, 0x30, 0x6B);
const QColor kGoalGreen(0x6C, 0xC0, 0x70);
const QColor kProjectionOrange(0xFF, 0x8C, 0x00);

constexpr int kWeightMarker = 6;

QImage weightMarker()
{
    // Drawn at twice the size for screens that scale.
    constexpr int size = 2 * kWeightMarker;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kWeightGrey.darker(130), 1));
    painter.setBrush(kWeightGrey);
    painter.drawEllipse(QRectF(0.5, 0.5, kWeightMarker - 1, kWeightMarker - 1));
    return image;
}

class ProgressChartView : public QChartView, public ProgressChart {
public:
    explicit ProgressChartView(QWidget* parent) : QChartView(new QChart, parent), m_chart(chart())
    {
        setObjectName(QStringLiteral("ProgressChart"));
        m_chart->setObjectName(QStringLiteral("ProgressChart_chart"));
        m_chart->setBackgroundRoundness(0);
        m_chart->layout()->setContentsMargins(0, 0, 0, 0);
        m_chart->setMargins(QMargins(6, 6, 12, 4));
        m_chart->legend()->setAlignment(Qt::AlignBottom);
        m_chart->setLocalizeNumbers(true);

        // The weighings as dots without a line, each painted from one picture. A line series paints its
        // markers itself; a scatter series keeps a graphics item for every point, which was most of the chart's
        // work when the page opened, and drawing each dot as a stroked ellipse cost the "All" range a sixth of
        // its time.
        m_weights = new QLineSeries(m_chart);
        m_weights->setObjectName(QStringLiteral("ProgressWeights"));
        QPen noLine(kWeightGrey); // no line between the dots; its colour is the legend's
        noLine.setStyle(Qt::NoPen);
        m_weights->setPen(noLine);
        m_weights->setMarkerSize(kWeightMarker);
        m_weights->setLightMarker(weightMarker());
        m_trend = new QLineSeries(m_chart);
        m_trend->setObjectName(QStringLiteral("ProgressTrend"));
        m_trend->setPen(QPen(kTrendNavy, 2.5));
        m_goal = new QLineSeries(m_chart);
        m_goal->setObjectName(QStringLiteral("ProgressGoal"));
        {
            // Long dashes, unlike the projection's short ones.
            QPen goal(kGoalGreen, 2);
            goal.setDashPattern({6, 3});
            m_goal->setPen(goal);
        }
        m_projection = new QLineSeries(m_chart);
        m_projection->setObjectName(QStringLiteral("ProgressProjection"));
        m_projection->setPen(QPen(kProjectionOrange, 2, Qt::DashLine));

        m_days = new QDateTimeAxis(m_chart);
        m_days->setObjectName(QStringLiteral("ProgressAxisDate"));
        m_days->setTickCount(6);
        m_kg = new QValueAxis(m_chart);
        m_kg->setObjectName(QStringLiteral("ProgressAxisKg"));
        m_kg->setLabelFormat(QStringLiteral("%.0f"));
        m_chart->addAxis(m_days, Qt::AlignBottom);
        m_chart->addAxis(m_kg, Qt::AlignLeft);
        for (QAbstractSeries* s :
             {static_cast<QAbstractSeries*>(m_weights), static_cast<QAbstractSeries*>(m_trend),
              static_cast<QAbstractSeries*>(m_goal), static_cast<QAbstractSeries*>(m_projection)}) {
            m_chart->addSeries(s);
            s->attachAxis(m_days);
            s->attachAxis(m_kg);
        }
        setRenderHint(QPainter::Antialiasing);
        setFrameShape(QFrame::StyledPanel);
        setMinimumHeight(180);
    }

    QWidget* view() override { return this; }

    void setTexts(const ProgressChartTexts& texts) override
    {
        m_weights->setName(texts.weights);
        m_trend->setName(texts.trend);
        m_goal->setName(texts.goal);
        m_projection->setName(texts.projection);
        m_days->setTitleText(texts.dateAxis);
        m_kg->setTitleText(texts.kgAxis);
        m_chart->setLocale(texts.locale);
    }

    void show(const ProgressChartData& data) override
    {
        // The axes first: each change of a range places every point again.
        const qint64 span = data.from.daysTo(data.to);
        const QLocale locale = m_chart->locale();
        m_days->setFormat(span > 200 ? axisMonthFormat(locale) : axisDayFormat(locale));
        m_days->setRange(data.from.startOfDay(), data.to.startOfDay());
        // A little room above and below the points.
        const double low = std::floor(data.lowKg - 1);
        const double high = std::ceil(data.highKg + 1);
        m_kg->setRange(low, high);
        // Round ticks (80, 85, 90) rather than fifths of whatever range the weights span.
        m_kg->setTickCount(5);
        m_kg->applyNiceNumbers();
        // The labels are whole kilograms: over a span of a few, ticks of a half would read "95, 95" twice.
        const double kgSpan = m_kg->max() - m_kg->min();
        if (kgSpan / (m_kg->tickCount() - 1) < 1)
            m_kg->setTickCount(int(std::lround(kgSpan)) + 1);

        m_weights->replace(data.weights);
        m_trend->replace(data.trend);
        QList<QPointF> goal;
        if (data.goalKg)
            goal = {QPointF(DayStarts::startOf(data.from), *data.goalKg),
                    QPointF(DayStarts::startOf(data.to), *data.goalKg)};
        m_goal->replace(goal);
        m_projection->replace(data.projection);
        // A series without points keeps out of the legend.
        showInLegend(m_goal, data.goalKg.has_value());
        showInLegend(m_projection, !data.projection.isEmpty());
        showInLegend(m_trend, !data.trend.isEmpty());
    }

private:
    void showInLegend(QAbstractSeries* series, bool on)
    {
        for (QLegendMarker* marker : m_chart->legend()->markers(series))
            marker->setVisible(on);
    }

    QChart* m_chart;
    QLineSeries* m_weights = nullptr;
    QLineSeries* m_trend = nullptr;
    QLineSeries* m_goal = nullptr;
    QLineSeries* m_projection = nullptr;
    QDateTimeAxis* m_days = nullptr;
    QValueAxis* m_kg = nullptr;
};

} // namespace

// The module's one object (ui/moduleloader.h).
class ProgressChartPlugin : public QObject, public ProgressChartModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZV_PROGRESS_CHART_MODULE_IID)
    Q_INTERFACES(zv::progress::ProgressChartModule)

public:
    ProgressChart* makeChart(QWidget* parent) override { return new ProgressChartView(parent); }
};

} // namespace zv::progress

#include "progresschartview.moc"
