// The portion calculator and the local food tree: result texts, rounding of kcal and kJ, refusals that change
// nothing, the diary entry the result shows (of an official or a local food), and what a click in the local tree picks.

#include "core/translation.h"
#include "foods/core/localfood.h"
#include "foods/core/officialfood.h"
#include "foods/core/portion.h"

#include <QTest>

using namespace zv::foods;
using zv::store::Nutrient;

namespace {

// The fat level field as it starts.
zv::FatLevel level30() { return zv::FatLevel::fromText(QStringLiteral("30")); }

// An official food picked the way a click in the list picks it.
SelectedFood officialPick(const QString& description, qint64 ndbNo, double kcal, double protein, double fat,
                          double carbs)
{
    zv::store::NutrientValues values;
    values[Nutrient::Energy] = kcal;
    values[Nutrient::Protein] = protein;
    values[Nutrient::Fat] = fat;
    values[Nutrient::Carbohydrate] = carbs;
    SelectedFood selected;
    const Outcome<OfficialPick> pick = pickOfficialFood(OfficialFood{description, ndbNo}, values, level30(),
                                                        QLocale::c());
    pick->applyTo(selected);
    return selected;
}

zv::store::Food localFood(const QString& name, const QString& kcal, const QString& protein, const QString& fat,
                          const QString& carbs, const QString& category, bool custom)
{
    zv::store::Food food;
    food.name = name;
    food.kcal = kcal;
    food.protein = protein;
    food.fat = fat;
    food.carbs = carbs;
    food.category = category;
    food.custom = custom;
    return food;
}

const QString kMyFoods = QStringLiteral("Moje namirnice");

} // namespace

class TestFoodCalculator : public QObject {
    Q_OBJECT

private slots:
    void workedExample()
    {
        SelectedFood selected = officialPick(QStringLiteral("Apples, raw, with skin"), 9003, 52, 0.3, 0.2, 14);
        const Outcome<PortionCalculation> result = calculatePortion(selected, QStringLiteral(" 150"), QLocale::c());
        QVERIFY(result.ok());
        QVERIFY(result->foodPicked);
        QCOMPARE(result->portionKcal, 78.0);
        QCOMPARE(result->resultText,
                 QStringLiteral("[B]Apples, raw, with skin, 150 gr:[]\n\n"
                                "78 kcal (327 KJ)\n"
                                "0.45 gr proteins\n"
                                "21 gr carbo-hydrates\n"
                                "0.3 gr fats"));
        QVERIFY(!result->clearNutritivePanel);
        result->applyTo(selected);
        QCOMPARE(selected.PortionKcal, 78.0);
        QVERIFY(selected.shownEntry.has_value());
        QCOMPARE(selected.shownEntry->grams, qint64(150));
        QCOMPARE(selected.shownEntry->foodTitle, QStringLiteral("Apples, raw, with skin"));
        QCOMPARE(selected.shownEntry->ndbNo, std::optional<qint64>(9003));
        QCOMPARE(selected.shownEntry->kcal, qint64(78));
    }

    // An amount the source has no value for shows as "–" with a note, not as 0 g; the energy is unaffected.
    void missingAmountShowsNoValue()
    {
        zv::store::NutrientValues values;
        values[Nutrient::Energy] = 52;
        values[Nutrient::Protein] = 0.3;
        values[Nutrient::Fat] = 0;
        SelectedFood selected;
        pickOfficialFood(OfficialFood{QStringLiteral("Apples"), 9003}, values, level30(), QLocale::c())
            ->applyTo(selected);
        const Outcome<PortionCalculation> result = calculatePortion(selected, QStringLiteral("150"), QLocale::c());
        QCOMPARE(result->resultText,
                 QStringLiteral("[B]Apples, 150 gr:[]\n\n78 kcal (327 KJ)\n0.45 gr proteins\n"
                                "\u2013 gr carbo-hydrates\n0 gr fats"));
        QCOMPARE(result->toolTip, QStringLiteral("no value in the USDA data"));
        QCOMPARE(result->shownEntry->kcal, qint64(78));

        values[Nutrient::Carbohydrate] = 14;
        pickOfficialFood(OfficialFood{QStringLiteral("Apples"), 9003}, values, level30(), QLocale::c())
            ->applyTo(selected);
        QCOMPARE(calculatePortion(selected, QStringLiteral("150"), QLocale::c())->toolTip, QString());
    }

