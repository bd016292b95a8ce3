// The chart's day starts, counted from the last day asked of the C library, against asking it for every day: in
// zones with summer time, with changes at midnight (the day then starts at 01:00) and with a day skipped whole.
#include "progress/core/daystarts.h"

#include <QDateTime>
#include <QTest>

#include <ctime>

class TestDayStarts : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheLibrary_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("step"); // days between the days asked for: a weight every day, or every few
        for (const char* zone :
             {"UTC", "Europe/Belgrade", "America/New_York", "Australia/Lord_Howe", "America/Sao_Paulo", "Pacific/Apia"})
            for (int step : {1, 3})
                QTest::newRow(qPrintable(QStringLiteral("%1 every %2").arg(QLatin1String(zone)).arg(step)))
                    << QByteArray(zone) << step;
    }
    void sameAsTheLibrary()
    {
        QFETCH(QByteArray, zone);
        QFETCH(int, step);
        const QByteArray before = qgetenv("TZ");
        qputenv("TZ", zone);
        ::tzset();
        // Sao Paulo skipped its midnight in spring until 2018; Apia skipped 30 December 2011.
        const QDate from(2008, 1, 1), to(2026, 12, 31);
        zv::progress::DayStarts starts(from, to);
        QStringList wrong;
        for (QDate d = from; d <= to && wrong.size() < 3; d = d.addDays(step))
            if (starts(d) != d.startOfDay().toMSecsSinceEpoch())
                wrong << d.toString(Qt::ISODate);
        qputenv("TZ", before);
        ::tzset();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestDayStarts)
#include "tst_daystarts.moc"
