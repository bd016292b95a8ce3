// The weight log of planner.db: a diary made before the log existed is upgraded with every diary row kept; one
// weight a day, a second one replacing the first; the whole log read back in date order; removal by days; a
// file deleted under the program refuses the change like the diary does; and rows written by hand or by another
// program that are no weighing (a second row of a day, a value that is no weight, a day outside the log's) left
// out and counted.

#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"
#include "store/weightlog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantList>

#include <limits>

using zv::store::Database;
using zv::store::DatabaseError;
using zv::store::Diary;
using zv::store::WeightLog;
using zv::store::WeightLogContents;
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

// The five columns every layout has (later ones add the nutrients after them).
QStringList diaryRows(const Database& db)
{
    QStringList rows;
    for (auto s = db.query({QStringLiteral("SELECT volume_gr, food_title, kcal, date_row, ndb_no FROM data ORDER BY "
                                           "rowid"),
                            {}});
         !s.atEnd(); s.next()) {
        QStringList cells;
        for (int c = 0; c < s.columnCount(); ++c)
            cells.append(s.text(c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

// Far enough on for every day the tests store.
const QDate kLater(2030, 1, 1);

// Rows as a hand-edited or imported file may hold them, each value bound as it is (text stays text).
void storeRaw(const Database& db, const QStringList& dates, const QVariantList& kgs)
{
    for (qsizetype i = 0; i < dates.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO weight (date_row, kg) VALUES (?1, ?2)"), {dates.at(i), kgs.at(i)});
}

qint64 rowCount(const Database& db) { return db.query({QStringLiteral("SELECT count(*) FROM weight"), {}}).integer(0); }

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
        QCOMPARE(WeightLog(db).entries(kLater).rows, (QList<WeightRow>{{QDate(2026, 1, 2), 81.5}}));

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
        QCOMPARE(log.entries(kLater).rows,
                 (QList<WeightRow>{{QDate(2026, 3, 1), 92.0}, {QDate(2026, 3, 5), 89.5}, {QDate(2026, 3, 10), 90.0}}));
        QCOMPARE(log.weightOn(QDate(2026, 3, 5)), std::optional<double>(89.5));
        QCOMPARE(log.weightOn(QDate(2026, 3, 6)), std::optional<double>());
        // Stored as ISO text, so a copy of the file reads the same anywhere.
        QCOMPARE(db.query({QStringLiteral("SELECT date_row FROM weight ORDER BY date_row"), {}}).text(0),
                 QStringLiteral("2026-03-01"));

        QCOMPARE(log.remove({QDate(2026, 3, 1), QDate(2026, 3, 10), QDate(2026, 4, 1)}), qint64(2));
        QCOMPARE(log.entries(kLater).rows, (QList<WeightRow>{{QDate(2026, 3, 5), 89.5}}));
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
        QCOMPARE(log.entries(kLater).rows, QList<WeightRow>());
        log.put({QDate(2026, 3, 2), 91.0});
        QCOMPARE(log.entries(kLater).rows.size(), 1);
    }

    void rowsThatAreNoWeighing_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QVariantList>("kgs");
        QTest::addColumn<QList<WeightRow>>("expected");
        QTest::addColumn<qint64>("leftOut");
        const QDate nov2(2026, 11, 2);
        const double inf = std::numeric_limits<double>::infinity();

        // A day's second row, with a time after its date: one weight a day, and the later days still count.
        QTest::newRow("a second row of a day")
            << QStringList{"2026-11-01", "2026-11-02", "2026-11-02 08:00", "2026-11-03"} << QVariantList{80, 79, 95, 78}
            << QList<WeightRow>{{nov2.addDays(-1), 80}, {nov2, 79}, {nov2.addDays(1), 78}} << qint64(1);
        QTest::newRow("the plain date wins, stored later")
            << QStringList{"2026-11-02T07:00", "2026-11-02"} << QVariantList{95, 79} << QList<WeightRow>{{nov2, 79}}
            << qint64(1);
        QTest::newRow("of two timed rows the first stored")
            << QStringList{"2026-11-02 20:00", "2026-11-02 08:00"} << QVariantList{81, 79}
            << QList<WeightRow>{{nov2, 81}} << qint64(1);
        QTest::newRow("a timed row alone is the day's")
            << QStringList{"2026-11-02 08:00"} << QVariantList{79} << QList<WeightRow>{{nov2, 79}} << qint64(0);
        QTest::newRow("a valid row beside a plain one that is no weight")
            << QStringList{"2026-11-02", "2026-11-02 08:00"} << QVariantList{"abc", 79} << QList<WeightRow>{{nov2, 79}}
            << qint64(1);

        // Values that are no weight, beside the edges of the range, which are.
        QTest::newRow("no weights") << QStringList{"2026-11-01", "2026-11-02", "2026-11-03", "2026-11-04",
                                                   "2026-11-05", "2026-11-06", "2026-11-07", "2026-11-08",
                                                   "2026-11-09", "2026-11-10", "2026-11-11"}
                                    << QVariantList{"abc", inf, -inf, 1e9, -70, 19.99, 400.01, 0, "nan", 20, 400}
                                    << QList<WeightRow>{{QDate(2026, 11, 10), 20}, {QDate(2026, 11, 11), 400}}
                                    << qint64(9);

        // Days outside the log's: after today (the 20th) and before 1900.
        QTest::newRow("days outside the log")
            << QStringList{"9999-12-31", "2026-11-21", "1899-12-31", "1900-01-01", "2026-11-20"}
            << QVariantList{77, 77, 77, 78, 79} << QList<WeightRow>{{QDate(1900, 1, 1), 78}, {QDate(2026, 11, 20), 79}}
            << qint64(3);
        QTest::newRow("malformed dates") << QStringList{"2026-11-2", "", "20261102", "2026-11-021", "2026-13-01"}
                                         << QVariantList{80, 80, 80, 80, 80} << QList<WeightRow>{} << qint64(5);
    }
    void rowsThatAreNoWeighing()
    {
        QFETCH(QStringList, dates);
        QFETCH(QVariantList, kgs);
        QFETCH(QList<WeightRow>, expected);
        QFETCH(qint64, leftOut);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        makeVersion0Diary(file, 0);
        const Database db = openPlanner(file);
        storeRaw(db, dates, kgs);
        const WeightLogContents log = WeightLog(db).entries(QDate(2026, 11, 20));
        QCOMPARE(log.rows, expected);
        QCOMPARE(log.leftOut, leftOut);
        // The day's weight read alone is the one the whole log gives.
        for (const WeightRow& row : expected)
            QCOMPARE(WeightLog(db).weightOn(row.date), std::optional<double>(row.kg));
    }

    // A day is every row the date reader reads as that day: its weight, a new one and a removal take them all,
    // and no row of another day.
    void aDayIsEveryRowOfIt()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        makeVersion0Diary(file, 0);
        const Database db = openPlanner(file);
        const WeightLog log(db);
        storeRaw(db,
                 {"2026-11-02 08:00", "2026-11-02 x", "2026-11-021", "2026-11-03", "2026-11-09 07:00", "2026-11-30"},
                 {95, "abc", 80, 78, 77, 76});
        QCOMPARE(log.weightOn(QDate(2026, 11, 2)), std::optional<double>(95));
        // The last day of a ten and of a month: the bounds of the day's texts carry over.
        QCOMPARE(log.weightOn(QDate(2026, 11, 9)), std::optional<double>(77));
        QCOMPARE(log.weightOn(QDate(2026, 11, 30)), std::optional<double>(76));
        QCOMPARE(log.weightOn(QDate(2026, 11, 1)), std::optional<double>());

        log.put({QDate(2026, 11, 2), 79});
        QCOMPARE(rowCount(db), qint64(5));
        WeightLogContents read = log.entries(kLater);
        QCOMPARE(read.rows,
                 (QList<WeightRow>{{QDate(2026, 11, 2), 79},
                                   {QDate(2026, 11, 3), 78},
                                   {QDate(2026, 11, 9), 77},
                                   {QDate(2026, 11, 30), 76}}));
        QCOMPARE(read.leftOut, qint64(1)); // 2026-11-021, of no day

        storeRaw(db, {"2026-11-03T06:00"}, {90});
        QCOMPARE(log.remove({QDate(2026, 11, 3), QDate(2026, 11, 9)}), qint64(3));
        read = log.entries(kLater);
        QCOMPARE(read.rows, (QList<WeightRow>{{QDate(2026, 11, 2), 79}, {QDate(2026, 11, 30), 76}}));
        QCOMPARE(read.leftOut, qint64(1));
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
