// The activity energy calculator and the add-activity check: the panel texts line by line, the rounding and
// integer division of the energy comparisons, reading stored coefficients under "." and "," locales, and what the
// add dialog accepts and stores.

#include "activities/core/calculator.h"
#include "activities/core/customactivity.h"

#include <QLocale>
#include <QTest>

#include <optional>

using zv::activities::ActivityEntryCheck;
using zv::activities::ActivityField;
using zv::activities::CalculatorOutcome;
using zv::activities::CalculatorRefusal;

namespace {

// A locale whose decimal separator is "," and whose thousands separator is ".", the case StrToFloatDot exists for.
QLocale commaLocale() { return QLocale(QLocale::German, QLocale::Germany); }

} // namespace

// Qt Test runs each private slot as a test, and a slot named X_data fills the rows that slot X
// then reads with QFETCH. The column names and types in each pair must therefore stay in step.
class TestActivityCalculator : public QObject {
    Q_OBJECT

private slots:
    void workedExampleLineByLine();
    void energy_data();
    void energy();
    void refusals_data();
    void refusals();

    void storedNumbers_data();
    void storedNumbers();
    void commaLocaleGivesTheSameResult();

    void newActivityCheck_data();
    void newActivityCheck();
    void nameThatCannotTravelIsRefused_data();
    void nameThatCannotTravelIsRefused();
};

void TestActivityCalculator::workedExampleLineByLine()
{
    // The fields as the masks hold them: right-aligned with leading blanks.
    const CalculatorOutcome outcome = zv::activities::calculate(
        QStringLiteral(" 70"), QStringLiteral(" 60"), QStringLiteral("5.994"), QStringLiteral("Jogging"), QLocale::c());
    QVERIFY(outcome.ok());
    // The energy comes from weight × coefficient / 60 × minutes: 70 × 5.994 = 419.58 kcal, shown
    // as 420. The 1758 kJ gives 1758 / 45 = 39.07 car seconds with the fraction dropped, and 1758
    // / 3.5 = 502.3 bulb minutes, which rounds to 502.
    QCOMPARE(outcome->resultText.split(u'\n'),
             (QStringList{QStringLiteral("[B]Jogging, 60 min[]"), QString(),
                          QStringLiteral("You have burnt [B]420 kcal[]"), QStringLiteral("420 kcal = [B]1758 KJ[]")}));
    QCOMPARE(outcome->comparisonText.split(u'\n'),
             (QStringList{QStringLiteral("Did you know..."), QStringLiteral("1758 KJ of energy can:"),
                          QStringLiteral("- run a car for 39 seconds at 80 Km/h"),
                          QStringLiteral("- drive a light bulb of 60W for 502 minutes")}));
    // kcal keeps the unrounded 419.58 next to the 420 the panel shows, and the expected value is
    // written as weight × (coefficient / 60) × minutes.
    QCOMPARE(outcome->energy.kcal, 70 * (5.994 / 60) * 60);
}

