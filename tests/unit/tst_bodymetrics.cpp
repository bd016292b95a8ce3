/*
 * Checks the profile's body numbers and the texts built from them: BMI and its class, the
 * Harris-Benedict basal rate times a lifestyle factor as the daily budget, the ideal BMI and
 * weight, kilogram and pound conversions, progress towards the goal weight, and the panel,
 * status-bar and step-by-step texts. Most checks come in pairs, where a _data slot adds rows and
 * its partner reads them with QFETCH. makeProfile sets only sex, current weight, height and age,
 * so every other profile field keeps its default unless a test sets it. The step texts switch the
 * translation to Serbian or US English and switch back to English before comparing.
 */
#include "core/error.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "profile/core/bodymetrics.h"
#include "profile/core/metricstexts.h"

#include <QLocale>
#include <QTest>

#include <cmath>

using namespace zv::profile;

namespace {

// Fields not set here, such as the start and goal weights and the own budget, keep the values of a
// default-constructed UserProfile.
UserProfile makeProfile(bool female, int weight, int height, int age)
{
    UserProfile p;
    p.isFemale = female;
    p.currentWeight = weight;
    p.height = height;
    p.age = age;
    return p;
}

} // namespace

class TestBodyMetrics : public QObject {
    Q_OBJECT

private slots:
    void bmiAndClass_data();
    void bmiAndClass();
    void noBmiWithoutHeight_data();
    void noBmiWithoutHeight();

    void bmrAndBudget_data();
    void bmrAndBudget();
    void lifestyleFactor_data();
    void lifestyleFactor();

    void ideal_data();
    void ideal();

    void kgAndPounds_data();
    void kgAndPounds();
    void poundsToTenthsOfAKilogram_data();
    void poundsToTenthsOfAKilogram();
    void notANumber_data();
    void notANumber();

    void progress_data();
    void progress();

    void bmiTexts();
    void bmiTextsWithoutHeight();
    void bmiTextsUseLocaleSeparator();
    void bmrTexts();
    void ownBudgetIsTheBudgetInForce();
    void budgetSteps_data();
    void budgetSteps();
    void idealWeightText();
    void idealWeightTextWithoutHeight();
    void weightCells();
};

// BMI is the weight in kg over the square of the height in metres: 70 / 1.75² = 22.857, shown to
// four significant digits as "22.86". Each class includes its lower bound, so 18.5 is normal, 25
// overweight and 30 obese.
void TestBodyMetrics::bmiAndClass_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("classText");
    const QString under = QStringLiteral("[BU]you are underweight[].");
    const QString normal = QStringLiteral("[BU]your weight is normal[].");
    const QString over = QStringLiteral("[BU]you are overweight[].");
    const QString obese = QStringLiteral("[BU]you are obese[].");
    QTest::newRow("70/175") << 70 << 175 << "22.86" << normal;
    // 73 / 2.0² = 18.25 lies just below 18.5, while 74 / 4, 81 / 1.8² and 30 / 1² land exactly on
    // 18.5, 25 and 30.
    QTest::newRow("just under 18.5") << 73 << 200 << "18.25" << under;
    QTest::newRow("exactly 18.5 is normal") << 74 << 200 << "18.5" << normal;
    QTest::newRow("exactly 25 is overweight") << 81 << 180 << "25" << over;
    QTest::newRow("29.938 is overweight") << 97 << 180 << "29.94" << over;
    QTest::newRow("exactly 30 is obese") << 30 << 100 << "30" << obese;
    QTest::newRow("exactly 30, tall") << 120 << 200 << "30" << obese;
    QTest::newRow("100/180 obese") << 100 << 180 << "30.86" << obese;
}

void TestBodyMetrics::bmiAndClass()
{
    QFETCH(int, weight);
    QFETCH(int, height);
    QFETCH(QString, shown);
    QFETCH(QString, classText);
    const std::optional<double> value = bmi(weight, height);
    QVERIFY(value.has_value());
    // formatGeneral with four digits drops trailing zeros, which is why 18.5, 25 and 30 show no
    // further decimals.
    QCOMPARE(zv::formatGeneral(*value, 4, QLocale::c()), shown);
    QCOMPARE(QString::fromUtf8(bmiClassText(*value)), classText);
}

