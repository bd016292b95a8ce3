// The weight log's trend, weekly rate, goal date and energy balance, on literal cases worked out by hand from the
// formula (T(d) = T(d-1) + 0.1 x (W(d) - T(d-1)), a day without a weight keeping the trend).
#include "progress/core/progresstexts.h"
#include "progress/core/trend.h"

#include <QTest>

#include <cmath>

using namespace zv::progress;

namespace {

const QDate kDay0(2027, 1, 1);

QList<WeightEntry> series(int days, double first, double perDay)
{
    QList<WeightEntry> entries;
    for (int i = 0; i < days; ++i)
        entries.append({kDay0.addDays(i), first + perDay * i});
    return entries;
}

} // namespace

class TestTrend : public QObject {
    Q_OBJECT

private slots:
    void trendAndRate_data()
    {
        QTest::addColumn<QList<WeightEntry>>("entries");
        QTest::addColumn<double>("lastTrend");
        QTest::addColumn<double>("rate"); // NaN: no rate
        QTest::addColumn<int>("direction");

        QTest::newRow("constant weight") << series(10, 80, 0) << 80.0 << 0.0 << int(Direction::Steady);
        // 60 days losing 0.1 kg a day: the trend lags the scale by about nine days' loss and falls 0.69 kg a week.
        QTest::newRow("steady loss") << series(60, 90, -0.1) << 84.99820 << -0.69322 << int(Direction::Falling);
        QTest::newRow("rising") << series(40, 60, 0.05) << 61.50739 << 0.32210 << int(Direction::Rising);
        // Weighed on days 0, 3 and 10 only: 80, 80, 80, 79.9 (day 3) ... 79.9, 79.71 (day 10).
        QTest::newRow("gaps of several days")
            << QList<WeightEntry>{{kDay0.addDays(10), 78}, {kDay0, 80}, {kDay0.addDays(3), 79}} << 79.71 << -0.13682
            << int(Direction::Falling);
        QTest::newRow("a single entry") << QList<WeightEntry>{{kDay0, 75.5}} << 75.5 << qQNaN() << -1;
        // Two entries of one day: the first given counts and the later days go on moving the trend, as above.
        QTest::newRow("a second entry of a day")
            << QList<WeightEntry>{{kDay0, 80}, {kDay0, 95}, {kDay0.addDays(3), 79}, {kDay0.addDays(10), 78}} << 79.71
            << -0.13682 << int(Direction::Falling);
    }
    void trendAndRate()
    {
        QFETCH(QList<WeightEntry>, entries);
        QFETCH(double, lastTrend);
        QFETCH(double, rate);
        QFETCH(int, direction);

        const QList<TrendDay> days = dailyTrend(entries);
        QVERIFY(!days.isEmpty());
        QCOMPARE(days.first().date, std::min_element(entries.cbegin(), entries.cend(), [](auto& a, auto& b) {
                                        return a.date < b.date;
                                    })->date);
        QVERIFY2(std::abs(days.last().trend - lastTrend) < 1e-4, qPrintable(QString::number(days.last().trend)));
        const std::optional<double> r = weeklyRate(days);
        if (std::isnan(rate)) {
            QVERIFY(!r);
            return;
        }
        QVERIFY(r);
        QVERIFY2(std::abs(*r - rate) < 1e-4, qPrintable(QString::number(*r)));
        QCOMPARE(int(zv::progress::direction(*r)), direction);
    }

    // Entries in any order give each day its trend; a day later than the log carries the trend over.
    void trendOfEntriesInAnyOrderCarriedOver()
    {
        const QList<WeightEntry> entries{{kDay0.addDays(10), 78}, {kDay0, 80}, {kDay0.addDays(3), 79}};
        const QList<TrendDay> days = dailyTrend(entries, kDay0.addDays(20));
        QCOMPARE(days.at(0).trend, 80.0);
        QVERIFY(std::abs(days.at(3).trend - 79.9) < 1e-9);
        QVERIFY(std::abs(days.at(10).trend - 79.71) < 1e-9);
        QCOMPARE(days.size(), 21);
        QVERIFY(std::abs(days.last().trend - 79.71) < 1e-9);
        QVERIFY(dailyTrend({}).isEmpty());
    }

    void goalOutlook_data()
    {
        QTest::addColumn<double>("trend");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("first");
        QTest::addColumn<int>("state");
        QTest::addColumn<QDate>("date");

        using S = GoalOutlook::State;
        // 10 kg at 0.5 kg a week: 140 days after 1 January 2027.
        QTest::newRow("losing towards the goal")
            << 80.0 << -0.5 << 70.0 << 85.0 << int(S::Projected) << QDate(2027, 5, 21);
        // 8 kg at 0.35 kg a week: 160 days.
        QTest::newRow("gaining towards the goal")
            << 62.0 << 0.35 << 70.0 << 60.0 << int(S::Projected) << QDate(2027, 6, 10);
        QTest::newRow("a part of a day is a day")
            << 70.1 << -0.5 << 70.0 << 85.0 << int(S::Projected) << QDate(2027, 1, 3);
        QTest::newRow("moving away") << 80.0 << 0.5 << 70.0 << 85.0 << int(S::MovingAway) << QDate();
        QTest::newRow("steady") << 80.0 << -0.04 << 70.0 << 85.0 << int(S::NotCloser) << QDate();
        QTest::newRow("goal passed while losing") << 69.9 << -0.5 << 70.0 << 85.0 << int(S::Reached) << QDate();
        QTest::newRow("goal passed while gaining") << 70.2 << 0.2 << 70.0 << 60.0 << int(S::Reached) << QDate();
        QTest::newRow("at the goal") << 70.0 << 0.0 << 70.0 << 70.0 << int(S::Reached) << QDate();
    }
    void goalOutlook()
    {
        QFETCH(double, trend);
        QFETCH(double, rate);
        QFETCH(double, goal);
        QFETCH(double, first);
        QFETCH(int, state);
        QFETCH(QDate, date);
        const GoalOutlook o = zv::progress::goalOutlook(trend, kDay0, rate, goal, first);
        QCOMPARE(int(o.state), state);
        QCOMPARE(o.date, date);
    }

