// The nutrient panel's figures: the references as published and scaled to the budget, own targets, the
// percentages, the limits passed and the amounts reached, the foods without a value ("at least"), the average of
// several days, and the setting that chooses the reference.

#include "planner/core/nutrientview.h"

#include <QTest>

using zv::planner::NutrientAmounts;
using zv::planner::NutrientReference;
using zv::planner::NutrientRow;
using zv::planner::NutrientTargets;
using zv::store::Nutrient;
using zv::store::Nutrients;
using zv::store::NutrientTotals;

// These three enum types are registered so QTest data columns can hold them.
Q_DECLARE_METATYPE(NutrientReference)
Q_DECLARE_METATYPE(NutrientRow::Verdict)
Q_DECLARE_METATYPE(Nutrient)

namespace {

// Gives the one array index for a nutrient, used alike for known, missing, amounts, own and rows.
constexpr std::size_t at(Nutrient n) { return Nutrients::index(n); }

// One day of `foods` foods, every nutrient known in all of them as 0 but `n`, which holds `known` with `missing`
// foods lacking it.
NutrientTotals dayOf(int foods, Nutrient n, double known, int missing)
{
    // days is 1 for any positive food count and 0 otherwise, so dayOf(0, …) gives totals with no
    // days.
    NutrientTotals t;
    t.days = foods > 0 ? 1 : 0;
    t.foods = foods;
    t.known[at(n)] = known;
    t.missing[at(n)] = missing;
    return t;
}

// US English groups thousands with a comma ("2,450 mg") and uses "." as the decimal sign.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestNutrientView : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the published target for a reference and nutrient, or -1 where that reference
    // has none. US has no sugars target, and EU has none for fibre or cholesterol. Scaling
    // multiplies by budget/2000: EU protein 50 × 1800/2000 = 45, and US sodium 2300 × 2500/2000 =
    // 2875. A budget of 0 leaves the published value.
    void targets_data()
    {
        QTest::addColumn<NutrientReference>("reference");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<Nutrient>("nutrient");
        QTest::addColumn<double>("own");
        QTest::addColumn<double>("expected"); // -1: no target

        const auto us = NutrientReference::UsDailyValues;
        const auto eu = NutrientReference::EuReferenceIntakes;
        QTest::newRow("US protein") << us << false << qint64(1800) << Nutrient::Protein << 0.0 << 50.0;
        QTest::newRow("US fat") << us << false << qint64(1800) << Nutrient::Fat << 0.0 << 78.0;
        QTest::newRow("US sodium") << us << false << qint64(1800) << Nutrient::Sodium << 0.0 << 2300.0;
        QTest::newRow("US fibre") << us << false << qint64(1800) << Nutrient::Fiber << 0.0 << 28.0;
        QTest::newRow("US calcium") << us << false << qint64(1800) << Nutrient::Calcium << 0.0 << 1300.0;
        QTest::newRow("US cholesterol") << us << false << qint64(1800) << Nutrient::Cholesterol << 0.0 << 300.0;
        QTest::newRow("US carbohydrate") << us << false << qint64(1800) << Nutrient::Carbohydrate << 0.0 << 275.0;
        QTest::newRow("US sugars: none") << us << false << qint64(1800) << Nutrient::Sugars << 0.0 << -1.0;
        QTest::newRow("EU fat") << eu << false << qint64(1800) << Nutrient::Fat << 0.0 << 70.0;
        QTest::newRow("EU saturates") << eu << false << qint64(1800) << Nutrient::SaturatedFat << 0.0 << 20.0;
        QTest::newRow("EU sugars") << eu << false << qint64(1800) << Nutrient::Sugars << 0.0 << 90.0;
        // The row name reads 2400 mg of sodium as 6 g of salt, and 6 g / 2.5 = 2.4 g.
        QTest::newRow("EU salt 6 g as sodium") << eu << false << qint64(1800) << Nutrient::Sodium << 0.0 << 2400.0;
        QTest::newRow("EU calcium") << eu << false << qint64(1800) << Nutrient::Calcium << 0.0 << 800.0;
        QTest::newRow("EU carbohydrate") << eu << false << qint64(1800) << Nutrient::Carbohydrate << 0.0 << 260.0;
        QTest::newRow("EU fibre: none") << eu << false << qint64(1800) << Nutrient::Fiber << 0.0 << -1.0;
        QTest::newRow("EU cholesterol: none") << eu << false << qint64(1800) << Nutrient::Cholesterol << 0.0 << -1.0;
        QTest::newRow("EU protein scaled to 1,800 kcal")
            << eu << true << qint64(1800) << Nutrient::Protein << 0.0 << 45.0;
        QTest::newRow("US sodium scaled to 2,500 kcal")
            << us << true << qint64(2500) << Nutrient::Sodium << 0.0 << 2875.0;
        QTest::newRow("scaled without a budget stays as published")
            << us << true << qint64(0) << Nutrient::Protein << 0.0 << 50.0;
        // An own target replaces the reference even with scaling on. It also supplies a target
        // where the reference has none, as for EU fibre.
        QTest::newRow("own target, not scaled") << eu << true << qint64(1800) << Nutrient::Protein << 65.0 << 65.0;
        QTest::newRow("own target where the reference has none")
            << eu << false << qint64(1800) << Nutrient::Fiber << 30.0 << 30.0;
    }

