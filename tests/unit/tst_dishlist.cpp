// The user's dishes as the Foods page lists and picks them: the list's order in either language, its energy per
// 100 g and per serving with "at least" and the missing-food mark, one reset per reading; the serving's weight;
// what a pick of a dish shows and what a portion of it, in grams or in servings, records.

#include "foods/core/dishlistmodel.h"
#include "foods/core/dishpick.h"
#include "foods/core/portion.h"

#include <QSignalSpy>
#include <QTest>

using zv::foods::DishListEntry;
using zv::foods::DishListModel;
using zv::foods::PortionUnit;
using zv::store::DishIngredientRow;
using zv::store::Nutrient;
using zv::store::StoredDish;

// Qt Test needs these metatypes so that QTest::addColumn and QFETCH can carry a whole stored dish
// and an optional number through the data rows.
Q_DECLARE_METATYPE(StoredDish)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The worked dish: 200 g of apples (52 kcal, 0.26 g protein per 100 g) and 100 g of yogurt (61 kcal, 3.47 g),
// cooked down to 250 g: 66 kcal and 1.596 g of protein per 100 g.
StoredDish fruitYogurt(std::optional<double> cooked = 250.0, std::optional<double> servings = std::nullopt)
{
    StoredDish dish;
    dish.id = 7;
    dish.name = QStringLiteral("Fruit yogurt");
    dish.cookedGrams = cooked;
    dish.servings = servings;
    // Index 0 is energy and index 4 protein, as the pick test reads them; index 2 holds 0.836,
    // which the pick shows as 0.84, and index 7 is the one the pick shows as no value once fibre
    // is reset.
    dish.per100g.values = {66.0, 1.3, 0.836, 5.2, 1.596, 18.0, 12.9, 1.9, 10.2, 53.2};
    // The two ingredients weigh 300 g together, which is the dish's weight whenever the cooked
    // weight is left out.
    dish.ingredients = {
        {DishIngredientRow::Kind::Official, 9003, std::nullopt, QStringLiteral("Apples, raw, with skin"), 200},
        {DishIngredientRow::Kind::Official, 1256, std::nullopt, QStringLiteral("Yogurt, plain, whole milk"), 100}};
    return dish;
}

// Every dish built here carries the worked dish's values and differs only in name and id, so the
// order test compares names alone.
StoredDish named(const QString& name, qint64 id)
{
    StoredDish dish = fruitYogurt();
    dish.name = name;
    dish.id = id;
    return dish;
}

// Reads the bare name role rather than the display text, so a missing-food mark added to the
// display could not change what the order check sees.
QStringList namesOf(const DishListModel& model)
{
    QStringList names;
    for (int r = 0; r < model.rowCount(); ++r)
        names << model.index(r, DishListModel::NameColumn).data(DishListModel::NameRole).toString();
    return names;
}

// Goes through the same text parsing as a typed limit; pickRefusesABadFatLimit shows that text
// which is not a number is refused there.
zv::FatLevel fatLimit(int grams) { return zv::FatLevel::fromText(QString::number(grams)); }

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data feeds its rows to the slot
// of the same name without that suffix.
class TestDishList : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void cells_data();
    void cells();
    void missingFoodIsMarked();
    void oneResetPerReading();
    void rowOfADish();
    void servingGrams_data();
    void servingGrams();
    void servingsInGrams_data();
    void servingsInGrams();
    void pickShowsTheStoredValues();
    void pickRefusesABadFatLimit();
    void portionOfADish_data();
    void portionOfADish();
};

void TestDishList::order_data()
{
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QStringList>("expected");
    // Serbian: Č after C, Š after S, Ž after Z, case aside. English: case aside, then the letters' codes, which
    // put the Serbian letters after Z.
    QTest::newRow("Serbian") << true << QStringList{"apple pie", "Burek",         "Cicvara",   "Čorba",
                                                    "Supa",      "Šopska salata", "Zeljanica", "Žito"};
    QTest::newRow("English") << false << QStringList{"apple pie", "Burek", "Cicvara",       "Supa",
                                                     "Zeljanica", "Čorba", "Šopska salata", "Žito"};
}

