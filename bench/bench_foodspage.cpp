// What the Foods page costs where the user waits, through the real page and its controller: a category change
// until the grid shows the new list (the statement, the model reset under the find box's narrowing, the count,
// the grid's layout and paint), and a click on a food (ten nutrients, the panel's labels and the fat picture).
// Wall time, median and worst; on a shared machine the worst also holds time other processes took.

#include "foods/foodscontroller.h"
#include "foods/foodspage.h"
#include "session/session.h"
#include "store/database.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace {

QString summary(QList<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    return QStringLiteral("median %1 ms, worst %2 ms over %3")
        .arg(double(ns.at(ns.size() / 2)) / 1e6, 0, 'f', 3)
        .arg(double(ns.last()) / 1e6, 0, 'f', 3)
        .arg(ns.size());
}

} // namespace

class BenchFoodsPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<zv::Session>(QStringLiteral(ZV_TEST_APPDIR));
        m_session->openNutrition();
        m_foods = std::make_unique<zv::foods::FoodsController>(*m_session);
        m_foods->openFoodList();
        m_foods->page()->resize(1000, 700);
        m_foods->page()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_foods->page()));
    }

    void categoryChange_data()
    {
        QTest::addColumn<QString>("find");
        QTest::newRow("empty find box") << QString();
        QTest::newRow("find box \"app\"") << QStringLiteral("app");
    }

    void categoryChange()
    {
        QFETCH(QString, find);
        auto* category = m_foods->page()->findChild<QComboBox*>(QStringLiteral("AdvComboBox1"));
        auto* grid = m_foods->page()->findChild<QTableView*>(QStringLiteral("DBAdvGrid1"));
        m_foods->page()->findChild<QLineEdit*>(QStringLiteral("JvDBFindEdit1"))->setText(find);
        m_foods->page()->findChild<QPushButton*>(QStringLiteral("AdvGlowButton9"))->click(); // "Filter"
        QList<qint64> wall;
        for (int round = 0; round < 5; ++round) {
            for (int item = 0; item < category->count(); ++item) {
                QElapsedTimer timer;
                timer.start();
                category->setCurrentIndex(item);
                grid->viewport()->repaint();
                wall.append(timer.nsecsElapsed());
            }
        }
        qInfo().noquote() << "category change to the list shown:" << summary(wall);
    }

    void click()
    {
        auto* category = m_foods->page()->findChild<QComboBox*>(QStringLiteral("AdvComboBox1"));
        auto* grid = m_foods->page()->findChild<QTableView*>(QStringLiteral("DBAdvGrid1"));
        m_foods->page()->findChild<QLineEdit*>(QStringLiteral("JvDBFindEdit1"))->clear();
        m_foods->page()->findChild<QPushButton*>(QStringLiteral("AdvGlowButton9"))->click(); // "Filter"
        category->setCurrentIndex(0);
        QList<qint64> wall;
        for (int row = 0; row < 2000; row += 10) {
            const QModelIndex index = grid->model()->index(row, 0);
            grid->scrollTo(index);
            const QPoint at = grid->visualRect(index).center();
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            wall.append(timer.nsecsElapsed());
        }
        QCOMPARE(m_foods->selectedFood().source, zv::foods::FoodSource::Official);
        qInfo().noquote() << "click on a food to its values shown:" << summary(wall);
    }

    void cleanupTestCase()
    {
        delete m_foods->page(); // the frame owns it in the program
        m_foods.reset();
        m_session.reset();
    }

private:
    std::unique_ptr<zv::Session> m_session;
    std::unique_ptr<zv::foods::FoodsController> m_foods;
};

QTEST_MAIN(BenchFoodsPage)
#include "bench_foodspage.moc"
