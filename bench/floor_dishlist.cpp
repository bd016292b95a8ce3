// The floor for bench_dishlist: a plain table view of 1,000 rows of three short texts (a name, two numbers) over
// a standard item model, made, shown in a tab of a window of the page's size that is already on screen and
// painted, timed as the Dishes list is (openingtime.h).

#include "openingtime.h"

#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

class FloorDishList : public QObject {
    Q_OBJECT

private:
    QTabWidget m_pager;

private slots:
    void initTestCase()
    {
        m_pager.addTab(new QWidget, QStringLiteral("Official"));
        m_pager.resize(1000, 700);
        m_pager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_pager));
    }

    void plainListShown()
    {
        const double ms = bench::medianOpeningMs(31, [&] {
            auto* model = new QStandardItemModel(1000, 3);
            for (int r = 0; r < 1000; ++r) {
                model->setItem(r, 0, new QStandardItem(QStringLiteral("Dish %1").arg(r)));
                model->setItem(r, 1, new QStandardItem(QString::number(66 + r % 7)));
                model->setItem(r, 2, new QStandardItem(QString::number(41 + r % 5)));
            }
            auto* view = new QTableView;
            model->setParent(view);
            view->setModel(model);
            m_pager.setCurrentIndex(m_pager.addTab(view, QStringLiteral("Dishes")));
            return bench::Opened{view->viewport(), [view] { delete view; }};
        });
        QVERIFY2(ms >= 0, "the list was not painted");
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }
};

QTEST_MAIN(FloorDishList)
#include "floor_dishlist.moc"
