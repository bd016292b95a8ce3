// The floor for bench_progress: a plain Qt Charts line series of 3,650 points with a date axis and a value axis
// in a chart view, made, shown and drawn. Run with -median N.
//
// show() and repaint() alone draw nothing here: the window is exposed, the chart laid out and the view painted
// from the event loop. The events are run until the window is exposed, and the view's paint is checked.

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QDeadlineTimer>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>
#include <QWindow>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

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
            PaintCounter counter;
            view.viewport()->installEventFilter(&counter);
            view.show();
            for (QDeadlineTimer deadline(5000); !view.windowHandle()->isExposed() && !deadline.hasExpired();)
                QCoreApplication::processEvents();
            QVERIFY(counter.paints > 0);
        }
    }
};

QTEST_MAIN(FloorProgress)
#include "floor_progress.moc"