// Each row's kJ follows from the unrounded kcal, not from the shown one: 0.5 kcal shows 0 but
// gives 2 kJ, and 2.5 kcal shows 2 but gives 10 kJ. Car seconds are kJ / 45 with the fraction
// dropped, and bulb minutes are kJ / 3.5 rounded.
void TestActivityCalculator::energy_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<qint64>("kcal");
    QTest::addColumn<qint64>("kj");
    QTest::addColumn<qint64>("car");
    QTest::addColumn<qint64>("bulb");

    QTest::newRow("worked example") << "70"
                                    << "60"
                                    << "5.994"
                                    << "[B]Walk, 60 min[]" << 420LL << 1758LL << 39LL << 502LL;
    QTest::newRow("coefficient with a leading blank") << " 70"
                                                      << " 60"
                                                      << " 5.994"
                                                      << "[B]Walk, 60 min[]" << 420LL << 1758LL << 39LL << 502LL;
    // A weight of 0 is accepted and gives zeros throughout, while a blank weight is refused in
    // refusals_data.
    QTest::newRow("weight 0") << "  0"
                              << " 60"
                              << "5.994"
                              << "[B]Walk, 60 min[]" << 0LL << 0LL << 0LL << 0LL;
    // 262.5 kcal exactly: the half goes to the even 262; 1099.578 kJ rounds to 1100, 1100 / 45 drops to 24,
    // 1100 / 3.5 = 314.29 rounds to 314.
    QTest::newRow("exact half kcal") << "100"
                                     << " 45"
                                     << "3.5"
                                     << "[B]Walk, 45 min[]" << 262LL << 1100LL << 24LL << 314LL;
    // At 1 kg and 60 minutes the kcal equals the coefficient, so these three rows show that ties
    // round to the even neighbour: 1.5 to 2, 2.5 to 2 and 0.5 to 0.
    QTest::newRow("1.5 kcal shows 2") << "  1"
                                      << " 60"
                                      << "1.5"
                                      << "[B]Walk, 60 min[]" << 2LL << 6LL << 0LL << 2LL;
    QTest::newRow("2.5 kcal shows 2") << "  1"
                                      << " 60"
                                      << "2.5"
                                      << "[B]Walk, 60 min[]" << 2LL << 10LL << 0LL << 3LL;
    QTest::newRow("0.5 kcal shows 0") << "  1"
                                      << " 60"
                                      << "0.5"
                                      << "[B]Walk, 60 min[]" << 0LL << 2LL << 0LL << 1LL;
    // 1340.4 kJ: 29.8 car seconds drop to 29, 382.9 bulb minutes round to 383.
    QTest::newRow("80 kg, 8.0, 30 min") << " 80"
                                        << " 30"
                                        << "8.0"
                                        << "[B]Walk, 30 min[]" << 320LL << 1340LL << 29LL << 383LL;
    // "05" and "005 " both read as 5 minutes, leading zeros and blanks dropped in the first line:
    // 70 × 5.994 / 60 × 5 = 34.965 kcal, shown as 35.
    QTest::newRow("duration 05 shows 5") << " 70"
                                         << "05"
                                         << "5.994"
                                         << "[B]Walk, 5 min[]" << 35LL << 146LL << 3LL << 42LL;
    QTest::newRow("duration 005 with blanks") << "70"
                                              << "005 "
                                              << "5.994"
                                              << "[B]Walk, 5 min[]" << 35LL << 146LL << 3LL << 42LL;
    // A coefficient with no whole digits and blanks at both ends reads as 0.5: 100 × 0.5 / 60 ×
    // 120 = 100 kcal and 419 kJ, then 419 / 45 = 9.3 drops to 9 and 419 / 3.5 = 119.7 rounds to
    // 120.
    QTest::newRow("coefficient below one, masked") << "100"
                                                   << "120"
                                                   << "  .5  "
                                                   << "[B]Walk, 120 min[]" << 100LL << 419LL << 9LL << 120LL;
}

void TestActivityCalculator::energy()
{
    QFETCH(QString, weight);
    QFETCH(QString, duration);
    QFETCH(QString, coefficient);
    QFETCH(QString, firstLine);
    QFETCH(qint64, kcal);
    QFETCH(qint64, kj);
    QFETCH(qint64, car);
    QFETCH(qint64, bulb);

    // The name is fixed at "Walk" and the locale at the C locale, whose decimal point is ".", so
    // only the three field texts change between rows.
    const CalculatorOutcome outcome = zv::activities::calculate(weight, duration, coefficient, QStringLiteral("Walk"),
                                                                QLocale::c());
    QVERIFY(outcome.ok());
    QCOMPARE(outcome->energy.kcalShown, kcal);
    QCOMPARE(outcome->energy.kj, kj);
    QCOMPARE(outcome->energy.carSeconds, car);
    QCOMPARE(outcome->energy.bulbMinutes, bulb);

    // The numbers reach the panels as plain integers.
    const QStringList result = outcome->resultText.split(u'\n');
    // Both panels have exactly four lines. The result panel's second line is empty, and the
    // comparison panel's first line is a fixed heading that this slot does not check.
    QCOMPARE(result.size(), 4);
    QCOMPARE(result.at(0), firstLine);
    QCOMPARE(result.at(2), QStringLiteral("You have burnt [B]%1 kcal[]").arg(kcal));
    QCOMPARE(result.at(3), QStringLiteral("%1 kcal = [B]%2 KJ[]").arg(kcal).arg(kj));
    const QStringList comparison = outcome->comparisonText.split(u'\n');
    QCOMPARE(comparison.size(), 4);
    QCOMPARE(comparison.at(1), QStringLiteral("%1 KJ of energy can:").arg(kj));
    QCOMPARE(comparison.at(2), QStringLiteral("- run a car for %1 seconds at 80 Km/h").arg(car));
    QCOMPARE(comparison.at(3), QStringLiteral("- drive a light bulb of 60W for %1 minutes").arg(bulb));
}