void TestBodyMetrics::noBmiWithoutHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -170;
}

void TestBodyMetrics::noBmiWithoutHeight()
{
    QFETCH(int, height);
    // A height of zero or below gives no BMI, no ideal BMI and no ideal weight, so no division by
    // the height happens for these profiles.
    QVERIFY(!bmi(70, height).has_value());
    const UserProfile p = makeProfile(true, 70, height, 30);
    QVERIFY(!idealBmi(p).has_value());
    QVERIFY(!idealWeight(p).has_value());
}

// For the woman of 70 kg, 170 cm and 30 years the rate is 9.5634 × 70 + 655.0955 + 1.8496 × 170 −
// 4.6756 × 30 = 1498.6975. Times the factors 1, 1.2, 1.375, 1.55, 1.725 and 1.9 this gives the
// rounded budgets 1499, 1798, 2061, 2323, 2585 and 2848.
void TestBodyMetrics::bmrAndBudget_data()
{
    QTest::addColumn<bool>("female");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("lifestyle");
    QTest::addColumn<double>("expectedBmr");
    QTest::addColumn<qint64>("budget");
    const qint64 budgets[] = {1499, 1798, 2061, 2323, 2585, 2848};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("female 70/170/30 lifestyle %d", i) << true << 70 << 170 << 30 << i << 1498.6975 << budgets[i];
    QTest::newRow("defaults female") << true << 100 << 180 << 18 << 0 << 1860.2027 << qint64(1860);
    // The man with the same values: 13.7516 × 100 + 66.473 + 5.0033 × 180 − 6.755 × 18 = 2220.637,
    // which rounds to 2221.
    QTest::newRow("defaults male") << false << 100 << 180 << 18 << 0 << 2220.637 << qint64(2221);
    // Lifestyle −1 takes the last factor: 1498.6975 × 1.9 = 2847.5 rounds to 2848.
    QTest::newRow("no lifestyle chosen") << true << 70 << 170 << 30 << -1 << 1498.6975 << qint64(2848);
}

void TestBodyMetrics::bmrAndBudget()
{
    QFETCH(bool, female);
    QFETCH(int, weight);
    QFETCH(int, height);
    QFETCH(int, age);
    QFETCH(int, lifestyle);
    QFETCH(double, expectedBmr);
    QFETCH(qint64, budget);

    UserProfile p = makeProfile(female, weight, height, age);
    p.startWeight = 1; // start and goal weights play no part
    p.goalWeight = 500;
    // The rate is compared within 1e-9, not exactly, because a sum of double products can differ
    // from the written literal in its last bits.
    QVERIFY(qAbs(bmr(p) - expectedBmr) < 1e-9);
    const BodyMetrics metrics = computeBodyMetrics(p, lifestyle);
    QVERIFY(qAbs(metrics.bmr - expectedBmr) < 1e-9);
    // The metrics carry the same factor that lifestyleFactor returns for the index, out-of-range
    // indexes included.
    QCOMPARE(metrics.lifestyleFactor, zv::profile::lifestyleFactor(lifestyle));
    QCOMPARE(metrics.budget, budget);
}

void TestBodyMetrics::lifestyleFactor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("factor");
    QTest::newRow("0 lying in bed") << 0 << 1.0;
    QTest::newRow("1") << 1 << 1.2;
    QTest::newRow("2") << 2 << 1.375;
    QTest::newRow("3") << 3 << 1.55;
    QTest::newRow("4") << 4 << 1.725;
    QTest::newRow("5 very intensive") << 5 << 1.9;
    // Any index outside 0 to 5, whether −1 for no choice or 7, falls back to the last factor, 1.9.
    QTest::newRow("-1 none chosen") << -1 << 1.9;
    QTest::newRow("7 out of range") << 7 << 1.9;
}

void TestBodyMetrics::lifestyleFactor()
{
    QFETCH(int, index);
    QFETCH(double, factor);
    QCOMPARE(zv::profile::lifestyleFactor(index), factor);
}

