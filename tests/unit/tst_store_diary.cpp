// The food diary of planner.db: day rows with their row identity, day and month totals, inserts, the two kinds
// of removal, errors, and a file deleted or replaced while the diary is open.

#include "common/errorof.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

using zv::store::Database;
using zv::store::DatabaseError;
using zv::store::Diary;
using zv::store::DiaryEntry;
using zv::store::QueryModel;

using zvtest::errorOf;

class TestStoreDiary : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    QString m_file;
    int m_files = 0;

    const QDate day{2024, 2, 29};
    const QDate nextDay{2024, 3, 1};

    // The grid's view of a day: one "title/grams" text per row, in the grid's order.
    QStringList rowsOn(const QDate& date) const
    {
        QueryModel model;
        model.setQuery(*m_db, Diary::dayRows(date));
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows.append(model.cellText(row, Diary::FoodTitleColumn) + QLatin1Char('/')
                        + model.cellText(row, Diary::VolumeGrColumn));
        return rows;
    }

    static QStringList rowsIn(const Database& db, const QDate& date)
    {
        QueryModel model;
        model.setQuery(db, Diary::dayRows(date));
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows.append(model.cellText(row, Diary::FoodTitleColumn) + QLatin1Char('/')
                        + model.cellText(row, Diary::VolumeGrColumn));
        return rows;
    }

    // A diary file as the generator makes it, with rows, closed.
    static void makeDiary(const QString& file, const QList<DiaryEntry>& entries)
    {
        const Database db = Database::open({file, QString(), false, true});
        zv::store::createDiaryTable(db);
        for (const DiaryEntry& entry : entries)
            Diary(db).insert(entry);
    }

    // The diary as the program opens it.
    static Database openDiary(const QString& file)
    {
        return Database::open({file, QString(), false, false, &zv::store::diarySchema()});
    }

    // What a fresh connection finds: the day's rows, after the engine's own check of the whole file.
    static QStringList rowsOnDisk(const QString& file, const QDate& date)
    {
        const Database db = openDiary(file);
        const QString check = db.query({QStringLiteral("PRAGMA integrity_check"), {}}).text(0);
        if (check != QLatin1String("ok"))
            return {QStringLiteral("integrity check: ") + check};
        return rowsIn(db, date);
    }

    qint64 rowIdAt(const QDate& date, int row) const
    {
        QueryModel model;
        model.setQuery(*m_db, Diary::dayRows(date));
        return model.cellText(row, Diary::RowIdColumn).toLongLong();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("planner%1.db").arg(++m_files));
        m_db = std::make_unique<Database>(Database::open({m_file, QString(), false, true}));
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
        const qint64 bread = diary.insert({250, QStringLiteral("Bread"), 665, day, 18069});
        diary.insert({30, title, 113, day, 1040});
        diary.insert({100, QStringLiteral("Apple"), 52, nextDay, 9003});
        diary.insert({200, QStringLiteral("Rice"), 260, day.addYears(-1), 20045});

        QCOMPARE(diary.dayTotal(day), 778);
        QCOMPARE(diary.dayTotal(nextDay), 52);
        QCOMPARE(rowsOn(day), (QStringList{QStringLiteral("Bread/250"), title + QStringLiteral("/30")}));

        QueryModel model;
        model.setQuery(*m_db, Diary::dayRows(day));
        QCOMPARE(model.columnCount(), int(Diary::DayRowsColumnCount));
        QCOMPARE(model.cellText(0, Diary::KcalColumn), QStringLiteral("665"));
        // Stored as ISO 8601, whatever the locale.
        QCOMPARE(model.cellText(0, Diary::DateColumn), QStringLiteral("2024-02-29"));
        QCOMPARE(model.cellText(0, Diary::NdbNoColumn), QStringLiteral("18069"));
        QCOMPARE(model.cellText(0, Diary::RowIdColumn).toLongLong(), bread);
    }

    // The days the Progress page measures the diary by: days with foods up to today, not the meals planned ahead,
    // each with what its activities burnt; a day with only an activity is no day with entries.
    void latestDaysUpToADayWithWhatTheyBurnt()
    {
        const Diary diary(*m_db);
        diary.insert({100, QStringLiteral("Bread"), 600, day.addDays(-2), 18069});
        diary.insert({100, QStringLiteral("Bread"), 500, day, 18069});
        diary.insert({100, QStringLiteral("Apple"), 52, day, 9003});
        diary.insert({100, QStringLiteral("Bread"), 900, nextDay, 18069});
        diary.insert({100, QStringLiteral("Bread"), 700, day.addDays(5), 18069});
        diary.insertActivity({day, QStringLiteral("Cycling"), 45, 420});
        diary.insertActivity({day, QStringLiteral("Walking"), 20, 80});
        diary.insertActivity({day.addDays(-1), QStringLiteral("Swimming"), 30, 250});
        using zv::store::DayEnergy;
        QCOMPARE(diary.latestDayTotals(14, day), (QList<DayEnergy>{{day, 552, 500}, {day.addDays(-2), 600, 0}}));
        QCOMPARE(diary.latestDayTotals(1, nextDay), (QList<DayEnergy>{{nextDay, 900, 0}}));
        QCOMPARE(diary.latestDayTotals(14, day.addDays(-3)), QList<DayEnergy>());
    }

    void monthTotalsGroupEachDayOfTheMonth_data()
    {
        QTest::addColumn<QDate>("anyDay");
        QTest::addColumn<int>("days");
        QTest::newRow("leap February, from its last day") << QDate(2024, 2, 29) << 29;
        QTest::newRow("leap February, from its first day") << QDate(2024, 2, 1) << 29;
        QTest::newRow("common February") << QDate(2023, 2, 14) << 28;
        QTest::newRow("December") << QDate(2023, 12, 31) << 31;
    }
    void monthTotalsGroupEachDayOfTheMonth()
    {
        QFETCH(QDate, anyDay);
        QFETCH(int, days);
        const Diary diary(*m_db);
        const QDate first(anyDay.year(), anyDay.month(), 1);
        const QDate last = first.addDays(days - 1);
        // Rows on both edges of the month, two on one day, and neighbours that must stay out.
        diary.insert({100, QStringLiteral("a"), 100, first, 1});
        diary.insert({100, QStringLiteral("b"), 30, first.addDays(9), 2});
        diary.insert({100, QStringLiteral("b"), 30, first.addDays(9), 2});
        diary.insert({100, QStringLiteral("c"), 7, last, 3});
        diary.insert({100, QStringLiteral("out"), 1000, first.addDays(-1), 4});
        diary.insert({100, QStringLiteral("out"), 1000, last.addDays(1), 5});
        diary.insert({100, QStringLiteral("out"), 1000, first.addYears(1), 6});

        const QList<qint64> totals = diary.monthTotals(anyDay);
        QCOMPARE(totals.size(), days);
        QList<qint64> expected(days, 0);
        expected[0] = 100;
        expected[9] = 60;
        expected[days - 1] = 7;
        QCOMPARE(totals, expected);
        // The day view's total agrees with the chart's.
        for (const QDate& d : {first, first.addDays(9), first.addDays(1), last})
            QCOMPARE(diary.dayTotal(d), totals.at(d.day() - 1));
    }

    void monthTotalsOfAnInvalidDateAreEmpty() { QVERIFY(Diary(*m_db).monthTotals(QDate()).isEmpty()); }

    void deleteRowRemovesExactlyTheChosenTwin()
    {
        const Diary diary(*m_db);
        const DiaryEntry twin{150, QStringLiteral("Yogurt"), 90, day, 1116};
        diary.insert(twin);
        diary.insert({200, QStringLiteral("Yogurt"), 120, day, 1116}); // same food, other portion
        diary.insert(twin);
        diary.insert({150, QStringLiteral("Yogurt"), 90, nextDay, 1116}); // the same on another day

        // The second twin, as the grid shows it (row 2), goes; the first stays, and so does the other day's.
        const qint64 second = rowIdAt(day, 2);
        QVERIFY(diary.deleteRow(second));
        QCOMPARE(rowsOn(day), (QStringList{QStringLiteral("Yogurt/150"), QStringLiteral("Yogurt/200")}));
        QCOMPARE(diary.dayTotal(day), 90 + 120);
        QCOMPARE(diary.dayTotal(nextDay), 90);
        QVERIFY(!diary.deleteRow(second)); // already gone

        QVERIFY(diary.deleteRow(rowIdAt(day, 0)));
        QCOMPARE(rowsOn(day), QStringList{QStringLiteral("Yogurt/200")});
        QCOMPARE(rowsOn(nextDay), QStringList{QStringLiteral("Yogurt/150")});
    }

    void deleteDayLeavesOtherDays()
    {
        const Diary diary(*m_db);
        diary.insert({1, QStringLiteral("a"), 10, day, 1});
        diary.insert({2, QStringLiteral("b"), 20, day, 2});
        diary.insert({1, QStringLiteral("a"), 10, nextDay, 1});
        diary.insert({1, QStringLiteral("a"), 10, day.addYears(-1), 1});
        QCOMPARE(diary.deleteDay(day), 2);
        QVERIFY(rowsOn(day).isEmpty());
        QCOMPARE(rowsOn(nextDay), QStringList{QStringLiteral("a/1")});
        QCOMPARE(rowsOn(day.addYears(-1)), QStringList{QStringLiteral("a/1")});
        QCOMPARE(diary.deleteDay(day), 0);
    }

    void insertIsCommittedWhenItReturns()
    {
        const Diary diary(*m_db);
        diary.insert({100, QStringLiteral("Apple"), 52, day, 9003});
        // Another connection sees only what is committed to the file.
        const Database other = Database::open({m_file});
        QCOMPARE(Diary(other).dayTotal(day), 52);
    }

    void diaryFileKeepsAWriteAheadLog()
    {
        // One sync per add instead of three; the mode is a property of the file, so every connection has it.
        const Database other = Database::open({m_file});
        QCOMPARE(other.query({QStringLiteral("PRAGMA journal_mode"), {}}).text(0), QStringLiteral("wal"));
        QCOMPARE(other.query({QStringLiteral("PRAGMA synchronous"), {}}).integer(0), 2); // FULL: a commit is synced
    }

    void refusedInsertStoresNothing_data()
    {
        QTest::addColumn<bool>("readOnlyConnection");
        // A read-only file would serve too, but file modes do not stop a test run as root.
        QTest::newRow("read-only connection") << true;
        QTest::newRow("connection in query-only mode") << false;
    }
    void refusedInsertStoresNothing()
    {
        QFETCH(bool, readOnlyConnection);
        Diary(*m_db).insert({100, QStringLiteral("Apple"), 52, day, 9003});
        {
            const Database refusing = Database::open({m_file, QString(), readOnlyConnection});
            if (!readOnlyConnection)
                refusing.exec(QStringLiteral("PRAGMA query_only = 1"));
            try {
                Diary(refusing).insert({250, QStringLiteral("Bread"), 665, day, 18069});
                QFAIL("the insert was not refused");
            } catch (const DatabaseError& e) {
                QVERIFY2(e.message().contains(m_file), qPrintable(e.message()));
                QVERIFY2(e.message().contains(QLatin1String("readonly")), qPrintable(e.message()));
            }
        }
        QCOMPARE(rowsOn(day), QStringList{QStringLiteral("Apple/100")});
    }

    void deletedFileIsMadeAnewAndTheWriteRefused_data()
    {
        QTest::addColumn<int>("change"); // 0 insert, 1 delete a row, 2 delete the day
        QTest::newRow("insert") << 0;
        QTest::newRow("remove selected") << 1;
        QTest::newRow("remove all") << 2;
    }
    void deletedFileIsMadeAnewAndTheWriteRefused()
    {
        QFETCH(int, change);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        makeDiary(file, {});
        const Database db = openDiary(file);
        const Diary diary(db);
        const qint64 apple = diary.insert({100, QStringLiteral("Apple"), 52, day, 9003});

        QVERIFY(QFile::remove(file)); // rm planner.db
        const QString message = errorOf([&] {
            if (change == 0)
                diary.insert({250, QStringLiteral("Bread"), 665, day, 18069});
            else if (change == 1)
                diary.deleteRow(apple);
            else
                diary.deleteDay(day);
        });
        QVERIFY2(message.contains(QLatin1String("planner.db")) && message.contains(QLatin1String("deleted")),
                 qPrintable(message));
        // A new, empty diary of the current layout is at the path, and the refused change is nowhere.
        QVERIFY(QFile::exists(file));
        QVERIFY(rowsOnDisk(file, day).isEmpty());
        QCOMPARE(zv::store::schemaVersion(openDiary(file)), zv::store::diarySchema().version());

        // The same connection now works on the new file.
        diary.insert({30, QStringLiteral("Cheese"), 113, day, 1040});
        QCOMPARE(rowsOnDisk(file, day), QStringList{QStringLiteral("Cheese/30")});
    }

    void backupMovedOverTheFileIsTakenUp()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        const QString backup = dir.filePath(QStringLiteral("backup.db"));
        makeDiary(backup, {{200, QStringLiteral("Rice"), 260, day, 20045}});
        makeDiary(file, {});
        const Database db = openDiary(file);
        const Diary diary(db);
        diary.insert({100, QStringLiteral("Apple"), 52, day, 9003});

        // mv backup.db planner.db
        QCOMPARE(std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(file).constData()), 0);
        const QString message = errorOf([&] { diary.insert({250, QStringLiteral("Bread"), 665, day, 18069}); });
        QVERIFY2(message.contains(QLatin1String("planner.db")) && message.contains(QLatin1String("replaced")),
                 qPrintable(message));
        QCOMPARE(rowsOnDisk(file, day), QStringList{QStringLiteral("Rice/200")});

        // The connection now holds the backup: the next add goes there.
        diary.insert({30, QStringLiteral("Cheese"), 113, day, 1040});
        QCOMPARE(rowsIn(db, day), (QStringList{QStringLiteral("Rice/200"), QStringLiteral("Cheese/30")}));
        QCOMPARE(rowsOnDisk(file, day), (QStringList{QStringLiteral("Rice/200"), QStringLiteral("Cheese/30")}));
    }

    void backupCopiedOverTheFileIsReadWhole()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("planner.db"));
        const QString backup = dir.filePath(QStringLiteral("backup.db"));
        makeDiary(backup, {{200, QStringLiteral("Rice"), 260, day, 20045}});
        makeDiary(file, {});
        const Database db = openDiary(file);
        const Diary diary(db);
        const qint64 first = diary.insert({99, QStringLiteral("Apple"), 52, day, 9003});
        for (int i = 0; i < 20; ++i)
            diary.insert({100 + i, QStringLiteral("Apple"), 52, day, 9003});
        QVERIFY(diary.deleteRow(first));
        QCOMPARE(rowsIn(db, day).size(), 20); // the connection has the pages in its cache

        // cp backup.db planner.db: the same file, written over in place.
        {
            QFile source(backup);
            QVERIFY(source.open(QIODevice::ReadOnly));
            QFile target(file);
            QVERIFY(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(target.write(source.readAll()), source.size());
        }
        QCOMPARE(rowsOnDisk(file, day), QStringList{QStringLiteral("Rice/200")});

        // A change through the connection open all along builds on what the file holds now.
        diary.insert({30, QStringLiteral("Cheese"), 113, day, 1040});
        QCOMPARE(rowsOnDisk(file, day), (QStringList{QStringLiteral("Rice/200"), QStringLiteral("Cheese/30")}));
    }

    // A diary of the first layout, made as the program made it before activities were kept, with rows: the step
    // that adds the activity table keeps every row, and the file then keeps activities apart from foods.
    void oldDiaryGainsActivitiesKeepingEveryRow()
    {
        const QString file = m_dir.filePath(QStringLiteral("old-layout.db"));
        {
            const Database db = Database::open({file, QString(), false, true});
            db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
            db.exec(QStringLiteral("CREATE TABLE data ("
                                   "volume_gr INTEGER, food_title TEXT, kcal INTEGER, date_row TEXT, ndb_no INTEGER)"));
            db.exec(QStringLiteral("CREATE INDEX data_date_row ON data (date_row)"));
            for (int i = 0; i < 40; ++i)
                db.exec(QStringLiteral("INSERT INTO data VALUES (?1, ?2, ?3, ?4, ?5)"),
                        {100 + i, QStringLiteral("Food %1").arg(i), 10 * i, day.addDays(i % 3), 9000 + i});
            QCOMPARE(zv::store::schemaVersion(db), 0);
        }
        const Database db = openDiary(file);
        QCOMPARE(zv::store::schemaVersion(db), zv::store::diarySchema().version());
        QVERIFY(zv::store::diarySchema().version() >= 1);
        QCOMPARE(db.query({QStringLiteral("SELECT count(*), sum(kcal), sum(volume_gr) FROM data"), {}}).integer(0), 40);
        QCOMPARE(db.query({QStringLiteral("SELECT sum(kcal) FROM data"), {}}).integer(0), 7800);
        QCOMPARE(rowsIn(db, day).size(), 14);

        const Diary diary(db);
        const qint64 cycling = diary.insertActivity({day, QStringLiteral("Cycling, leisure"), 45, 420});
        diary.insertActivity({day, QStringLiteral("Standing"), 5, 0});
        diary.insertActivity({nextDay, QStringLiteral("Swimming"), 30, 250});
        QueryModel model;
        model.setQuery(db, Diary::activityRows(day));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), int(Diary::ActivityRowsColumnCount));
        QCOMPARE(model.cellText(0, Diary::ActivityTitleColumn), QStringLiteral("Cycling, leisure"));
        QCOMPARE(model.cellText(0, Diary::ActivityMinutesColumn), QStringLiteral("45"));
        QCOMPARE(model.cellText(0, Diary::ActivityKcalColumn), QStringLiteral("420"));
        // An activity of 0 kcal is an activity of the day like any other.
        QCOMPARE(model.cellText(1, Diary::ActivityKcalColumn), QStringLiteral("0"));
        QCOMPARE(model.cellText(0, Diary::ActivityRowIdColumn).toLongLong(), cycling);

        const QList<qint64> burnt = diary.monthBurnt(day);
        QCOMPARE(burnt.size(), 29);
        QCOMPARE(burnt.at(28), 420); // 29 February
        QCOMPARE(diary.monthBurnt(nextDay).at(0), 250);
        // The day view's one statement reads what the two apart read.
        for (const QDate& d : {day, nextDay}) {
            const QDate first(d.year(), d.month(), 1), last = first.addDays(first.daysInMonth() - 1);
            QCOMPARE(diary.eatenAndBurntBetween(first, last),
                     std::make_pair(diary.monthTotals(d), diary.monthBurnt(d)));
        }
        // A range across the months' border counts each day once, at its place.
        const auto [eaten, burntAround] = diary.eatenAndBurntBetween(day.addDays(-1), nextDay);
        QCOMPARE(eaten, (QList<qint64>{0, diary.dayTotal(day), diary.dayTotal(nextDay)}));
        QCOMPARE(burntAround, (QList<qint64>{0, 420, 250}));
        QCOMPARE(diary.eatenBetween(day.addDays(-1), nextDay), eaten);
        QVERIFY(diary.eatenBetween(nextDay, day).isEmpty());
        // The foods' totals do not see the activities.
        QCOMPARE(diary.dayTotal(day), rowsIn(db, day).size() ? diary.monthTotals(day).at(28) : 0);
        // The export's read: each day's foods, then its activities, by date, bounds included.
        QStringList kinds;
        const qint64 handed = diary.forEachBetween(day, nextDay, [&kinds](const zv::store::DiaryRowView& row) {
            kinds.append(QString::fromUtf8(row.date) + u' ' + QString::number(int(row.kind)));
        });
        QCOMPARE(handed, 30);
        QCOMPARE(kinds.size(), 30);
        QCOMPARE(kinds.count(QStringLiteral("2024-02-29 0")), 14);
        QCOMPARE(kinds.at(14), QStringLiteral("2024-02-29 1"));
        QCOMPARE(kinds.at(15), QStringLiteral("2024-02-29 1"));
        QCOMPARE(kinds.at(16), QStringLiteral("2024-03-01 0"));
        QCOMPARE(kinds.last(), QStringLiteral("2024-03-01 1"));

        QVERIFY(diary.deleteActivity(cycling));
        QVERIFY(!diary.deleteActivity(cycling));
        QCOMPARE(diary.monthBurnt(day).at(28), 0);
        QCOMPARE(db.query({QStringLiteral("SELECT count(*) FROM data"), {}}).integer(0), 40);
    }

    // What days burnt counts only activities an add could have made: rows written by hand or by another program
    // with other kcal are left out and the rest is shown, where a sum past the engine's integers failed the month.
    void burntTotalsLeaveOutRowsNoAddMakes_data()
    {
        QTest::addColumn<QVariantList>("kcals"); // the day's other rows
        QTest::addColumn<qint64>("burnt");       // the day's total with the 420 of its one real activity
        const qint64 half = qint64(1) << 62;
        QTest::newRow("past 2^63") << QVariantList{half, half} << qint64(420);
        QTest::newRow("negative") << QVariantList{-5} << qint64(420);
        QTest::newRow("text") << QVariantList{QStringLiteral("abc")} << qint64(420);
        QTest::newRow("real beyond the range") << QVariantList{1e30} << qint64(420);
        QTest::newRow("one over the most") << QVariantList{zv::store::kMostActivityKcal + 1} << qint64(420);
        QTest::newRow("the most") << QVariantList{zv::store::kMostActivityKcal, half}
                                  << qint64(420 + zv::store::kMostActivityKcal);
    }
    void burntTotalsLeaveOutRowsNoAddMakes()
    {
        QFETCH(QVariantList, kcals);
        QFETCH(qint64, burnt);
        const Diary diary(*m_db);
        diary.insert({100, QStringLiteral("Apple"), 52, day, 9003});
        diary.insertActivity({day, QStringLiteral("Cycling"), 45, 420});
        diary.insertActivity({nextDay, QStringLiteral("Swimming"), 30, 250});
        for (const QVariant& kcal : kcals)
            m_db->exec(QStringLiteral("INSERT INTO activity (date_row, title, minutes, kcal) VALUES (?1, 'x', 1, ?2)"),
                       {day, kcal});

        QCOMPARE(diary.monthBurnt(day).at(28), burnt);
        QCOMPARE(diary.monthBurnt(nextDay).at(0), 250);
        const auto [eaten, burntAround] = diary.eatenAndBurntBetween(day.addDays(-1), nextDay);
        QCOMPARE(eaten, (QList<qint64>{0, 52, 0}));
        QCOMPARE(burntAround, (QList<qint64>{0, burnt, 250}));
        // The rows themselves stay in the day's list, as stored.
        QueryModel model;
        model.setQuery(*m_db, Diary::activityRows(day));
        QCOMPARE(model.rowCount(), 1 + kcals.size());
    }

    // The weight log of a later layout comes into the export when the file has it, after the day's foods and
    // activities; its absence is no error.
    void weightsOnlyFromAFileThatHasThem()
    {
        const Diary diary(*m_db);
        const auto read = [&diary](const QDate& from, const QDate& to) {
            QStringList lines;
            diary.forEachBetween(from, to, [&lines](const zv::store::DiaryRowView& row) {
                lines.append(QStringLiteral("%1 %2 %3 %4")
                                 .arg(QString::fromUtf8(row.date), QString::fromUtf8(row.name))
                                 .arg(row.quantity)
                                 .arg(row.kcal ? QString::number(*row.kcal) : QStringLiteral("-")));
            });
            return lines;
        };
        diary.insert({150, QStringLiteral("Jabuka, čokolada"), 78, day, {}});
        diary.insertActivity({day, QStringLiteral("Hodanje"), 30, 120});
        const QStringList withoutWeights = read(day, nextDay);
        QCOMPARE(withoutWeights.size(), 2);
        m_db->exec(QStringLiteral("INSERT INTO weight VALUES ('2024-02-28', 81.9), ('2024-02-29', 81.4), "
                                  "('2024-03-02', 81.0)"));
        QCOMPARE(read(day, nextDay), withoutWeights + QStringList{QStringLiteral("2024-02-29  81.4 -")});
        // A stored text or a number the log would not take is no weighing, never a weight of 0.
        for (const QVariant& stored : {QVariant(QStringLiteral("x")), QVariant(5000)}) {
            m_db->exec(QStringLiteral("INSERT OR REPLACE INTO weight VALUES ('2024-03-01', ?1)"), {stored});
            QCOMPARE(read(day, nextDay), withoutWeights + QStringList{QStringLiteral("2024-02-29  81.4 -")});
        }
        QCOMPARE(read(day, nextDay).first(), QStringLiteral("2024-02-29 Jabuka, čokolada 150 78"));
        m_db->exec(QStringLiteral("DROP TABLE weight"));
        QCOMPARE(read(day, nextDay), withoutWeights);
    }

    // The Foods page's recent list. `adds` are diary rows in the order added, each "days before today|title|number
    // (empty for a local food)|grams"; `listed` is what recentFoods() gives, each "title|number|grams|times".
    void recentFoods_data()
    {
        QTest::addColumn<QStringList>("adds");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("empty diary") << QStringList{} << QStringList{};
        QTest::newRow("one food added twice is one line, newest add first")
            << QStringList{"3|Apple|9003|100", "2|Butter|1001|10", "1|Apple|9003|150"}
            << QStringList{"Apple|9003|150|2", "Butter|1001|10|1"};
        // The order and the last portion follow the adding, not the date an add was for.
        QTest::newRow("latest add, not latest date")
            << QStringList{"0|Apple|9003|100", "0|Butter|1001|10", "10|Apple|9003|200"}
            << QStringList{"Apple|9003|200|2", "Butter|1001|10|1"};
        QTest::newRow("an official food is its number, whatever its title")
            << QStringList{"1|Apples, raw|9003|100", "1|Apples, raw, with skin|9003|120"}
            << QStringList{"Apples, raw, with skin|9003|120|2"};
        QTest::newRow("thirty days end today and begin 29 days before")
            << QStringList{"30|Apple|9003|1", "29|Apple|9003|2", "0|Apple|9003|3", "-1|Apple|9003|4"}
            << QStringList{"Apple|9003|4|2"};
        QTest::newRow("nothing lately still lists the food")
            << QStringList{"400|Apple|9003|100"} << QStringList{"Apple|9003|100|0"};
        QTest::newRow("local foods by name, apart from an official food of the same title")
            << QStringList{"1|Pljeskavica||200", "1|Sarma||300", "1|Pljeskavica|7001|90", "0|Pljeskavica||250",
                           "0|7001||50"}
            << QStringList{"7001||50|1", "Pljeskavica||250|2", "Pljeskavica|7001|90|1", "Sarma||300|1"};
        // Older versions recorded a local food with the number 0: still one line per name.
        QTest::newRow("number 0 of older versions is a local food")
            << QStringList{"1|Sarma|0|300", "0|Burek|0|200", "0|Sarma||250"}
            << QStringList{"Sarma||250|2", "Burek||200|1"};
        QStringList many;
        QStringList newest;
        for (int i = 1; i <= 25; ++i)
            many << QStringLiteral("0|Food %1|%1|%1").arg(i);
        for (int i = 25; i > 5; --i)
            newest << QStringLiteral("Food %1|%1|%1|1").arg(i);
        QTest::newRow("twenty newest of 25") << many << newest;
    }

    void recentFoods()
    {
        QFETCH(QStringList, adds);
        QFETCH(QStringList, listed);
        const QDate today(2024, 3, 1);
        const Diary diary(*m_db);
        for (const QString& add : adds) {
            const QStringList f = add.split(QLatin1Char('|'));
            diary.insert({f.at(3).toLongLong(), f.at(1), 1, today.addDays(-f.at(0).toLongLong()),
                          f.at(2).isEmpty() ? std::nullopt : std::optional<qint64>(f.at(2).toLongLong())});
        }
        QStringList got;
        for (const zv::store::RecentFood& food : diary.recentFoods(today, 30, 20))
            got << QStringLiteral("%1|%2|%3|%4")
                       .arg(food.foodTitle, food.ndbNo ? QString::number(*food.ndbNo) : QString())
                       .arg(food.lastGrams)
                       .arg(food.timesLately);
        QCOMPARE(got, listed);
    }

    void errorsReachTheCaller()
    {
        m_db->exec(QStringLiteral("DROP TABLE data"));
        const Diary diary(*m_db);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, diary.insert({1, QStringLiteral("a"), 1, day, 1}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, diary.dayTotal(day));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, diary.monthTotals(day));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, diary.deleteRow(1));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, diary.recentFoods(day, 30, 20));
    }
};

QTEST_GUILESS_MAIN(TestStoreDiary)
#include "tst_store_diary.moc"