// Weight and duration that are blank or not digits are refused first, then an empty coefficient,
// read as no activity chosen, then a coefficient that does not convert.
void TestActivityCalculator::refusals_data()
{
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<CalculatorRefusal>("kind");
    QTest::addColumn<QString>("text"); // the balloon's text, or the result panel's

    using Kind = CalculatorRefusal;
    const QString enter = QStringLiteral("Enter valid data into fields.");
    const QString select = QStringLiteral("Please, select an activity.");
    QTest::newRow("weight empty") << "   "
                                  << " 60"
                                  << "5.994" << Kind::MissingInput << enter;
    QTest::newRow("duration empty") << " 70"
                                    << "   "
                                    << "5.994" << Kind::MissingInput << enter;
    // With all three fields empty the refusal is still MissingInput, so weight and duration are
    // checked before the coefficient.
    QTest::newRow("fields empty, no activity: the balloon wins") << ""
                                                                 << ""
                                                                 << "" << Kind::MissingInput << enter;
    QTest::newRow("weight not digits") << "7x"
                                       << "60"
                                       << "5.994" << Kind::MissingInput << enter;
    // An empty coefficient means no activity was selected, whereas a coefficient of blanks only
    // counts as given but not a number.
    QTest::newRow("no activity selected") << " 70"
                                          << " 60"
                                          << "" << Kind::NoActivity << select;
    QTest::newRow("blank inside the coefficient")
        << " 70"
        << " 60"
        << "5 .994" << Kind::CoefficientNotANumber << "The coefficient of this activity is not a number: \"5 .994\"";
    QTest::newRow("coefficient of blanks only")
        << " 70"
        << " 60"
        << "  " << Kind::CoefficientNotANumber << "The coefficient of this activity is not a number: \"  \"";
    // In the C locale "5,994" is refused outright instead of being read as 5994 or 5.994.
    QTest::newRow("coefficient with a comma in a dot locale")
        << " 70"
        << " 60"
        << "5,994" << Kind::CoefficientNotANumber << "The coefficient of this activity is not a number: \"5,994\"";
    // The message quotes the coefficient text exactly, blanks included, as the earlier rows show.
    QTest::newRow("coefficient nan") << " 70"
                                     << " 60"
                                     << "nan" << Kind::CoefficientNotANumber
                                     << "The coefficient of this activity is not a number: \"nan\"";
}

void TestActivityCalculator::refusals()
{
    QFETCH(QString, weight);
    QFETCH(QString, duration);
    QFETCH(QString, coefficient);
    QFETCH(CalculatorRefusal, kind);
    QFETCH(QString, text);

    const CalculatorOutcome outcome = zv::activities::calculate(weight, duration, coefficient, QStringLiteral("Walk"),
                                                                QLocale::c());
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.refusal().kind, kind);
    QCOMPARE(outcome.refusal().message, text);
    // Only the balloon refusal has its title and display time checked, "Error" and 2500 ms; the
    // other kinds go to the result panel, as the column comment says.
    if (kind == CalculatorRefusal::MissingInput) {
        QCOMPARE(zv::activities::refusalTitle(kind), QStringLiteral("Error"));
        QCOMPARE(zv::activities::kCalculatorBalloonMs, 2500);
    }
}

// In the comma locale the stored "." must still act as the decimal point and never as a thousands
// separator, and blanks may surround the number.
void TestActivityCalculator::storedNumbers_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");

    const QLocale comma = commaLocale();
    const QLocale dot = QLocale::c();
    QTest::newRow("comma: dot number") << comma << "5.994" << true << 5.994;
    QTest::newRow("comma: blanks around") << comma << " 8.200  " << true << 8.2;
    // Either side of the point may be empty, as in "  .5  " and "12.".
    QTest::newRow("comma: only decimals") << comma << "  .5  " << true << 0.5;
    QTest::newRow("comma: no decimals") << comma << "12." << true << 12.0;
    QTest::newRow("comma: whole number") << comma << "7" << true << 7.0;
    // "5.994" would read as 5994 if "." counted as the thousands separator there.
    QTest::newRow("comma: no thousands") << comma << "1.234.5" << false << 0.0;
    // A blank inside the number is refused here, although checkNewActivity removes such blanks
    // before it stores a coefficient.
    QTest::newRow("comma: blank inside") << comma << "5 .994" << false << 0.0;
    QTest::newRow("comma: empty") << comma << "" << false << 0.0;
    QTest::newRow("comma: letters") << comma << "abc" << false << 0.0;
    QTest::newRow("dot: dot number") << dot << " 5.994" << true << 5.994;
    QTest::newRow("dot: only decimals") << dot << "  .5  " << true << 0.5;
    QTest::newRow("dot: comma is no thousands separator") << dot << "5,994" << false << 0.0;
    // "inf" is refused as well, so only finite values convert.
    QTest::newRow("dot: infinity") << dot << "inf" << false << 0.0;
}