    void amountsInTheLocaleFormat()
    {
        const SelectedFood selected = officialPick(QStringLiteral("Apples"), 9003, 52, 0.3, 0.2, 14);
        const Outcome<PortionCalculation> result = calculatePortion(selected, QStringLiteral("150"),
                                                                    QLocale(QStringLiteral("de_DE")));
        QVERIFY(result->resultText.contains(QLatin1String("\n0,45 gr proteins\n")));
        QVERIFY(result->resultText.contains(QLatin1String("\n0,3 gr fats")));
    }

    // The description in the entry is the full one, the title in the text the cut one.
    void longDescription()
    {
        const QString description = QStringLiteral("Beverages, coffee, brewed, prepared with tap water, decaffeinated");
        SelectedFood selected = officialPick(description, 14202, 2, 0.1, 0, 0);
        const Outcome<PortionCalculation> result = calculatePortion(selected, QStringLiteral("200"), QLocale::c());
        QVERIFY(result->resultText.startsWith(QLatin1String("[B]Beverages, coffee, brewed, prepar..., 200 gr:[]")));
        QCOMPARE(result->shownEntry->foodTitle, description);
    }

    void energyRounding_data()
    {
        QTest::addColumn<double>("kcalPerGram");
        QTest::addColumn<QString>("portion");
        QTest::addColumn<qint64>("kcal");
        QTest::addColumn<qint64>("kilojoules");
        // kJ from the unrounded energy: 4.18887 x 52.5 = 219.92, while 4.18887 x 52 would give 218.
        QTest::newRow("52.5 to 52") << 0.5 << "105" << qint64(52) << qint64(220);
        QTest::newRow("53.5 to 54") << 0.5 << "107" << qint64(54) << qint64(224);
        QTest::newRow("worked example") << 0.52 << "150" << qint64(78) << qint64(327);
        QTest::newRow("largest portion") << 9.0 << "9999" << qint64(89991) << qint64(376961);
        QTest::newRow("no portion") << 0.52 << "0" << qint64(0) << qint64(0);
    }
    void energyRounding()
    {
        QFETCH(double, kcalPerGram);
        QFETCH(QString, portion);
        QFETCH(qint64, kcal);
        QFETCH(qint64, kilojoules);
        SelectedFood selected;
        selected.KcalPerGram = kcalPerGram;
        selected.source = FoodSource::Official;
        selected.officialFood = OfficialFood{QStringLiteral("x"), 1};
        const Outcome<PortionCalculation> result = calculatePortion(selected, portion, QLocale::c());
        QVERIFY(result.ok());
        QCOMPARE(result->kcal, kcal);
        QCOMPARE(result->kilojoules, kilojoules);
        QVERIFY(result->resultText.contains(QStringLiteral("\n%1 kcal (%2 KJ)\n").arg(kcal).arg(kilojoules)));
        QCOMPARE(result->shownEntry->kcal, kcal);
    }

