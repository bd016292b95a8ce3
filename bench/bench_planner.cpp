// What the Planner costs at the points the user waits on, with a diary of ten years (40,000 rows, or ZV_BENCH_ROWS): the day view
// (the day's rows into the grid's model, the day and month totals, the budget texts and the chart's data) and
// one add (its own transaction, synced to disk), beside the floor of the add: one small write synced to the same
// disk. With 10,000 activities beside the foods, the day view with its activity list and burnt energy stands beside
// the foods-only day view of before; the CSV export of the 40,000 foods and 10,000 activities beside one
// QSaveFile write of the same bytes, built whole in memory (exportCsv) and written in pieces as the program does
// (exportCsvInPieces); the Foods page's recent list. Run with -median N for the median of N runs; run one
// function alone (its name as the argument) under /usr/bin/time -v for its peak memory, exportReadOnly being
// the floor of what reading alone takes. The day view with the nutrient panel's figures against the day view
// without, and an add with its nine nutrients against the add of the layout before them, each as alternating
// pairs; the upgrade of an older diary of a million foods (ZV_BENCH_UPGRADE_ROWS) to the nutrients.

#include "core/clock.h"
#include "core/installation.h"
#include "core/safewrite.h"
#include "planner/core/dayview.h"
#include "planner/core/diarycsv.h"
#include "planner/core/energychart.h"
#include "planner/core/latestdaysnutrients.h"
#include "planner/core/nutrientview.h"
#include "session/diaryservice.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

using zv::store::Database;
using zv::store::Diary;

class BenchPlanner : public QObject {
    Q_OBJECT

private:
    // ZV_BENCH_ROWS sets another size (a million rows for the heaviest diaries).
    const int kRows = qEnvironmentVariableIsSet("ZV_BENCH_ROWS") ? qEnvironmentVariableIntValue("ZV_BENCH_ROWS")
                                                                 : 40000;
    static constexpr int kActivities = 10000;
    static constexpr int kDays = 3653; // ten years
    const QDate m_first{2015, 1, 1};