void TestActivityCalculator::storedNumbers()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(double, value);

    const std::optional<double> read = zv::activities::storedNumber(text, locale);
    // An empty optional means the text did not convert, and the value is read only when the row
    // expects a number.
    QCOMPARE(read.has_value(), converts);
    if (converts)
        QCOMPARE(*read, value);
}

void TestActivityCalculator::commaLocaleGivesTheSameResult()
{
    const QLocale comma = commaLocale();
    QCOMPARE(comma.decimalPoint(), QStringLiteral(","));
    // StrToFloatDot on its own: the "." becomes the locale's separator before the locale converts.
    QCOMPARE(zv::activities::StrToFloatDot(QStringLiteral(" 5.994"), comma).value_or(-1), 5.994);
    // Unchanged, the locale reads the stored text wrongly or not at all; that is what the detour is for.
    QVERIFY(comma.toDouble(QStringLiteral("5.994")) != 5.994);

    // Each coefficient goes through the whole calculation in both locales. Equal panel texts show
    // that the coefficient reads the same and that a number such as 1758 gets no grouping
    // separator in either locale.
    for (const QString& coefficient : {QStringLiteral("5.994"), QStringLiteral(" 5.994"), QStringLiteral("  .5  ")}) {
        const CalculatorOutcome dot = zv::activities::calculate(QStringLiteral(" 70"), QStringLiteral(" 60"),
                                                                coefficient, QStringLiteral("Jogging"), QLocale::c());
        const CalculatorOutcome onComma = zv::activities::calculate(QStringLiteral(" 70"), QStringLiteral(" 60"),
                                                                    coefficient, QStringLiteral("Jogging"), comma);
        QVERIFY(dot.ok());
        QVERIFY(onComma.ok());
        QCOMPARE(onComma->resultText, dot->resultText);
        QCOMPARE(onComma->comparisonText, dot->comparisonText);
    }
}

// In each row an empty field column means accepted, and stored is then the exact coefficient text
// that gets kept.
void TestActivityCalculator::newActivityCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<std::optional<ActivityField>>("field"); // empty: accepted
    QTest::addColumn<QString>("stored");                     // the coefficient text stored when accepted

    const std::optional<ActivityField> accepted;
    const std::optional<ActivityField> atName = ActivityField::Name;
    const std::optional<ActivityField> atCoefficient = ActivityField::Coefficient;
    QTest::newRow("mask full") << "Rowing"
                               << "13.500" << accepted << "13.500";
    QTest::newRow("leading blank kept") << "Jogging"
                                        << " 5.994" << accepted << " 5.994";
    QTest::newRow("only decimals") << "Yoga"
                                   << "  .5  " << accepted << "  .5  ";
    QTest::newRow("only whole digits") << "Yoga"
                                       << " 3.   " << accepted << " 3.   ";
    // Blanks between digits or beside the point are removed and those at the ends stay: "5 .994"
    // becomes "5.994" and " 1 2. 5  " becomes " 12.5  ".
    QTest::newRow("blank between digit and point") << "Yoga"
                                                   << "5 .994" << accepted << "5.994";
    QTest::newRow("blanks inside, around kept") << "Yoga"
                                                << " 1 2. 5  " << accepted << " 12.5  ";
    // 99.999 is accepted, while "100", with a third whole digit, is refused as above the mask.
    QTest::newRow("highest") << "Sprint"
                             << "99.999" << accepted << "99.999";
    // A point with no digit, an empty text, a second point or a minus sign is each refused at the
    // coefficient field.
    QTest::newRow("no digit") << "Yoga"
                              << "  .   " << atCoefficient << "";
    QTest::newRow("empty coefficient") << "Yoga"
                                       << "" << atCoefficient << "";
    QTest::newRow("two points") << "Yoga"
                                << "5.9.9" << atCoefficient << "";
    QTest::newRow("sign") << "Yoga"
                          << "-1" << atCoefficient << "";
    QTest::newRow("above the mask") << "Yoga"
                                    << "100" << atCoefficient << "";
    QTest::newRow("blank name") << "   "
                                << " 5.994" << atName << "";
    QTest::newRow("empty name") << ""
                                << " 5.994" << atName << "";
    // A blank name with a bad coefficient reports only the name, so the name is checked first and
    // only one field is reported.
    QTest::newRow("name is checked first") << "  "
                                           << "  .   " << atName << "";
}