void TestDishList::order()
{
    QFETCH(bool, serbian);
    QFETCH(QStringList, expected);
    // The names are stored scrambled so that only the model's sort can produce the expected order;
    // their ids run 1 to 8 in this stored order.
    const QStringList stored{"Žito", "Supa", "Čorba", "Zeljanica", "Burek", "Šopska salata", "Cicvara", "apple pie"};
    QList<DishListEntry> entries;
    for (int i = 0; i < stored.size(); ++i)
        entries.append({named(stored.at(i), i + 1), {}});
    DishListModel model;
    // The order is handed in with each setDishes call, so the same dishes can be listed in either
    // language.
    model.setDishes(entries, serbian ? zv::store::NameOrder::serbianLatin() : zv::store::NameOrder::binary());
    QCOMPARE(namesOf(model), expected);
}

void TestDishList::cells_data()
{
    QTest::addColumn<StoredDish>("dish");
    QTest::addColumn<QString>("per100g");
    QTest::addColumn<QString>("perServing");
    QTest::addColumn<bool>("leastTip");

    // With no servings the serving column is an empty string, not a zero.
    QTest::newRow("no servings") << fruitYogurt() << "66"
                                 << "" << false;
    // 250 g / 4 = 62.5 g a serving: 41.25 kcal; 125 g are 82.5 kcal, the half to the even neighbour.
    QTest::newRow("four servings of the cooked weight") << fruitYogurt(250.0, 4.0) << "66"
                                                        << "41" << false;
    // Without a cooked weight the ingredients' 300 g make the dish: 100 g a serving.
    QTest::newRow("servings of the ingredients' weight") << fruitYogurt(std::nullopt, 3.0) << "66"
                                                         << "66" << false;
    StoredDish least = fruitYogurt(250.0, 2.0);
    // leastAmounts holds one bit per nutrient at its enum position; two servings of 250 g are 125
    // g each, 82.5 kcal, which the cell shows as 82 because the half goes to the even neighbour.
    least.leastAmounts = 1u << static_cast<unsigned>(Nutrient::Energy);
    QTest::newRow("least energy") << least << "at least 66"
                                  << "at least 82" << true;
    StoredDish otherLeast = fruitYogurt();
    // A least mark on another nutrient leaves the energy cells plain, so only the energy bit
    // counts here.
    otherLeast.leastAmounts = 1u << static_cast<unsigned>(Nutrient::Fiber);
    QTest::newRow("a least fibre leaves the energy whole") << otherLeast << "66"
                                                           << "" << false;
    StoredDish unknown = fruitYogurt(250.0, 4.0);
    // With the energy missing, both cells are empty even though the dish has servings.
    unknown.per100g[Nutrient::Energy].reset();
    QTest::newRow("no energy at all") << unknown << ""
                                      << "" << false;
    StoredDish rounded = fruitYogurt();
    rounded.per100g[Nutrient::Energy] = 66.5;
    QTest::newRow("half a kcal to the even neighbour") << rounded << "66"
                                                       << "" << false;
}

void TestDishList::cells()
{
    QFETCH(StoredDish, dish);
    QFETCH(QString, per100g);
    QFETCH(QString, perServing);
    QFETCH(bool, leastTip);
    DishListModel model;
    // One entry with no missing foods; the binary order is irrelevant with a single row.
    model.setDishes({{dish, {}}}, zv::store::NameOrder::binary());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), int(DishListModel::ColumnCount));
    QCOMPARE(model.index(0, DishListModel::NameColumn).data().toString(), dish.name);
    QCOMPARE(model.index(0, DishListModel::EnergyColumn).data().toString(), per100g);
    QCOMPARE(model.index(0, DishListModel::ServingColumn).data().toString(), perServing);
    // The energy cell has a tool tip exactly when the energy is marked as a least amount.
    QCOMPARE(!model.index(0, DishListModel::EnergyColumn).data(Qt::ToolTipRole).toString().isEmpty(), leastTip);
    QCOMPARE(model.index(0, DishListModel::NameColumn).data(DishListModel::IdRole).toLongLong(), dish.id);
    QCOMPARE(model.index(0, DishListModel::EnergyColumn).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    // The name cell has no tip at all when nothing is missing, not merely an empty one.
    QVERIFY(!model.index(0, DishListModel::NameColumn).data(Qt::ToolTipRole).isValid());
}