    void portions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown"); // in the result's first line
        QTest::addColumn<qint64>("grams");  // in the shown entry
        QTest::newRow("0") << "   0"
                           << "0" << qint64(0);
        QTest::newRow("0250") << "0250"
                              << "250" << qint64(250);
        QTest::newRow("9999") << "9999"
                              << "9999" << qint64(9999);
        QTest::newRow("blanks around") << "  25"
                                       << "25" << qint64(25);
    }
    void portions()
    {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(qint64, grams);
        SelectedFood selected = officialPick(QStringLiteral("Apples"), 9003, 52, 0.3, 0.2, 14);
        const Outcome<PortionCalculation> result = calculatePortion(selected, field, QLocale::c());
        QVERIFY(result.ok());
        QVERIFY2(result->resultText.startsWith(QStringLiteral("[B]Apples, %1 gr:[]\n\n").arg(shown)),
                 qPrintable(result->resultText));
        result->applyTo(selected);
        const zv::store::DiaryEntry row = selected.shownEntry->diaryEntry(QDate(2024, 5, 1));
        QCOMPARE(row.volumeGr, grams);
        QCOMPARE(row.date, QDate(2024, 5, 1));
        QCOMPARE(row.ndbNo, std::optional<qint64>(9003));
        QCOMPARE(row.kcal, selected.shownEntry->kcal);
    }

    void zeroPortion()
    {
        const SelectedFood selected = officialPick(QStringLiteral("Apples"), 9003, 52, 0.3, 0.2, 14);
        const Outcome<PortionCalculation> result = calculatePortion(selected, QStringLiteral("0"), QLocale::c());
        QCOMPARE(result->resultText,
                 QStringLiteral("[B]Apples, 0 gr:[]\n\n0 kcal (0 KJ)\n0 gr proteins\n"
                                "0 gr carbo-hydrates\n0 gr fats"));
        QCOMPARE(result->shownEntry->grams, qint64(0));
        QCOMPARE(result->shownEntry->kcal, qint64(0));
    }

    void portionRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<Refusal::Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "    " << Refusal::Kind::EmptyPortion << "Please, enter valid data.";
        QTest::newRow("blank between digits")
            << "1 50" << Refusal::Kind::PortionNotANumber
            << "The portion \"1 50\" is not a number of grams: type digits only, with no blank between them.";
        QTest::newRow("letters") << "12a" << Refusal::Kind::PortionNotANumber
                                 << "The portion \"12a\" is not a number of grams: type digits only, with no blank "
                                    "between them.";
        QTest::newRow("sign") << "-5" << Refusal::Kind::PortionNotANumber
                              << "The portion \"-5\" is not a number of grams: type digits only, with no blank "
                                 "between them.";
    }
    // A refused portion changes nothing: the refusal is all there is, so the caller has nothing to apply.
    void portionRefused()
    {
        QFETCH(QString, field);
        QFETCH(Refusal::Kind, kind);
        QFETCH(QString, message);
        for (double kcal : {52.0, 0.0}) { // refused before the missing food is noticed
            const SelectedFood selected = officialPick(QStringLiteral("Apples"), 9003, kcal, 0.3, 0.2, 14);
            const Outcome<PortionCalculation> result = calculatePortion(selected, field, QLocale::c());
            QVERIFY(!result.ok());
            QCOMPARE(result.refusal().kind, kind);
            QCOMPARE(result.refusal().message, message);
        }
    }

    void noFoodPicked_data()
    {
        QTest::addColumn<double>("kcal"); // of the official food; -1: nothing picked at all
        QTest::newRow("nothing picked") << -1.0;
        QTest::newRow("food of 0 kcal") << 0.0;
    }
    void noFoodPicked()
    {
        QFETCH(double, kcal);
        SelectedFood selected;
        if (kcal >= 0)
            selected = officialPick(QStringLiteral("Water"), 14555, kcal, 0, 0, 0);
        selected.PortionKcal = 99;
        selected.shownEntry = zv::DiaryEntryMessage{150, QStringLiteral("Apples"), 78, 9003};
        const Outcome<PortionCalculation> result = calculatePortion(selected, QStringLiteral("200"), QLocale::c());
        QVERIFY(result.ok());
        QVERIFY(!result->foodPicked);
        QCOMPARE(result->resultText, QStringLiteral("[B]Please, choose a foodstuff.[]"));
        QVERIFY(result->clearNutritivePanel);
        result->applyTo(selected);
        QCOMPARE(selected.PortionKcal, 0.0);
        // The panel shows no portion now: an older entry must not be stored in its place.
        QVERIFY(!selected.shownEntry.has_value());
    }

    // The entry Add stores is the food the result shows: an official one with its number, a local one by its
    // name alone, on either sub-page.
    void shownEntryIsTheCalculatedFood()
    {
        SelectedFood selected = officialPick(QStringLiteral("Apples"), 9003, 52, 0.3, 0.2, 14);
        calculatePortion(selected, QStringLiteral("150"), QLocale::c())->applyTo(selected);
        QCOMPARE(selected.shownEntry->kcal, qint64(78));

        const QList<zv::store::Food> rows{localFood(QStringLiteral("Pljeskavica"), QStringLiteral("295"),
                                                    QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("2"),
                                                    QStringLiteral("Roštilj"), false)};
        pickLocalNode(LocalNode::Food, QStringLiteral("Pljeskavica"), QStringLiteral("Roštilj"), rows)
            ->applyTo(selected);
        const Outcome<PortionCalculation> local = calculatePortion(selected, QStringLiteral(" 200"));
        QVERIFY(local->resultText.startsWith(QStringLiteral("[B]Pljeskavica, 200 gr:[]\n\n590 kcal (2471 KJ)\n")));
        local->applyTo(selected);
        QCOMPARE(selected.shownEntry->foodTitle, QStringLiteral("Pljeskavica"));
        QCOMPARE(selected.shownEntry->grams, qint64(200));
        QCOMPARE(selected.shownEntry->kcal, qint64(590));
        QCOMPARE(selected.shownEntry->ndbNo, std::nullopt);

        // Back to an official food: the next calculation replaces the entry again.
        const Outcome<OfficialPick> butter = pickOfficialFood(
            OfficialFood{QStringLiteral("Butter, salted"), 1001},
            [] {
                zv::store::NutrientValues v;
                v[Nutrient::Energy] = 717;
                return v;
            }(),
            level30());
        butter->applyTo(selected);
        calculatePortion(selected, QStringLiteral("10"))->applyTo(selected);
        QCOMPARE(selected.shownEntry->foodTitle, QStringLiteral("Butter, salted"));
        QCOMPARE(selected.shownEntry->ndbNo, std::optional<qint64>(1001));
        QCOMPARE(selected.shownEntry->kcal, qint64(72)); // 71.7
    }

    // The entry carries what the portion held, unrounded: an official food's nine values per 100 g x grams / 100
    // (none where the database has none, not 0), a local food's protein, fat and carbohydrate alone; the next
    // food's calculation replaces them all.
    void entryCarriesThePortionsNutrients()
    {
        zv::store::NutrientValues yogurt;
        yogurt[Nutrient::Energy] = 61;
        yogurt[Nutrient::Protein] = 3.47;
        yogurt[Nutrient::Fat] = 3.25;
        yogurt[Nutrient::Calcium] = 121;
        yogurt[Nutrient::Cholesterol] = 13;
        SelectedFood selected;
        pickOfficialFood(OfficialFood{QStringLiteral("Yogurt"), 1116}, yogurt, level30(), QLocale::c())
            ->applyTo(selected);
        calculatePortion(selected, QStringLiteral(" 200"), QLocale::c())->applyTo(selected);
        zv::store::Nutrients official;
        official[Nutrient::Protein] = 3.47 * 200 / 100;
        official[Nutrient::Fat] = 3.25 * 200 / 100;
        official[Nutrient::Calcium] = 121.0 * 200 / 100;
        official[Nutrient::Cholesterol] = 13.0 * 200 / 100;
        QCOMPARE(selected.shownEntry->nutrients, official);
        QCOMPARE(selected.shownEntry->diaryEntry(QDate(2024, 5, 1)).nutrients, official);

        const QList<zv::store::Food> rows{localFood(QStringLiteral("Pljeskavica"), QStringLiteral("295"),
                                                    QStringLiteral("16"), QStringLiteral("24"), QStringLiteral("2.5"),
                                                    QStringLiteral("Roštilj"), false)};
        pickLocalNode(LocalNode::Food, QStringLiteral("Pljeskavica"), QStringLiteral("Roštilj"), rows)
            ->applyTo(selected);
        calculatePortion(selected, QStringLiteral("150"), QLocale::c())->applyTo(selected);
        zv::store::Nutrients local;
        local[Nutrient::Protein] = 16.0 * 150 / 100;
        local[Nutrient::Fat] = 24.0 * 150 / 100;
        local[Nutrient::Carbohydrate] = 2.5 * 150 / 100;
        QCOMPARE(selected.shownEntry->nutrients, local);
    }

    void localFoodPick()
    {
        SelectedFood selected;
        selected.shownEntry = zv::DiaryEntryMessage{150, QStringLiteral("Apples"), 78, 9003};
        const QList<zv::store::Food> rows{localFood(QStringLiteral("Jabuka"), QStringLiteral("52"),
                                                    QStringLiteral("0.3"), QStringLiteral("0.2"),
                                                    QStringLiteral("13.8"), QStringLiteral("Voće"), false)};
        const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, QStringLiteral("Jabuka"), QStringLiteral("Voće"),
                                                      rows);
        QVERIFY(pick.ok());
        // The stored texts are printed as they are, directly followed by the units.
        QCOMPARE(pick->nutritiveText,
                 QStringLiteral("[B]Jabuka, 100 gr:[]\n\n52 kcal\n0.3% proteins\n"
                                "13.8% carbo-hydrates\n0.2% total lipid"));
        QCOMPARE(pick->removeEnabled, std::optional<bool>(false));
        pick->applyTo(selected);
        QCOMPARE(selected.LocalTitle, QStringLiteral("Jabuka"));
        QCOMPARE(selected.calculatorTitle, QStringLiteral("Jabuka"));
        QCOMPARE(selected.KcalPerGram, 0.52);
        QCOMPARE(selected.ProteinPerGram, 0.003);
        QCOMPARE(selected.FatPerGram, 0.002);
        QCOMPARE(selected.CarbsPerGram, 0.138);
        QCOMPARE(selected.source, FoodSource::Local);
        QCOMPARE(selected.shownEntry->foodTitle, QStringLiteral("Apples")); // the result panel still shows it
    }

    void localValueWithBlanksAround()
    {
        const QList<zv::store::Food> rows{localFood(QStringLiteral("Moja pita"), QStringLiteral(" 52.0"),
                                                    QStringLiteral(" 6.6"), QStringLiteral("  .5"),
                                                    QStringLiteral("59.5"), kMyFoods, true)};
        const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, QStringLiteral("Moja pita"), kMyFoods, rows);
        QVERIFY(pick.ok());
        QCOMPARE(pick->kcalPerGram, 0.52);
        QCOMPARE(pick->proteinPerGram, 0.066);
        QCOMPARE(pick->fatPerGram, 0.005);
        QCOMPARE(pick->removeEnabled, std::optional<bool>(true));
    }

    void localValueNotANumber_data()
    {
        QTest::addColumn<QString>("kcal");
        QTest::addColumn<QString>("protein");
        QTest::addColumn<QString>("named");
        QTest::newRow("blank between digits") << "52"
                                              << "6 .6"
                                              << "\"6 .6\" (proteins (gr))";
        QTest::newRow("decimal comma") << "52,5"
                                       << "6.6"
                                       << "\"52,5\" (kcal)";
        QTest::newRow("empty") << ""
                               << "6.6"
                               << "\"\" (kcal)";
    }
    // A stored value that does not convert: the food is shown and named with the value, cannot be calculated, and
    // the user's own one stays removable.
    void localValueNotANumber()
    {
        QFETCH(QString, kcal);
        QFETCH(QString, protein);
        QFETCH(QString, named);
        const QList<zv::store::Food> rows{localFood(QStringLiteral("Moja pita"), kcal, protein, QStringLiteral("1"),
                                                    QStringLiteral("2"), kMyFoods, true)};
        const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, QStringLiteral("Moja pita"), kMyFoods, rows);
        QVERIFY(pick.ok());
        const QString problem =
            QStringLiteral("The food \"Moja pita\" cannot be used: its stored value %1 is not a number.").arg(named);
        QCOMPARE(pick->problem, problem);
        QVERIFY(pick->nutritiveText.startsWith(QStringLiteral("[B]Moja pita, 100 gr:[]\n\n")));
        QVERIFY(pick->nutritiveText.endsWith(QStringLiteral("\n\n") + problem));
        QCOMPARE(pick->removeEnabled, std::optional<bool>(true));
        SelectedFood selected = officialPick(QStringLiteral("Apples"), 9003, 52, 0.3, 0.2, 14);
        pick->applyTo(selected);
        QCOMPARE(selected.LocalTitle, QStringLiteral("Moja pita"));
        QCOMPARE(selected.source, FoodSource::None);
        QCOMPARE(calculatePortion(selected, QStringLiteral("100"))->resultText,
                 QStringLiteral("[B]Please, choose a foodstuff.[]"));
    }

    void localFoodGone()
    {
        const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, QStringLiteral("Pita"), kMyFoods, {});
        QVERIFY(!pick.ok());
        QCOMPARE(pick.refusal().kind, Refusal::Kind::FoodNotFound);
        QVERIFY(pick.refusal().message.contains(QLatin1String("\"Pita\"")));
    }

    // A user's own food named like a built-in one: each node picks its own row.
    void sameNameInTwoCategories()
    {
        const QList<zv::store::Food> rows{localFood(QStringLiteral("Burek"), QStringLiteral("290"), QStringLiteral("9"),
                                                    QStringLiteral("17"), QStringLiteral("25"), QStringLiteral("Testo"),
                                                    false),
                                          localFood(QStringLiteral("Burek"), QStringLiteral("350"), QStringLiteral("8"),
                                                    QStringLiteral("22"), QStringLiteral("30"), kMyFoods, true)};
        const Outcome<LocalPick> mine = pickLocalNode(LocalNode::Food, QStringLiteral("Burek"), kMyFoods, rows);
        QCOMPARE(mine->removeEnabled, std::optional<bool>(true));
        QCOMPARE(mine->kcalPerGram, 3.5);
        QVERIFY(mine->nutritiveText.contains(QLatin1String("350 kcal")));
        const Outcome<LocalPick> builtIn = pickLocalNode(LocalNode::Food, QStringLiteral("Burek"),
                                                         QStringLiteral("Testo"), rows);
        QCOMPARE(builtIn->removeEnabled, std::optional<bool>(false));
        QCOMPARE(builtIn->kcalPerGram, 2.9);
    }

    // A category after a food: no food is picked, though protein, fat and carbohydrate are still held.
    void categoryAfterFood()
    {
        SelectedFood selected;
        const QList<zv::store::Food> rows{localFood(QStringLiteral("Jabuka"), QStringLiteral("52"),
                                                    QStringLiteral("0.3"), QStringLiteral("0.2"),
                                                    QStringLiteral("13.8"), QStringLiteral("Voće"), true)};
        pickLocalNode(LocalNode::Food, QStringLiteral("Jabuka"), QStringLiteral("Voće"), rows)->applyTo(selected);

        const Outcome<LocalPick> category = pickLocalNode(LocalNode::Category, QStringLiteral("Voće"));
        QVERIFY(category.ok());
        QCOMPARE(category->nutritiveText, QString());
        QCOMPARE(category->removeEnabled, std::optional<bool>(false));
        category->applyTo(selected);
        QCOMPARE(selected.LocalTitle, QString());
        QCOMPARE(selected.calculatorTitle, QString());
        QCOMPARE(selected.KcalPerGram, 0.0);
        QCOMPARE(selected.ProteinPerGram, 0.003);
        QCOMPARE(selected.CarbsPerGram, 0.138);

        const Outcome<PortionCalculation> result = calculatePortion(selected, QStringLiteral("100"));
        QCOMPARE(result->resultText, QStringLiteral("[B]Please, choose a foodstuff.[]"));
    }

    // The refusals speak the user's language, the value's name included.
    void refusalsInSerbian()
    {
        QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("sr")));
        const Outcome<PortionCalculation> portion = calculatePortion(SelectedFood{}, QStringLiteral("1 50"));
        const QList<zv::store::Food> rows{localFood(QStringLiteral("Pita"), QStringLiteral("52"),
                                                    QStringLiteral("6 .6"), QStringLiteral("1"), QStringLiteral("2"),
                                                    kMyFoods, true)};
        const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, QStringLiteral("Pita"), kMyFoods, rows);
        const Outcome<PortionCalculation> empty = calculatePortion(SelectedFood{}, QStringLiteral("    "));
        QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("en")));

        QCOMPARE(portion.refusal().message,
                 QStringLiteral("Porcija „1 50“ nije broj grama: unesite samo cifre, bez razmaka između njih."));
        QCOMPARE(pick->problem,
                 QStringLiteral("Namirnica „Pita“ ne može da se koristi: njena sačuvana "
                                "vrednost „6 .6“ (proteini (g)) nije broj."));
        QCOMPARE(empty.refusal().message, QStringLiteral("Molimo vas, unesite ispravne podatke."));
    }

    // Empty space: LocalTitle is emptied, everything else (the Remove button included) stays.
    void releaseOverEmptySpace()
    {
        SelectedFood selected;
        selected.LocalTitle = QStringLiteral("Jabuka");
        selected.KcalPerGram = 0.52;
        selected.calculatorTitle = QStringLiteral("Jabuka");
        const Outcome<LocalPick> none = pickLocalNode(LocalNode::None);
        QVERIFY(none.ok());
        QVERIFY(!none->removeEnabled.has_value());
        none->applyTo(selected);
        QCOMPARE(selected.LocalTitle, QString());
        QCOMPARE(selected.KcalPerGram, 0.52);
        QCOMPARE(selected.calculatorTitle, QStringLiteral("Jabuka"));
    }
};

QTEST_GUILESS_MAIN(TestFoodCalculator)
#include "tst_foodcalculator.moc"