void TestActivityCalculator::newActivityCheck()
{
    QFETCH(QString, name);
    QFETCH(QString, coefficient);
    QFETCH(std::optional<ActivityField>, field);
    QFETCH(QString, stored);

    const ActivityEntryCheck check = zv::activities::checkNewActivity(name, coefficient);
    // An empty field means accepted: the name is kept as typed, and the coefficient with only its
    // inner blanks removed.
    if (!field) {
        QVERIFY(check.ok());
        QCOMPARE(check->name, name); // as typed, blanks included
        QCOMPARE(check->coefficient, stored);
        // What is stored is what the calculator can read, whatever the system's separator.
        QVERIFY(zv::activities::storedNumber(check->coefficient, QLocale::c()).has_value());
        QVERIFY(zv::activities::storedNumber(check->coefficient, commaLocale()).has_value());
    } else {
        QVERIFY(!check.ok());
        // Both fields use the title "Error", and the expected message depends on which field was
        // refused.
        QCOMPARE(check.refusal().kind, *field);
        QCOMPARE(zv::activities::refusalTitle(*field), QStringLiteral("Error"));
        QCOMPARE(check.refusal().message,
                 *field == ActivityField::Name ? QStringLiteral("You must enter the type of the activity.")
                                               : QStringLiteral("You  must enter the coefficient."));
    }
    // The add dialog's balloon time of 2000 ms is checked on every row, whatever the outcome.
    QCOMPARE(zv::activities::kActivityBalloonMs, 2000);
}

// A name that an exchange file could not carry is refused at the name field, before the coefficient is looked at.
void TestActivityCalculator::nameThatCannotTravelIsRefused_data()
{
    // The control characters include U+2028 as well as ASCII ones and share one message, while the
    // delimiter and the length each have their own.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString control = QStringLiteral("The name must not hold a line break, a tab or another control character.");
    QTest::newRow("line feed") << "Morning\nwalk" << control;
    QTest::newRow("carriage return") << "Morning walk\r" << control;
    QTest::newRow("tab") << "Morning\twalk" << control;
    QTest::newRow("bell") << "Morning\x07walk" << control;
    QTest::newRow("line separator") << QStringLiteral("Morning\u2028walk") << control;
    QTest::newRow("delimiter") << "Walk|delimiter|run"
                               << QStringLiteral("The name must not hold the text \"|delimiter|\", which separates "
                                                 "the fields of exchange files.");
    // 201 characters is one over the limit; 200 is accepted further down.
    QTest::newRow("201 characters") << QString(201, u'w')
                                    << QStringLiteral("The name must not be longer than 200 characters.");
}

void TestActivityCalculator::nameThatCannotTravelIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The coefficient "  .   " alone would be refused at the coefficient field, so a Name refusal
    // here shows that the name rules run before the coefficient is read.
    const ActivityEntryCheck check = zv::activities::checkNewActivity(name, QStringLiteral("  .   "));
    QVERIFY(!check.ok());
    QCOMPARE(check.refusal().kind, ActivityField::Name);
    QCOMPARE(zv::activities::refusalTitle(check.refusal().kind), QStringLiteral("Error"));
    QCOMPARE(check.refusal().message, message);

    // What may still travel is taken: 200 characters, a delimiter of another case, a bar alone.
    QVERIFY(zv::activities::checkNewActivity(QString(200, u'w'), QStringLiteral("5.5")).ok());
    // The delimiter match is case-sensitive, so "|Delimiter|" passes, as does a bar with blanks
    // around it.
    QVERIFY(zv::activities::checkNewActivity(QStringLiteral("Walk|Delimiter|run | fast"), QStringLiteral("5.5")).ok());
}

// The generated main() creates a QCoreApplication with no GUI and runs every private slot of the
// class.
QTEST_GUILESS_MAIN(TestActivityCalculator)
#include "tst_activitycalculator.moc"