    // Only an own value above 0 goes into ownTargets. Rows with 0 leave the array at zero, and
    // targets.own must then be false, so a zero is never taken as an own target.
    void targets()
    {
        QFETCH(NutrientReference, reference);
        QFETCH(bool, scaled);
        QFETCH(qint64, budget);
        QFETCH(Nutrient, nutrient);
        QFETCH(double, own);
        QFETCH(double, expected);
        NutrientAmounts ownTargets{};
        if (own > 0)
            ownTargets[at(nutrient)] = own;
        const NutrientTargets targets = zv::planner::nutrientTargets(reference, scaled, budget, ownTargets);
        const std::optional<double> target = targets.amounts[at(nutrient)];
        if (expected < 0) {
            QVERIFY(!target);
        } else {
            QVERIFY(target);
            QCOMPARE(*target, expected);
            QCOMPARE(targets.own[at(nutrient)], own > 0);
        }
    }

    // Each totals value is read against the unscaled targets for 2000 kcal. Amounts in grams show
    // one decimal, while milligrams show whole numbers with thousands grouped. The percent is
    // rounded to a whole: 7.33/50 = 14.66 → "15 %", 3.6/28 → "13 %", 242/1300 → "19 %".
    void rows_data()
    {
        QTest::addColumn<NutrientTotals>("totals");
        QTest::addColumn<NutrientReference>("reference");
        QTest::addColumn<Nutrient>("nutrient");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<NutrientRow::Verdict>("verdict");

        const auto us = NutrientReference::UsDailyValues;
        const auto eu = NutrientReference::EuReferenceIntakes;
        using V = NutrientRow::Verdict;
        // 150 g of apples (0.26 g protein per 100 g) and 200 g of yogurt (3.47): 0.39 + 6.94 = 7.33 g.
        QTest::newRow("the apples and the yogurt against the EU's protein")
            << dayOf(2, Nutrient::Protein, 0.26 * 150 / 100 + 3.47 * 200 / 100, 0) << eu << Nutrient::Protein << "7.3 g"
            << ""
            << "15 %" << V::None;
        QTest::newRow("a local food without fibre: at least, one food")
            << dayOf(3, Nutrient::Fiber, 3.6, 1) << us << Nutrient::Fiber << "at least 3.6 g"
            << "1 food without a value"
            << "13 %" << V::None;
        QTest::newRow("two foods without a value")
            << dayOf(3, Nutrient::Calcium, 242, 2) << us << Nutrient::Calcium << "at least 242 mg"
            << "2 foods without a value"
            << "19 %" << V::None;
        // When no food has a value the amount still reads "at least 0.0 g", never a plain total of
        // 0.
        QTest::newRow("no food has a value: at least 0, never 0 as a whole")
            << dayOf(2, Nutrient::Sugars, 0, 2) << eu << Nutrient::Sugars << "at least 0.0 g"
            << "2 foods without a value"
            << "0 %" << V::None;
        // Limits are passed only above 100 %. Fat at 70/70 stays None, while sodium at 2450/2400 =
        // 102.08 % is Over.
        QTest::newRow("a limit at 100 % is kept") << dayOf(1, Nutrient::Fat, 70, 0) << eu << Nutrient::Fat << "70.0 g"
                                                  << ""
                                                  << "100 %" << V::None;
        QTest::newRow("a limit above 100 % is passed")
            << dayOf(1, Nutrient::Sodium, 2450, 0) << eu << Nutrient::Sodium << "2,450 mg"
            << ""
            << "102 %" << V::Over;
        // The known part alone already puts saturated fat at 25/20 = 125 %, so Over holds whatever
        // the missing foods add.
        QTest::newRow("a limit passed by the known part alone")
            << dayOf(4, Nutrient::SaturatedFat, 25, 2) << us << Nutrient::SaturatedFat << "at least 25.0 g"
            << "2 foods without a value"
            << "125 %" << V::Over;
        QTest::newRow("an amount to reach at 100 %")
            << dayOf(2, Nutrient::Protein, 50, 0) << us << Nutrient::Protein << "50.0 g"
            << ""
            << "100 %" << V::Reached;
        // 27.9/28 = 99.6 % is shown as "100 %", but Reached is not given. The verdict compares the
        // amount itself, not the rounded percent.
        QTest::newRow("an amount below is not reached")
            << dayOf(2, Nutrient::Fiber, 27.9, 0) << us << Nutrient::Fiber << "27.9 g"
            << ""
            << "100 %" << V::None;
        // Carbohydrate at 400/275 = 145.45 % gets a percent but neither verdict.
        QTest::newRow("carbohydrate is neither")
            << dayOf(1, Nutrient::Carbohydrate, 400, 0) << us << Nutrient::Carbohydrate << "400.0 g"
            << ""
            << "145 %" << V::None;
        QTest::newRow("US sugars: no percentage")
            << dayOf(1, Nutrient::Sugars, 120, 0) << us << Nutrient::Sugars << "120.0 g"
            << ""
            << "" << V::None;
        // A day without foods counts as eaten 0, giving "0.0 g" and "0 %". Totals with no days at
        // all give "–" and no percent.
        NutrientTotals emptyDay;
        emptyDay.days = 1;
        QTest::newRow("a day without foods ate 0") << emptyDay << us << Nutrient::Protein << "0.0 g"
                                                   << ""
                                                   << "0 %" << V::None;
        QTest::newRow("an average without days") << NutrientTotals{} << us << Nutrient::Protein << "–"
                                                 << ""
                                                 << "" << V::None;
    }