    // In the working folder, on the disk, not in a memory file system: the add's cost is its sync.
    QTemporaryDir m_dir{QStringLiteral("bench_planner-XXXXXX")};
    std::unique_ptr<Database> m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<Database>(
            Database::open({m_dir.filePath(QStringLiteral("planner.db")), QString(), false, true}));
        zv::store::createDiaryTable(*m_db);
        const Diary diary(*m_db);
        zv::store::Transaction transaction(*m_db);
        for (int i = 0; i < kRows; ++i)
            diary.insert({100 + i % 300, QStringLiteral("Cheese, swiss, food number %1").arg(1000 + i % 500),
                          50 + i % 700, m_first.addDays(qint64(i) * kDays / kRows), 1000 + i % 500, nutrientsOf(i)});
        for (int i = 0; i < kActivities; ++i)
            diary.insertActivity({m_first.addDays(qint64(i) * kDays / kActivities),
                                  QStringLiteral("Cycling, 16-19 km/h, number %1").arg(i % 300), 15 + i % 90, i % 900});
        transaction.commit();
        QCOMPARE(m_db->query({QStringLiteral("SELECT count(*) FROM data"), {}}).integer(0), kRows);
    }

    // The day view as the Planner runs it at every click: the day's foods and activities into the grids' models,
    // the totals of the month and the six days before it (eaten and burnt), the budget texts, the chart's data.
    void dayView()
    {
        const Diary diary(*m_db);
        const QDate day = m_first.addDays(kDays / 2);
        const QLocale locale = QLocale::system();
        zv::store::QueryModel model;
        zv::store::QueryModel activities;
        zv::planner::DayView view;
        zv::planner::EnergyChart chart;
        QBENCHMARK
        {
            const zv::store::ReadSnapshot snapshot(*m_db);
            model.setQuery(*m_db, Diary::dayRows(day));
            activities.setQuery(*m_db, Diary::activityRows(day));
            const zv::planner::DayTotals totals = zv::planner::readDayTotals(diary, day);
            view = zv::planner::dayView(totals.day, 1798, day, locale, totals.burnt);
            chart = zv::planner::energyChart(day, totals.month, 1498.6975, 1.2, locale,
                                             {1798, totals.daysBefore, totals.monthBurnt});
        }
        QVERIFY(model.rowCount() > 0);
        QVERIFY(activities.rowCount() > 0);
        QVERIFY(view.bar.maximum > 1798);
        QCOMPARE(chart.days(), day.daysInMonth());
    }

    // The same day view as it was before activities were kept: the foods alone, eaten totals only.
    void dayViewWithoutActivities()
    {
        const Diary diary(*m_db);
        const QDate day = m_first.addDays(kDays / 2);
        const QDate first(day.year(), day.month(), 1);
        const QLocale locale = QLocale::system();
        zv::store::QueryModel model;
        zv::planner::DayView view;
        zv::planner::EnergyChart chart;
        QBENCHMARK
        {
            const zv::store::ReadSnapshot snapshot(*m_db);
            model.setQuery(*m_db, Diary::dayRows(day));
            const QList<qint64> eaten = diary.eatenBetween(first.addDays(-zv::planner::kDaysBefore),
                                                           first.addDays(first.daysInMonth() - 1));
            const QList<qint64> month = eaten.mid(zv::planner::kDaysBefore);
            view = zv::planner::dayView(month.at(day.day() - 1), 1798, day, locale);
            chart = zv::planner::energyChart(day, month, 1498.6975, 1.2, locale,
                                             {1798, eaten.mid(0, zv::planner::kDaysBefore), {}});
        }
        QVERIFY(model.rowCount() > 0);
        QCOMPARE(chart.days(), day.daysInMonth());
    }

    // The whole export of the ten years: read, written as CSV and put in place.
    void exportCsv()
    {
        const Diary diary(*m_db);
        const QString path = m_dir.filePath(QStringLiteral("export.csv"));
        QBENCHMARK { QVERIFY(zv::replaceFileWhole(path, exportBytes(diary))); }
        QVERIFY(QFile(path).size() > kRows * 30);
    }

    // The export as the program runs it: the lines go to the file in pieces as the diary is read, and its progress
    // is asked for every few thousand rows (the program's box lets the window's events run there).
    void exportCsvInPieces()
    {
        const Diary diary(*m_db);
        const QString path = m_dir.filePath(QStringLiteral("export-pieces.csv"));
        qint64 reports = 0;
        QBENCHMARK
        {
            const zv::planner::CsvExport result = zv::planner::writeDiaryCsv(diary, m_first, m_first.addDays(kDays),
                                                                             path, [&reports](const QDate&) {
                                                                                 ++reports;
                                                                                 return true;
                                                                             });
            QCOMPARE(int(result.end), int(zv::planner::CsvExport::End::Written));
        }
        QVERIFY(reports > 0);
        QVERIFY(QFile(path).size() > kRows * 30);
    }

    // Its floor: the same bytes written once through QSaveFile, which syncs and renames as well.
    void floorExportWrite()
    {
        const QByteArray bytes = exportBytes(Diary(*m_db));
        const QString path = m_dir.filePath(QStringLiteral("floor.csv"));
        QBENCHMARK
        {
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            QVERIFY(file.commit());
        }
    }

    // The engine's part of the export: the rows read and handed over, nothing formatted or written. The floor
    // reads nothing, so this much of the export is over it whatever the formatting does.
    void exportReadOnly()
    {
        const Diary diary(*m_db);
        qint64 bytes = 0;
        QBENCHMARK
        {
            diary.forEachBetween(m_first, m_first.addDays(kDays),
                                 [&bytes](const zv::store::DiaryRowView& row) { bytes += row.name.size(); });
        }
        QVERIFY(bytes > 0);
    }

    // The Foods page's recent list: the 20 foods added last with their latest portion and their adds of the last
    // 30 days, one grouped statement over the whole table (the diary's 500 foods here).
    void recentFoods()
    {
        const Diary diary(*m_db);
        const QDate today = m_first.addDays(kDays - 1);
        QList<zv::store::RecentFood> foods;
        QBENCHMARK { foods = diary.recentFoods(today, 30, 20); }
        QCOMPARE(foods.size(), 20);
        QVERIFY(foods.first().timesLately > 0);
    }

    void add()
    {
        // The program's add: through the diary service, which stores and announces it.
        zv::DiaryService service(m_dir.filePath(QStringLiteral("planner.db")));
        service.open();
        const zv::DiaryEntryMessage entry{150, QStringLiteral("Apple, raw"), 78, 9003};
        const zv::clock::FixedToday today(QDate(2025, 1, 1));
        QBENCHMARK { service.addFood(entry, zv::AddDay::Today); }
        QVERIFY(Diary(*m_db).dayTotal(QDate(2025, 1, 1)) > 0);
    }

    // What no durable add can beat: 64 bytes appended and synced.
    void floorSyncedWrite()
    {
        QFile file(m_dir.filePath(QStringLiteral("floor.bin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes(64, 'x');
        QBENCHMARK
        {
            file.write(bytes);
            file.flush();
            QCOMPARE(::fdatasync(file.handle()), 0);
        }
    }

    // The day view with the nutrient panel's figures (the day's sums, the newest seven days', both rows of nine)
    // against the day view without them, in alternating pairs so that both meet the same disk and caches. The
    // newest days' sums are kept between views as the Planner keeps them (LatestDaysNutrients): a calendar click
    // reads none of them, the first view after a change reads the days it touched, a start all of them.
    void dayViewWithNutrientsPairs()
    {
        const Diary diary(*m_db);
        const QDate day = m_first.addDays(kDays / 2);
        const QDate today = m_first.addDays(kDays - 1);
        const QLocale locale = QLocale::system();
        zv::store::QueryModel model;
        zv::store::QueryModel activities;
        const auto dayView = [&](const QDate& shown) {
            const zv::store::ReadSnapshot snapshot(*m_db);
            model.setQuery(*m_db, Diary::dayRows(shown));
            activities.setQuery(*m_db, Diary::activityRows(shown));
            const zv::planner::DayTotals totals = zv::planner::readDayTotals(diary, shown);
            const auto view = zv::planner::dayView(totals.day, 1798, shown, locale, totals.burnt);
            const auto chart = zv::planner::energyChart(shown, totals.month, 1498.6975, 1.2, locale,
                                                        {1798, totals.daysBefore, totals.monthBurnt});
            return view.bar.maximum + chart.days();
        };
        const auto targets = zv::planner::nutrientTargets(zv::planner::NutrientReference::EuReferenceIntakes, true,
                                                          1798, {});
        zv::planner::LatestDaysNutrients latest(zv::planner::kAverageDays);
        QVERIFY(latest.totals(diary, today).foods > 0);
        // What the Planner adds to a day view: the day's sums and rows, the newest days' sums as kept, and the
        // average's rows when those sums changed.
        const auto withNutrients = [&](const QDate& shown, bool averageChanged) {
            const int viewed = dayView(shown);
            const zv::store::ReadSnapshot snapshot(*m_db);
            const auto daySums = diary.dayNutrients(shown);
            const auto dayRows = zv::planner::nutrientView(daySums, targets, locale);
            const auto sums = latest.totals(diary, today, shown, daySums);
            int rows = int(dayRows.rows.size());
            if (averageChanged)
                rows += int(zv::planner::nutrientView(zv::planner::averageOf(sums), targets, locale).rows.size());
            return viewed + rows + sums.days;
        };
        const auto report = [](const char* what, std::pair<double, double> times) {
            qInfo("%s, median of 400 pairs: without the nutrients %.1f us, with them %.1f us: %.2fx", what, times.first,
                  times.second, times.second / times.first);
        };
        // A calendar click.
        report("day view (a calendar click)",
               alternate([&] { return dayView(day); }, [&] { return withNutrients(day, false); }, 400));
        // The first view after an add to the day shown, which the view reads anyway: today's, as after an add
        // from the Foods page.
        report("first day view after an add to the day shown",
               alternate([&] { return dayView(today); },
                         [&] {
                             latest.changed(today, today);
                             return withNutrients(today, true);
                         },
                         400));
        // After an add to today while another day is shown: today is read as well.
        report("first day view after an add to another day",
               alternate([&] { return dayView(day); },
                         [&] {
                             latest.changed(today, today);
                             return withNutrients(day, true);
                         },
                         400));
        // The first view of a run, or after the diary was opened anew: the newest days read whole.
        report("first day view of a run",
               alternate([&] { return dayView(day); },
                         [&] {
                             latest.forget();
                             return withNutrients(day, true);
                         },
                         400));
    }

    // An add with its nine nutrients against the add of the layout before them (five columns, in a diary of the
    // same rows at version 2), in alternating pairs, each its own transaction synced to disk.
    void addWithNutrientsPairs()
    {
        const Diary diary(*m_db);
        const QString olderFile = m_dir.filePath(QStringLiteral("older.db"));
        const Database older = Database::open({olderFile, QString(), false, true});
        zv::store::Schema versionTwo = zv::store::diarySchema();
        versionTwo.steps.resize(2);
        versionTwo.create(older);
        zv::store::upgradeSchema(older, versionTwo);
        {
            zv::store::Transaction transaction(older);
            for (int i = 0; i < kRows; ++i)
                older.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                                          "VALUES (?1, ?2, ?3, ?4, ?5)"),
                           {100 + i % 300, QStringLiteral("Cheese, swiss, food number %1").arg(1000 + i % 500),
                            50 + i % 700, m_first.addDays(qint64(i) * kDays / kRows), 1000 + i % 500});
            transaction.commit();
        }
        const zv::store::DiaryEntry entry{150,           QStringLiteral("Apple, raw"), 78, QDate(2025, 1, 2), 9003,
                                          nutrientsOf(7)};
        const auto add = [&] { return int(diary.insert(entry)); };
        const auto addBefore = [&] {
            return older.change([&] {
                older.exec(QStringLiteral("INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) "
                                          "VALUES (?1, ?2, ?3, ?4, ?5)"),
                           {entry.volumeGr, entry.foodTitle, entry.kcal, entry.date, *entry.ndbNo});
                return int(older.query({QStringLiteral("SELECT last_insert_rowid()"), {}}).integer(0));
            });
        };
        const auto [before, now] = alternate(addBefore, add, 100);
        qInfo("add, median of 100 pairs: the layout before %.1f us, with the nutrients %.1f us: %.2fx", before, now,
              now / before);
    }

    // The upgrade of a diary of the layout before the nutrients with a million foods (four in five official, one in
    // five local by name), filled from the program folder's nutrient database and catalog: one run, timed.
    void upgradeOlderDiary()
    {
        const int rows = qEnvironmentVariableIsSet("ZV_BENCH_UPGRADE_ROWS")
            ? qEnvironmentVariableIntValue("ZV_BENCH_UPGRADE_ROWS")
            : 1000000;
        const QString appDir = QStringLiteral(ZV_TEST_APPDIR);
        const zv::store::DiaryFillSources sources{
            appDir + QStringLiteral("nutrition.db"), appDir + QStringLiteral("exercise.db"),
            zv::Installation::loadFile(appDir + QStringLiteral("installation.ini")).catalogPassword};
        QStringList localNames;
        QList<qint64> numbers;
        {
            const Database catalog = Database::open({sources.catalogFile, sources.catalogPassword, true});
            for (auto s = catalog.query({QStringLiteral("SELECT ime FROM sr_unos_podkategorije"), {}}); !s.atEnd();
                 s.next())
                localNames.append(s.text(0));
            const Database nutrition = Database::open({sources.nutritionFile, QString(), true});
            for (auto s = nutrition.query({QStringLiteral("SELECT ndb_no FROM food_des"), {}}); !s.atEnd(); s.next())
                numbers.append(s.integer(0));
        }
        QVERIFY(!localNames.isEmpty() && !numbers.isEmpty());
        const QString file = m_dir.filePath(QStringLiteral("upgrade.db"));
        {
            const Database db = Database::open({file, QString(), false, true});
            zv::store::Schema versionTwo = zv::store::diarySchema();
            versionTwo.steps.resize(2);
            versionTwo.create(db);
            zv::store::upgradeSchema(db, versionTwo);
            zv::store::Transaction transaction(db);
            zv::store::Statement insert = db.prepare(QStringLiteral(
                "INSERT INTO data (volume_gr, food_title, kcal, date_row, ndb_no) VALUES (?1, ?2, ?3, ?4, ?5)"));
            for (int i = 0; i < rows; ++i) {
                const bool local = i % 5 == 4;
                insert.bindAll({100 + i % 300,
                                local ? localNames.at(i % localNames.size()) : QStringLiteral("Official food"),
                                50 + i % 700, m_first.addDays(qint64(i) * kDays / rows),
                                local ? QVariant() : QVariant(numbers.at(i % numbers.size()))});
                insert.exec();
            }
            transaction.commit();
        }
        const zv::store::Schema schema = zv::store::diarySchema(sources);
        QElapsedTimer timer;
        timer.start();
        const Database db = Database::open({file, QString(), false, false, &schema});
        const qint64 ms = timer.elapsed();
        QCOMPARE(zv::store::schemaVersion(db), schema.version());
        const qint64 filled =
            db.query({QStringLiteral("SELECT count(*) FROM data WHERE protein IS NOT NULL"), {}}).integer(0);
        qInfo("upgrade of %d foods to the nutrients: %lld ms, %lld rows with protein", rows, ms, filled);
        QVERIFY(filled > rows / 2);
    }

    void cleanupTestCase() { m_db.reset(); }

private:
    // Nine nutrients, a few missing, as the official foods have them.
    static zv::store::Nutrients nutrientsOf(int i)
    {
        zv::store::Nutrients n;
        for (std::size_t k = 0; k < n.amounts.size(); ++k)
            if ((i + int(k)) % 7 != 0)
                n.amounts[k] = 0.5 + double((i * 31 + int(k) * 17) % 400) / 10;
        return n;
    }

    // Runs `first` and `second` alternately `pairs` times; the medians of each, in microseconds.
    template <class First, class Second>
    static std::pair<double, double> alternate(const First& first, const Second& second, int pairs)
    {
        std::vector<double> a;
        std::vector<double> b;
        volatile int sink = 0;
        QElapsedTimer timer;
        for (int i = 0; i < pairs; ++i) {
            timer.start();
            sink = sink + first();
            a.push_back(double(timer.nsecsElapsed()) / 1000);
            timer.start();
            sink = sink + second();
            b.push_back(double(timer.nsecsElapsed()) / 1000);
        }
        const auto median = [](std::vector<double>& v) {
            std::nth_element(v.begin(), v.begin() + qsizetype(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        return {median(a), median(b)};
    }

    QByteArray exportBytes(const Diary& diary) const
    {
        zv::planner::DiaryCsv csv;
        diary.forEachBetween(m_first, m_first.addDays(kDays), [&csv](const auto& row) { csv.add(row); });
        return csv.bytes();
    }
};

QTEST_GUILESS_MAIN(BenchPlanner)
#include "bench_planner.moc"
