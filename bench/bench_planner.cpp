// What the Planner costs at the points the user waits on, with a diary of ten years (40,000 rows, or ZV_BENCH_ROWS): the day view
// (the day's rows into the grid's model, the day and month totals, the budget texts and the chart's data) and
// one add (its own transaction, synced to disk), beside the floor of the add: one small write synced to the same
// disk. Run with -median N for the median of N runs.

#include "planner/core/dayview.h"
#include "planner/core/diaryadd.h"
#include "planner/core/energychart.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"

#include <QFile>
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
    const int kRows = qEnvironmentVariableIsSet("ZV_BENCH_ROWS") ? qEnvironmentVariableIntValue("ZV_BENCH_ROWS") : 40000;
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
        QBENCHMARK {
            model.setQuery(*m_db, Diary::dayRows(day));
            const zv::planner::DayTotals totals = zv::planner::readDayTotals(diary, day);
            view = zv::planner::dayView(totals.day, 1798, day, locale);
            chart = zv::planner::energyChart(day, totals.month, 1498.6975, 1.2, locale);
        }
        QVERIFY(model.rowCount() > 0);
        QVERIFY(view.intakeText.toLongLong() > 0);
        QCOMPARE(chart.days(), day.daysInMonth());
    }

    void add()
    {
        const Diary diary(*m_db);
        const zv::DiaryEntryMessage entry{150, QStringLiteral("Apple, raw"), 78, 9003};
        const zv::planner::TodayClock today = [] { return QDate(2025, 1, 1); };
        QBENCHMARK {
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
        QBENCHMARK {
            file.write(bytes);
            file.flush();
            QCOMPARE(::fdatasync(file.handle()), 0);
        }
    }

    void cleanupTestCase() { m_db.reset(); }
};

QTEST_GUILESS_MAIN(BenchPlanner)
#include "bench_planner.moc"