void TestBodyMetrics::ideal_data()
{
    QTest::addColumn<bool>("female");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("bmiText");
    QTest::addColumn<QString>("weightText");
    // 62.39 comes from the unrounded ideal BMI; 2.89 x 21.59 would give 62.4.
    QTest::newRow("female 70/170/30") << true << 70 << 170 << 30 << "21.59"
                                      << "62.39";
    QTest::newRow("male 80/180/40") << false << 80 << 180 << 40 << "23.85"
                                    << "77.26";
}

void TestBodyMetrics::ideal()
{
    QFETCH(bool, female);
    QFETCH(int, weight);
    QFETCH(int, height);
    QFETCH(int, age);
    QFETCH(QString, bmiText);
    QFETCH(QString, weightText);
    const UserProfile p = makeProfile(female, weight, height, age);
    // Both values are compared as formatted text in the C locale, so the row fixes the digits
    // shown rather than the exact double.
    QCOMPARE(zv::formatShortest(idealBmi(p).value(), QLocale::c()), bmiText);
    QCOMPARE(zv::formatShortest(idealWeight(p).value(), QLocale::c()), weightText);
}

// Kilograms convert to pounds with one decimal, and the pounds convert back to whole kilograms; 0
// stays a bare "0" with no decimal.
void TestBodyMetrics::kgAndPounds_data()
{
    QTest::addColumn<QString>("kg");
    QTest::addColumn<QString>("lb");
    QTest::addColumn<QString>("kgBack");
    QTest::newRow("100") << "100"
                         << "220.5"
                         << "100";
    QTest::newRow("70") << "70"
                        << "154.3"
                        << "70";
    QTest::newRow("masked with blanks") << " 90"
                                        << "198.4"
                                        << "90";
    QTest::newRow("1 kg") << "1"
                          << "2.2"
                          << "1";
    QTest::newRow("0 kg") << "0"
                          << "0"
                          << "0";
}

void TestBodyMetrics::kgAndPounds()
{
    QFETCH(QString, kg);
    QFETCH(QString, lb);
    QFETCH(QString, kgBack);
    QCOMPARE(kgToLbText(kg), lb);
    QCOMPARE(lbToKgText(lb), kgBack);
    // Blanks around the pound text are ignored, just as around the masked kilograms.
    QCOMPARE(lbToKgText(QStringLiteral(" ") + lb + QStringLiteral(" ")), kgBack);
    // The weight log's kilograms hold tenths: back to the kilograms within the pound's rounding.
    QVERIFY(std::abs(zv::lbToKgTenthsText(lb).toDouble() - kg.toDouble()) <= 0.05);
}

// The weight log's pounds convert to tenths of a kilogram, not to whole ones.
void TestBodyMetrics::poundsToTenthsOfAKilogram_data()
{
    QTest::addColumn<QString>("lb");
    QTest::addColumn<QString>("kg");
    // Unlike lbToKgText, lbToKgTenthsText always keeps one decimal, so 44.1 lb gives "20.0" and "
    // 150. " gives "68.0"; a trailing point with no decimals is accepted.
    QTest::newRow("190.5") << "190.5"
                           << "86.4";
    QTest::newRow("44.1, the log's lowest") << "44.1"
                                            << "20.0";
    QTest::newRow("masked 192.9") << "192.9"
                                  << "87.5";
    QTest::newRow("blanks") << " 150. "
                            << "68.0";
}

void TestBodyMetrics::poundsToTenthsOfAKilogram()
{
    QFETCH(QString, lb);
    QFETCH(QString, kg);
    QCOMPARE(zv::lbToKgTenthsText(lb), kg);
}

// The shown column is the text quoted in the error: blanks at the ends are trimmed, inner blanks
// and other characters are kept, and an all-blank text is quoted as empty.
void TestBodyMetrics::notANumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks") << "   "
                            << "";
    QTest::newRow("only the point") << "."
                                    << ".";
    QTest::newRow("point in blanks") << " . "
                                     << ".";
    QTest::newRow("blank between digits") << " 1 2.5"
                                          << "1 2.5";
    QTest::newRow("comma") << "70,5"
                           << "70,5";
    QTest::newRow("letters") << "abc"
                             << "abc";
}

