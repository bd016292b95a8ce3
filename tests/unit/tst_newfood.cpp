// The add-food dialog's checks, in their order, and the values as they are stored: blanks gone, "." as the
// decimal point, readable again by the local food pick.

#include "foods/core/localfood.h"
#include "foods/core/newfood.h"

#include <QTest>

using namespace zv::foods;

// Each _data slot fills a table, and the test slot of the same name fetches its rows one at a
// time. The slots cover four things: the order in which checkNewFood refuses fields, the text it
// stores when it accepts, the column each value of newFoodRecord lands in, and what readDotNumber
// will read back.
class TestNewFood : public QObject {
    Q_OBJECT

private slots:
    // Each row puts its first problem in a different field, so the expected field and message show
    // which check is reached first. The name is checked before kcal, kcal before protein, protein
    // before carbs, and carbs before fat.
    void refusedInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kcal");
        QTest::addColumn<QString>("protein");
        QTest::addColumn<QString>("carbs");
        QTest::addColumn<QString>("fat");
        QTest::addColumn<NewFoodField>("field");
        QTest::addColumn<QString>("message");
        // These blank-and-point strings are what a field left empty holds. The kcal field gets one
        // more leading blank than the three gram fields, so both widths must count as empty.
        const QString empty3 = QStringLiteral("   . "); // "!999.9" untouched
        const QString empty2 = QStringLiteral("  . ");  // "!99.9" untouched
        // Every field is empty here, yet the name is still the one refused, so the name check runs
        // before any number is looked at.
        QTest::newRow("everything empty") << "" << empty3 << empty2 << empty2 << empty2 << NewFoodField::Name
                                          << "You must enter the type of the grocery.";
        // A name of blanks alone counts as empty even though every number is valid. The accepted
        // rows show that a real name is still stored with its blanks kept.
        QTest::newRow("name of blanks") << "   "
                                        << " 52.0"
                                        << " 6.6"
                                        << "59.5"
                                        << "28.6" << NewFoodField::Name << "You must enter the type of the grocery.";
        // With only the name filled, the refusal moves on to kcal and its own message.
        QTest::newRow("kcal") << "Pita" << empty3 << empty2 << empty2 << empty2 << NewFoodField::Kcal
                              << "You must enter the number of calories.";
        // This row and the two below each fill one more field in dialog order, so the refusal
        // steps forward one field each time.
        QTest::newRow("proteins") << "Pita"
                                  << " 52.0" << empty2 << empty2 << empty2 << NewFoodField::Protein
                                  << "You must enter the amount of proteins in grams.";
        QTest::newRow("carbohydrates") << "Pita"
                                       << " 52.0"
                                       << " 6.6" << empty2 << empty2 << NewFoodField::Carbs
                                       << "You must enter the amount of carbon-hydrates in grams.";
        QTest::newRow("fats") << "Pita"
                              << " 52.0"
                              << " 6.6"
                              << "59.5" << empty2 << NewFoodField::Fat << "You must enter the amount of fats in grams.";
        // Protein is filled but malformed, so it is refused with the typed text quoted in the
        // message, even though carbs and fat are valid. The check parses the number, not only
        // whether the field has text.
        QTest::newRow("not a number") << "Pita"
                                      << " 52.0"
                                      << "6..6"
                                      << "59.5"
                                      << "28.6" << NewFoodField::Protein
                                      << "'6..6' is not a valid floating point value";
        // Names an exchange file could not carry, refused before the numbers are looked at.
        const QString control = QStringLiteral(
            "The name must not hold a line break, a tab or another control character.");
        // All numbers are empty here, yet the message is the control-character one and not the
        // missing-kcal one. The name rules decide before any number check.
        QTest::newRow("line break in the name")
            << "Pita\nsa sirom" << empty3 << empty2 << empty2 << empty2 << NewFoodField::Name << control;
        QTest::newRow("tab in the name") << "Pita\tsa sirom"
                                         << " 52.0"
                                         << " 6.6"
                                         << "59.5"
                                         << "28.6" << NewFoodField::Name << control;
        // "\x1b" is the escape character, a control character other than a line break or a tab.
        QTest::newRow("control character in the name") << "Pita\x1b"
                                                       << " 52.0"
                                                       << " 6.6"
                                                       << "59.5"
                                                       << "28.6" << NewFoodField::Name << control;
        // Only the whole "|delimiter|" text is refused. A name holding a lone "|" is not among
        // these rows.
        QTest::newRow("delimiter in the name")
            << "Pita|delimiter|sir"
            << " 52.0"
            << " 6.6"
            << "59.5"
            << "28.6" << NewFoodField::Name
            << QStringLiteral("The name must not hold the text \"|delimiter|\", which separates the fields of "
                              "exchange files.");
        // The name is 201 characters, one past the limit the message states. Exactly 200 is not
        // tried here.
        QTest::newRow("name of 201 characters")
            << QString(201, u'p') << " 52.0"
            << " 6.6"
            << "59.5"
            << "28.6" << NewFoodField::Name << "The name must not be longer than 200 characters.";
    }
    // Every row must be refused. The refusal's kind must name the expected field, and its message
    // must match word for word.
    void refusedInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, kcal);
        QFETCH(QString, protein);
        QFETCH(QString, carbs);
        QFETCH(QString, fat);
        QFETCH(NewFoodField, field);
        QFETCH(QString, message);
        // The braces fill NewFoodInput as name, kcal, protein, carbs, fat, which is the order of
        // the columns above.
        const NewFoodCheck check = checkNewFood({name, kcal, protein, carbs, fat});
        QVERIFY(!check.ok());
        QCOMPARE(check.refusal().kind, field);
        QCOMPARE(check.refusal().message, message);
    }

    // Each row pairs a typed value with the text stored for it. Blanks anywhere are removed, a
    // lone leading point gets a 0 ("  .5" → "0.5"), a trailing point is dropped (" 52. " → "52"),
    // and a typed ".0" is kept ("  0.0" → "0.0").
    void accepted_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("full") << " 52.0"
                              << "52.0";
        QTest::newRow("only a decimal digit") << "  .5"
                                              << "0.5";
        QTest::newRow("only whole digits") << " 52. "
                                           << "52";
        QTest::newRow("blank between digits") << "1 .5"
                                              << "1.5";
        QTest::newRow("blank between whole digits") << "1 2.5"
                                                    << "12.5";
        QTest::newRow("hint's example") << " 6.6"
                                        << "6.6";
        QTest::newRow("zero") << "  0.0"
                              << "0.0";
    }
    // Every filled field is accepted and stored as a plain number that the local food pick reads back.
    void accepted()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        // The same text goes into all four number fields, so every column must come out as the
        // same stored value. The name has blanks around it, and the record keeps them unchanged.
        const NewFoodInput input{QStringLiteral("  Moja pita "), field, field, field, field};
        const NewFoodCheck check = checkNewFood(input);
        QVERIFY(check.ok());
        const zv::store::FoodRecord& record = check.value();
        QCOMPARE(record.name, QStringLiteral("  Moja pita ")); // as typed
        QCOMPARE(record.kcal, stored);
        QCOMPARE(record.protein, stored);
        QCOMPARE(record.carbs, stored);
        QCOMPARE(record.fat, stored);

        // The record is copied into a custom Food and handed to pickLocalNode to show that the
        // stored text parses back. For example, "52.0" must give 0.52 kcal per gram.
        zv::store::Food food;
        food.name = record.name;
        food.kcal = record.kcal;
        food.protein = record.protein;
        food.fat = record.fat;
        food.carbs = record.carbs;
        food.category = QStringLiteral("Moje namirnice");
        food.custom = true;
        const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, record.name, QStringLiteral("Moje namirnice"),
                                                      {food});
        // The refusal's message is printed only when the pick failed, so refusal() is never read
        // from a successful Outcome.
        QVERIFY2(pick.ok(), qPrintable(pick.ok() ? QString() : pick.refusal().message));
        // kcal per gram is the stored per-100-gram value divided by 100, for example "0.5" →
        // 0.005.
        QCOMPARE(pick->kcalPerGram, stored.toDouble() / 100);
    }

    // The four values go to their own columns, whatever the order of the dialog's fields.
    void fieldsToColumns()
    {
        // Four distinct values go in as kcal, protein, carbs, fat, so a swap of any two columns
        // would show. The protein value " 6.6" also loses its leading blank on the way.
        const zv::store::FoodRecord record = newFoodRecord({QStringLiteral("Pita"), QStringLiteral("522.0"),
                                                            QStringLiteral(" 6.6"), QStringLiteral("59.5"),
                                                            QStringLiteral("28.6")});
        QCOMPARE(record.kcal, QStringLiteral("522.0"));
        QCOMPARE(record.protein, QStringLiteral("6.6"));
        QCOMPARE(record.carbs, QStringLiteral("59.5"));
        QCOMPARE(record.fat, QStringLiteral("28.6"));
    }

    // readDotNumber accepts blanks only around a number, takes "." as the only decimal sign, and
    // needs at least one digit. "1 .5" is refused here although checkNewFood accepted it, because
    // checkNewFood stores it with the blank removed ("1.5").
    void storedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "52.5" << true << 52.5;
        QTest::newRow("blanks around") << "  6.6 " << true << 6.6;
        QTest::newRow("no whole digits") << ".5" << true << 0.5;
        QTest::newRow("no decimals") << "52." << true << 52.0;
        QTest::newRow("blank between digits") << "1 .5" << false << 0.0;
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("point only") << " . " << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
    }
    // For refused text only has_value is compared. The value column is checked only when a number
    // is expected.
    void storedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(double, value);
        const std::optional<double> read = readDotNumber(text);
        QCOMPARE(read.has_value(), number);
        if (number)
            QCOMPARE(*read, value);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestNewFood)
#include "tst_newfood.moc"