void TestDishList::missingFoodIsMarked()
{
    DishListModel model;
    // The second member lists the foods the dish lacks, in the order the tip is expected to join
    // them.
    model.setDishes({{named(QStringLiteral("Salad"), 1), {}},
                     {named(QStringLiteral("Toast"), 2), {QStringLiteral("My bread"), QStringLiteral("Ajvar")}}},
                    zv::store::NameOrder::binary());
    const QModelIndex whole = model.index(0, DishListModel::NameColumn);
    const QModelIndex lacking = model.index(1, DishListModel::NameColumn);
    QCOMPARE(whole.data().toString(), QStringLiteral("Salad"));
    QVERIFY(lacking.data().toString().startsWith(QStringLiteral("Toast ")));
    // The display adds something after the space, while the name role below keeps the bare name
    // for sorting and searching.
    QVERIFY(lacking.data().toString() != QStringLiteral("Toast "));
    QCOMPARE(lacking.data(DishListModel::NameRole).toString(), QStringLiteral("Toast"));
    const QString tip = lacking.data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QStringLiteral("My bread, Ajvar")), qPrintable(tip));
    QVERIFY(lacking.data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("My bread")));
    // The dish keeps its last values.
    QCOMPARE(model.index(1, DishListModel::EnergyColumn).data().toString(), QStringLiteral("66"));
}

void TestDishList::oneResetPerReading()
{
    DishListModel model;
    // Filling the model must reset it once and insert no rows one by one, whatever the number of
    // dishes.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QList<DishListEntry> many;
    for (int i = 0; i < 50; ++i)
        many.append({named(QStringLiteral("Dish %1").arg(i, 2, 10, QLatin1Char('0')), i + 1), {}});
    model.setDishes(many, zv::store::NameOrder::binary());
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 50);
    // An empty list still resets the model, so the view clears.
    model.setDishes({}, zv::store::NameOrder::binary());
    QCOMPARE(resets.count(), 2);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(inserts.count(), 0);
}

void TestDishList::rowOfADish()
{
    DishListModel model;
    model.setDishes({{named(QStringLiteral("B"), 11), {}}, {named(QStringLiteral("A"), 12), {}}},
                    zv::store::NameOrder::binary());
    // rowOf answers by id in the sorted order: A (id 12) sorts before B (id 11), and an unknown id
    // gives -1.
    QCOMPARE(model.rowOf(12), 0);
    QCOMPARE(model.rowOf(11), 1);
    QCOMPARE(model.rowOf(13), -1);
    QCOMPARE(model.entry(1)->dish.name, QStringLiteral("B"));
    // entry returns null for a row past either end rather than failing.
    QVERIFY(!model.entry(2));
    QVERIFY(!model.entry(-1));
}

void TestDishList::servingGrams_data()
{
    QTest::addColumn<StoredDish>("dish");
    QTest::addColumn<double>("finished");
    QTest::addColumn<std::optional<double>>("serving");
    // finishedGrams takes the cooked weight, else the ingredients' sum; servingGrams divides it by
    // the servings, for example 250 / 4 = 62.5 and 300 / 3 = 100.
    QTest::newRow("cooked, no servings") << fruitYogurt() << 250.0 << std::optional<double>();
    QTest::newRow("cooked, 4 servings") << fruitYogurt(250.0, 4.0) << 250.0 << std::optional<double>(62.5);
    QTest::newRow("the ingredients' sum, 3 servings")
        << fruitYogurt(std::nullopt, 3.0) << 300.0 << std::optional<double>(100.0);
    // Zero servings means no serving at all rather than a division by zero.
    QTest::newRow("0 servings is none") << fruitYogurt(250.0, 0.0) << 250.0 << std::optional<double>();
    StoredDish empty = fruitYogurt(std::nullopt, 2.0);
    empty.ingredients.clear();
    // With neither a cooked weight nor ingredients the dish weighs 0 g and has no serving.
    QTest::newRow("no weight at all") << empty << 0.0 << std::optional<double>();
}