    // Besides the texts and verdict, each row must carry the nutrient of its own index.
    void rows()
    {
        QFETCH(NutrientTotals, totals);
        QFETCH(NutrientReference, reference);
        QFETCH(Nutrient, nutrient);
        QFETCH(QString, amount);
        QFETCH(QString, missing);
        QFETCH(QString, percent);
        QFETCH(NutrientRow::Verdict, verdict);
        const auto targets = zv::planner::nutrientTargets(reference, false, 2000, {});
        const zv::planner::NutrientView view = zv::planner::nutrientView(totals, targets, kEnglish);
        const NutrientRow& row = view.rows[at(nutrient)];
        QCOMPARE(row.nutrient, nutrient);
        QCOMPARE(row.amountText, amount);
        QCOMPARE(row.missingText, missing);
        QCOMPARE(row.percentText, percent);
        QCOMPARE(row.verdict, verdict);
    }

    // In Serbian Latin the amount and target take a decimal comma. The role strings stay the enum
    // names whatever the locale.
    void rowsAreNumberedInTheLocale()
    {
        const auto targets = zv::planner::nutrientTargets(NutrientReference::EuReferenceIntakes, false, 2000, {});
        const QLocale serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
        const auto view = zv::planner::nutrientView(dayOf(2, Nutrient::Protein, 7.33, 0), targets, serbian);
        QCOMPARE(view.rows[at(Nutrient::Protein)].amountText, QStringLiteral("7,3 g"));
        QCOMPARE(view.rows[at(Nutrient::Protein)].targetText, QStringLiteral("50,0 g"));
        QCOMPARE(view.rows[at(Nutrient::Protein)].role, QStringLiteral("Protein"));
        QCOMPARE(view.rows[at(Nutrient::SaturatedFat)].role, QStringLiteral("SaturatedFat"));
    }

