// A dish's values per 100 g of the finished dish, what is unknown in it, the editor's checks and the cycle rule.

#include "foods/core/dish.h"

#include <QTest>

using namespace zv::foods;
using zv::store::Nutrient;
using zv::store::NutrientValues;

namespace {

// The USDA values per 100 g the example uses (energy, protein; the rest as the reference gives them).
NutrientValues apples()
{
    // Each of the ten nutrients is set, so a dish made only of these foods and yogurt() has no
    // least amount; the dish tests' worked sums read their amounts from here.
    NutrientValues v;
    v[Nutrient::Energy] = 52;
    v[Nutrient::Protein] = 0.26;
    v[Nutrient::Fat] = 0.17;
    v[Nutrient::SaturatedFat] = 0.028;
    // Cholesterol is a known 0, not an unknown value, so it adds nothing to a sum without turning
    // it into a least amount.
    v[Nutrient::Cholesterol] = 0;
    v[Nutrient::Sodium] = 1;
    v[Nutrient::Carbohydrate] = 13.81;
    v[Nutrient::Fiber] = 2.4;
    v[Nutrient::Sugars] = 10.39;
    v[Nutrient::Calcium] = 6;
    return v;
}

// Like apples(), every nutrient is set; in the rows below it is the second ingredient, so its
// amounts are the second term of each worked sum.
NutrientValues yogurt()
{
    NutrientValues v;
    v[Nutrient::Energy] = 61;
    v[Nutrient::Protein] = 3.47;
    v[Nutrient::Fat] = 3.25;
    v[Nutrient::SaturatedFat] = 2.096;
    v[Nutrient::Cholesterol] = 13;
    v[Nutrient::Sodium] = 46;
    v[Nutrient::Carbohydrate] = 4.66;
    v[Nutrient::Fiber] = 0;
    v[Nutrient::Sugars] = 4.66;
    v[Nutrient::Calcium] = 121;
    return v;
}

using Graph = QHash<qint64, QList<qint64>>;

} // namespace

// These declarations let QTest columns and QFETCH carry an optional number, the field enum and a
// list of optional numbers.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(DishField)
Q_DECLARE_METATYPE(QList<std::optional<double>>)

