// The dishes of the user's catalog: stored whole or not at all, read back as saved, per language, and replaced or
// removed with their ingredients.

#include "store/catalog.h"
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
    // Judging by the other tests, 250.0 is the cooked weight, so this dish counts as weighed. Its
    // id of 0 marks it as not yet saved.
    StoredDish dish{0, QStringLiteral("Fruit salad"), 250.0, std::nullopt, {}, 0, {}};
    // Ten per-100 g values with the third unknown, so a round trip must keep an unknown value
    // distinct from 0.
    dish.per100g.values = {66.0, 1.3, std::nullopt, 5.2, 1.596, 18.0, 12.9, 1.9, 10.2, 53.2};
    // The mask is only stored and read back, and it takes part in the whole-dish comparison.
    dish.leastAmounts = 1u << 2;
    // Two ingredients are official foods by number, and one is a local food known only by its
    // name.
    dish.ingredients = {
        {DishIngredientRow::Kind::Official, 9003, std::nullopt, QStringLiteral("Apples, raw, with skin"), 200},
        {DishIngredientRow::Kind::Official, 1256, std::nullopt,
         QStringLiteral("Yogurt, plain, whole milk, 8 grams protein per 8 ounce"), 100},
        {DishIngredientRow::Kind::Local, std::nullopt, std::nullopt, QStringLiteral("Ajvar"), 12.5}};
    return dish;
}

