// The dishes of the user's catalog: stored whole or not at all, read back as saved, per language, and replaced or
// removed with their ingredients.

#include "store/database.h"
#include "store/dishes.h"
#include "store/schema.h"

#include <QTemporaryDir>
#include <QTest>

using zv::store::Database;
using zv::store::DatabaseError;
using zv::store::Dishes;
using zv::store::DishIngredientRow;
using zv::store::StoredDish;

namespace {

StoredDish salad()
{
    StoredDish dish{0, QStringLiteral("Fruit salad"), 250.0, std::nullopt, {}, 0, {}};
    dish.per100g.values = {66.0, 1.3, std::nullopt, 5.2, 1.596, 18.0, 12.9, 1.9, 10.2, 53.2};
    dish.leastAmounts = 1u << 2;
    dish.ingredients = {
        {DishIngredientRow::Kind::Official, 9003, std::nullopt, QStringLiteral("Apples, raw, with skin"), 200},
        {DishIngredientRow::Kind::Official, 1256, std::nullopt,
         QStringLiteral("Yogurt, plain, whole milk, 8 grams protein per 8 ounce"), 100},
        {DishIngredientRow::Kind::Local, std::nullopt, std::nullopt, QStringLiteral("Ajvar"), 12.5}};
    return dish;
}

qint64 count(const Database& db, const QString& table)
{
    return db.query({QStringLiteral("SELECT count(*) FROM %1").arg(table), {}}).integer(0);
}

} // namespace

class TestStoreDishes : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::optional<Database> m_db;

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("%1.db").arg(QTest::currentTestFunction()));
        QFile::remove(file);
        m_db.emplace(Database::open({file, QString(), false, true}));
        zv::store::createCatalogTables(*m_db, QStringLiteral("en"));
        zv::store::upgradeSchema(*m_db, zv::store::catalogSchema());
    }

    void aDishReadsBackAsSaved()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish dish = salad();
        dish.id = dishes.save(dish);
        QVERIFY(dish.id > 0);
        QCOMPARE(dishes.dish(dish.id), std::optional<StoredDish>(dish));
        // The list has the values without the ingredients.
        const QList<StoredDish> all = dishes.all();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].per100g.values, dish.per100g.values);
        QVERIFY(all[0].ingredients.isEmpty());
        QCOMPARE(dishes.idByName(QStringLiteral("  FRUIT salad ")), std::optional<qint64>(dish.id));
    }

    void replacingKeepsOnlyTheNewIngredients()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish dish = salad();
        dish.id = dishes.save(dish);
        dish.ingredients.removeLast();
        dish.ingredients[0].grams = 300;
        dish.cookedGrams.reset();
        dish.servings = 2;
        QCOMPARE(dishes.save(dish), dish.id);
        QCOMPARE(dishes.dish(dish.id), std::optional<StoredDish>(dish));
        QCOMPARE(count(*m_db, QStringLiteral("dish_ingredient")), 2);
    }

    // A name taken (in any case) fails and stores nothing of the dish, its ingredients included.
    void aTakenNameStoresNothing()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        dishes.save(salad());
        StoredDish twin = salad();
        twin.name = QStringLiteral("FRUIT SALAD");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dishes.save(twin));
        QCOMPARE(count(*m_db, QStringLiteral("dish")), 1);
        QCOMPARE(count(*m_db, QStringLiteral("dish_ingredient")), 3);
        // The same name in the other language's catalog is another dish.
        QVERIFY(Dishes(*m_db, QStringLiteral("sr")).save(twin) > 0);
    }

    void languagesDoNotSeeEachOthersDishes()
    {
        StoredDish stored = salad();
        const qint64 id = stored.id = Dishes(*m_db, QStringLiteral("en")).save(stored);
        const Dishes serbian(*m_db, QStringLiteral("sr"));
        QVERIFY(serbian.all().isEmpty());
        QVERIFY(!serbian.dish(id));
        QVERIFY(!serbian.idByName(QStringLiteral("Fruit salad")));
        serbian.remove(id);
        QCOMPARE(Dishes(*m_db, QStringLiteral("en")).dish(id), std::optional<StoredDish>(stored));
        // Nor can one language's save replace the other's dish.
        StoredDish intruder = salad();
        intruder.id = id;
        intruder.name = QStringLiteral("Voćna salata");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, serbian.save(intruder));
        QCOMPARE(Dishes(*m_db, QStringLiteral("en")).dish(id), std::optional<StoredDish>(stored));
    }

    void aDishInsideADish()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        const qint64 inner = dishes.save(salad());
        StoredDish outer{0, QStringLiteral("Breakfast"), std::nullopt, std::nullopt, {}, 0, {}};
        outer.ingredients = {{DishIngredientRow::Kind::Dish, std::nullopt, inner, QStringLiteral("Fruit salad"), 150},
                             {DishIngredientRow::Kind::Own, std::nullopt, std::nullopt, QStringLiteral("Bread"), 60}};
        const qint64 id = dishes.save(outer);
        QCOMPARE(dishes.dishesIn(id), QList<qint64>{inner});
        QVERIFY(dishes.dishesIn(inner).isEmpty());
        // Removing the inner dish leaves the outer one naming it.
        dishes.remove(inner);
        QVERIFY(!dishes.dish(inner));
        QCOMPARE(dishes.dish(id)->ingredients[0].name, QStringLiteral("Fruit salad"));
        QCOMPARE(count(*m_db, QStringLiteral("dish_ingredient")), 2);
    }

    // Every dish's ingredients at once, each in its dish's order, of this language only.
    void ingredientsOfAllDishes()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish first = salad();
        first.id = dishes.save(first);
        StoredDish second{0, QStringLiteral("Breakfast"), std::nullopt, std::nullopt, {}, 0, {}};
        second.ingredients = {
            {DishIngredientRow::Kind::Own, std::nullopt, std::nullopt, QStringLiteral("Bread"), 60},
            {DishIngredientRow::Kind::Dish, std::nullopt, first.id, QStringLiteral("Fruit salad"), 150}};
        second.id = dishes.save(second);
        StoredDish other = salad();
        other.name = QStringLiteral("Voćna salata");
        other.ingredients.removeLast();
        const qint64 serbianId = Dishes(*m_db, QStringLiteral("sr")).save(other);
        StoredDish empty{0, QStringLiteral("Nothing yet"), std::nullopt, std::nullopt, {}, 0, {}};
        const qint64 emptyId = dishes.save(empty);

        const QHash<qint64, QList<DishIngredientRow>> all = dishes.ingredientsOfAll();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.value(first.id), first.ingredients);
        QCOMPARE(all.value(second.id), second.ingredients);
        QVERIFY(!all.contains(serbianId));
        QVERIFY(!all.contains(emptyId));
        QCOMPARE(Dishes(*m_db, QStringLiteral("sr")).ingredientsOfAll().value(serbianId), other.ingredients);
    }

    void replacingADishThatIsGoneFails()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish dish = salad();
        dish.id = 42;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dishes.save(dish));
        QCOMPARE(count(*m_db, QStringLiteral("dish_ingredient")), 0);
    }
};

QTEST_GUILESS_MAIN(TestStoreDishes)
#include "tst_store_dishes.moc"