class TestDish : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the two ingredients' grams and the cooked weight typed, then what the dish
    // must report: its weight and its energy and protein per 100 g.
    void values_data()
    {
        QTest::addColumn<double>("appleGrams");
        QTest::addColumn<double>("yogurtGrams");
        QTest::addColumn<std::optional<double>>("cooked");
        QTest::addColumn<double>("cookedGrams");
        QTest::addColumn<double>("kcal");
        QTest::addColumn<double>("protein");

        // (52 x 2 + 61 x 1) x 100 / 250 = 66 kcal; protein (0.52 + 3.47) x 100 / 250.
        QTest::newRow("cooked lighter") << 200.0 << 100.0 << std::optional<double>(250) << 250.0 << 66.0 << 1.596;
        // Without a cooked weight the dish weighs its 300 g of ingredients: (104 + 61) x 100 / 300
        // = 55 kcal, and protein 3.99 x 100 / 300.
        QTest::newRow("no cooked weight: the sum")
            << 200.0 << 100.0 << std::optional<double>() << 300.0 << 55.0 << 3.99 / 3;
        // With 100 g of each and 400 g cooked: (52 + 61) x 100 / 400 = 28.25 kcal, and protein
        // (0.26 + 3.47) x 100 / 400 = 0.9325.
        QTest::newRow("cooked heavier") << 100.0 << 100.0 << std::optional<double>(400) << 400.0 << 28.25 << 0.9325;
        // A cooked weight of 0 falls back to the 100 g sum, and 0 g of yogurt adds nothing, so the
        // values are those of the apples alone.
        QTest::newRow("a cooked weight of 0 is none")
            << 100.0 << 0.0 << std::optional<double>(0) << 100.0 << 52.0 << 0.26;
    }

    void values()
    {
        QFETCH(double, appleGrams);
        QFETCH(double, yogurtGrams);
        QFETCH(std::optional<double>, cooked);
        QFETCH(double, cookedGrams);
        QFETCH(double, kcal);
        QFETCH(double, protein);

        // Each ingredient is given as name, grams and its values per 100 g; the cooked weight is
        // the optional second argument.
        const DishValues dish = dishValues(
            {{QStringLiteral("Apples"), appleGrams, apples()}, {QStringLiteral("Yogurt"), yogurtGrams, yogurt()}},
            cooked);
        // ingredientGrams stays the plain sum of grams even when a cooked weight is given, while
        // cookedGrams is the weight the values are divided by.
        QCOMPARE(dish.ingredientGrams, appleGrams + yogurtGrams);
        QCOMPARE(dish.cookedGrams, cookedGrams);
        // The tolerance allows for division rounding, for example in 3.99 / 3.
        QVERIFY(qAbs(dish[Nutrient::Energy].amount - kcal) < 1e-9);
        QVERIFY(qAbs(dish[Nutrient::Protein].amount - protein) < 1e-9);
        // Both foods know every nutrient, so no value may come out as a least amount.
        for (const DishValue& value : dish.per100g)
            QVERIFY(!value.atLeast());
        QVERIFY(dish.missingFoods.isEmpty());
    }

    // A local food knows four values: the other six of the dish are least amounts naming it, never sums with a 0.
    void aLocalFoodMakesSixValuesLeastAmounts()
    {
        // Only the four nutrients listed in known get a value; the energy check at the end shows
        // that the first argument is the food's kcal.
        const NutrientValues pita = localFoodValues(265, 9, 1.2, 55);
        const DishValues dish = dishValues(
            {{QStringLiteral("Apples"), 100, apples()}, {QStringLiteral("Pita"), 100, pita}}, std::nullopt);

        const QList<Nutrient> known{Nutrient::Energy, Nutrient::Protein, Nutrient::Fat, Nutrient::Carbohydrate};
        int leastAmounts = 0;
        // Casting the index to Nutrient relies on the nutrients being numbered from 0 up to
        // kNutrientCount - 1.
        for (int i = 0; i < zv::store::kNutrientCount; ++i) {
            const auto nutrient = static_cast<Nutrient>(i);
            const DishValue& value = dish[nutrient];
            if (known.contains(nutrient)) {
                QVERIFY2(!value.atLeast(), qPrintable(QString::number(i)));
                continue;
            }
            ++leastAmounts;
            // A least amount lists the foods that lack the value; here that is only the pita.
            QCOMPARE(value.lackingIn, QStringList{QStringLiteral("Pita")});
            // What the apples bring, per 100 g of the 200 g dish.
            QVERIFY(qAbs(value.amount - *apples()[nutrient] / 2) < 1e-9);
        }
        // Ten nutrients minus the four the local food knows.
        QCOMPARE(leastAmounts, 6);
        // Energy is known by both foods: (52 + 265) x 100 g / 200 g of dish, that is 158.5 kcal
        // per 100 g.
        QVERIFY(qAbs(dish[Nutrient::Energy].amount - (52 + 265) / 2.0) < 1e-9);
    }

    // A food no longer in the catalog is named as missing, and every value is a least amount without it.
    void aGoneFoodIsNamed()
    {
        // An ingredient with no values stands for a food that is no longer in the catalog; the
        // cooked weight is 150 g.
        const DishValues dish = dishValues(
            {{QStringLiteral("Apples"), 100, apples()}, {QStringLiteral("My bread"), 50, std::nullopt}}, 150.0);
        QCOMPARE(dish.missingFoods, QStringList{QStringLiteral("My bread")});
        for (const DishValue& value : dish.per100g)
            QCOMPARE(value.lackingIn, QStringList{QStringLiteral("My bread")});
        // Only the apples count: 52 kcal x 100 g / 150 g, about 34.67 kcal per 100 g.
        QVERIFY(qAbs(dish[Nutrient::Energy].amount - 52 * 100.0 / 150) < 1e-9);
    }

    // field is -1 when checkDish must accept the draft, otherwise the refused DishField as an int,
    // with the message it must give.
    void check_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("grams");
        QTest::addColumn<bool>("withIngredient");
        QTest::addColumn<std::optional<double>>("cooked");
        QTest::addColumn<std::optional<double>>("servings");
        QTest::addColumn<int>("field"); // -1: taken
        QTest::addColumn<QString>("message");

        const auto none = std::optional<double>();
        QTest::newRow("good") << "Fruit salad" << 200.0 << true << none << none << -1 << "";
        // Blanks around the name are accepted, and 99999 is allowed both as grams and as the
        // cooked weight, so that bound is inclusive.
        QTest::newRow("good, all given") << "  Fruit salad " << 99999.0 << true << std::optional<double>(99999)
                                         << std::optional<double>(4) << -1 << "";
        // A name of nothing but blanks counts as no name.
        QTest::newRow("no name") << "   " << 200.0 << true << none << none << int(DishField::Name)
                                 << "Give the dish a name.";
        // The taken predicate matches "stew" in any case, and the message quotes the name as the
        // user typed it.
        QTest::newRow("name taken, other case") << "STEW" << 200.0 << true << none << none << int(DishField::Name)
                                                << "A dish named \"STEW\" exists already.";
        QTest::newRow("no ingredient") << "Salad" << 200.0 << false << none << none << int(DishField::Ingredients)
                                       << "Add at least one ingredient.";
        // The 0 g row and the 100000 g row below get the same message: grams must be above 0 and
        // at most 99999.
        QTest::newRow("0 g") << "Salad" << 0.0 << true << none << none << int(DishField::IngredientGrams)
                             << "Enter more than 0 and at most 99999 g of \"Apples\".";
        QTest::newRow("too heavy") << "Salad" << 100000.0 << true << none << none << int(DishField::IngredientGrams)
                                   << "Enter more than 0 and at most 99999 g of \"Apples\".";
        // The check refuses a cooked weight of 0, while dishValues, as values() shows, reads 0 as
        // no cooked weight.
        QTest::newRow("cooked 0") << "Salad" << 200.0 << true << std::optional<double>(0) << none
                                  << int(DishField::CookedWeight)
                                  << "Enter the finished dish's weight: more than 0 and at most 99999 g.";
        QTest::newRow("no servings") << "Salad" << 200.0 << true << none << std::optional<double>(0)
                                     << int(DishField::Servings) << "Enter a number of servings above 0.";
    }

    void check()
    {
        QFETCH(QString, name);
        QFETCH(double, grams);
        QFETCH(bool, withIngredient);
        QFETCH(std::optional<double>, cooked);
        QFETCH(std::optional<double>, servings);
        QFETCH(int, field);
        QFETCH(QString, message);

        // The draft is built in field order: name, ingredients, cooked weight, servings.
        DishDraft draft{name, {}, cooked, servings};
        if (withIngredient)
            draft.ingredients.append({QStringLiteral("Apples"), grams, apples()});
        // The predicate stands for the lookup of names already in use; only "stew" is taken here.
        const auto taken = [](const QString& n) { return n.compare(QStringLiteral("stew"), Qt::CaseInsensitive) == 0; };
        const std::optional<DishRefusal> refusal = checkDish(draft, taken);
        // A refusal must exist exactly when the row names a field.
        QCOMPARE(refusal.has_value(), field >= 0);
        if (refusal) {
            QCOMPARE(int(refusal->kind), field);
            QCOMPARE(refusal->message, message);
        }
    }

    // Each row gives the four values that are set per 100 g and the line expected from the food's
    // four texts, or an empty line when no food is made.
    void asOwnFood_data()
    {
        QTest::addColumn<QList<std::optional<double>>>("values"); // energy, protein, fat, carbohydrate per 100 g
        QTest::addColumn<QString>("line");                        // kcal|protein|fat|carbs; empty: not exported
        using V = std::optional<double>;
        // Every value is written with one decimal: 1.596 becomes 1.6, 1.3013 becomes 1.3, 12.96
        // becomes 13.0 and 66 becomes 66.0.
        QTest::newRow("one decimal, rounded") << QList<V>{66.0, 1.596, 1.3013, 12.96} << "66.0|1.6|1.3|13.0";
        // These are the largest values the row expects to be taken.
        QTest::newRow("the file's largest") << QList<V>{999.9, 99.9, 99.9, 99.9} << "999.9|99.9|99.9|99.9";
        // At 1000 kcal no food is made.
        QTest::newRow("energy the file cannot hold") << QList<V>{1000.0, 1.0, 1.0, 1.0} << "";
        // 99.96 g of protein would read 100.0 at one decimal, above the 99.9 of the row before,
        // and no food is made.
        QTest::newRow("protein the file cannot hold") << QList<V>{400.0, 99.96, 0.0, 0.0} << "";
        // One unknown value among the four is enough for no food to be made.
        QTest::newRow("a value not known at all") << QList<V>{66.0, std::nullopt, 1.0, 1.0} << "";
    }

    void asOwnFood()
    {
        QFETCH(QList<std::optional<double>>, values);
        QFETCH(QString, line);
        zv::store::StoredDish dish;
        dish.name = QStringLiteral("Voćna salata");
        dish.per100g[Nutrient::Energy] = values[0];
        dish.per100g[Nutrient::Protein] = values[1];
        dish.per100g[Nutrient::Fat] = values[2];
        dish.per100g[Nutrient::Carbohydrate] = values[3];
        dish.per100g[Nutrient::Sodium] = std::nullopt; // the file has no place for the other six
        const std::optional<zv::store::FoodRecord> food = dishAsOwnFood(dish);
        // An empty expected line means dishAsOwnFood must give no food.
        QCOMPARE(food.has_value(), !line.isEmpty());
        if (food) {
            QCOMPARE(food->name, dish.name);
            // The food's four values are already texts, so joining them gives the line to compare.
            QCOMPARE(QStringList({food->kcal, food->protein, food->fat, food->carbs}).join(QLatin1Char('|')), line);
        }
    }

    // Each row gives, for each stored dish, the dishes it holds; the dish being edited; the dish
    // offered as its ingredient; and whether adding it would make the dish contain itself.
    void cycles_data()
    {
        QTest::addColumn<Graph>("graph"); // what each stored dish holds of other dishes
        QTest::addColumn<qint64>("dish");
        QTest::addColumn<qint64>("candidate");
        QTest::addColumn<bool>("cycle");

        // A dish offered into itself is a cycle even with nothing stored.
        QTest::newRow("itself") << Graph{} << qint64(1) << qint64(1) << true;
        QTest::newRow("a plain dish inside") << Graph{{2, {}}} << qint64(1) << qint64(2) << false;
        // Dish 2 holds dish 1, so putting 2 into 1 closes a loop.
        QTest::newRow("through one") << Graph{{2, {1}}} << qint64(1) << qint64(2) << true;
        // The loop can run through more than one dish: 2 holds 3 and 3 holds 1.
        QTest::newRow("through two") << Graph{{2, {3}}, {3, {1}}} << qint64(1) << qint64(2) << true;
        // Dish 4 sits in both 2 and 3, but nothing reached from 2 leads back to 1.
        QTest::newRow("a shared dish twice is no cycle")
            << Graph{{2, {4}}, {3, {4}}, {4, {}}} << qint64(1) << qint64(2) << false;
        // A damaged file's loop that does not pass the dish still ends.
        QTest::newRow("a loop elsewhere ends") << Graph{{2, {3}}, {3, {2}}} << qint64(1) << qint64(2) << false;
        // Id 0 is a dish not yet stored, so nothing can hold it and no cycle is reported.
        QTest::newRow("a new dish has no id") << Graph{{2, {3}}} << qint64(0) << qint64(2) << false;
    }

    void cycles()
    {
        QFETCH(Graph, graph);
        QFETCH(qint64, dish);
        QFETCH(qint64, candidate);
        QFETCH(bool, cycle);
        // QHash::value gives an empty list for an id not in the graph, so such a dish holds no
        // other dishes.
        QCOMPARE(wouldContainItself(dish, candidate, [&](qint64 id) { return graph.value(id); }), cycle);
    }
};

// QTEST_APPLESS_MAIN creates no application object.
QTEST_APPLESS_MAIN(TestDish)
#include "tst_dish.moc"