    void energyBalance_data()
    {
        QTest::addColumn<int>("diaryDays");
        QTest::addColumn<int>("weighings");
        QTest::addColumn<bool>("shown");

        QTest::newRow("two weeks of both") << 14 << 34 << true;
        QTest::newRow("six diary days") << 6 << 34 << false;
        QTest::newRow("six weighings in the window") << 14 << 6 << false;
    }
    void energyBalance()
    {
        QFETCH(int, diaryDays);
        QFETCH(int, weighings);
        QFETCH(bool, shown);

        // Diary days 100 .. 113 (and older ones that fall out of the window), 1620 kcal each against 2000.
        const QDate d100 = kDay0.addDays(100);
        QList<DiaryDay> diary;
        for (int i = 0; i < diaryDays; ++i)
            diary.append({d100.addDays(13 - i), 1620});
        if (diaryDays == 14)
            diary.append({kDay0.addDays(50), 3000}); // older than the last 14 days with entries: left out
        // Weighed every day up to day 113, losing 0.1 kg a day from 90 kg on day 80; with `weighings` < 14 only
        // the last ones lie in the window.
        QList<WeightEntry> weights;
        for (int d = 80; d <= 113; ++d)
            if (d < 100 || d > 113 - weighings)
                weights.append({kDay0.addDays(d), 90 - 0.1 * (d - 80)});

        const std::optional<EnergyBalance> b = zv::progress::energyBalance(diary, 2000, weights);
        QCOMPARE(bool(b), shown);
        if (!b)
            return;
        QCOMPARE(b->days, 14);
        QCOMPARE(b->diaryKcalPerDay, 380.0);
        QVERIFY2(std::abs(b->trendKcalPerDay - 721.664) < 1e-3, qPrintable(QString::number(b->trendKcalPerDay)));
        QCOMPARE(balanceSentence(*b, QLocale::c()),
                 QStringLiteral("Your diary says you ate 380 kcal a day under your budget over the last 14 days "
                                "with entries; your weight trend says about 720 kcal a day."));
    }

    // The diary's balance is the Planner's: what each day ate against the budget plus what it burnt; and only the
    // days up to today count, not the meals planned ahead.
    void energyBalanceCountsBurntAndStopsAtToday()
    {
        const QDate today = kDay0.addDays(113);
        QList<DiaryDay> diary;
        for (int i = 0; i < 14; ++i)
            diary.append({today.addDays(-i), 1620, 500});
        // Planned ahead: three days far over the budget after today.
        for (int i = 1; i <= 3; ++i)
            diary.append({today.addDays(i), 4000, 0});
        QList<WeightEntry> weights;
        for (int d = 80; d <= 113; ++d)
            weights.append({kDay0.addDays(d), 90 - 0.1 * (d - 80)});

        const std::optional<EnergyBalance> b = zv::progress::energyBalance(diary, 2000, weights, today);
        QVERIFY(b);
        QCOMPARE(b->days, 14);
        QCOMPARE(b->diaryKcalPerDay, 880.0); // 2000 + 500 - 1620
        QVERIFY2(std::abs(b->trendKcalPerDay - 721.664) < 1e-3, qPrintable(QString::number(b->trendKcalPerDay)));
    }

    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QLocale c = QLocale::c();
        QTest::newRow("falling") << trendSentence(84.31, -0.4249, c)
                                 << QStringLiteral("Your trend: 84.3 kg, falling 0.42 kg a week.");
        QTest::newRow("rising") << trendSentence(61.5074, 0.3221, c)
                                << QStringLiteral("Your trend: 61.5 kg, rising 0.32 kg a week.");
        QTest::newRow("steady") << trendSentence(80, 0.049, c) << QStringLiteral("Your trend: 80.0 kg, steady.");
        QTest::newRow("projected") << goalSentence({GoalOutlook::State::Projected, QDate(2027, 3, 12)}, 70, c)
                                   << QStringLiteral("At this pace you reach your goal of 70 kg around 12 March 2027.");
        QTest::newRow("away") << goalSentence({GoalOutlook::State::MovingAway, {}}, 70, c)
                              << QStringLiteral("At this pace you move away from your goal.");
        QTest::newRow("reached") << goalSentence({GoalOutlook::State::Reached, {}}, 70, c)
                                 << QStringLiteral("You have reached your goal.");
        QTest::newRow("over the budget, trend agrees")
            << balanceSentence({10, -155.4, -404}, c)
            << QStringLiteral("Your diary says you ate 155 kcal a day over your budget over the last 10 days with "
                              "entries; your weight trend says about 400 kcal a day.");
        QTest::newRow("under the budget, trend disagrees")
            << balanceSentence({14, 200, -96}, c)
            << QStringLiteral("Your diary says you ate 200 kcal a day under your budget over the last 14 days with "
                              "entries; your weight trend says about 100 kcal a day over.");
        QTest::newRow("nothing left out") << leftOutSentence(0) << QString();
        QTest::newRow("rows left out")
            << leftOutSentence(3)
            << QStringLiteral("Stored rows left out: 3 (not a weight from 20 to 400 kg of a day from 1900 to today, "
                              "or a day's second weight).");
    }
    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

QTEST_GUILESS_MAIN(TestTrend)
#include "tst_trend.moc"
