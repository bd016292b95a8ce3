// The dish editor's state without its window: the values recomputed from the ingredients it keeps, what is shown
// of a value some ingredients lack, an inner dish's least amounts, the numbers as typed, the find box's matches
// and how offered diary rows find their foods.

#include "foods/core/disheditorstate.h"

#include <QTest>

#include <cmath>

using namespace zv::foods;
using zv::store::DishIngredientRow;
using zv::store::Nutrient;
using zv::store::NutrientValues;

namespace {

// The C locale fixes the decimal dot and adds no grouping, so the expected texts do not depend on
// the machine's locale.
const QLocale kC = QLocale::c();

// Every nutrient is first set to 1, so all of them are known; only energy, fat and cholesterol
// then get the numbers a row needs.
NutrientValues full(double kcal, double fat, double cholesterol)
{
    NutrientValues v;
    for (auto& value : v.values)
        value = 1.0;
    v[Nutrient::Energy] = kcal;
    v[Nutrient::Fat] = fat;
    v[Nutrient::Cholesterol] = cholesterol;
    return v;
}

// An official ingredient carries an ndbNo and full values, so none of its values is lacking.
EditorIngredient official(const QString& name, double grams, const NutrientValues& values)
{
    EditorIngredient ingredient;
    ingredient.row.kind = DishKind::Official;
    ingredient.row.ndbNo = 1;
    ingredient.row.name = name;
    ingredient.row.grams = grams;
    ingredient.per100g = values;
    return ingredient;
}

// A local food knows only the four values localFoodValues sets, so its cholesterol and the five
// other nutrients count as lacking in any dish that holds it.
EditorIngredient local(const QString& name, double grams, double kcal)
{
    EditorIngredient ingredient;
    ingredient.row.kind = DishKind::Local;
    ingredient.row.name = name;
    ingredient.row.grams = grams;
    ingredient.per100g = localFoodValues(kcal, 2, 3, 4);
    return ingredient;
}

// The inner dish's dishId is set, and leastAmounts is a bit mask from bit() of the values the
// inner dish itself has only as least amounts.
EditorIngredient innerDish(const QString& name, double grams, const NutrientValues& values, quint32 least)
{
    EditorIngredient ingredient;
    ingredient.row.kind = DishKind::Dish;
    ingredient.row.dishId = 7;
    ingredient.row.name = name;
    ingredient.row.grams = grams;
    ingredient.per100g = values;
    ingredient.leastAmounts = least;
    return ingredient;
}

// No values are set, which the tests treat as a food that is gone: it is named as missing and
// lacks every value.
EditorIngredient gone(const QString& name, double grams)
{
    EditorIngredient ingredient;
    ingredient.row.kind = DishKind::Own;
    ingredient.row.name = name;
    ingredient.row.grams = grams;
    return ingredient;
}

// at gives a nutrient's index into the per-nutrient arrays of the texts.
constexpr std::size_t at(Nutrient n) { return static_cast<std::size_t>(n); }
// bit gives the nutrient's bit in a leastAmounts mask; the ten nutrients fit in 32 bits.
constexpr quint32 bit(Nutrient n) { return 1U << at(n); }

} // namespace

// Declared so that QTest columns can carry optional numbers and lists of editor ingredients.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(QList<EditorIngredient>)

class TestDishEditorState : public QObject {
    Q_OBJECT

private slots:
    // expected is empty for text with no number in it and NaN for text that is there but is not a
    // number, so the editor can tell a blank cell from a bad one.
    void parsesNumbersAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<double>>("expected"); // NaN: no number