void TestDishList::servingGrams()
{
    QFETCH(StoredDish, dish);
    QFETCH(double, finished);
    QFETCH(std::optional<double>, serving);
    QCOMPARE(zv::foods::finishedGrams(dish), finished);
    QCOMPARE(zv::foods::servingGrams(dish), serving);
}

void TestDishList::servingsInGrams_data()
{
    QTest::addColumn<qint64>("servings");
    QTest::addColumn<double>("servingGrams");
    QTest::addColumn<qint64>("grams");
    // The grams are rounded half up, unlike the energy cells: 62.5 becomes 63, and 3 × 62.5 =
    // 187.5 becomes 188.
    QTest::newRow("a half rounds up") << qint64(1) << 62.5 << qint64(63);
    QTest::newRow("two halves are whole") << qint64(2) << 62.5 << qint64(125);
    QTest::newRow("three: 187.5") << qint64(3) << 62.5 << qint64(188);
    QTest::newRow("a third rounds down") << qint64(1) << 100.0 / 3 << qint64(33);
    // The multiplication comes before the rounding, so three servings of 33.33 g give 100 g, not 3
    // × 33 = 99.
    QTest::newRow("three thirds are whole") << qint64(3) << 100.0 / 3 << qint64(100);
    QTest::newRow("none") << qint64(0) << 62.5 << qint64(0);
}

void TestDishList::servingsInGrams()
{
    QFETCH(qint64, servings);
    QFETCH(double, servingGrams);
    QFETCH(qint64, grams);
    QCOMPARE(zv::foods::servingsInGrams(servings, servingGrams), grams);
}

void TestDishList::pickShowsTheStoredValues()
{
    StoredDish dish = fruitYogurt(250.0, 4.0);
    dish.leastAmounts = 1u << static_cast<unsigned>(Nutrient::Protein);
    dish.per100g[Nutrient::Fiber].reset();
    // The missing food "Ajvar" and the C locale shape the texts; the limit of 30 feeds the fat
    // check.
    const auto pick = zv::foods::pickDish(dish, {QStringLiteral("Ajvar")}, fatLimit(30), QLocale::c());
    QVERIFY(pick.ok());
    QCOMPARE(pick->calculatorTitle, dish.name);
    QCOMPARE(pick->valueTexts[0], QStringLiteral("66"));
    QCOMPARE(pick->valueTexts[4], QStringLiteral("at least 1.6")); // protein 1.596 shown to two decimals
    // Values are shown to two decimals, so 0.836 becomes 0.84.
    QCOMPARE(pick->valueTexts[2], QStringLiteral("0.84"));
    QCOMPARE(pick->valueTexts[7], zv::foods::noValueText());
    QVERIFY(pick->toolTips[4].contains(QStringLiteral("At least")));
    QVERIFY(pick->toolTips[0].contains(QStringLiteral("Ajvar"))); // the missing food, on every row
    QVERIFY(!pick->toolTips[0].contains(QStringLiteral("At least")));
    // kcalPerGram is 66 / 100; proteinPerGram is 0.016, which matches the shown 1.6 rather than
    // the stored 1.596 / 100 = 0.01596.
    QCOMPARE(pick->kcalPerGram, 0.66);
    QCOMPARE(pick->proteinPerGram, 0.016);
    // The dish is not marked high in fat under the 30 g limit.
    QVERIFY(!pick->fat.high);
    QCOMPARE(pick->servingGrams, std::optional<double>(62.5));
    // The diary gets the stored values unrounded.
    QCOMPARE(pick->per100g[Nutrient::Protein], std::optional<double>(1.596));
    QVERIFY(!pick->per100g[Nutrient::Fiber]);

    zv::foods::SelectedFood selected;
    // The selection starts as an official food, so the checks below show that applying the pick
    // replaces it with the dish.
    selected.officialFood = zv::foods::OfficialFood{QStringLiteral("Butter"), 1001};
    pick->applyTo(selected);
    QCOMPARE(selected.source, zv::foods::FoodSource::Dish);
    QCOMPARE(selected.calculatorTitle, dish.name);
    QCOMPARE(selected.KcalPerGram, 0.66);
    QCOMPARE(selected.servingGrams, std::optional<double>(62.5));
    // Another food's pick forgets the serving.
    zv::foods::OfficialPick other;
    // Picking an official food after the dish clears the dish's serving, so a later portion in
    // servings cannot use a stale weight.
    other.food = zv::foods::OfficialFood{QStringLiteral("Butter"), 1001};
    other.applyTo(selected);
    QVERIFY(!selected.servingGrams);
}