qint64 count(const Database& db, const QString& table)
{
    // The table name is spliced into the SQL, so only the fixed table names used here are passed.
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
        // Each test function gets a file named after it. init also runs before every data row, so
        // the old file is removed to give each row an empty catalog.
        const QString file = m_dir.filePath(QStringLiteral("%1.db").arg(QTest::currentTestFunction()));
        QFile::remove(file);
        m_db.emplace(Database::open({file, QString(), false, true}));
        // Only the English tables are made here. The tests that need the Serbian catalog's tables
        // create them themselves.
        zv::store::createCatalogTables(*m_db, QStringLiteral("en"));
        zv::store::upgradeSchema(*m_db, zv::store::catalogSchema());
    }

    void aDishReadsBackAsSaved()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish dish = salad();
        dish.id = dishes.save(dish);
        QVERIFY(dish.id > 0);
        // The comparison covers the whole dish: values, mask, servings and every ingredient with
        // its kind, number, dish id, name and grams.
        QCOMPARE(dishes.dish(dish.id), std::optional<StoredDish>(dish));
        // The list has the values without the ingredients.
        const QList<StoredDish> all = dishes.all();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].per100g.values, dish.per100g.values);
        QVERIFY(all[0].ingredients.isEmpty());
        // The name is found regardless of case and surrounding spaces.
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
        // Saving with an existing id replaces that dish and returns the same id.
        QCOMPARE(dishes.save(dish), dish.id);
        QCOMPARE(dishes.dish(dish.id), std::optional<StoredDish>(dish));
        // Two rows, not five, prove that the old ingredients were deleted rather than appended to.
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
        // Three ingredient rows are left, all from the first salad. The failed save added none, so
        // the dish and its ingredients go in together or not at all.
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
        // Removing through the other language is a no-op. The English dish below is still whole.
        serbian.remove(id);
        QCOMPARE(Dishes(*m_db, QStringLiteral("en")).dish(id), std::optional<StoredDish>(stored));
        // Nor can one language's save replace the other's dish.
        StoredDish intruder = salad();
        intruder.id = id;
        intruder.name = QStringLiteral("Voćna salata");
        // The id exists, but in the English catalog, so the Serbian save fails and the English
        // dish is left unchanged.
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
        // Only the ingredients of kind Dish are reported. Bread, an own food, is not.
        QCOMPARE(dishes.dishesIn(id), QList<qint64>{inner});
        QVERIFY(dishes.dishesIn(inner).isEmpty());
        // Removing the inner dish leaves the outer one naming it.
        dishes.remove(inner);
        QVERIFY(!dishes.dish(inner));
        // The outer dish keeps the ingredient's stored name. The two ingredient rows counted below
        // are the outer dish's own; the salad's three are gone with it.
        QCOMPARE(dishes.dish(id)->ingredients[0].name, QStringLiteral("Fruit salad"));
        QCOMPARE(count(*m_db, QStringLiteral("dish_ingredient")), 2);
    }

    // The ingredients of every dish without a cooked weight at once, each in its dish's order, of this language
    // only; a dish with a cooked weight needs none to be weighed.
    void ingredientsOfUncookedDishes()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish cooked = salad();
        cooked.id = dishes.save(cooked);
        StoredDish second{0, QStringLiteral("Breakfast"), std::nullopt, 2.0, {}, 0, {}};
        second.ingredients = {
            {DishIngredientRow::Kind::Own, std::nullopt, std::nullopt, QStringLiteral("Bread"), 60},
            {DishIngredientRow::Kind::Dish, std::nullopt, cooked.id, QStringLiteral("Fruit salad"), 150}};
        second.id = dishes.save(second);
        StoredDish zero = salad();
        zero.name = QStringLiteral("Weighed as nothing");
        // A cooked weight of 0 counts as unweighed, so this dish appears in the result just as one
        // with no weight does.
        zero.cookedGrams = 0.0;
        zero.id = dishes.save(zero);
        StoredDish other = salad();
        other.name = QStringLiteral("Voćna salata");
        other.cookedGrams.reset();
        other.ingredients.removeLast();
        const qint64 serbianId = Dishes(*m_db, QStringLiteral("sr")).save(other);
        StoredDish empty{0, QStringLiteral("Nothing yet"), std::nullopt, std::nullopt, {}, 0, {}};
        // A dish with no ingredients has nothing to weigh and does not appear, even without a
        // cooked weight.
        const qint64 emptyId = dishes.save(empty);

        const QHash<qint64, QList<DishIngredientRow>> uncooked = dishes.ingredientsOfUncooked();
        QCOMPARE(uncooked.size(), 2);
        // The list must keep the dish's own order: Bread before the inner dish.
        QCOMPARE(uncooked.value(second.id), second.ingredients);
        QCOMPARE(uncooked.value(zero.id), zero.ingredients);
        QVERIFY(!uncooked.contains(cooked.id));
        QVERIFY(!uncooked.contains(serbianId));
        QVERIFY(!uncooked.contains(emptyId));
        QCOMPARE(Dishes(*m_db, QStringLiteral("sr")).ingredientsOfUncooked().value(serbianId), other.ingredients);
    }

    // The ingredients whose food is gone, found by the engine: a removed own or local food (by its exact name),
    // a removed inner dish, an official number the nutrient database lacks, an unknown kind. Another language's
    // dish and catalog are untouched.
    void missingIngredients_data()
    {
        QTest::addColumn<QString>("removedFood"); // removed from the English catalog; empty: none
        QTest::addColumn<bool>("innerRemoved");   // the inner dish removed
        QTest::addColumn<QList<qint64>>("goneOfficial");
        QTest::addColumn<QStringList>("expected"); // "dish: ingredient", in the dishes' order, each's in its order

        // "my bread" differs from the catalog's "My bread" only in case, so it is missing in every
        // row. That is also why it ends each expected list.
        QTest::newRow("everything there") << QString() << false << QList<qint64>{} << QStringList{"Plate: my bread"};
        QTest::newRow("a removed own food")
            << "My bread" << false << QList<qint64>{} << QStringList{"Plate: My bread", "Plate: my bread"};
        QTest::newRow("a removed local food")
            << "Ajvar" << false << QList<qint64>{} << QStringList{"Plate: Ajvar", "Plate: my bread"};
        QTest::newRow("a removed inner dish")
            << QString() << true << QList<qint64>{} << QStringList{"Plate: Salad", "Plate: my bread"};
        // The inner dish's missing Yogurt is listed under Salad. Plate lists only its own "Yogurt,
        // again", not the fault inside the dish it uses.
        QTest::newRow("an official number not in the nutrient database")
            << QString() << false << QList<qint64>{1256}
            << QStringList{"Salad: Yogurt", "Plate: Yogurt, again", "Plate: my bread"};
        // The removed inner dish reports nothing of its own. Plate lists its gone ingredients in
        // its own order.
        QTest::newRow("all at once") << "My bread" << true << QList<qint64>{9003, 1256}
                                     << QStringList{"Plate: Apples", "Plate: My bread", "Plate: Salad",
                                                    "Plate: Yogurt, again", "Plate: my bread"};
    }

    void missingIngredients()
    {
        QFETCH(QString, removedFood);
        QFETCH(bool, innerRemoved);
        QFETCH(QList<qint64>, goneOfficial);
        QFETCH(QStringList, expected);

        // init made only the English tables. The Serbian catalog needs its own before a food can
        // be added to it.
        zv::store::createCatalogTables(*m_db, QStringLiteral("sr"));
        const zv::store::Catalog english(*m_db, QStringLiteral("en"));
        QVERIFY(english.addFood(QStringLiteral("My bread"), "250", "8", "3", "48"));
        QVERIFY(english.addFood(QStringLiteral("Ajvar"), "90", "1", "6", "8"));
        const Dishes dishes(*m_db, QStringLiteral("en"));
        using Kind = DishIngredientRow::Kind;
        StoredDish inner{0, QStringLiteral("Salad"), std::nullopt, std::nullopt, {}, 0, {}};
        inner.ingredients = {{Kind::Official, 9003, std::nullopt, QStringLiteral("Apples"), 100},
                             {Kind::Official, 1256, std::nullopt, QStringLiteral("Yogurt"), 50}};
        inner.id = dishes.save(inner);
        StoredDish outer{0, QStringLiteral("Plate"), 300.0, std::nullopt, {}, 0, {}};
        outer.ingredients = {{Kind::Official, 9003, std::nullopt, QStringLiteral("Apples"), 100},
                             {Kind::Own, std::nullopt, std::nullopt, QStringLiteral("My bread"), 60},
                             {Kind::Local, std::nullopt, std::nullopt, QStringLiteral("Ajvar"), 20},
                             {Kind::Dish, std::nullopt, inner.id, QStringLiteral("Salad"), 150},
                             {Kind::Official, 1256, std::nullopt, QStringLiteral("Yogurt, again"), 40},
                             // The catalog finds a food by its exact name: another case is another food.
                             {Kind::Own, std::nullopt, std::nullopt, QStringLiteral("my bread"), 10}};
        outer.id = dishes.save(outer);
        // The Serbian catalog has its own bread; the English removals leave its dish whole.
        QVERIFY(
            zv::store::Catalog(*m_db, QStringLiteral("sr")).addFood(QStringLiteral("My bread"), "250", "8", "3", "48"));
        const Dishes serbian(*m_db, QStringLiteral("sr"));
        StoredDish other{0, QStringLiteral("Tanjir"), std::nullopt, std::nullopt, {}, 0, {}};
        other.ingredients = {{Kind::Own, std::nullopt, std::nullopt, QStringLiteral("My bread"), 60},
                             {Kind::Official, 9003, std::nullopt, QStringLiteral("Jabuke"), 100}};
        other.id = serbian.save(other);

        if (!removedFood.isEmpty())
            QVERIFY(english.removeFood(removedFood));
        if (innerRemoved)
            dishes.remove(inner.id);
        QList<qint64> asked;
        // The callback answers for official numbers and records each one it is asked about, so the
        // check further down can prove each number is asked only once.
        const auto officialFound = [&](qint64 ndbNo) {
            asked.append(ndbNo);
            return !goneOfficial.contains(ndbNo);
        };

        const QHash<qint64, QStringList> missing = dishes.missingIngredients(officialFound);
        QStringList got;
        for (const StoredDish& dish : {inner, outer})
            for (const QString& name : missing.value(dish.id))
                got.append(dish.name + QStringLiteral(": ") + name);
        QCOMPARE(got, expected);
        // The Serbian dish never appears in the English result, whatever the English catalog lost.
        QVERIFY(!missing.contains(other.id));
        for (auto it = missing.cbegin(); it != missing.cend(); ++it)
            QVERIFY2(!it.value().isEmpty(), "a dish with nothing missing is left out");
        // Each number once, however many ingredients use it.
        std::sort(asked.begin(), asked.end());
        QCOMPARE(asked, (QList<qint64>{1256, 9003}));
        // One dish alone gives what the whole list gives for it.
        const QHash<qint64, QStringList> alone = dishes.missingIngredients(officialFound, outer.id);
        QCOMPARE(alone.keys(), missing.contains(outer.id) ? QList<qint64>{outer.id} : QList<qint64>{});
        QCOMPARE(alone.value(outer.id), missing.value(outer.id));
        // The Serbian bread is in its own catalog, so only Jabuke can be missing, and only when
        // 9003 is gone.
        QCOMPARE(serbian.missingIngredients(officialFound).value(other.id),
                 goneOfficial.contains(9003) ? QStringList{"Jabuke"} : QStringList{});
    }

    // The dishes that list a dish as an ingredient, of its language only.
    void dishesUsingADish()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        using Kind = DishIngredientRow::Kind;
        StoredDish inner = salad();
        inner.id = dishes.save(inner);
        StoredDish lunch{0, QStringLiteral("Lunch"), std::nullopt, std::nullopt, {}, 0, {}};
        lunch.ingredients = {{Kind::Official, 9003, std::nullopt, QStringLiteral("Apples"), 100},
                             {Kind::Dish, std::nullopt, inner.id, inner.name, 150}};
        dishes.save(lunch);
        StoredDish dinner{0, QStringLiteral("Dinner"), std::nullopt, std::nullopt, {}, 0, {}};
        dinner.ingredients = {{Kind::Dish, std::nullopt, inner.id, inner.name, 80}};
        dishes.save(dinner);
        // An official food whose number happens to be the dish's id is not the dish.
        StoredDish apart{0, QStringLiteral("Apart"), std::nullopt, std::nullopt, {}, 0, {}};
        // An official number equal to the salad's id must not make this dish a user of the salad.
        // dishesUsing reads only ingredients of kind Dish.
        apart.ingredients = {{Kind::Official, inner.id, std::nullopt, QStringLiteral("Some food"), 80}};
        apart.id = dishes.save(apart);
        // A Serbian dish that points at the English salad's id is not reported by the English
        // Dishes.
        Dishes(*m_db, QStringLiteral("sr"))
            .save({0,
                   QStringLiteral("Večera"),
                   std::nullopt,
                   std::nullopt,
                   {},
                   0,
                   {{Kind::Dish, std::nullopt, inner.id, inner.name, 80}}});

        QStringList users = dishes.dishesUsing(inner.id);
        // The two names are sorted, so the order dishesUsing returns them in does not matter.
        users.sort();
        QCOMPARE(users, (QStringList{"Dinner", "Lunch"}));
        QCOMPARE(dishes.dishesUsing(apart.id), QStringList());
    }

    // The list's reading takes the energy alone and leaves the other values unknown, everything else as stored.
    void energyOnlyReading()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish dish = salad();
        dish.servings = 4.0;
        dish.id = dishes.save(dish);
        dish.ingredients.clear();
        const QList<StoredDish> whole = dishes.all();
        // all() returns every dish without its ingredients, so the saved dish is compared with its
        // ingredients cleared.
        QCOMPARE(whole, QList<StoredDish>{dish});
        StoredDish energyOnly = dish;
        // Index 0 is the energy, which EnergyOnly keeps. Every later value is expected to be
        // unknown.
        for (std::size_t i = 1; i < energyOnly.per100g.values.size(); ++i)
            energyOnly.per100g.values[i].reset();
        QCOMPARE(dishes.all(Dishes::Values::EnergyOnly), QList<StoredDish>{energyOnly});
    }

    void replacingADishThatIsGoneFails()
    {
        const Dishes dishes(*m_db, QStringLiteral("en"));
        StoredDish dish = salad();
        dish.id = 42;
        // id 42 was never saved. Replacing it throws, and none of its ingredients are left behind.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dishes.save(dish));
        QCOMPARE(count(*m_db, QStringLiteral("dish_ingredient")), 0);
    }
};

// As in the other test, this main runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestStoreDishes)
#include "tst_store_dishes.moc"
