// The Planner's month chart as data: one bar per day of the calendar date's month, the unrounded need line and
// the title with the month's name in the interface language.

#include "core/translation.h"
#include "planner/core/dayview.h"
#include "planner/core/energychart.h"

#include <QTest>

#include <cmath>

using namespace zv::planner;

namespace {

QStringList dayLabels(int n)
{
    QStringList labels;
    for (int d = 1; d <= n; ++d)
        labels.append(QString::number(d));
    return labels;
}

} // namespace

class TestEnergyChart : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("en_US")); }

    void oneBarPerDayOfTheMonth_data()
    {
        QTest::addColumn<QDate>("calendarDate");
        QTest::addColumn<int>("days");
        QTest::newRow("leap February") << QDate(2024, 2, 10) << 29;
        QTest::newRow("common February") << QDate(2023, 2, 28) << 28;
        QTest::newRow("April") << QDate(2024, 4, 30) << 30;
        QTest::newRow("March") << QDate(2024, 3, 15) << 31;
    }
    void oneBarPerDayOfTheMonth()
    {
        QFETCH(QDate, calendarDate);
        QFETCH(int, days);
        QList<qint64> totals(days, 0);
        totals[0] = 523;
        totals[days - 1] = 2000;
        const EnergyChart chart = energyChart(calendarDate, totals, 1498.6975, 1.2, QLocale(QLocale::English));
        QCOMPARE(chart.days(), days);
        QCOMPARE(chart.labels, dayLabels(days));
        QCOMPARE(chart.bars, totals);
        QCOMPARE(chart.highestValue(), 2000.0);
    }

    void missingTotalsCountZeroAndExtraOnesAreIgnored()
    {
        const QDate february(2024, 2, 1);
        QList<qint64> expected(29, 0);
        expected[0] = 7;
        QCOMPARE(energyChart(february, {7}, 1000, 1, QLocale::c()).bars, expected);
        QList<qint64> tooMany(31, 5);
        QCOMPARE(energyChart(february, tooMany, 1000, 1, QLocale::c()).bars, QList<qint64>(29, 5));
        // Days without rows: bars of height 0, the line still stands above them.
        const EnergyChart empty = energyChart(february, {}, 1000, 1.2, QLocale::c());
        QCOMPARE(empty.bars, QList<qint64>(29, 0));
        QCOMPARE(empty.highestValue(), 1200.0);
    }

    void needLineIsNotRounded()
    {
        const EnergyChart chart = energyChart(QDate(2024, 3, 15), {}, 1498.6975, 1.2, QLocale::c());
        QCOMPARE(chart.need, 1798.437);
        QVERIFY(chart.need != 1798.0);
    }

    void titleAndAxisTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QDate>("calendarDate");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("foot");

        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
        QTest::newRow("March") << QString() << english << QDate(2024, 3, 15)
                               << "Your Energy Breakdown for the current month (March)"
                               << "Date";
        // "current month" whatever month and year the calendar shows.
        QTest::newRow("another year's March")
            << QString() << english << QDate(1999, 3, 1) << "Your Energy Breakdown for the current month (March)"
            << "Date";
        QTest::newRow("Serbian December") << QStringLiteral("sr") << serbian << QDate(2023, 12, 31)
                                          << "Vaš energetski bilans za tekući mesec (decembar)"
                                          << "Datum";
        QTest::newRow("Serbian February") << QStringLiteral("sr") << serbian << QDate(2024, 2, 29)
                                          << "Vaš energetski bilans za tekući mesec (februar)"
                                          << "Datum";
    }
    void titleAndAxisTexts()
    {
        QFETCH(QString, language);
        QFETCH(QLocale, locale);
        QFETCH(QDate, calendarDate);
        QFETCH(QString, title);
        QFETCH(QString, foot);
        QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR),
                                             language.isEmpty() ? QStringLiteral("en_US") : language));
        QCOMPARE(zv::translation::languageInForce(), language);
        const EnergyChart chart = energyChart(calendarDate, {}, 1500, 1.2, locale);
        QCOMPARE(chart.title, title);
        QCOMPARE(chart.footText, foot);
        QCOMPARE(chart.leftAxisTitle, QStringLiteral("Kcal"));
    }

    void valueAxisTicksOnRoundSteps_data()
    {
        QTest::addColumn<double>("highest");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("step");
        QTest::newRow("nothing") << 0.0 << 2500.0 << 500.0;
        QTest::newRow("the need line") << 1798.437 << 2500.0 << 500.0;
        QTest::newRow("1875") << 1875.0 << 2500.0 << 500.0;
        QTest::newRow("3000") << 3000.0 << 4000.0 << 1000.0;
        QTest::newRow("450") << 450.0 << 600.0 << 200.0;
        QTest::newRow("110: 2.5 steps") << 110.0 << 125.0 << 25.0;
        QTest::newRow("3: whole labels") << 3.0 << 4.0 << 1.0;
    }
    void valueAxisTicksOnRoundSteps()
    {
        QFETCH(double, highest);
        QFETCH(double, top);
        QFETCH(double, step);
        QCOMPARE(valueAxis(highest), (ValueAxis{top, step}));
    }

    void valueAxisForAnyMonth()
    {
        // Whatever the highest value: a round step, a whole number of steps, room for the label above the top value.
        for (double highest = 1; highest < 20000; highest = highest * 1.07 + 3) {
            const ValueAxis axis = valueAxis(highest);
            const double mantissa = axis.step / std::pow(10.0, std::floor(std::log10(axis.step)));
            QVERIFY2(mantissa == 1 || mantissa == 2 || mantissa == 2.5 || mantissa == 5,
                     qPrintable(QString::number(axis.step)));
            const double steps = axis.top / axis.step;
            QCOMPARE(steps, std::round(steps));
            QVERIFY(steps >= 2 && steps <= 5);
            QVERIFY(axis.top >= highest * 1.1);
        }
    }

    void budgetAverageAndBurnt()
    {
        const QDate march(2024, 3, 15);
        QList<qint64> totals(31, 0);
        totals[0] = 1875;
        totals[1] = 1798;
        totals[3] = 1000;
        // More than six days before the 1st: only the last six count.
        const EnergyChart chart = energyChart(march, totals, 1498.6975, 1.2, QLocale::c(),
                                              {1798, {9999, 700, 700, 700, 700, 700, 700}, {}});
        QCOMPARE(chart.budget, 1798);
        QVERIFY(chart.overBudget(0));
        QVERIFY(chart.overBudget(1)); // equal to the budget: the day's sentence says "exceeded by 0"
        QVERIFY(!chart.overBudget(2));
        QCOMPARE(chart.average.size(), 4); // up to day 4, the last with a total
        QCOMPARE(chart.average[0], (6 * 700 + 1875) / 7.0);
        // Day 3 has no entries: the windows that hold it average the six days that have.
        QCOMPARE(chart.average[2], (4 * 700 + 1875 + 1798) / 6.0);
        QCOMPARE(chart.average[3], (3 * 700 + 1875 + 1798 + 1000) / 6.0);
        QVERIFY(!chart.hasBurnt());
        QVERIFY(chart.burnt.isEmpty());
        QCOMPARE(chart.axisTop, 2500.0);
        QCOMPARE(chart.axisStep, 500.0);

        // Fewer days before the 1st count 0; no budget marks no bar; burnt energy joins the axis range.
        QList<qint64> burnt(31, 0);
        burnt[30] = 3000;
        const EnergyChart other = energyChart(march, totals, 1000, 1, QLocale::c(), {0, {700}, burnt});
        QCOMPARE(other.average[0], (700 + 1875) / 2.0);
        QVERIFY(!other.overBudget(0));
        QVERIFY(other.hasBurnt());
        QCOMPARE(other.burnt.size(), 31);
        QCOMPARE(other.burnt[30], 3000);
        QCOMPARE(other.highestValue(), 3000.0);
        QCOMPARE(other.axisTop, 4000.0);

        // A month without rows has no average line.
        QVERIFY(energyChart(march, {}, 1000, 1, QLocale::c(), {1000, {700, 700}, {}}).average.isEmpty());
    }

    // A bar is in the warning colour exactly when the day's budget sentence says the day exceeded its budget: what
    // it ate against the budget plus what it burnt.
    void overBudgetCountsWhatTheDayBurnt_data()
    {
        QTest::addColumn<qint64>("eaten");
        QTest::addColumn<qint64>("burnt");
        QTest::addColumn<bool>("over");
        QTest::newRow("over the budget, within it with the burnt") << qint64(2040) << qint64(500) << false;
        QTest::newRow("over the budget and the burnt") << qint64(2600) << qint64(500) << true;
        QTest::newRow("exactly the budget and the burnt") << qint64(2500) << qint64(500) << true;
        QTest::newRow("over the budget, nothing burnt") << qint64(2040) << qint64(0) << true;
        QTest::newRow("under the budget") << qint64(1999) << qint64(0) << false;
        QTest::newRow("nothing eaten") << qint64(0) << qint64(300) << false;
    }
    void overBudgetCountsWhatTheDayBurnt()
    {
        QFETCH(qint64, eaten);
        QFETCH(qint64, burnt);
        QFETCH(bool, over);
        const QDate day(2026, 12, 10);
        QList<qint64> totals(31, 0);
        totals[9] = eaten;
        QList<qint64> burntPerDay(31, 0);
        burntPerDay[9] = burnt;
        // Another day burnt something, so the month has burnt bars whatever this day did.
        burntPerDay[0] = 100;
        const EnergyChart chart = energyChart(day, totals, 2000, 1, QLocale::c(), {2000, {}, burntPerDay});
        QCOMPARE(chart.overBudget(9), over);
        const bool sentenceOver = zv::planner::budgetSentence(eaten, 2000, day, QLocale::c(), burnt)
                                      .startsWith(QLatin1String("You have exceeded"));
        QCOMPARE(sentenceOver, over);
    }

    // The 7-day average is the mean of the days with entries among the seven, not of seven days with the empty
    // ones counted as 0 kcal; a week without any entry has no average.
    void averageOverTheDaysWithEntries()
    {
        // Four days logged around the 1st of December: 26, 28 and 30 November and 1 December.
        const QDate december(2026, 12, 1);
        QList<qint64> totals(31, 0);
        totals[0] = 2000;
        totals[12] = 1500; // the 13th, after a week and more without entries
        const EnergyChart chart = energyChart(december, totals, 2000, 1, QLocale::c(),
                                              {2000, {0, 1800, 0, 2100, 0, 1960}, {}});
        QCOMPARE(chart.average.size(), 13);
        QCOMPARE(chart.average[0], 1965.0);
        QCOMPARE(chart.average[3], (2100 + 1960 + 2000) / 3.0); // 4 December: 28 November to 4 December
        QCOMPARE(chart.average[6], 2000.0);                     // only the 1st in the week
        QVERIFY(std::isnan(chart.average[7]));                  // 2 to 8 December: nothing logged
        QCOMPARE(chart.average[12], 1500.0);
        QCOMPARE(chart.highestValue(), 2020.0); // the 4th's average; the days without one count nothing
        QCOMPARE(chart.eatenTitle, QStringLiteral("Eaten"));
        QCOMPARE(chart.overTitle, QStringLiteral("Over budget"));
        QCOMPARE(chart.budgetTitle, QStringLiteral("Budget"));
    }

    void invalidDateGivesAnEmptyChart()
    {
        const EnergyChart chart = energyChart(QDate(), {1, 2, 3}, 1500, 1.2, QLocale::c());
        QCOMPARE(chart.days(), 0);
        QVERIFY(chart.labels.isEmpty());
        QCOMPARE(chart.title, QStringLiteral("Your Energy Breakdown for the current month"));
    }
};

QTEST_GUILESS_MAIN(TestEnergyChart)
#include "tst_energychart.moc"
