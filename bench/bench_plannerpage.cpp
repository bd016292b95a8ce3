// What the Planner page costs the user with a diary of ten years (40,000 rows), measured on the real page and its
// controller: the day view as a calendar click runs it (grid, totals, budget texts, bar, chart rebuild), the same
// with the page painted, the chart's creation, which every start pays, and the month saved as PDF (chart grabbed,
// laid out, written and put in place), which runs in the window's thread. Run with -median N.

#include "core/bodydata.h"
#include "core/clock.h"
#include "planner/plannercontroller.h"
#include "planner/plannerpage.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/schema.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zv::store::Database;
using zv::store::Diary;

class BenchPlannerPage : public QObject {
    Q_OBJECT

private:
    static constexpr int kRows = 40000;
    static constexpr int kDays = 3653;
    const QDate m_first{2015, 1, 1};

    QTemporaryDir m_dir{QStringLiteral("bench_plannerpage-XXXXXX")};
    std::unique_ptr<zv::Session> m_session;
    std::unique_ptr<zv::planner::PlannerController> m_planner;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_session = std::make_unique<zv::Session>(m_dir.path() + QLatin1Char('/'));
        {
            const Database db = Database::open({m_dir.filePath(QStringLiteral("planner.db")), QString(), false, true});
            zv::store::createDiaryTable(db);
        }
        m_session->diary().open();
        const Database& db = *m_session->diary().database();
        const Diary diary(db);
        zv::store::Transaction transaction(db);
        for (int i = 0; i < kRows; ++i)
            diary.insert({100 + i % 300, QStringLiteral("Cheese, swiss, food number %1").arg(1000 + i % 500),
                          50 + i % 700, m_first.addDays(qint64(i) * kDays / kRows), 1000 + i % 500});
        transaction.commit();
        m_session->setMetrics({1498.6975, 1.2, 1798});
        m_planner = std::make_unique<zv::planner::PlannerController>(*m_session);
        m_planner->openDiary();
        m_planner->page()->resize(900, 600);
        m_planner->page()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_planner->page()));
    }

    // A click on another day of the month shown: the grid, the texts and the bars' values change.
    void dayView()
    {
        const QDate days[] = {QDate(2020, 3, 10), QDate(2020, 3, 20)};
        int i = 0;
        QBENCHMARK
        {
            m_planner->page()
                ->findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar1"))
                ->setSelectedDate(days[i++ % 2]);
        }
    }

    // A day of another month of the same length: every bar changes its value.
    void dayViewMonthOfSameLength()
    {
        const QDate days[] = {QDate(2020, 3, 10), QDate(2020, 5, 10)};
        int i = 0;
        QBENCHMARK
        {
            m_planner->page()
                ->findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar1"))
                ->setSelectedDate(days[i++ % 2]);
        }
    }

    // A day of a month of another length: the calendar turns its page, the chart changes its number of bars.
    void dayViewOtherMonth()
    {
        const QDate days[] = {QDate(2020, 1, 10), QDate(2020, 2, 10)};
        int i = 0;
        QBENCHMARK
        {
            m_planner->page()
                ->findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar1"))
                ->setSelectedDate(days[i++ % 2]);
        }
    }

    void dayViewPainted()
    {
        const QDate days[] = {QDate(2020, 3, 10), QDate(2020, 3, 20)};
        int i = 0;
        QBENCHMARK
        {
            m_planner->page()
                ->findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar1"))
                ->setSelectedDate(days[i++ % 2]);
            m_planner->page()->repaint();
        }
    }

    // "Add for Today" as the Foods page asks for it: the stored row, synced, and the day announced.
    void addForToday()
    {
        const zv::DiaryEntryMessage entry{150, QStringLiteral("Apple, raw"), 78, 9003};
        QBENCHMARK { m_session->diary().addFood(entry, zv::AddDay::Today); }
        QVERIFY(Diary(*m_session->diary().database()).dayTotal(zv::clock::today()) > 0);
    }

    void saveMonthPdf()
    {
        m_planner->page()
            ->findChild<QCalendarWidget*>(QStringLiteral("MonthCalendar1"))
            ->setSelectedDate(QDate(2020, 3, 10));
        const QString path = m_dir.filePath(QStringLiteral("month.pdf"));
        QBENCHMARK { QVERIFY(m_planner->writeMonthPdf(path)); }
        QVERIFY(QFileInfo(path).size() > 1000);
    }

    void createPage()
    {
        QBENCHMARK
        {
            zv::planner::PlannerPage page(QStringLiteral(ZV_TEST_APPDIR));
            page.build();
        }
    }

    void cleanupTestCase()
    {
        m_planner.reset();
        m_session.reset();
    }
};

QTEST_MAIN(BenchPlannerPage)
#include "bench_plannerpage.moc"
