// The official food list: which foods each category position lists, what a click on a food shows (ten values,
// title, fat indicator, per-gram values), the food count and the filter note.

#include "core/numbers.h"
#include "foods/core/foodgroups.h"
#include "foods/core/officialfood.h"
#include "store/database.h"
#include "store/nutrition.h"
#include "store/querymodel.h"

#include <QFile>
#include <QTest>

#include <memory>

using namespace zv::foods;
using zv::store::Nutrient;
using zv::store::NutrientValues;

namespace {

// The fat level field as it starts.
zv::FatLevel level30() { return zv::FatLevel::fromText(QStringLiteral("30")); }

// Builds a NutrientValues from pairs; nutrients not listed stay without a value, and a nutrient
// listed twice keeps the last value.
NutrientValues valuesOf(std::initializer_list<std::pair<Nutrient, double>> given)
{
    NutrientValues values;
    for (const auto& [nutrient, value] : given)
        values[nutrient] = value;
    return values;
}

// valueTexts is indexed by the Nutrient's numeric value, so its order follows the Nutrient
// enumeration.
QString textOf(const OfficialPick& pick, Nutrient n) { return pick.valueTexts[static_cast<std::size_t>(n)]; }

} // namespace

class TestFoodPanels : public QObject {
    Q_OBJECT

private:
    // Shared by the tests that read the real database, released in cleanupTestCase.
    std::unique_ptr<zv::store::Database> m_db;

private slots:
    void initTestCase()
    {
        const QString file = QStringLiteral(ZV_TEST_APPDIR "nutrition.db");
        QVERIFY2(QFile::exists(file), "the program folder has no nutrition.db");
        // Failing here makes QTest skip all tests, since most of them need this file.
        m_db = std::make_unique<zv::store::Database>(zv::store::Database::open({file, QString(), true}));
    }
    void cleanupTestCase() { m_db.reset(); }

