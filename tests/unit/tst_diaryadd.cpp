// The Add commands of the Foods page: the day an entry is stored for, read from the clock at the moment of the
// add, and the diary row built from the message the Foods page sends.

#include "core/error.h"
#include "planner/core/diaryadd.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zv::planner;

namespace {
// Sent in most adds here; its 150 grams, 78 kcal and number 9003 are what the stored row and the
// day totals are checked against.
const zv::DiaryEntryMessage apple{150, QStringLiteral("Apple"), 78, 9003};
}

class TestDiaryAdd : public QObject {
    Q_OBJECT

private slots:
    void dayOfEachAdd_data()
    {
        QTest::addColumn<AddDay>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QDate>("stored");

        // The picked date stays invalid for Today and Yesterday, which do not read it.
        const QDate none;
        QTest::newRow("today") << AddDay::Today << QDate(2024, 3, 15) << none << QDate(2024, 3, 15);
        QTest::newRow("yesterday") << AddDay::Yesterday << QDate(2024, 3, 15) << none << QDate(2024, 3, 14);
        QTest::newRow("yesterday across a leap February")
            << AddDay::Yesterday << QDate(2024, 3, 1) << none << QDate(2024, 2, 29);
        QTest::newRow("yesterday across the year")
            << AddDay::Yesterday << QDate(2025, 1, 1) << none << QDate(2024, 12, 31);
        QTest::newRow("picked date") << AddDay::OtherDate << QDate(2024, 3, 15) << QDate(2023, 7, 4)
                                     << QDate(2023, 7, 4);
    }
    void dayOfEachAdd()
    {
        QFETCH(AddDay, day);
        QFETCH(QDate, today);
        QFETCH(QDate, picked);
        QFETCH(QDate, stored);
        // The clock is given as a lambda that returns the row's today, so the result does not
        // depend on the machine's date.
        QCOMPARE(addDate(
                     day, [&] { return today; }, picked),
                 stored);
    }

    void todayIsReadAtTheMomentOfTheAdd()
    {
        // The portion is calculated before midnight and added after it: the add stores the new day.
        QDate clock(2024, 12, 31);
        // The lambda captures clock by reference, so each addDate call reads the value it holds at
        // that moment.
        const TodayClock today = [&] { return clock; };
        const QDate calculatedOn = addDate(AddDay::Today, today);
        clock = clock.addDays(1);
        QCOMPARE(calculatedOn, QDate(2024, 12, 31));
        // Once the clock has passed midnight, Today reads 2025-01-01 while the earlier result
        // keeps 2024-12-31, and Yesterday of the new day lands on the old one.
        QCOMPARE(diaryEntry(apple, addDate(AddDay::Today, today)).date, QDate(2025, 1, 1));
        QCOMPARE(diaryEntry(apple, addDate(AddDay::Yesterday, today)).date, QDate(2024, 12, 31));
    }

    void systemClockGivesToday()
    {
        const QDate before = QDate::currentDate();
        const QDate now = addDate(AddDay::Today);
        // Called without a clock, addDate reads the system date; the next day is also accepted in
        // case midnight passes between the two reads.
        QVERIFY(now == before || now == before.addDays(1));
    }

    void otherDateWithoutAPickedDayIsRefused()
    {
        // addDate itself does not throw here; the refusal comes from diaryEntry when it is given
        // the invalid date.
        const QDate date = addDate(AddDay::OtherDate, [] { return QDate(2024, 3, 15); });
        QVERIFY_THROWS_EXCEPTION(zv::Error, diaryEntry(apple, date));
    }

    void storedEntryReadsBackOnItsDay_data()
    {
        QTest::addColumn<zv::DiaryEntryMessage>("message");
        QTest::addColumn<QString>("number");
        QTest::newRow("official food") << apple << QStringLiteral("9003");
        // A local food has no number in the official list: the row keeps NULL there, not a made-up 0.
        QTest::newRow("local food") << zv::DiaryEntryMessage{200, QStringLiteral("Pljeskavica"), 590, std::nullopt}
                                    << QString();
    }
    void storedEntryReadsBackOnItsDay()
    {
        QFETCH(zv::DiaryEntryMessage, message);
        QFETCH(QString, number);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto db = zv::store::Database::open({dir.filePath(QStringLiteral("planner.db")), QString(), false, true});
        zv::store::createDiaryTable(db);
        const zv::store::Diary diary(db);
        const TodayClock today = [] { return QDate(2024, 3, 1); };
        // Yesterday of 1 March 2024 is 29 February, so the whole kcal lands there and 1 March
        // stays at 0.
        diary.insert(diaryEntry(message, addDate(AddDay::Yesterday, today)));
        QCOMPARE(diary.dayTotal(QDate(2024, 2, 29)), message.kcal);
        QCOMPARE(diary.dayTotal(QDate(2024, 3, 1)), 0);
        // Only one row was inserted, so the query's current row is that entry.
        const auto row = db.query(zv::store::Diary::dayRows(QDate(2024, 2, 29)));
        QCOMPARE(row.integer(zv::store::Diary::VolumeGrColumn), message.grams);
        QCOMPARE(row.text(zv::store::Diary::FoodTitleColumn), message.foodTitle);
        // For the local food the expected number is empty, so the column must be NULL and must
        // read back as empty text.
        QCOMPARE(row.value(zv::store::Diary::NdbNoColumn).isNull(), number.isEmpty());
        QCOMPARE(row.text(zv::store::Diary::NdbNoColumn), number);
    }
};

QTEST_GUILESS_MAIN(TestDiaryAdd)
#include "tst_diaryadd.moc"