        const std::optional<double> none;
        // NaN marks text that should parse as "not a number".
        const std::optional<double> bad = std::nan("");
        QTest::newRow("whole") << "150"
                               << "C" << std::optional<double>(150);
        // Blanks around the number are ignored.
        QTest::newRow("blanks around") << " 12.5 "
                                       << "C" << std::optional<double>(12.5);
        QTest::newRow("empty is none") << ""
                                       << "C" << none;
        QTest::newRow("only blanks is none") << "   "
                                             << "C" << none;
        QTest::newRow("letters") << "abc"
                                 << "C" << bad;
        // The whole text must be a number; a trailing unit makes it NaN.
        QTest::newRow("a number and a word") << "12 g"
                                             << "C" << bad;
        // With de_DE the comma is the decimal mark, and the row after it shows that a dot is taken
        // as one too.
        QTest::newRow("comma where it is the separator") << "1,5"
                                                         << "de_DE" << std::optional<double>(1.5);
        QTest::newRow("dot where the comma is the separator") << "1.5"
                                                              << "de_DE" << std::optional<double>(1.5);
        // A dot is read as a decimal mark, so 1.500 is 1.5 and not 1500.
        QTest::newRow("a dot never groups thousands") << "1.500"
                                                      << "de_DE" << std::optional<double>(1.5);
        // The parser keeps the minus sign, so the range check can refuse the number.
        QTest::newRow("negative stays negative for the check") << "-5"
                                                               << "C" << std::optional<double>(-5);
    }

    void parsesNumbersAsTyped()
    {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(std::optional<double>, expected);
        const std::optional<double> parsed = parseDishNumber(text, QLocale(locale));
        // Presence is checked first, so that parsed is never dereferenced when it is empty.
        QCOMPARE(parsed.has_value(), expected.has_value());
        if (!expected)
            return;
        // NaN never equals itself, so a NaN case is checked with isnan and not with QCOMPARE.
        if (std::isnan(*expected))
            QVERIFY2(std::isnan(*parsed), qPrintable(QString::number(*parsed)));
        else
            QCOMPARE(*parsed, *expected);
    }

    // Each row gives the ingredients and the cooked weight, then the texts and notes expected for
    // energy and cholesterol, the line with the ingredients' sum and the line naming gone foods.
    void showsTheValues_data()
    {
        QTest::addColumn<QList<EditorIngredient>>("ingredients");
        QTest::addColumn<std::optional<double>>("cooked");
        QTest::addColumn<QString>("energy");
        QTest::addColumn<QString>("energyNote");
        QTest::addColumn<QString>("cholesterol");
        QTest::addColumn<QString>("cholesterolNote");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("missing");

        const NutrientValues apples = full(52, 0.17, 0);
        const NutrientValues yogurt = full(61, 3.25, 13);
        const std::optional<double> none;
        // Cholesterol: (0 x 2 + 13 x 1) x 100 / 250 = 5.2; the sum line shows 300 g even though
        // the dish is divided by 250 g.
        QTest::newRow("the example: 200 g apples, 100 g yogurt, 250 g cooked")
            << QList<EditorIngredient>{official("Apples", 200, apples), official("Yogurt", 100, yogurt)}
            << std::optional<double>(250) << "66"
            << ""
            << "5.2"
            << ""
            << "300 g (the ingredients' sum)"
            << "";
        // Cholesterol: 13 x 100 / 300 = 4.33, shown with two decimals.
        QTest::newRow("no cooked weight: the sum")
            << QList<EditorIngredient>{official("Apples", 200, apples), official("Yogurt", 100, yogurt)} << none << "55"
            << ""
            << "4.33"
            << ""
            << "300 g (the ingredients' sum)"
            << "";
        // A NaN cooked weight is read as none, giving the same result as the row before.
        QTest::newRow("a cooked weight that is no number: the sum")
            << QList<EditorIngredient>{official("Apples", 200, apples), official("Yogurt", 100, yogurt)}
            << std::optional<double>(std::nan("")) << "55"
            << ""
            << "4.33"
            << ""
            << "300 g (the ingredients' sum)"
            << "";
        // NaN grams count as 0 g, so only the 100 g of yogurt is left: 61 kcal and 13 mg, over a
        // 100 g sum.
        QTest::newRow("grams that are no number count nothing")
            << QList<EditorIngredient>{official("Apples", std::nan(""), apples), official("Yogurt", 100, yogurt)}
            << none << "61"
            << ""
            << "13"
            << ""
            << "100 g (the ingredients' sum)"
            << "";
        // Energy (61 + 100) / 2 = 80.5 is known by both foods; only the yogurt brings cholesterol,
        // 13 x 100 / 200 = 6.5, so that value is a least amount naming Ajvar.
        QTest::newRow("a local food: energy known, cholesterol at least")
            << QList<EditorIngredient>{official("Yogurt", 100, yogurt), local("Ajvar", 100, 100)} << none << "80.5"
            << ""
            << "at least 6.5"
            << "Some ingredients lack this value: Ajvar"
            << "200 g (the ingredients' sum)"
            << "";
        // Energy (100 + 300) / 2 = 200; since no ingredient has cholesterol, a dash is shown, not
        // "at least 0".
        QTest::newRow("only local foods: cholesterol not known at all")
            << QList<EditorIngredient>{local("Ajvar", 100, 100), local("Proja", 100, 300)} << none << "200"
            << ""
            << "\u2013"
            << "None of the ingredients has this value."
            << "200 g (the ingredients' sum)"
            << "";
        // The inner dish's cholesterol counts, (13 + 10) / 2 = 11.5, but its bit keeps the dish's
        // value a least amount, naming Salad.
        QTest::newRow("an inner dish's least amount stays a least amount")
            << QList<EditorIngredient>{official("Yogurt", 100, yogurt),
                                       innerDish("Salad", 100, full(40, 1, 10), bit(Nutrient::Cholesterol))}
            << none << "50.5"
            << ""
            << "at least 11.5"
            << "Some ingredients lack this value: Salad"
            << "200 g (the ingredients' sum)"
            << "";
        // With the inner dish's cholesterol unknown, only the yogurt's 13 mg counts: 13 / 2 = 6.5,
        // still a least amount.
        QTest::newRow("an inner dish's unknown value")
            << QList<EditorIngredient>{official("Yogurt", 100, yogurt),
                                       innerDish(
                                           "Salad", 100,
                                           [] {
                                               NutrientValues v = full(40, 1, 0);
                                               v[Nutrient::Cholesterol].reset();
                                               return v;
                                           }(),
                                           bit(Nutrient::Cholesterol))}
            << none << "50.5"
            << ""
            << "at least 6.5"
            << "Some ingredients lack this value: Salad"
            << "200 g (the ingredients' sum)"
            << "";
        // The 50 g of the gone food count in the 150 g weight but add nothing: energy 61 x 100 /
        // 150 = 40.67 and cholesterol 13 x 100 / 150 = 8.67.
        QTest::newRow("a food that is gone is named and lacks every value")
            << QList<EditorIngredient>{official("Yogurt", 100, yogurt), gone("My bread", 50)} << none
            << "at least 40.67"
            << "Some ingredients lack this value: My bread"
            << "at least 8.67"
            << "Some ingredients lack this value: My bread"
            << "150 g (the ingredients' sum)"
            << "Missing ingredients, their food is gone: My bread";
        // Energy (300 + 61 + 100) x 100 / 300 = 153.67; cholesterol 13 x 100 / 300 = 4.33, and the
        // note names the lacking foods in the order they appear in the dish.
        QTest::newRow("several lacking, named in the order of the dish")
            << QList<EditorIngredient>{local("Proja", 100, 300), official("Yogurt", 100, yogurt),
                                       local("Ajvar", 100, 100)}
            << std::optional<double>(300) << "153.67"
            << ""
            << "at least 4.33"
            << "Some ingredients lack this value: Proja, Ajvar"
            << "300 g (the ingredients' sum)"
            << "";
        // With no ingredients both values show a dash without a note, and the sum is 0 g.
        QTest::newRow("no ingredient: nothing to show") << QList<EditorIngredient>{} << none << "\u2013"
                                                        << ""
                                                        << "\u2013"
                                                        << ""
                                                        << "0 g (the ingredients' sum)"
                                                        << "";
    }

    void showsTheValues()
    {
        QFETCH(QList<EditorIngredient>, ingredients);
        QFETCH(std::optional<double>, cooked);
        DishEditorState state;
        state.setIngredients(ingredients);
        state.setCookedGrams(cooked);
        // The cooked weight is set after the ingredients; texts() is computed from the state as it
        // stands when called.
        const DishValueTexts texts = state.texts(kC);
        QTEST(texts.values[at(Nutrient::Energy)], "energy");
        QTEST(texts.notes[at(Nutrient::Energy)], "energyNote");
        QTEST(texts.values[at(Nutrient::Cholesterol)], "cholesterol");
        QTEST(texts.notes[at(Nutrient::Cholesterol)], "cholesterolNote");
        QTEST(texts.ingredientSum, "sum");
        QTEST(texts.missing, "missing");
    }

    // A keystroke changes one ingredient's grams or the cooked weight; the values follow without anything read.
    void followsEdits()
    {
        DishEditorState state;
        state.add(official("Apples", 100, full(52, 0.17, 0)));
        state.add(official("Yogurt", 100, full(61, 3.25, 13)));
        // 100 g of each: (52 + 61) / 2 = 56.5.
        QCOMPARE(state.texts(kC).values[0], QStringLiteral("56.5"));
        state.setGrams(0, 200);
        // After the apples go to 200 g: (104 + 61) x 100 / 300 = 55.
        QCOMPARE(state.texts(kC).values[0], QStringLiteral("55"));
        state.setCookedGrams(250);
        // The same 165 kcal over 250 g cooked gives 66.
        QCOMPARE(state.texts(kC).values[0], QStringLiteral("66"));
        state.setGrams(1, std::nullopt); // the cell emptied
        // An emptied cell stores 0 g, so the yogurt drops out: 104 x 100 / 250 = 41.6.
        QCOMPARE(state.ingredients()[1].row.grams, 0.0);
        QCOMPARE(state.texts(kC).values[0], QStringLiteral("41.6"));
        state.remove(0);
        // An index beyond the list is ignored, so only the apples were removed.
        state.remove(5); // out of range: nothing
        QCOMPARE(state.ingredients().size(), 1);
        QCOMPARE(state.ingredients()[0].row.name, QStringLiteral("Yogurt"));
    }

    void storesValuesAndLeastAmounts()
    {
        DishEditorState state;
        state.add(official("Yogurt", 100, full(61, 3.25, 13)));
        state.add(local("Ajvar", 100, 100));
        // The inner dish weighs 200 g at 40 kcal per 100 g, so it brings 80 kcal, and its own fat
        // is only a least amount.
        state.add(innerDish("Salad", 200, full(40, 1, 10), bit(Nutrient::Fat)));
        state.setCookedGrams(400);
        state.setServings(4);
        // The stored dish takes the id given, and the name with its blanks trimmed.
        const zv::store::StoredDish dish = state.toStored(9, QStringLiteral("  Lunch  "));
        QCOMPARE(dish.id, 9);
        QCOMPARE(dish.name, QStringLiteral("Lunch"));
        QCOMPARE(dish.cookedGrams, std::optional<double>(400));
        QCOMPARE(dish.servings, std::optional<double>(4));
        QCOMPARE(dish.ingredients.size(), 3);
        // The inner dish's dishId (7, from innerDish) is carried into the stored row.
        QCOMPARE(dish.ingredients[2].dishId, std::optional<qint64>(7));
        // (61 + 100 + 80) x 100 / 400
        QCOMPARE(dish.per100g[Nutrient::Energy], std::optional<double>(60.25));
        // The local food lacks cholesterol: a least amount of (13 + 20) / 4; fat is known by all but the inner
        // dish had only a least amount of it.
        QCOMPARE(dish.per100g[Nutrient::Cholesterol], std::optional<double>(8.25));
        // Fat comes from the inner dish's own bit, the other six from the values the local food
        // lacks; energy, protein and carbohydrate stay exact.
        const quint32 expected = bit(Nutrient::Fat) | bit(Nutrient::SaturatedFat) | bit(Nutrient::Cholesterol)
            | bit(Nutrient::Sodium) | bit(Nutrient::Fiber) | bit(Nutrient::Sugars) | bit(Nutrient::Calcium);
        QCOMPARE(dish.leastAmounts, expected);

        DishEditorState locals;
        locals.add(local("Ajvar", 100, 100));
        const DishStoredValues values = locals.storedValues();
        QCOMPARE(values.per100g[Nutrient::Energy], std::optional<double>(100));
        QVERIFY(!values.per100g[Nutrient::Cholesterol]); // nothing known is stored as none, never 0
        // The value is none, yet the bit says it is a least amount, since the local food lacks it.
        QVERIFY(values.leastAmounts & bit(Nutrient::Cholesterol));
        QVERIFY(!(values.leastAmounts & bit(Nutrient::Energy)));
    }

    // badGrams is the index of the first ingredient whose grams the check refuses, or -1 when all
    // pass.
    void findsWhatTheCheckRefuses_data()
    {
        QTest::addColumn<QList<double>>("grams");
        QTest::addColumn<int>("badGrams");
        // The bounds pass: 99999 is allowed, and so is any amount above 0 such as 0.5.
        QTest::newRow("all good") << QList<double>{1, 99999, 0.5} << -1;
        QTest::newRow("0 g") << QList<double>{100, 0} << 1;
        // Only the first bad index is reported, though index 1 is bad too.
        QTest::newRow("above the most") << QList<double>{100000, 0} << 0;
        // NaN at index 1 is found before the 0 at index 2.
        QTest::newRow("no number") << QList<double>{50, std::nan(""), 0} << 1;
        QTest::newRow("negative") << QList<double>{-1} << 0;
    }

    void findsWhatTheCheckRefuses()
    {
        QFETCH(QList<double>, grams);
        DishEditorState state;
        for (double g : grams)
            state.add(official(QStringLiteral("Food"), g, full(1, 1, 1)));
        // QTEST fetches badGrams by name; the QFETCH below is there to make it a local variable.
        QTEST(state.firstBadGrams(), "badGrams");
        const std::optional<DishRefusal> refusal = checkDish(state.draft(QStringLiteral("Soup")), {});
        QFETCH(int, badGrams);
        // The check must refuse the draft exactly when firstBadGrams finds an index, and it must
        // refuse the grams.
        QCOMPARE(refusal.has_value(), badGrams >= 0);
        if (refusal)
            QCOMPARE(refusal->kind, DishField::IngredientGrams);
    }

    void findsTheMissingFood()
    {
        DishEditorState state;
        // An empty editor has no missing food and reports -1.
        QCOMPARE(state.firstMissing(), -1);
        state.add(official("Yogurt", 100, full(61, 3.25, 13)));
        state.add(gone("Bread", 50));
        state.add(gone("Butter", 50));
        QCOMPARE(state.firstMissing(), 1);
        state.remove(1);
        // After Bread is removed, Butter moves to index 1, so the answer is again 1.
        QCOMPARE(state.firstMissing(), 1);
        state.remove(1);
        QCOMPARE(state.firstMissing(), -1);
    }

    // Each row gives an amount, the names of the ingredients lacking it and whether any ingredient
    // knows it, then the value and note texts expected.
    void valueTexts_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("lacking");
        QTest::addColumn<bool>("anyKnown");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("note");
        // Two decimals at most: 12.3456 shows as 12.35.
        QTest::newRow("known") << 12.3456 << QStringList() << true << "12.35"
                               << "";
        // 0.125 is exactly halfway and rounds to the even 0.12.
        QTest::newRow("rounded half to even") << 0.125 << QStringList() << true << "0.12"
                                              << "";
        QTest::newRow("at least") << 3.0 << QStringList{"Ajvar"} << true << "at least 3"
                                  << "Some ingredients lack this value: Ajvar";
        QTest::newRow("two named") << 3.0 << QStringList{"Ajvar", "Proja"} << true << "at least 3"
                                   << "Some ingredients lack this value: Ajvar, Proja";
        // If no ingredient knows the value, a dash is shown whatever the amount.
        QTest::newRow("nobody knows it") << 0.0 << QStringList{"Ajvar"} << false << "\u2013"
                                         << "None of the ingredients has this value.";
        // With no ingredients there is nothing to explain, so the dash gets no note.
        QTest::newRow("no ingredients") << 0.0 << QStringList() << false << "\u2013"
                                        << "";
    }

    void valueTexts()
    {
        QFETCH(double, amount);
        QFETCH(QStringList, lacking);
        QFETCH(bool, anyKnown);
        const DishValueText text = dishValueText(DishValue{amount, lacking}, anyKnown, kC);
        QTEST(text.value, "value");
        QTEST(text.note, "note");
    }

    void finderMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("names");
        // Names that start with the text come first, then names that only contain it; each group
        // keeps the order of the candidates.
        QTest::newRow("starting first, then inside, each in the given order")
            << "apple" << 10 << QStringList{"Apple pie", "Apples, raw", "Crab apple", "Pineapple"};
        // Case is ignored beyond ASCII as well: ČOR finds both čorba names.
        QTest::newRow("without regard to case, in any script")
            << "ČOR" << 10 << QStringList{"čorba od pasulja", "Riblja čorba"};
        QTest::newRow("blanks around aside") << "  pie " << 10 << QStringList{"Apple pie"};
        // The limit cuts the combined list, so names that start with the text win the places.
        QTest::newRow("the limit keeps the starting ones") << "apple" << 2 << QStringList{"Apple pie", "Apples, raw"};
        QTest::newRow("the limit with inside ones")
            << "apple" << 3 << QStringList{"Apple pie", "Apples, raw", "Crab apple"};
        QTest::newRow("nothing for an empty text") << "" << 10 << QStringList();
        QTest::newRow("nothing found") << "xyz" << 10 << QStringList();
    }

    void finderMatches()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        DishFinder finder;
        QVERIFY(finder.isEmpty());
        // Each candidate gives its kind, an id (the dish id or ndbNo, 0 for own and local foods)
        // and its name.
        finder.setCandidates({{DishKind::Dish, 3, QStringLiteral("Apple pie")},
                              {DishKind::Own, 0, QStringLiteral("Crab apple")},
                              {DishKind::Local, 0, QStringLiteral("Riblja čorba")},
                              {DishKind::Local, 0, QStringLiteral("čorba od pasulja")},
                              {DishKind::Official, 9003, QStringLiteral("Apples, raw")},
                              {DishKind::Official, 9266, QStringLiteral("Pineapple")}});
        QStringList names;
        for (const DishCandidate& match : finder.matches(text, limit))
            names.append(match.name);
        QTEST(names, "names");
    }

    // Each row gives a diary proposal and, for each row found, its kind and catalog name, then the
    // names left out.
    void proposalFindsItsFoods_data()
    {
        QTest::addColumn<zv::DishProposal>("proposal");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("leftOut");

        using zv::ProposedIngredient;
        // The ingredient is found by its ndbNo and named with the catalog's full title, not the
        // shortened one from the diary.
        QTest::newRow("official by its number, not its cut title")
            << zv::DishProposal{ProposedIngredient{QStringLiteral("Apples, raw, with sk..."), 9003, 150}}
            << QStringList{"official"} << QStringList{"Apples, raw, with skin"} << QStringList();
        // An ndbNo for which officialDescription gives no title is left out under the proposal's
        // name.
        QTest::newRow("a number the data lacks is left out")
            << zv::DishProposal{ProposedIngredient{QStringLiteral("Old food"), 1, 150}} << QStringList()
            << QStringList() << QStringList{"Old food"};
        // "proja" is both an own and a local food and is taken as own; "AJVAR" is a local food and
        // a dish and is taken as local; names come back spelled as in the catalog.
        QTest::newRow("own before local before dishes, case aside")
            << zv::DishProposal{ProposedIngredient{QStringLiteral("proja"), std::nullopt, 100},
                                ProposedIngredient{QStringLiteral("AJVAR"), std::nullopt, 50},
                                ProposedIngredient{QStringLiteral("Lunch"), std::nullopt, 300}}
            << QStringList{"own", "local", "dish"} << QStringList{"Proja", "Ajvar", "Lunch"} << QStringList();
        // Rows that match nothing are left out while the rest are kept in order.
        QTest::newRow("a custom entry matches nothing")
            << zv::DishProposal{ProposedIngredient{QStringLiteral("Cake at work"), std::nullopt, 80},
                                ProposedIngredient{QStringLiteral("Ajvar"), std::nullopt, 50}}
            << QStringList{"local"} << QStringList{"Ajvar"} << QStringList{"Cake at work"};
    }

    void proposalFindsItsFoods()
    {
        QFETCH(zv::DishProposal, proposal);
        ProposalFoods foods;
        // Only 9003 has a title; every other number counts as not in the data.
        foods.officialDescription = [](qint64 ndbNo) -> std::optional<QString> {
            if (ndbNo == 9003)
                return QStringLiteral("Apples, raw, with skin");
            return std::nullopt;
        };
        foods.ownFoods = {QStringLiteral("Proja")};
        foods.localFoods = {QStringLiteral("Proja"), QStringLiteral("Ajvar")};
        // Dishes are given as pairs of id and name.
        foods.dishes = {{4, QStringLiteral("Ajvar")}, {5, QStringLiteral("Lunch")}};
        const ProposalMatch match = matchProposal(proposal, foods);

        QStringList kinds;
        QStringList names;
        for (const DishIngredientRow& row : match.rows) {
            const char* kind = row.kind == DishKind::Official ? "official"
                : row.kind == DishKind::Own                   ? "own"
                : row.kind == DishKind::Local                 ? "local"
                                                              : "dish";
            kinds.append(QLatin1String(kind));
            names.append(row.name);
            // What finds the food again is kept with it, and the diary's grams come along.
            QCOMPARE(row.ndbNo.has_value(), row.kind == DishKind::Official);
            QCOMPARE(row.dishId.has_value(), row.kind == DishKind::Dish);
            // Each row must carry grams above 0, taken from the proposal.
            QVERIFY(row.grams > 0);
        }
        QTEST(kinds, "kinds");
        QTEST(names, "names");
        QTEST(match.leftOut, "leftOut");
        // For the one official row, the number it is found by must be the one proposed.
        if (match.rows.size() == 1 && match.rows[0].kind == DishKind::Official)
            QCOMPARE(match.rows[0].ndbNo, std::optional<qint64>(9003));
        // Lunch is the last proposed item, so the last row is the dish with id 5.
        if (names.contains(QStringLiteral("Lunch")))
            QCOMPARE(match.rows.last().dishId, std::optional<qint64>(5));
        // The note is empty exactly when nothing is left out, and it names what was left out.
        QCOMPARE(leftOutNote(match.leftOut).isEmpty(), match.leftOut.isEmpty());
        if (!match.leftOut.isEmpty())
            QVERIFY(leftOutNote(match.leftOut).contains(match.leftOut.first()));
    }
};

// QTEST_GUILESS_MAIN creates a core application without a GUI.
QTEST_GUILESS_MAIN(TestDishEditorState)
#include "tst_disheditorstate.moc"
