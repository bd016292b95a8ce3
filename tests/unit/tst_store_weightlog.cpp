// The weight log of planner.db: a diary made before the log existed is upgraded with every diary row kept; one
// weight a day, a second one replacing the first; the whole log read back in date order; removal by days; and a
// file deleted under the program refuses the change like the diary does.

#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"
#include "store/weightlog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zv::store::Database;
using zv::store::DatabaseError;
using zv::store::Diary;
using zv::store::WeightLog;
using zv::store::WeightRow;

namespace {

Database openPlanner(const QString& file)
{
    return Database::open({file, QString(), false, false, &zv::store::diarySchema()});
}

// planner.db as every release before the weight log made it: the diary table and its index, version 0.
void makeVersion0Diary(const QString& file, int rows)
{
    const Database db = Database::open({file, QString(), false, /*create=*/true});
    db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    db.exec(QStringLiteral("CREATE TABLE data (volume_gr INTEGER, food_title TEXT, kcal INTEGER, date_row TEXT, "
                           "ndb_no INTEGER)"));
    db.exec(QStringLiteral("CREATE INDEX data_date_row ON data (date_row)"));
    for (int i = 0; i < rows; ++i)
        db.exec(QStringLiteral("INSERT INTO data VALUES (?1, ?2, ?3, ?4, ?5)"),
                {100 + i, QStringLiteral("Food %1").arg(i), 50 * i, QDate(2026, 1, 1).addDays(i % 5), 9000 + i});
}

QStringList diaryRows(const Database& db)
{
    QStringList rows;
    for (auto s = db.query({QStringLiteral("SELECT * FROM data ORDER BY rowid"), {}}); !s.atEnd(); s.next()) {
        QStringList cells;
        for (int c = 0; c < s.columnCount(); ++c)
            cells.append(s.text(c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace

class TestStoreWeightLog : public QObject {
    Q_OBJECT

private slots:
    void oldDiaryIsUpgradedKeepingEveryRow()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        makeVersion0Diary(file, 12);
        QStringList before;
        {
            const Database old = Database::open({file, QString(), true, false});
            QCOMPARE(zv::store::schemaVersion(old), 0);
            before = diaryRows(old);
        }
        QCOMPARE(before.size(), 12);

        const Database db = openPlanner(file);
        QCOMPARE(zv::store::schemaVersion(db), zv::store::diarySchema().version());
        QCOMPARE(diaryRows(db), before);
        QCOMPARE(Diary(db).dayTotal(QDate(2026, 1, 1)), 0 + 250 + 500);
        // The new table works in the upgraded file.
        WeightLog(db).put({QDate(2026, 1, 2), 81.5});
        QCOMPARE(WeightLog(db).entries(), (QList<WeightRow>{{QDate(2026, 1, 2), 81.5}}));

        // A second open finds the file current and changes nothing.
        const Database again = openPlanner(file);
        QCOMPARE(zv::store::schemaVersion(again), zv::store::diarySchema().version());
        QCOMPARE(diaryRows(again), before);
    }

    void oneWeightADayInDateOrder()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        makeVersion0Diary(file, 0);
        const Database db = openPlanner(file);
        const WeightLog log(db);
        log.put({QDate(2026, 3, 10), 90.0});
        log.put({QDate(2026, 3, 1), 92.0});
        log.put({QDate(2026, 3, 5), 91.0});
        log.put({QDate(2026, 3, 5), 89.5}); // the same day again: replaces
        QCOMPARE(log.entries(),
                 (QList<WeightRow>{{QDate(2026, 3, 1), 92.0}, {QDate(2026, 3, 5), 89.5}, {QDate(2026, 3, 10), 90.0}}));
        QCOMPARE(log.weightOn(QDate(2026, 3, 5)), std::optional<double>(89.5));
        QCOMPARE(log.weightOn(QDate(2026, 3, 6)), std::optional<double>());
        // Stored as ISO text, so a copy of the file reads the same anywhere.
        QCOMPARE(db.query({QStringLiteral("SELECT date_row FROM weight ORDER BY date_row"), {}}).text(0),
                 QStringLiteral("2026-03-01"));

        QCOMPARE(log.remove({QDate(2026, 3, 1), QDate(2026, 3, 10), QDate(2026, 4, 1)}), qint64(2));
        QCOMPARE(log.entries(), (QList<WeightRow>{{QDate(2026, 3, 5), 89.5}}));
    }

    void deletedFileRefusesTheChange()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        makeVersion0Diary(file, 0);
        const Database db = openPlanner(file);
        const WeightLog log(db);
        log.put({QDate(2026, 3, 1), 92.0});
        QVERIFY(QFile::remove(file));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, log.put({QDate(2026, 3, 2), 91.0}));
        // The file made anew is of the current layout, with an empty log.
        QCOMPARE(log.entries(), QList<WeightRow>());
        log.put({QDate(2026, 3, 2), 91.0});
        QCOMPARE(log.entries().size(), 1);
    }

    void latestDiaryDaysNewestFirst()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        makeVersion0Diary(file, 10); // five days, two rows each
        const Database db = openPlanner(file);
        const auto totals = Diary(db).latestDayTotals(3, QDate(2026, 12, 31));
        QCOMPARE(totals.size(), 3);
        QCOMPARE(totals.at(0).date, QDate(2026, 1, 5));
        QCOMPARE(totals.at(0).eaten, qint64(50 * 4 + 50 * 9));
        QCOMPARE(totals.at(2).date, QDate(2026, 1, 3));
    }
};

QTEST_GUILESS_MAIN(TestStoreWeightLog)
#include "tst_store_weightlog.moc"