void TestBodyMetrics::notANumber()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    const QString expected = QStringLiteral("'%1' is not a valid floating point value").arg(shown);
    // All three converters must throw zv::Error with the same message; if one returns normally,
    // QFAIL ends the slot.
    for (auto convert : {&kgToLbText, &lbToKgText, &zv::lbToKgTenthsText}) {
        try {
            convert(text);
            QFAIL("no error raised");
        } catch (const zv::Error& error) {
            QCOMPARE(error.message(), expected);
        }
    }
}

// Progress is the share of the way from start to goal already covered, clamped to 0 to 100 with
// ties going to even. From 100 towards 70, a weight of 90 covers 10 of 30, 33.3 %, which shows as
// 33, and 80 covers 66.7 %, which shows as 67.
void TestBodyMetrics::progress_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("goal");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("percent");
    QTest::newRow("losing, a third") << 100 << 70 << 90 << 33;
    QTest::newRow("gaining, half") << 70 << 100 << 85 << 50;
    QTest::newRow("losing, two thirds rounds up") << 100 << 70 << 80 << 67;
    // When start equals goal there is no way to cover, and the result is 0 rather than a division
    // by zero.
    QTest::newRow("start equals goal") << 80 << 80 << 70 << 0;
    QTest::newRow("at the start") << 100 << 70 << 100 << 0;
    QTest::newRow("losing, heavier than the start") << 100 << 70 << 105 << 0;
    QTest::newRow("gaining, lighter than the start") << 70 << 100 << 60 << 0;
    QTest::newRow("at the goal") << 100 << 70 << 70 << 100;
    QTest::newRow("past the goal") << 100 << 70 << 60 << 100;
    QTest::newRow("gaining past the goal") << 70 << 100 << 120 << 100;
    // From 0 towards 200, a weight of 1 is exactly 0.5 % and goes down to the even 0, while 3 is
    // 1.5 % and goes up to the even 2.
    QTest::newRow("half of a per cent to even") << 0 << 200 << 1 << 0;
    QTest::newRow("one and a half per cent to even") << 0 << 200 << 3 << 2;
}

void TestBodyMetrics::progress()
{
    QFETCH(int, start);
    QFETCH(int, goal);
    QFETCH(int, current);
    QFETCH(int, percent);
    QCOMPARE(progressPercent(start, goal, current), percent);
}

void TestBodyMetrics::bmiTexts()
{
    const std::optional<double> value = bmi(70, 175);
    // With no locale argument both texts use "." as the decimal point; the panel adds the class
    // text and a fixed italic note, and the status text holds only the value.
    QCOMPARE(bmiPanelText(value),
             QStringLiteral("[B]Your BMI is 22.86 kg/m2[] and according to the world health organisation "
                            "[BU]your weight is normal[].\n\n"
                            "[I]Body mass index (BMI) is a statistical measure of the weight of a person scaled "
                            "according to height, and it's valid only for adults."));
    QCOMPARE(bmiStatusText(value), QStringLiteral("BMI: 22.86"));
    QCOMPARE(bmiStatusText(bmi(100, 180)), QStringLiteral("BMI: 30.86"));
    QVERIFY(bmiPanelText(bmi(100, 180)).contains(QStringLiteral(" 30.86 kg/m2[] ")));
    QVERIFY(bmiPanelText(bmi(100, 180)).contains(QStringLiteral("[BU]you are obese[].")));
}

void TestBodyMetrics::bmiTextsWithoutHeight()
{
    // Height 0 gives an empty BMI, which the panel turns into a request for the height and the
    // status text into "-".
    const std::optional<double> none = bmi(70, 0);
    QCOMPARE(bmiPanelText(none), QStringLiteral("Your BMI cannot be computed: please enter your height."));
    QCOMPARE(bmiStatusText(none), QStringLiteral("BMI: -"));
}

void TestBodyMetrics::bmiTextsUseLocaleSeparator()
{
    const QLocale german(QStringLiteral("de_DE"));
    // The locale argument changes only the decimal separator, and the words stay English.
    QCOMPARE(bmiStatusText(bmi(70, 175), german), QStringLiteral("BMI: 22,86"));
    QVERIFY(bmiPanelText(bmi(70, 175), german).startsWith(QStringLiteral("[B]Your BMI is 22,86 kg/m2[] ")));
}

