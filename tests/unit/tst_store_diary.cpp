// The food diary of planner.db: day rows, day totals, inserts and the two kinds of removal.

#include "store/database.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zv::store::Database;
using zv::store::Diary;
using zv::store::DiaryEntry;
using zv::store::QueryModel;

class TestStoreDiary : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    int m_file = 0;

    const QDate day{2024, 2, 29};
    const QDate nextDay{2024, 3, 1};

    QStringList titlesOn(const QDate& date) const
    {
        QueryModel model;
        model.setQuery(*m_db, Diary::dayRows(date));
        QStringList titles;
        for (int row = 0; row < model.rowCount(); ++row)
            titles.append(model.cellText(row, 1));
        return titles;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_db = std::make_unique<Database>(
            Database::open({m_dir.filePath(QStringLiteral("planner%1.db").arg(++m_file)), QString(), false, true}));
        zv::store::createDiaryTable(*m_db);
    }
    void cleanup() { m_db.reset(); }

    void emptyDayTotalsZero()
    {
        const Diary diary(*m_db);
        QCOMPARE(diary.dayTotal(day), 0);
        diary.insert({100, QStringLiteral("Apple"), 52, nextDay, 9003});
        QCOMPARE(diary.dayTotal(day), 0);
    }

    void dayRowsAndTotalsKeepToTheirDay()
    {
        const Diary diary(*m_db);
        const QString title = QStringLiteral(" Cheese, \"swiss\" O'Neil ");
        diary.insert({250, QStringLiteral("Bread"), 665, day, 18069});
        diary.insert({30, title, 113, day, 1040});
        diary.insert({100, QStringLiteral("Apple"), 52, nextDay, 9003});
        diary.insert({200, QStringLiteral("Rice"), 260, day.addYears(-1), 20045});

        QCOMPARE(diary.dayTotal(day), 778);
        QCOMPARE(diary.dayTotal(nextDay), 52);
        QCOMPARE(titlesOn(day), (QStringList{QStringLiteral("Bread"), title}));

        QueryModel model;
        model.setQuery(*m_db, Diary::dayRows(day));
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.cellText(0, 0), QStringLiteral("250"));
        QCOMPARE(model.cellText(0, 2), QStringLiteral("665"));
        QCOMPARE(model.cellText(0, 3), QStringLiteral("2024-02-29")); // stored as ISO 8601, whatever the locale
        QCOMPARE(model.cellText(0, 4), QStringLiteral("18069"));
    }

    void deleteOneRemovesExactlyOneRow()
    {
        const Diary diary(*m_db);
        const DiaryEntry twin{150, QStringLiteral("Yogurt"), 90, day, 1116};
        diary.insert(twin);
        diary.insert(twin);
        diary.insert({150, QStringLiteral("Yogurt"), 90, nextDay, 1116});
        diary.insert({200, QStringLiteral("Yogurt"), 120, day, 1116}); // same food, other portion

        QVERIFY(diary.deleteOne(day, 1116, 150));
        QCOMPARE(diary.dayTotal(day), 90 + 120);
        QCOMPARE(diary.dayTotal(nextDay), 90);

        QVERIFY(diary.deleteOne(day, 1116, 150));
        QVERIFY(!diary.deleteOne(day, 1116, 150)); // none left of that kind
        QCOMPARE(diary.dayTotal(day), 120);
        QCOMPARE(diary.dayTotal(nextDay), 90);
        QVERIFY(!diary.deleteOne(day, 9999, 200));
        QCOMPARE(diary.dayTotal(day), 120);
    }

    void deleteDayLeavesOtherDays()
    {
        const Diary diary(*m_db);
        diary.insert({1, QStringLiteral("a"), 10, day, 1});
        diary.insert({2, QStringLiteral("b"), 20, day, 2});
        diary.insert({3, QStringLiteral("c"), 30, nextDay, 3});
        QCOMPARE(diary.deleteDay(day), 2);
        QVERIFY(titlesOn(day).isEmpty());
        QCOMPARE(titlesOn(nextDay), QStringList{QStringLiteral("c")});
        QCOMPARE(diary.deleteDay(day), 0);
    }

    void errorsReachTheCaller()
    {
        m_db->exec(QStringLiteral("DROP TABLE data"));
        const Diary diary(*m_db);
        QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError, diary.insert({1, QStringLiteral("a"), 1, day, 1}));
        QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError, diary.dayTotal(day));
    }
};

QTEST_GUILESS_MAIN(TestStoreDiary)
#include "tst_store_diary.moc"
