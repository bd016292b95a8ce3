// What the Planner costs at the points the user waits on, with a diary of ten years (40,000 rows, or ZV_BENCH_ROWS): the day view
// (the day's rows into the grid's model, the day and month totals, the budget texts and the chart's data) and
// one add (its own transaction, synced to disk), beside the floor of the add: one small write synced to the same
// disk. With 10,000 activities beside the foods, the day view with its activity list and burnt energy stands beside
// the foods-only day view of before; the CSV export of the 40,000 foods beside one QSaveFile write of the same
// bytes; the Foods page's recent list. Run with -median N for the median of N runs.

#include "core/safewrite.h"
#include "planner/core/dayview.h"
#include "planner/core/diaryadd.h"
#include "planner/core/diarycsv.h"
#include "planner/core/energychart.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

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
                          50 + i % 700, m_first.addDays(qint64(i) * kDays / kRows), 1000 + i % 500});
        for (int i = 0; i < kActivities; ++i)
            diary.insertActivity({m_first.addDays(qint64(i) * kDays / kActivities),
                                  QStringLiteral("Cycling, 16-19 km/h, number %1").arg(i % 300), 15 + i % 90, i % 900});
        transaction.commit();
        QCOMPARE(m_db->query({QStringLiteral("SELECT count(*) FROM data"), {}}).integer(0), kRows);
    }

    void dayView()
    {
        const Diary diary(*m_db);
        const QDate day = m_first.addDays(kDays / 2);
        const QLocale locale = QLocale::system();
        zv::store::QueryModel model;
        zv::planner::DayView view;
        zv::planner::EnergyChart chart;
        QBENCHMARK
        {
            model.setQuery(*m_db, Diary::dayRows(day));
            const zv::planner::DayTotals totals = zv::planner::readDayTotals(diary, day);
            view = zv::planner::dayView(totals.day, 1798, day, locale);
            chart = zv::planner::energyChart(day, totals.month, 1498.6975, 1.2, locale);
        }
        QVERIFY(model.rowCount() > 0);
        QVERIFY(view.intakeText.toLongLong() > 0);
        QCOMPARE(chart.days(), day.daysInMonth());
    }

    // The day view before activities were kept: the foods alone.
    void dayViewWithoutActivities()
    {
        const Diary diary(*m_db);
        const QDate day = m_first.addDays(kDays / 2);
        const QLocale locale = QLocale::system();
        zv::store::QueryModel model;
        zv::planner::DayView view;
        zv::planner::EnergyChart chart;
        QBENCHMARK
        {
            model.setQuery(*m_db, Diary::dayRows(day));
            const QList<qint64> month = diary.monthTotals(day);
            view = zv::planner::dayView(month.at(day.day() - 1), 1798, day, locale);
            chart = zv::planner::energyChart(day, month, 1498.6975, 1.2, locale);
        }
        QVERIFY(model.rowCount() > 0);
        QCOMPARE(chart.days(), day.daysInMonth());
    }

    // The same with the day's activities: their list, what the month burnt, the sentence with the burnt energy.
    void dayViewWithActivities()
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
            model.setQuery(*m_db, Diary::dayRows(day));
            activities.setQuery(*m_db, Diary::activityRows(day));
            const zv::planner::DayTotals totals = zv::planner::readDayTotals(diary, day);
            view = zv::planner::dayView(totals.day, 1798, day, locale, totals.burnt);
            chart = zv::planner::energyChart(day, totals.month, 1498.6975, 1.2, locale);
        }
        QVERIFY(model.rowCount() > 0);
        QVERIFY(activities.rowCount() > 0);
        QVERIFY(view.bar.maximum > 1798);
    }

    // The whole export of the ten years: read, merged, written as CSV and put in place.
    void exportCsv()
    {
        const Diary diary(*m_db);
        const QString path = m_dir.filePath(QStringLiteral("export.csv"));
        const QDate last = m_first.addDays(kDays);
        QBENCHMARK
        {
            const QList<zv::planner::CsvRow> rows = zv::planner::diaryCsvRows(diary.entriesBetween(m_first, last), {},
                                                                              diary.weightsBetween(m_first, last));
            QVERIFY(zv::replaceFileWhole(path, zv::planner::diaryCsv(rows)));
        }
        QVERIFY(QFile(path).size() > kRows * 30);
    }

    // The export's three parts apart, to see where its time goes: reading, formatting, the whole-file replace.
    void exportPartRead()
    {
        const Diary diary(*m_db);
        const QDate last = m_first.addDays(kDays);
        QBENCHMARK { QVERIFY(diary.entriesBetween(m_first, last).size() == kRows); }
    }
    void exportPartFormat()
    {
        const Diary diary(*m_db);
        const QDate last = m_first.addDays(kDays);
        const auto entries = diary.entriesBetween(m_first, last);
        QBENCHMARK { QVERIFY(!zv::planner::diaryCsv(zv::planner::diaryCsvRows(entries, {}, {})).isEmpty()); }
    }
    void exportPartWrite()
    {
        const Diary diary(*m_db);
        const QDate last = m_first.addDays(kDays);
        const QByteArray bytes = zv::planner::diaryCsv(
            zv::planner::diaryCsvRows(diary.entriesBetween(m_first, last), {}, {}));
        const QString path = m_dir.filePath(QStringLiteral("export2.csv"));
        QBENCHMARK { QVERIFY(zv::replaceFileWhole(path, bytes)); }
    }

    // Its floor: the same bytes written once through QSaveFile, which syncs and renames as well.
    void floorExportWrite()
    {
        const Diary diary(*m_db);
        const QDate last = m_first.addDays(kDays);
        const QByteArray bytes = zv::planner::diaryCsv(
            zv::planner::diaryCsvRows(diary.entriesBetween(m_first, last), {}, {}));
        const QString path = m_dir.filePath(QStringLiteral("floor.csv"));
        QBENCHMARK
        {
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            QVERIFY(file.commit());
        }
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
        const Diary diary(*m_db);
        const zv::DiaryEntryMessage entry{150, QStringLiteral("Apple, raw"), 78, 9003};
        const zv::planner::TodayClock today = [] { return QDate(2025, 1, 1); };
        QBENCHMARK
        {
            diary.insert(zv::planner::diaryEntry(entry, zv::planner::addDate(zv::planner::AddDay::Today, today)));
        }
        QVERIFY(diary.dayTotal(QDate(2025, 1, 1)) > 0);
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

    void cleanupTestCase() { m_db.reset(); }
};

QTEST_GUILESS_MAIN(BenchPlanner)
#include "bench_planner.moc"