void TestBodyMetrics::bmrTexts()
{
    const BodyMetrics metrics = computeBodyMetrics(makeProfile(true, 70, 170, 30), 1);
    // Lifestyle 1 gives 1498.6975 × 1.2 = 1798.4, so the texts receive only the rounded budget,
    // 1798.
    QCOMPARE(bmrPanelText(metrics.budget),
             QStringLiteral("With the way you live, your [B]Basal Metabolic Rate is 1798 KCal[].\n\n"
                            "[I]That is the amount of energy your body needs to maintain same weight.[]"));
    QCOMPARE(bmrStatusText(metrics.budget), QStringLiteral("BMR: 1798 kcal"));
}

void TestBodyMetrics::ownBudgetIsTheBudgetInForce()
{
    UserProfile p = makeProfile(true, 70, 170, 30);
    p.ownBudget = 2200;
    const BodyMetrics own = computeBodyMetrics(p, 3);
    QCOMPARE(own.budget, 2200);
    QCOMPARE(own.computedBudget, 2323); // 1498.6975 x 1.55, still shown by the BMR panel and the steps
    QVERIFY(own.ownBudget);
    QCOMPARE(own.dailyNeed(), 2200.0); // the chart's line
    QCOMPARE(bmrStatusText(own.budget, own.ownBudget), QStringLiteral("BMR: 2200 kcal (own)"));

    // Resetting the optional falls back to the computed budget: 1498.6975 × 1.55 = 2322.98, which
    // rounds to 2323.
    p.ownBudget.reset();
    const BodyMetrics computed = computeBodyMetrics(p, 3);
    QCOMPARE(computed.budget, 2323);
    QVERIFY(!computed.ownBudget);
    QVERIFY(qAbs(computed.dailyNeed() - 1498.6975 * 1.55) < 1e-9); // unrounded, as the line always was
    QCOMPARE(bmrStatusText(computed.budget, computed.ownBudget), QStringLiteral("BMR: 2323 kcal"));
}

