// What the Progress page costs with ten years of daily weights (3,650 entries), on the real page, controller and
// chart module: the page opened with its chart drawn, the whole log drawn ("All"), and one weight added through
// the entry row beside the Planner's add of one diary row. floor_progress draws a plain line series of the same
// number of points, timed as the opening is (openingtime.h). The opening prints the median of 31; run the others
// with -median N.
//
// show() and repaint() alone draw nothing here: the window is exposed, the chart laid out and painted from the
// event loop. Each measurement runs the events until it is drawn and checks the chart's paint.

#include "openingtime.h"
#include "progress/progresschart.h"
#include "progress/progresscontroller.h"
#include "progress/progresspage.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/schema.h"
#include "store/weightlog.h"
#include "ui/dialogs.h"
#include "ui/maskededit.h"
#include "ui/moduleloader.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using zv::store::Database;

namespace {

// The chart's drawing surface.
QWidget* chartSurface(QWidget* pageWidget)
{
    auto* page = qobject_cast<zv::progress::ProgressPage*>(pageWidget);
    auto* view = page->chart() ? qobject_cast<QAbstractScrollArea*>(page->chart()->view()) : nullptr;
    return view ? view->viewport() : nullptr;
}

// Shows the page in a window of its own and runs the events until the chart has been painted.
bool showDrawn(QWidget* page, bench::PaintCounter& counter)
{
    page->show();
    QWidget* surface = chartSurface(page);
    if (!surface)
        return false;
    surface->installEventFilter(&counter);
    for (QDeadlineTimer deadline(5000); !page->windowHandle()->isExposed() && !deadline.hasExpired();)
        QCoreApplication::processEvents();
    return counter.paints > 0;
}

} // namespace

class BenchProgress : public QObject {
    Q_OBJECT

private:
    static constexpr int kEntries = 3650;
    const QDate m_today = QDate::currentDate();

    QTemporaryDir m_dir{QStringLiteral("bench_progress-XXXXXX")};
    std::unique_ptr<zv::Session> m_session;
    int m_added = 0; // weights the add benchmark has stored

    template <class T> static T* find(QWidget* root, const char* name)
    {
        return root->findChild<T*>(QString::fromLatin1(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The session's program folder is the temporary one: the chart's module goes there, or the page would
        // be measured with the note that stands in for a missing chart.
        const QString module = zv::ui::moduleFile<zv::progress::ProgressChartModule>();
        QVERIFY(QFile::copy(QStringLiteral(ZV_TEST_APPDIR) + module, m_dir.filePath(module)));
        // A message box would stop the measurement: it fails the run instead.
        zv::ui::Dialogs::setUnansweredHandler([](const QString& what) { QFAIL(qPrintable(what)); });
        m_session = std::make_unique<zv::Session>(m_dir.path() + QLatin1Char('/'));
        {
            const Database db = Database::open({m_dir.filePath(QStringLiteral("planner.db")), QString(), false, true});
            zv::store::createDiaryTable(db);
        }
        m_session->diary().open();
        const zv::store::WeightLog log(*m_session->diary().database());
        {
            zv::store::Transaction transaction(*m_session->diary().database());
            for (int i = 0; i < kEntries; ++i)
                log.put({m_today.addDays(-i), 80.0 + 10.0 * i / kEntries + (i % 7) * 0.3});
            transaction.commit();
        }
        m_session->setMetrics({1498.6975, 1.2, 1798});
    }

    // The page opened from the program's page tabs: made, the log read, the trend computed, the list filled and
    // the chart (3 months) drawn.
    void openPage()
    {
        QTabWidget pager;
        pager.addTab(new QWidget, QStringLiteral("Planner"));
        pager.resize(900, 600);
        pager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pager));
        const double ms = bench::medianOpeningMs(31, [&] {
            auto* progress = new zv::progress::ProgressController(*m_session);
            pager.setCurrentIndex(pager.addTab(progress->page(), QStringLiteral("Progress")));
            return bench::Opened{chartSurface(progress->page()), [progress] {
                                     delete progress->page();
                                     delete progress;
                                 }};
        });
        QVERIFY2(ms >= 0, "the chart was not drawn");
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    // The whole log in the chart: 3,650 points and as many days of trend, drawn.
    void drawAll()
    {
        zv::progress::ProgressController progress(*m_session);
        const std::unique_ptr<QWidget> page(progress.page()); // a page without a pager is its owner's to delete
        page->resize(900, 600);
        bench::PaintCounter counter;
        QVERIFY(showDrawn(progress.page(), counter));
        auto* range = find<QComboBox>(progress.page(), "ProgressRange");
        int i = 0;
        QBENCHMARK
        {
            const int before = counter.paints;
            range->setCurrentIndex(i++ % 2 == 0 ? 3 : 2);
            QCoreApplication::processEvents();
            QVERIFY(counter.paints > before);
        }
    }

    // One weight through the entry row: stored and synced, the log read again, the trend, list, chart and
    // sentences redone. Each on a day of its own before the log, so no question is asked.
    void addWeight()
    {
        zv::progress::ProgressController progress(*m_session);
        const std::unique_ptr<QWidget> page(progress.page());
        page->resize(900, 600);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto* date = find<QDateEdit>(progress.page(), "WeightDate");
        auto* kg = find<zv::ui::MaskedEdit>(progress.page(), "WeightKg");
        auto* add = find<QPushButton>(progress.page(), "WeightAdd");
        QBENCHMARK
        {
            // Qt Test may run this function more than once: the days go on back from where the last run ended.
            date->setDate(m_today.addDays(-kEntries - ++m_added));
            kg->setValue(QStringLiteral("85"));
            add->click();
        }
        QVERIFY(zv::store::WeightLog(*m_session->diary().database())
                    .weightOn(m_today.addDays(-kEntries - m_added))
                    .has_value());
    }

    // The diary's add of one row, for comparison: the same kind of synced single-row write.
    void diaryAdd()
    {
        const zv::DiaryEntryMessage apple{150, QStringLiteral("Apple, raw"), 78, 9003};
        QBENCHMARK { m_session->diary().addFood(apple, zv::AddDay::Today); }
    }

    void cleanupTestCase() { m_session.reset(); }
};

QTEST_MAIN(BenchProgress)
#include "bench_progress.moc"
