// The Add commands of the Foods page: the day an entry is stored for, read from the clock at the moment of the
// add, and the diary row built from the prepared entry's fields.

#include "core/error.h"
#include "planner/core/diaryadd.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zv::planner;

Q_DECLARE_METATYPE(zv::planner::AddDay)

class TestDiaryAdd : public QObject {
    Q_OBJECT

private slots:
    void dayOfEachAdd_data()
    {
        QTest::addColumn<AddDay>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QDate>("stored");

        const QDate none;
        QTest::newRow("today") << AddDay::Today << QDate(2024, 3, 15) << none << QDate(2024, 3, 15);
        QTest::newRow("yesterday") << AddDay::Yesterday << QDate(2024, 3, 15) << none << QDate(2024, 3, 14);
        QTest::newRow("yesterday across a leap February") << AddDay::Yesterday << QDate(2024, 3, 1) << none
                                                          << QDate(2024, 2, 29);
        QTest::newRow("yesterday across the year") << AddDay::Yesterday << QDate(2025, 1, 1) << none
                                                   << QDate(2024, 12, 31);
        QTest::newRow("picked date") << AddDay::OtherDate << QDate(2024, 3, 15) << QDate(2023, 7, 4)
                                     << QDate(2023, 7, 4);
    }
    void dayOfEachAdd()
    {
        QFETCH(AddDay, day);
        QFETCH(QDate, today);
        QFETCH(QDate, picked);
        QFETCH(QDate, stored);
        QCOMPARE(addDate(day, [&] { return today; }, picked), stored);
    }

    void todayIsReadAtTheMomentOfTheAdd()
    {
        // The portion is calculated before midnight and added after it: the add stores the new day.
        QDate clock(2024, 12, 31);
        const TodayClock today = [&] { return clock; };
        const PendingEntryFields fields{QStringLiteral("150"), QStringLiteral("Apple"), 9003, 78};
        const QDate calculatedOn = addDate(AddDay::Today, today);
        clock = clock.addDays(1);
        QCOMPARE(calculatedOn, QDate(2024, 12, 31));
        QCOMPARE(diaryEntry(fields, addDate(AddDay::Today, today)).date, QDate(2025, 1, 1));
        QCOMPARE(diaryEntry(fields, addDate(AddDay::Yesterday, today)).date, QDate(2024, 12, 31));
    }

    void systemClockGivesToday()
    {
        const QDate before = QDate::currentDate();
        const QDate now = addDate(AddDay::Today);
        QVERIFY(now == before || now == before.addDays(1));
    }

    void entryFromTheFields_data()
    {
        QTest::addColumn<QString>("portion");
        QTest::addColumn<qint64>("grams");
        QTest::newRow("plain") << "150" << qint64(150);
        QTest::newRow("masked field's blanks") << " 150" << qint64(150);
        QTest::newRow("leading zero") << "0250" << qint64(250);
        QTest::newRow("zero") << "   0" << qint64(0);
        QTest::newRow("largest") << "9999" << qint64(9999);
    }
    void entryFromTheFields()
    {
        QFETCH(QString, portion);
        QFETCH(qint64, grams);
        const QDate date(2024, 2, 29);
        const zv::store::DiaryEntry entry =
            diaryEntry({portion, QStringLiteral("Cheese, swiss"), 1040, 570}, date);
        QCOMPARE(entry.volumeGr, grams);
        QCOMPARE(entry.foodTitle, QStringLiteral("Cheese, swiss"));
        QCOMPARE(entry.ndbNo, 1040);
        QCOMPARE(entry.kcal, 570);
        QCOMPARE(entry.date, date);
    }

    void portionThatIsNoNumberStoresNothing_data()
    {
        QTest::addColumn<QString>("portion");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty field") << "    " << "'' is not a valid integer value";
        QTest::newRow("blank between digits") << " 2 0" << "'2 0' is not a valid integer value";
        QTest::newRow("sign") << "-150" << "'-150' is not a valid integer value";
    }
    void portionThatIsNoNumberStoresNothing()
    {
        QFETCH(QString, portion);
        QFETCH(QString, message);
        try {
            diaryEntry({portion, QStringLiteral("Apple"), 9003, 78}, QDate(2024, 3, 15));
            QFAIL("the portion was accepted");
        } catch (const zv::Error& e) {
            QCOMPARE(e.message(), message);
        }
    }

    void otherDateWithoutAPickedDayIsRefused()
    {
        const QDate date = addDate(AddDay::OtherDate, [] { return QDate(2024, 3, 15); });
        QVERIFY_THROWS_EXCEPTION(zv::Error,
                                 diaryEntry({QStringLiteral("150"), QStringLiteral("Apple"), 9003, 78}, date));
    }

    void storedEntryReadsBackOnItsDay()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto db =
            zv::store::Database::open({dir.filePath(QStringLiteral("planner.db")), QString(), false, true});
        zv::store::createDiaryTable(db);
        const zv::store::Diary diary(db);
        const TodayClock today = [] { return QDate(2024, 3, 1); };
        diary.insert(diaryEntry({QStringLiteral(" 200"), QStringLiteral("Apple"), 9003, 78},
                                addDate(AddDay::Yesterday, today)));
        QCOMPARE(diary.dayTotal(QDate(2024, 2, 29)), 78);
        QCOMPARE(diary.dayTotal(QDate(2024, 3, 1)), 0);
    }
};

QTEST_GUILESS_MAIN(TestDiaryAdd)
#include "tst_diaryadd.moc"
