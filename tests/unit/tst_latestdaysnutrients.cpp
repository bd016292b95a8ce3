// The newest days' sums kept between views: after each change of the diary, announced by its days, they equal a
// whole read of the diary, and only the days that can matter are read again.

#include "planner/core/latestdaysnutrients.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QTest>

using zv::planner::LatestDaysNutrients;
using zv::store::Database;
using zv::store::Diary;
using zv::store::Nutrient;
using zv::store::NutrientTotals;

namespace {

const QDate kToday(2024, 3, 31);

// One change of the diary: a food added to a day (its protein in grams), or every food of a day removed.
struct Change {
    int dayBeforeToday = 0; // negative: a day after today
    double protein = 0;     // 0: the day's foods removed
};

// An empty diary of the current layout in a folder of its own.
struct TemporaryDiary {
    QTemporaryDir dir;
    Database db = [this] {
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        {
            const Database created = Database::open({file, QString(), false, true});
            zv::store::createDiaryTable(created);
        }
        return Database::open({file, QString(), false, false, &zv::store::diarySchema()});
    }();
    Diary diary{db};
};

} // namespace

Q_DECLARE_METATYPE(QList<Change>)

class TestLatestDaysNutrients : public QObject {
    Q_OBJECT

private slots:
    void followsTheDiary_data()
    {
        QTest::addColumn<int>("daysBefore"); // days with one food each, every other day back from today
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<int>("reads"); // statements the view after the changes runs

        // The day an add went to is the day the view shows: nothing to read.
        QTest::newRow("an add to the day shown") << 10 << QList<Change>{{0, 5}} << 0;
        QTest::newRow("an add to a day among the newest") << 10 << QList<Change>{{3, 5}} << 1;
        QTest::newRow("an add to a new day pushes the oldest out") << 10 << QList<Change>{{1, 5}} << 1;
        QTest::newRow("an add older than the seventh newest is not read") << 10 << QList<Change>{{30, 5}} << 0;
        QTest::newRow("a young diary takes an older day in") << 3 << QList<Change>{{30, 5}} << 1;
        QTest::newRow("a meal planned ahead does not count") << 10 << QList<Change>{{-2, 5}} << 0;
        // The newest day's foods removed: the eighth newest comes in, from a whole read.
        QTest::newRow("a newest day emptied brings in the one before them") << 10 << QList<Change>{{2, 0}} << 2;
        QTest::newRow("a young diary's day emptied") << 3 << QList<Change>{{2, 0}} << 1;
        QTest::newRow("several changes") << 10 << QList<Change>{{1, 2}, {5, 3}, {40, 4}} << 2;
    }

    void followsTheDiary()
    {
        QFETCH(int, daysBefore);
        QFETCH(QList<Change>, changes);
        QFETCH(int, reads);
        const TemporaryDiary temporary;
        const Diary& diary = temporary.diary;
        const auto add = [&diary](const QDate& day, double protein) {
            zv::store::Nutrients n;
            n[Nutrient::Protein] = protein;
            diary.insert({100, QStringLiteral("Food"), 100, day, 1, n});
        };
        for (int i = 0; i < daysBefore; ++i)
            add(kToday.addDays(-2 * i), i + 1.0);

        LatestDaysNutrients latest(7);
        QCOMPARE(latest.totals(diary, kToday), diary.latestDaysNutrients(kToday, 7));
        QCOMPARE(latest.readsLastTime(), 1);
        // Nothing changed: nothing read.
        QCOMPARE(latest.totals(diary, kToday), diary.latestDaysNutrients(kToday, 7));
        QCOMPARE(latest.readsLastTime(), 0);

        for (const Change& change : std::as_const(changes)) {
            const QDate day = kToday.addDays(-change.dayBeforeToday);
            if (change.protein > 0)
                add(day, change.protein);
            else
                diary.deleteDay(day);
            latest.changed(day, day);
        }
        // The view shows today, whose sums it has read itself.
        const NutrientTotals expected = diary.latestDaysNutrients(kToday, 7);
        QCOMPARE(latest.totals(diary, kToday, kToday, diary.dayNutrients(kToday)), expected);
        QCOMPARE(latest.readsLastTime(), reads);
    }

    // A new today and a long change read the newest days whole.
    void newTodayAndLongChangesReadAll()
    {
        const TemporaryDiary temporary;
        const Diary& diary = temporary.diary;
        for (int i = 0; i < 20; ++i) {
            zv::store::Nutrients n;
            n[Nutrient::Fiber] = i;
            diary.insert({100, QStringLiteral("Food"), 100, kToday.addDays(-i), 1, n});
        }
        LatestDaysNutrients latest(7);
        latest.totals(diary, kToday);
        QCOMPARE(latest.totals(diary, kToday.addDays(-3)), diary.latestDaysNutrients(kToday.addDays(-3), 7));
        QCOMPARE(latest.readsLastTime(), 1);
        diary.deleteDay(kToday.addDays(-5));
        diary.deleteDay(kToday.addDays(-15));
        latest.changed(kToday.addDays(-15), kToday.addDays(-5));
        QCOMPARE(latest.totals(diary, kToday.addDays(-3)), diary.latestDaysNutrients(kToday.addDays(-3), 7));
        QCOMPARE(latest.readsLastTime(), 1);
        latest.forget();
        QCOMPARE(latest.totals(diary, kToday.addDays(-3)), diary.latestDaysNutrients(kToday.addDays(-3), 7));
        QCOMPARE(latest.readsLastTime(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLatestDaysNutrients)
#include "tst_latestdaysnutrients.moc"