    void categoryPositions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("foods"); // counted in the source file, -1: not counted here
        // "Show All" lists every food of the database; the other counts below come from the source
        // file.
        QTest::newRow("0 Show All") << 0 << 7413;
        // Position 0 is skipped: it has no group name to compare the category column with.
        for (int i = 1; i < kFoodGroupItemCount; ++i)
            QTest::addRow("%d %s", i, kFoodGroupItems[static_cast<std::size_t>(i)].text) << i << -1;
        // These positions are listed twice, once with -1 for the group check only and once more
        // with the count to compare.
        QTest::newRow("1 Baby Foods, counted") << 1 << 314;
        QTest::newRow("7 Dairy and Egg Products, counted") << 7 << 222;
        QTest::newRow("8 Ethnic Foods, counted") << 8 << 153;
        QTest::newRow("22 Spices and Herbs, counted") << 22 << 61;
        QTest::newRow("24 Vegetables, counted") << 24 << 805;
    }
    // Each position lists exactly the foods of its group: the group's own name, as the database spells it, is
    // the item's English text, so a swapped or mistyped code shows up as a foreign category in the list.
    void categoryPositions()
    {
        QFETCH(int, position);
        QFETCH(int, foods);
        const std::optional<zv::store::SqlQuery> query = foodListQueryAt(position);
        QVERIFY(query.has_value());
        zv::store::QueryModel model;
        model.setQuery(*m_db, *query);
        // Only rows with a count compare it; every row still requires at least one food.
        if (foods >= 0)
            QCOMPARE(model.rowCount(), foods);
        QVERIFY(model.rowCount() > 0);
        // "Show All" spans every group, so there is no single name for column 1.
        if (position == 0)
            return;
        const QString group = QString::fromLatin1(kFoodGroupItems[static_cast<std::size_t>(position)].text);
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.cellText(row, 1), group);
    }

    void categoryOutsideTheList()
    {
        // Both ends just outside the list give no group: -1 and kFoodGroupItemCount.
        QVERIFY(!foodGroupAt(-1).has_value());
        QVERIFY(!foodGroupAt(kFoodGroupItemCount).has_value());
        QVERIFY(!foodListQueryAt(kFoodGroupItemCount).has_value());
        // One text per position, starting with "Show All" at position 0, so a list index and a
        // position are the same number.
        QCOMPARE(foodGroupTexts().size(), kFoodGroupItemCount);
        QCOMPARE(foodGroupTexts().first(), QStringLiteral("Show All"));
    }

    void butterFromTheDatabase()
    {
        const NutrientValues values = zv::store::nutrients(*m_db, 1001);
        // The C locale gives a decimal point and no grouping, so the expected texts do not depend
        // on the machine.
        const Outcome<OfficialPick> pick = pickOfficialFood(OfficialFood{QStringLiteral("Butter, salted"), 1001},
                                                            values, level30(), QLocale::c());
        QVERIFY(pick.ok());
        // Copied in valueTexts order, which is the order listed in the next comment.
        const QStringList shown(pick->valueTexts.begin(), pick->valueTexts.end());
        // Calories, fat, saturated fat, cholesterol, protein, sodium, carbohydrates, fibre, sugar, calcium.
        QCOMPARE(shown, (QStringList{"717", "81.11", "51.37", "215", "0.85", "576", "0.06", "0", "0.06", "24"}));
        QCOMPARE(pick->calculatorTitle, QStringLiteral("Butter, salted"));
        // The fat value of 81.11 is above the starting limit of 30, so the indicator is high.
        QVERIFY(pick->fat.high);
        QCOMPARE(pick->fat.text, QStringLiteral("Hi Fat"));
        QCOMPARE(pick->fat.colour, Qt::red);
        QCOMPARE(pick->fat.picture, QStringLiteral("images/fathi.png"));
        // The picture path is relative to the program folder, so this checks that the image is
        // really there.
        QVERIFY(QFile::exists(QStringLiteral(ZV_TEST_APPDIR) + pick->fat.picture));

        SelectedFood selected;
        pick->applyTo(selected);
        // Each per-gram value is the shown value for 100 g divided by 100: 717 gives 7.17, 0.85
        // gives 0.0085, 81.11 gives 0.8111, 0.06 gives 0.0006.
        QCOMPARE(selected.KcalPerGram, 7.17);
        QCOMPARE(selected.ProteinPerGram, 0.0085);
        QCOMPARE(selected.FatPerGram, 0.8111);
        QCOMPARE(selected.CarbsPerGram, 0.0006);
        QCOMPARE(selected.source, FoodSource::Official);
        QCOMPARE(selected.officialFood->ndbNo, qint64(1001));
    }

    // Beef broth has no sugar row in the database: "no value" is not a zero, and says so.
    void missingNutrientShowsNoValue()
    {
        const NutrientValues values = zv::store::nutrients(*m_db, 6432);
        // Checks the premise first, so a changed database fails here and not in the text check
        // below.
        QVERIFY(!values[Nutrient::Sugars].has_value());
        const Outcome<OfficialPick> pick = pickOfficialFood(OfficialFood{QStringLiteral("broth"), 6432}, values,
                                                            level30(), QLocale::c());
        QVERIFY(pick.ok());
        // A missing value shows an en dash, where a stored zero would show "0".
        QCOMPARE(textOf(*pick, Nutrient::Sugars), QStringLiteral("\u2013"));
        QCOMPARE(pick->toolTips[static_cast<std::size_t>(Nutrient::Sugars)],
                 QStringLiteral("no value in the USDA data"));
        QCOMPARE(textOf(*pick, Nutrient::Energy), QStringLiteral("12"));
        // Only a missing value has a tool tip; a present one has an empty text.
        QCOMPARE(pick->toolTips[static_cast<std::size_t>(Nutrient::Energy)], QString());
    }

    void valueTexts_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        // Values keep at most two decimals: 0.125 gives 0.12 and 0.135 gives 0.14, so a last 5 is
        // not always rounded up.
        QTest::newRow("half down to even") << 0.125 << "C"
                                           << "0.12";
        QTest::newRow("half up to even") << 0.135 << "C"
                                         << "0.14";
        QTest::newRow("three decimals") << 51.368 << "C"
                                        << "51.37";
        // Trailing zeros are dropped: 12.5 is not "12.50", and 3.0 is "3".
        QTest::newRow("one decimal") << 12.5 << "C"
                                     << "12.5";
        QTest::newRow("whole") << 3.0 << "C"
                               << "3";
        // 0.004 rounds to zero and shows "0", not "0.00".
        QTest::newRow("below a hundredth") << 0.004 << "C"
                                           << "0";
        QTest::newRow("decimal comma") << 12.5 << "de_DE"
                                       << "12,5";
        // German uses a decimal comma but 2499 gets no thousands separator.
        QTest::newRow("no grouping") << 2499.0 << "de_DE"
                                     << "2499";
    }
    void valueTexts()
    {
        QFETCH(double, stored);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        // shownNutrient rounds the stored value and nutrientText writes it in the locale; the two
        // are tested together as the panel uses them.
        QCOMPARE(nutrientText(shownNutrient(stored), QLocale(locale)), text);
    }

    // The per-gram values come from what the panel shows, not from the stored value.
    void perGramFromRoundedValues()
    {
        const Outcome<OfficialPick> pick = pickOfficialFood(OfficialFood{QStringLiteral("x"), 1},
                                                            valuesOf({{Nutrient::Energy, 52.125},
                                                                      {Nutrient::Protein, 0.135},
                                                                      {Nutrient::Fat, 0.125},
                                                                      {Nutrient::Carbohydrate, 13.814}}),
                                                            level30(), QLocale::c());
        QVERIFY(pick.ok());
        // 52.125 rounds to 52.12, so the calories per gram are 0.5212, not 0.52125.
        QCOMPARE(pick->kcalPerGram, zv::roundTo(52.125, 2) / 100);
        QCOMPARE(pick->kcalPerGram, 52.12 / 100);
        // Protein 0.135 shows as 0.14, giving 0.0014 per gram; fat 0.125 shows as 0.12, giving
        // 0.0012.
        QCOMPARE(pick->proteinPerGram, 0.14 / 100);
        QCOMPARE(pick->fatPerGram, 0.12 / 100);
        QCOMPARE(pick->carbsPerGram, 13.81 / 100);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("title");
        const QString of33 = QStringLiteral("Cheese, cheddar, sharp, sliced 33");
        // Checks the row data itself: the string must be exactly at the 33-character limit.
        QCOMPARE(of33.size(), 33);
        QTest::newRow("33 characters, whole") << of33 << of33;
        // Past 33 characters the first 33 are kept and "..." is added.
        QTest::newRow("34 characters, cut") << of33 + QLatin1Char('4') << of33 + QStringLiteral("...");
        QTest::newRow("short") << "Butter, salted"
                               << "Butter, salted";
        QTest::newRow("long") << "Beverages, coffee, brewed, prepared with tap water, decaffeinated"
                              << "Beverages, coffee, brewed, prepar...";
    }
    void titles()
    {
        QFETCH(QString, description);
        QFETCH(QString, title);
        QCOMPARE(officialTitle(description), title);
        // No values and no locale argument: the title does not depend on either, and must equal
        // officialTitle.
        const Outcome<OfficialPick> pick = pickOfficialFood(OfficialFood{description, 1}, NutrientValues{}, level30());
        QCOMPARE(pick->calculatorTitle, title);
    }

    void fatIndicator_data()
    {
        QTest::addColumn<double>("fat");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("high");
        // A fat value equal to the limit already counts as high.
        QTest::newRow("equal to the limit") << 30.0 << "30" << true;
        QTest::newRow("just below") << 29.99 << "30" << false;
        // 29.996 shows as 30.00, so the comparison uses the rounded value the panel shows and
        // reaches the limit.
        QTest::newRow("rounds up to the limit") << 29.996 << "30" << true;
        QTest::newRow("above") << 81.11 << "30" << true;
        // The blank before the 5 is allowed and the limit reads as 5, so a fat value of 4 is low.
        QTest::newRow("leading blank") << 4.0 << " 5" << false;
        // -1 stands for a food with no fat entry, which is shown as low.
        QTest::newRow("no fat row") << -1.0 << "30" << false;
        QTest::newRow("limit 0") << 0.0 << "0" << true;
    }
    void fatIndicator()
    {
        QFETCH(double, fat);
        QFETCH(QString, limit);
        QFETCH(bool, high);
        NutrientValues values;
        // A negative fat leaves the entry empty, as for a food with no fat row.
        if (fat >= 0)
            values[Nutrient::Fat] = fat;
        const Outcome<OfficialPick> pick = pickOfficialFood(OfficialFood{QStringLiteral("x"), 1}, values,
                                                            zv::FatLevel::fromText(limit));
        QVERIFY(pick.ok());
        QCOMPARE(pick->fat.high, high);
        QCOMPARE(pick->fat.text, high ? QStringLiteral("Hi Fat") : QStringLiteral("Low Fat"));
        QCOMPARE(pick->fat.colour, high ? Qt::red : Qt::green);
        QCOMPARE(pick->fat.picture, high ? QStringLiteral("images/fathi.png") : QStringLiteral("images/fatlow.png"));
    }

    void fatLevelNotANumber_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::newRow("empty") << "  ";
        // The letter o in place of a zero makes the limit unreadable.
        QTest::newRow("letters") << "3o";
    }
    void fatLevelNotANumber()
    {
        QFETCH(QString, limit);
        const Outcome<OfficialPick> pick = pickOfficialFood(
            OfficialFood{QStringLiteral("x"), 1}, valuesOf({{Nutrient::Energy, 52}}), zv::FatLevel::fromText(limit));
        // An unreadable limit refuses the whole pick, even though the food has values.
        QVERIFY(!pick.ok());
        QCOMPARE(pick.refusal().kind, Refusal::Kind::FatLevelNotANumber);
        QVERIFY2(pick.refusal().message.contains(QLatin1String("fat limit")), qPrintable(pick.refusal().message));
        // The message quotes the trimmed limit: "  " appears as "" and "3o" as "3o".
        QVERIFY(pick.refusal().message.contains(QLatin1Char('"') + limit.trimmed() + QLatin1Char('"')));
    }

    // A click into an empty list: every value 0, no title, no food picked; the rest of SelectedFood stays.
    void clickWithoutFood()
    {
        // Every field is set to something other than its starting value, so the checks below show
        // which ones the click resets and which it keeps.
        SelectedFood selected;
        selected.KcalPerGram = 5.2;
        selected.LocalTitle = QStringLiteral("Jabuka");
        selected.PortionKcal = 78;
        selected.shownEntry = zv::DiaryEntryMessage{150, QStringLiteral("Apples"), 78, 9003};
        selected.calculatorTitle = QStringLiteral("Apples");
        const Outcome<OfficialPick> pick = pickOfficialFood(std::nullopt, NutrientValues{}, level30());
        QVERIFY(pick.ok());
        for (const QString& text : pick->valueTexts)
            QCOMPARE(text, QStringLiteral("0"));
        pick->applyTo(selected);
        QCOMPARE(selected.KcalPerGram, 0.0);
        QCOMPARE(selected.calculatorTitle, QString());
        QCOMPARE(selected.source, FoodSource::None);
        // Only the official-food fields are reset; the local title, the portion and the shown
        // diary entry stay.
        QCOMPARE(selected.LocalTitle, QStringLiteral("Jabuka"));
        QCOMPARE(selected.PortionKcal, 78.0);
        QCOMPARE(selected.shownEntry->ndbNo, std::optional<qint64>(9003));
    }

    void foodCount_data()
    {
        QTest::addColumn<int>("foods");
        QTest::addColumn<CountOccasion>("occasion");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        // One food and zero foods both use "grocerie"; only two or more use "groceries".
        QTest::newRow("one") << 1 << CountOccasion::CategoryChanged << "1 grocerie" << true;
        QTest::newRow("two") << 2 << CountOccasion::CategoryChanged << "2 groceries" << true;
        QTest::newRow("all") << 7413 << CountOccasion::PageShown << "7413 groceries" << true;
        // After a category change the count shows even for zero foods.
        QTest::newRow("none after a category change") << 0 << CountOccasion::CategoryChanged << "0 grocerie" << true;
        QTest::newRow("one after Filter") << 1 << CountOccasion::FilterButton << "1 grocerie" << true;
        // After the Filter button a count of zero is hidden.
        QTest::newRow("none after Filter") << 0 << CountOccasion::FilterButton << "0 grocerie" << false;
    }
    void foodCount()
    {
        QFETCH(int, foods);
        QFETCH(CountOccasion, occasion);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        const FoodCount count = zv::foods::foodCount(foods, occasion);
        QCOMPARE(count.text, text);
        QCOMPARE(count.visible, visible);
    }

    void filterNote_data()
    {
        QTest::addColumn<int>("foods");
        QTest::addColumn<bool>("findText");
        QTest::addColumn<CountOccasion>("occasion");
        QTest::addColumn<bool>("due");
        // After a category change the note is due only with a find text and at most one food.
        QTest::newRow("category, one food, find text") << 1 << true << CountOccasion::CategoryChanged << true;
        QTest::newRow("category, none, find text") << 0 << true << CountOccasion::CategoryChanged << true;
        QTest::newRow("category, two foods, find text") << 2 << true << CountOccasion::CategoryChanged << false;
        QTest::newRow("category, one food, no find text") << 1 << false << CountOccasion::CategoryChanged << false;
        // After the Filter button only zero foods make the note due.
        QTest::newRow("Filter, none") << 0 << true << CountOccasion::FilterButton << true;
        QTest::newRow("Filter, one") << 1 << true << CountOccasion::FilterButton << false;
        // Opening the page never calls for the note, even with nothing found.
        QTest::newRow("page shown, none") << 0 << true << CountOccasion::PageShown << false;
    }
    void filterNote()
    {
        QFETCH(int, foods);
        QFETCH(bool, findText);
        QFETCH(CountOccasion, occasion);
        QFETCH(bool, due);
        QCOMPARE(filterNoteDue(foods, findText, occasion), due);
        // The note text is the same for every row; this checks a fixed passage of it, including
        // the line break.
        QVERIFY(filterNoteText().contains(QLatin1String("simplify your selection and try again. \nTo switch")));
    }

    // A click on the grid's current row reads it again only when the panel shows something else by now, or its
    // reading was refused; the row the panel shows, unchanged, is not read twice.
    void clickReadsAgain_data()
    {
        QTest::addColumn<qint64>("shownNo");
        QTest::addColumn<QString>("shownLevel");
        QTest::addColumn<bool>("refused");
        // -1 in shownNo means a local food is shown, not an official row.
        QTest::addColumn<qint64>("currentNo"); // -1: no current row (an empty list)
        QTest::addColumn<QString>("levelNow");
        QTest::addColumn<bool>("readsAgain");
        QTest::newRow("the row shown, as judged") << qint64(1001) << "30" << false << qint64(1001) << "30" << false;
        QTest::newRow("the row shown, refused") << qint64(1001) << "30" << true << qint64(1001) << "30" << true;
        QTest::newRow("another row") << qint64(1001) << "30" << false << qint64(9003) << "30" << true;
        QTest::newRow("another fat level") << qint64(1001) << "30" << false << qint64(1001) << "20" << true;
        // "3 0" is not a number, so the level now differs from the 30 the row was judged with.
        QTest::newRow("fat level no longer a number") << qint64(1001) << "30" << false << qint64(1001) << "3 0" << true;
        QTest::newRow("a local food shown since") << qint64(-1) << "30" << false << qint64(1001) << "30" << true;
        QTest::newRow("no current row") << qint64(1001) << "30" << false << qint64(-1) << "30" << true;
    }
    void clickReadsAgain()
    {
        QFETCH(qint64, shownNo);
        QFETCH(QString, shownLevel);
        QFETCH(bool, refused);
        QFETCH(qint64, currentNo);
        QFETCH(QString, levelNow);
        QFETCH(bool, readsAgain);
        // What the panel shows: the food number, the fat limit it was judged with and whether the
        // pick was refused.
        const ShownOfficialRow shown{shownNo, zv::FatLevel::fromText(shownLevel), refused};
        // A negative number builds no current row, as in an empty list.
        const std::optional<OfficialFood> current = currentNo < 0
            ? std::nullopt
            : std::optional<OfficialFood>(OfficialFood{QStringLiteral("food"), currentNo});
        QCOMPARE(shown.clickReadsAgain(current, zv::FatLevel::fromText(levelNow)), readsAgain);
    }
};

// A QCoreApplication is enough for these tests; the moc include is needed for the Q_OBJECT class
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestFoodPanels)
#include "tst_foodpanels.moc"