// Each row fixes a profile, a lifestyle, an own budget and a language, and compares the whole
// steps text. The rate shows with one decimal, the budget as a rounded integer, and a rate below
// zero, as for 50 kg, 150 cm and 999 years (−5243.7), gives a budget of 0 with an added line.
void TestBodyMetrics::budgetSteps_data()
{
    QTest::addColumn<bool>("female");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("lifestyle");
    QTest::addColumn<int>("ownBudget"); // 0: none
    QTest::addColumn<bool>("serbian");
    QTest::addColumn<QString>("expected");

    const QString woman = QStringLiteral(
        "[B]Basal metabolic rate[] by the Harris-Benedict equation for women:\n"
        u"9.5634 \u00D7 70 kg + 655.0955 + 1.8496 \u00D7 170 cm \u2212 4.6756 \u00D7 30 years = [B]1498.7 kcal[]\n\n");
    QTest::newRow("woman, no activity") << true << 70 << 170 << 30 << 1 << 0 << false
                                        << woman
            + QStringLiteral("[B]Daily budget[] with the lifestyle factor of \"No physical activity during the "
                             u"day\":\n1498.7 kcal \u00D7 1.2 = [B]1798 kcal a day[]");

    // A man of 84 kg, 180 cm, 35 years: 1885.7764 kcal, and the budget of every lifestyle (half to even).
    const QString man = QStringLiteral(
        "[B]Basal metabolic rate[] by the Harris-Benedict equation for men:\n"
        u"13.7516 \u00D7 84 kg + 66.473 + 5.0033 \u00D7 180 cm \u2212 6.755 \u00D7 35 years = [B]1885.8 kcal[]\n\n"
        "[B]Daily budget[] with the lifestyle factor of \"");
    // Each entry gives an item's name, its factor as printed and the budget it gives, for example
    // 1885.7764 × 1.2 = 2262.9, which shows as 2263, up to 1885.7764 × 1.9 = 3582.97, which shows
    // as 3583.
    const struct {
        const char* item;
        const char* factor;
        int budget;
    } lifestyles[] = {{"Lying in bed (BMR)", "1", 1886},
                      {"No physical activity during the day", "1.2", 2263},
                      {"Gentle, light exercise during the day", "1.375", 2593},
                      {"Moderate exercise", "1.55", 2923},
                      {"Hard exercise or rigorous training", "1.725", 3253},
                      {"Very intensive physical activity", "1.9", 3583}};
    for (int i = 0; i < 6; ++i)
        QTest::addRow("man, lifestyle %d", i) << false << 84 << 180 << 35 << i << 0 << false
                                              << man + QLatin1String(lifestyles[i].item)
                + QStringLiteral(u"\":\n1885.8 kcal \u00D7 ") + QLatin1String(lifestyles[i].factor)
                + QStringLiteral(" = [B]%1 kcal a day[]").arg(lifestyles[i].budget);
    // No item chosen takes the last item's factor, and says so.
    QTest::newRow("man, no lifestyle chosen")
        << false << 84 << 180 << 35 << -1 << 0 << false
        << man + QStringLiteral(u"Very intensive physical activity\":\n1885.8 kcal \u00D7 1.9 = [B]3583 kcal a day[]");

    // With an own budget the computed steps still appear in full, followed by a paragraph naming
    // the own budget and where it is used.
    QTest::newRow("woman, own budget") << true << 70 << 170 << 30 << 3 << 2200 << false
                                       << woman
            + QStringLiteral(u"[B]Daily budget[] with the lifestyle factor of \"Moderate exercise\":\n"
                             u"1498.7 kcal \u00D7 1.55 = [B]2323 kcal a day[]\n\n"
                             "[B]Your own daily budget of 2200 kcal[] replaces the computed one: the Planner "
                             "and the Progress page use it.");

    // An old age in a short body: the rate below zero shows as it is, the budget as 0 with the reason.
    QTest::newRow("below zero")
        << false << 50 << 150 << 999 << 0 << 0 << false
        << QStringLiteral(u"[B]Basal metabolic rate[] by the Harris-Benedict equation for men:\n"
                          u"13.7516 \u00D7 50 kg + 66.473 + 5.0033 \u00D7 150 cm \u2212 6.755 \u00D7 999 years = "
                          u"[B]-5243.7 kcal[]\n\n[B]Daily budget[] with the lifestyle factor of \"Lying in bed "
                          u"(BMR)\":\n-5243.7 kcal \u00D7 1 = [B]0 kcal a day[]\n"
                          "No energy need is below zero: the budget is 0 kcal.");

    // Serbian: the words translated, the decimals with a comma.
    QTest::newRow("Serbian man")
        << false << 84 << 180 << 35 << 2 << 0 << true
        << QStringLiteral(u"[B]Bazalni metabolizam[] po Haris-Benediktovoj jednačini za muškarce:\n"
                          u"13,7516 \u00D7 84 kg + 66,473 + 5,0033 \u00D7 180 cm \u2212 6,755 \u00D7 35 god. = "
                          u"[B]1885,8 kcal[]\n\n[B]Dnevni budžet[] sa faktorom načina života „Blago, lagano vežbanje "
                          u"tokom dana“:\n1885,8 kcal \u00D7 1,375 = [B]2593 kcal dnevno[]");
    // The own-budget paragraph is translated as well, and the decimal comma comes from the Serbian
    // Latin locale passed in.
    QTest::newRow("Serbian woman, own budget")
        << true << 70 << 170 << 30 << 1 << 1650 << true
        << QStringLiteral(u"[B]Bazalni metabolizam[] po Haris-Benediktovoj jednačini za žene:\n"
                          u"9,5634 \u00D7 70 kg + 655,0955 + 1,8496 \u00D7 170 cm \u2212 4,6756 \u00D7 30 god. = "
                          u"[B]1498,7 kcal[]\n\n[B]Dnevni budžet[] sa faktorom načina života „Bez fizičke aktivnosti "
                          u"tokom dana“:\n1498,7 kcal \u00D7 1,2 = [B]1798 kcal dnevno[]\n\n"
                          u"[B]Vaš lični dnevni budžet od 1650 kcal[] zamenjuje izračunati: njega koriste Planer i "
                          u"stranica Napredak.");
}

