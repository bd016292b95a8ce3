// The floor for bench_progress: a plain Qt Charts line series of 3,650 points with a date axis and a value axis
// in a chart view, made, shown and drawn. Run with -median N.

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

class FloorProgress : public QObject {
    Q_OBJECT

private slots:
    void lineSeriesDrawn()
    {
        const QDate today = QDate::currentDate();
        QList<QPointF> points;
        for (int i = 0; i < 3650; ++i)
            points.append(QPointF(today.addDays(-i).startOfDay().toMSecsSinceEpoch(), 80.0 + (i % 7) * 0.3));
        QBENCHMARK
        {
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
            QChartView view(chart);
            view.resize(540, 400);
            view.show();
            view.repaint();
        }
    }
};

QTEST_MAIN(FloorProgress)
#include "floor_progress.moc"