void TestDishList::pickRefusesABadFatLimit()
{
    // The locale argument is left out here; "3 0" does not parse as a number, so the pick is
    // refused before any value is built.
    const auto pick = zv::foods::pickDish(fruitYogurt(), {}, zv::FatLevel::fromText(QStringLiteral("3 0")));
    QVERIFY(!pick.ok());
    QCOMPARE(pick.refusal().kind, zv::foods::RefusalKind::FatLevelNotANumber);
}

void TestDishList::portionOfADish_data()
{
    QTest::addColumn<std::optional<double>>("servings");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("grams");
    QTest::addColumn<qint64>("kcal");
    QTest::addColumn<QString>("firstLine");
    // 0.66 kcal a gram: 150 g are 99 kcal; one of four servings of 250 g is 63 g, 41.58 kcal.
    QTest::newRow("grams") << std::optional<double>() << int(PortionUnit::Grams) << "150" << qint64(150) << qint64(99)
                           << "[B]Fruit yogurt, 150 gr:[]";
    QTest::newRow("grams of a dish with servings") << std::optional<double>(4) << int(PortionUnit::Grams) << "150"
                                                   << qint64(150) << qint64(99) << "[B]Fruit yogurt, 150 gr:[]";
    QTest::newRow("one serving") << std::optional<double>(4) << int(PortionUnit::Servings) << "1" << qint64(63)
                                 << qint64(42) << "[B]Fruit yogurt, 63 gr (servings: 1):[]";
    // Two servings are 125 g, and 125 × 0.66 = 82.5 kcal, recorded as 82.
    QTest::newRow("two servings") << std::optional<double>(4) << int(PortionUnit::Servings) << "2" << qint64(125)
                                  << qint64(82) << "[B]Fruit yogurt, 125 gr (servings: 2):[]";
    // A dish without servings takes the typed number as grams: 2 g are 1.32 kcal, recorded as 1,
    // and the line carries no servings note.
    QTest::newRow("servings asked of a dish without them")
        << std::optional<double>() << int(PortionUnit::Servings) << "2" << qint64(2) << qint64(1)
        << "[B]Fruit yogurt, 2 gr:[]";
}

void TestDishList::portionOfADish()
{
    QFETCH(std::optional<double>, servings);
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(qint64, grams);
    QFETCH(qint64, kcal);
    QFETCH(QString, firstLine);
    zv::foods::SelectedFood selected;
    // Every row uses the 250 g cooked dish and varies only the number of servings.
    const auto pick = zv::foods::pickDish(fruitYogurt(250.0, servings), {}, fatLimit(30), QLocale::c());
    QVERIFY(pick.ok());
    pick->applyTo(selected);
    const auto result = zv::foods::calculatePortion(selected, typed, QLocale::c(), PortionUnit(unit));
    QVERIFY(result.ok());
    // Only the first line of the result text is compared.
    QCOMPARE(result->resultText.section(QLatin1Char('\n'), 0, 0), firstLine);
    QCOMPARE(result->kcal, kcal);
    QVERIFY(result->shownEntry);
    QCOMPARE(result->shownEntry->grams, grams);
    QCOMPARE(result->shownEntry->kcal, kcal);
    QCOMPARE(result->shownEntry->foodTitle, QStringLiteral("Fruit yogurt"));
    // A dish has no official food number, so the entry carries none.
    QVERIFY(!result->shownEntry->ndbNo);
    // The protein is scaled from the stored, unrounded 1.596 by the recorded grams, for example
    // 1.596 × 63 / 100 = 1.00548 for one serving.
    QCOMPARE(result->shownEntry->nutrients[Nutrient::Protein], std::optional<double>(1.596 * double(grams) / 100));
}

QTEST_MAIN(TestDishList)
#include "tst_dishlist.moc"
