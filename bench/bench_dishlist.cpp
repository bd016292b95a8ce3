// What the Dishes sub-page costs to open with 1,000 dishes, through the real page and its controller: from the
// sub-page's tab made current until the list has been painted, which takes the reading of the dishes and their
// ingredients, the look-up of every food they use, the order of the names (Serbian, the collator's), one model
// reset and the list's layout and paint. floor_dishlist shows a plain table view of 1,000 rows of three texts,
// timed the same way (openingtime.h). Prints the median of 31 openings.

#include "foods/foodscontroller.h"
#include "foods/foodspage.h"
#include "openingtime.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/database.h"
#include "store/dishes.h"
#include "ui/dialogs.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zv::store::DishIngredientRow;

class BenchDishList : public QObject {
    Q_OBJECT

private:
    static constexpr int kDishes = 1000;

    QTemporaryDir m_dir{QStringLiteral("bench_dishlist-XXXXXX")};
    std::unique_ptr<zv::Session> m_session;
    std::unique_ptr<zv::foods::FoodsController> m_foods;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A program folder of its own: the dishes go into a copy of the built catalog.
        for (const char* file : {"installation.ini", "exercise.db", "nutrition.db"})
            QVERIFY(
                QFile::copy(QStringLiteral(ZV_TEST_APPDIR) + QLatin1String(file), m_dir.filePath(QLatin1String(file))));
        zv::ui::Dialogs::setUnansweredHandler([](const QString& what) { QFAIL(qPrintable(what)); });
        m_session = std::make_unique<zv::Session>(m_dir.path() + QLatin1Char('/'));
        m_session->setLanguage(QStringLiteral("sr"), QStringLiteral("sr"));
        m_session->openCatalog();
        m_session->openNutrition();

        // Dishes of two to four ingredients: official foods, a local one, and the dish before.
        const zv::store::Dishes dishes(*m_session->catalog(), m_session->tablePrefix());
        const QStringList starts{"Čorba", "Supa", "Šopska", "Zeljanica", "Ćevapi", "Burek", "Gulaš", "Đuveč"};
        const qint64 officials[] = {9003, 1256, 1001, 11124, 20044};
        {
            zv::store::Transaction transaction(*m_session->catalog());
            qint64 previous = 0;
            for (int i = 0; i < kDishes; ++i) {
                zv::store::StoredDish dish;
                dish.name = QStringLiteral("%1 %2").arg(starts.at(i % starts.size())).arg(i);
                dish.cookedGrams = 250.0 + i % 50;
                if (i % 3 == 0)
                    dish.servings = 4;
                dish.per100g.values = {66.0, 1.3, 0.8, 5.2, 1.6, 18.0, 12.9, 1.9, 10.2, 53.2};
                dish.leastAmounts = i % 5 == 0 ? 1u : 0u;
                dish.ingredients = {
                    {DishIngredientRow::Kind::Official, officials[i % 5], std::nullopt, QStringLiteral("Food"), 200},
                    {DishIngredientRow::Kind::Official, officials[(i + 1) % 5], std::nullopt, QStringLiteral("Food"),
                     100}};
                if (i % 2 == 0)
                    dish.ingredients.append({DishIngredientRow::Kind::Local, std::nullopt, std::nullopt,
                                             QStringLiteral("Pljeskavica"), 80});
                if (previous)
                    dish.ingredients.append(
                        {DishIngredientRow::Kind::Dish, std::nullopt, previous, QStringLiteral("The one before"), 50});
                previous = dishes.save(dish);
            }
            transaction.commit();
        }
        QCOMPARE(dishes.all().size(), kDishes);

        m_foods = std::make_unique<zv::foods::FoodsController>(*m_session);
        m_foods->page()->resize(1000, 700);
        m_foods->page()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_foods->page()));
    }

    // The Dishes tab made current with the official list in front: read, ordered, laid out and painted.
    void openList()
    {
        auto* pager = m_foods->page()->findChild<QTabWidget*>(QStringLiteral("AdvOfficePager2"));
        auto* list = m_foods->page()->findChild<QTableView*>(QStringLiteral("DishList"));
        QVERIFY(pager && list);
        QWidget* official = pager->widget(0);
        QWidget* dishesPage = m_foods->page()->findChild<QWidget*>(QStringLiteral("DishesPage"));
        const double ms = bench::medianOpeningMs(31, [&] {
            pager->setCurrentWidget(dishesPage);
            return bench::Opened{list->viewport(), [pager, official] { pager->setCurrentWidget(official); }};
        });
        QVERIFY2(ms >= 0, "the list was not painted");
        QCOMPARE(list->model()->rowCount(), kDishes);
        QTest::setBenchmarkResult(ms, QTest::WalltimeMilliseconds);
    }

    void cleanupTestCase()
    {
        m_foods.reset();
        m_session.reset();
    }
};

QTEST_MAIN(BenchDishList)
#include "bench_dishlist.moc"