    // averageOf divides each known sum by days, so 150 over 3 days gives 50. It keeps the missing
    // counts and days as they were, and no days gives 0 rather than a division by zero.
    void averageDividesTheSumsAndKeepsTheCounts_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<double>("sum");
        QTest::addColumn<double>("average");
        QTest::newRow("no day") << 0 << 0.0 << 0.0;
        QTest::newRow("one day") << 1 << 60.0 << 60.0;
        QTest::newRow("three days") << 3 << 150.0 << 50.0;
        QTest::newRow("seven days") << 7 << 70.0 << 10.0;
    }

    void averageDividesTheSumsAndKeepsTheCounts()
    {
        QFETCH(int, days);
        QFETCH(double, sum);
        QFETCH(double, average);
        // dayOf's day count is overwritten, so the test sets the number of days it divides by.
        NutrientTotals totals = dayOf(2 * days, Nutrient::Protein, sum, 1);
        totals.days = days;
        const NutrientTotals result = zv::planner::averageOf(totals);
        QCOMPARE(result.known[at(Nutrient::Protein)], average);
        QCOMPARE(result.missing[at(Nutrient::Protein)], 1);
        QCOMPARE(result.days, days);
    }

    // Stored text is read without regard to case ("eu") and with blanks trimmed (" EU "). Empty or
    // unknown text falls back to the language's default: EU when Serbian, US otherwise.
    void referenceSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("serbian");
        QTest::addColumn<NutrientReference>("reference");
        QTest::newRow("unset, English") << "" << false << NutrientReference::UsDailyValues;
        QTest::newRow("unset, Serbian") << "" << true << NutrientReference::EuReferenceIntakes;
        QTest::newRow("US in Serbian") << "US" << true << NutrientReference::UsDailyValues;
        QTest::newRow("EU in English") << "eu" << false << NutrientReference::EuReferenceIntakes;
        QTest::newRow("unknown, English") << "UK" << false << NutrientReference::UsDailyValues;
        // A hand-edited file: My Data and the Planner read the same choice.
        QTest::newRow("EU among blanks, English") << " EU " << false << NutrientReference::EuReferenceIntakes;
    }

    void referenceSetting()
    {
        QFETCH(QString, stored);
        QFETCH(bool, serbian);
        QFETCH(NutrientReference, reference);
        QCOMPARE(zv::nutrientReferenceFromSetting(stored, serbian), reference);
        // What nutrientReferenceSetting writes must read back as the same reference under the
        // opposite language flag. The stored choice therefore never depends on the language
        // default.
        QCOMPARE(zv::nutrientReferenceFromSetting(zv::nutrientReferenceSetting(reference), !serbian), reference);
    }

    // The line names the reference's source and the energy the targets are for: "2,000 kcal" as
    // published, "scaled to 1,800 kcal" when scaled. In the second call the source follows the
    // reference argument (US) while the scale comes from the targets passed in.
    void referenceLineNamesTheSourceAndTheScale()
    {
        const auto eu = NutrientReference::EuReferenceIntakes;
        const QString published = zv::planner::referenceLine(eu, zv::planner::nutrientTargets(eu, false, 1800, {}),
                                                             1800, kEnglish);
        QVERIFY2(published.contains(QStringLiteral("Regulation (EU) No 1169/2011")), qPrintable(published));
        QVERIFY2(published.contains(QStringLiteral("2,000 kcal")), qPrintable(published));
        const QString scaled = zv::planner::referenceLine(
            NutrientReference::UsDailyValues, zv::planner::nutrientTargets(eu, true, 1800, {}), 1800, kEnglish);
        QVERIFY2(scaled.contains(QStringLiteral("21 CFR 101.9")), qPrintable(scaled));
        QVERIFY2(scaled.contains(QStringLiteral("scaled to 1,800 kcal")), qPrintable(scaled));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestNutrientView)
#include "tst_nutrientview.moc"