void TestBodyMetrics::budgetSteps()
{
    QFETCH(bool, female);
    QFETCH(int, weight);
    QFETCH(int, height);
    QFETCH(int, age);
    QFETCH(int, lifestyle);
    QFETCH(int, ownBudget);
    QFETCH(bool, serbian);
    QFETCH(QString, expected);

    UserProfile p = makeProfile(female, weight, height, age);
    // An ownBudget of 0 in the data means none, so the optional stays empty.
    if (ownBudget)
        p.ownBudget = ownBudget;
    // useLanguage loads a catalogue from the test application directory; if it returns false,
    // QVERIFY stops the row before any text is built.
    QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR),
                                         serbian ? QStringLiteral("sr") : QStringLiteral("en_US")));
    const QLocale locale = serbian ? QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)
                                   : QLocale(QLocale::English, QLocale::UnitedStates);
    const QString text = budgetStepsText(p, lifestyle, locale);
    // English is restored before QCOMPARE because a failing QCOMPARE returns from the slot at once
    // and would otherwise leave Serbian active for the slots that follow.
    QVERIFY(zv::translation::useLanguage(QStringLiteral(ZV_TEST_APPDIR), QStringLiteral("en_US")));
    QCOMPARE(text, expected);
}

void TestBodyMetrics::idealWeightText()
{
    const UserProfile p = makeProfile(true, 70, 170, 30);
    const QString credit = QStringLiteral(
        "[I]created this formula in February 2002 to predict the mean body weight that a similar "
        "average person would say they considered as their \"Ideal\".[]");
    // With an author name, the second paragraph opens with it in bold italics and a blank. With an
    // empty name both are left out, and the credit sentence follows directly.
    QCOMPARE(idealWeightPanelText(idealBmi(p), idealWeight(p), QStringLiteral("A. N. Author")),
             QStringLiteral("My ideal BMI is [B]21.59 kg/m2[], and my ideal body weight is [B]62.39 kg.[]\n\n"
                            "[BI]A. N. Author[] ")
                 + credit);
    QCOMPARE(idealWeightPanelText(idealBmi(p), idealWeight(p), QString()),
             QStringLiteral("My ideal BMI is [B]21.59 kg/m2[], and my ideal body weight is [B]62.39 kg.[]\n\n")
                 + credit);
    // A German locale changes only the decimal separator in both numbers.
    QVERIFY(idealWeightPanelText(idealBmi(p), idealWeight(p), QString(), QLocale(QStringLiteral("de_DE")))
                .startsWith(
                    QStringLiteral("My ideal BMI is [B]21,59 kg/m2[], and my ideal body weight is [B]62,39 kg.[]")));
}

void TestBodyMetrics::idealWeightTextWithoutHeight()
{
    const UserProfile p = makeProfile(false, 80, 0, 40);
    const QString text = idealWeightPanelText(idealBmi(p), idealWeight(p), QStringLiteral("A. N. Author"));
    // Height 0 must give the request for a height, with no trace of an infinite or not-a-number
    // value in the rest of the text.
    QVERIFY2(text.startsWith(QStringLiteral("Your ideal weight cannot be computed: please enter your height.\n\n")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    QVERIFY(!text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

void TestBodyMetrics::weightCells()
{
    // The start and goal cells take the weight as text and show it as given, while the current
    // cell takes a double and shows at most one decimal in the locale passed.
    QCOMPARE(startCellText(QStringLiteral("100")), QStringLiteral("Start: 100 kg"));
    QCOMPARE(goalCellText(QStringLiteral("70")), QStringLiteral("Goal: 70 kg"));
    const QLocale english(QLocale::English), serbian(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    QCOMPARE(currentCellText(90, english), QStringLiteral("Currently 90 kg"));
    // The weight log keeps tenths: the cell shows the current weight as the log has it, in the interface's locale.
    QCOMPARE(currentCellText(87.3, english), QStringLiteral("Currently 87.3 kg"));
    QCOMPARE(currentCellText(87.3, serbian), QStringLiteral("Currently 87,3 kg"));
    // 87.25 is exact in binary, so it is a true tie, and it goes down to the even 87.2.
    QCOMPARE(currentCellText(87.25, english), QStringLiteral("Currently 87.2 kg"));
}

// The generated main() runs every private slot with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestBodyMetrics)
#include "tst_bodymetrics.moc"
