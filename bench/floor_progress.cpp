// The floor for bench_progress: a plain Qt Charts line series of 3,650 points with a date axis and a value axis
// in a chart view, made and drawn in a tab of a window of the page's size that is already on screen, timed as
// the page is (openingtime.h).

#include "openingtime.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QTabWidget>
#include <QTest>
#include <QValueAxis>

class FloorProgress : public QObject {
    Q_OBJECT

private:
    QTabWidget m_pager;

private slots:
    void initTestCase()
    {
        m_pager.addTab(new QWidget, QStringLiteral("Planner"));
        m_pager.resize(900, 600);
        m_pager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_pager));
    }

    void lineSeriesDrawn()
    {
        const QDate today = QDate::currentDate();
        QList<QPointF> points;
        for (int i = 0; i < 3650; ++i)
            points.append(QPointF(today.addDays(-i).startOfDay().toMSecsSinceEpoch(), 80.0 + (i % 7) * 0.3));
        const double ms = bench::medianOpeningMs(31, [&] {
            auto* chart = new QChart;
            auto* series = new QLineSeries(chart);
            series->replace(points);
            chart->addSeries(series);
            auto* days = new QDateTimeAxis(chart);
            auto* kg = new QValueAxis(chart);
            chart->addAxis(days, Qt::AlignBottom);
            chart->addAxis(kg, Qt::AlignLeft);
            series->attachAxis(days);
            series->attachAxis(kg);
            days->setRange(today.addDays(-3650).startOfDay(), today.startOfDay());
            kg->setRange(79, 83);
            auto* view = new QChartView(chart);
            m_pager.setCurrentIndex(m_pager.addTab(view, QStringLiteral("Progress")));
            return bench::Opened{view->viewport(), [view] { delete view; }};
        });
        QVERIFY2(ms >= 0, "the chart was not drawn");
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }
};

QTEST_MAIN(FloorProgress)
#include "floor_progress.moc"
