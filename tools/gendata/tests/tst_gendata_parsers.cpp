// The build-time generator's readers of the USDA and catalog sources, on small inputs of their own: what they
// keep of a good row, and the "file:line: what is wrong" they give for a bad one.

#include "catalog.h"
#include "diagnostics.h"
#include "usda.h"

#include <QtTest>

#include <map>

using namespace zv::gendata;

namespace {

// Collects each error's "file:line: what" text in the order reported, so a test compares the whole
// list, order included, in one step.
QStringList messages(const Diagnostics& diagnostics)
{
    QStringList list;
    for (const Diagnostic& d : diagnostics.errors())
        list.append(d.toString());
    return list;
}

// Any name other than the two below, including "ABBREV", gives the ABBREV layout.
const UsdaLayout& layoutNamed(const QString& name)
{
    if (name == QLatin1String("FD_GROUP"))
        return fdGroupLayout();
    if (name == QLatin1String("FOOD_DES"))
        return foodDesLayout();
    return abbrevLayout();
}

// One ABBREV.txt line: the number, then the given 1-based fields, every other field empty.
QByteArray abbrevLine(const QByteArray& ndb, const std::map<int, QByteArray>& values = {})
{
    // Fields 1, 2, 48 and 50 are text and get wrapped in tildes; the rest stay bare numbers. For
    // example, abbrevLine("01001", {{4, "717"}}) starts "~01001~^~~^^717^".
    QList<QByteArray> fields;
    for (int f = 1; f <= 51; ++f) {
        const bool text = f == 1 || f == 2 || f == 48 || f == 50;
        // Field 1 always takes ndb, even if values holds an entry for field 1.
        const QByteArray value = f == 1 ? ndb : (values.count(f) ? values.at(f) : QByteArray());
        fields.append(text ? '~' + value + '~' : value);
    }
    // Joined with "^" and ended by one LF, so lines can be concatenated into a whole file.
    return fields.join('^') + '\n';
}

// One FOOD_DES.txt line with empty optional fields.
QByteArray foodLine(const QByteArray& ndb, const QByteArray& group, const QByteArray& description)
{
    // Produces 14 fields: the three given texts, five empty texts, an empty field 9, an empty text
    // field 10, and empty fields 11 to 14.
    return '~' + ndb + "~^~" + group + "~^~" + description + "~^~~^~~^~~^~~^~~^^~~^^^^\n";
}

// Two groups, two foods and their two ABBREV rows that agree with one another; each usdaFilesAgree
// case changes one of the three.
const QByteArray Groups = "~0100~^~Dairy~\n~1400~^~Beverages~\n";
const QByteArray Foods = foodLine("01001", "0100", "Butter") + foodLine("14384", "1400", "Water");
// Only field 4 (Energ_Kcal) is filled, which is enough for the three files to agree.
const QByteArray Abbrev = abbrevLine("01001", {{4, "717"}}) + abbrevLine("14384", {{4, "0"}});

// Turns UTF-8 bytes into the QString the parsers are expected to produce, for expected text with
// non-ASCII letters.
QString utf8(const char* text) { return QString::fromUtf8(text); }

// Catalog sources that pass every check; each fault case adds to or replaces one of them.
const QByteArray CategoriesHeader = "id\tname_en\tname_sr\tpicture\tcoefficient\n";
// Each row ends with an empty coefficient field, so it still has five tab-separated fields; id 47
// is present because the category parser reports its absence.
const QByteArray Categories = CategoriesHeader
    + "1\tWalking\tHodanje\thodanje\t\n"
      "47\tMy activities\tMoje aktivnosti\tkorisnik\t\n";
// One activity in category 1, with a five-digit compendium code and a coefficient written with a
// point.
const QByteArray Activities = "id\tcategory_id\tcompendium_code\tcoefficient\tname_en\tname_sr\tpicture\n"
                              "100\t1\t17190\t3.5\tWalking, slow\tHodanje, sporo\thodanje\n";
const QByteArray FoodCategoriesHeader = "key\tname_en\tname_sr\tpicture\n";
// The second row's English name is "Moje namirnice", which the food category parser looks for as
// the category of the user's own foods.
const QByteArray FoodCategories = FoodCategoriesHeader
    + "mlecni\tDairy\tMle\xc4\x8dni proizvodi\tmleko\n"
      "moje\tMoje namirnice\tMoje namirnice\tkorisnik\n";
// ndb_no 01001 is the complete food of catalogUsda, so this row passes every value check.
const QByteArray CatalogFoods = "id\tcategory_key\tndb_no\tname_en\tname_sr\n"
                                "1\tmlecni\t01001\tButter\tPuter\n";

// The picture names catalog rows may use; any other name fails with "has no images/<name>.svg".
const PictureSet Pictures{QStringLiteral("images"),
                          {QStringLiteral("hodanje"), QStringLiteral("korisnik"), QStringLiteral("mleko")}};

// The USDA values the catalog's foods are checked against: one complete food, one without protein, one without
// any value.
Usda catalogUsda()
{
    // With the folder "usda", usda.path gives paths such as "usda/ABBREV.txt", which is how
    // messages will name the file.
    Usda usda{QStringLiteral("usda"), {}, {}, {}, {}};
    Diagnostics ignored;
    // 01001 has fields 4, 5 and 8, the values the food checks name Energ_Kcal, Protein and
    // Carbohydrt; 14384 lacks field 5, and 23999 has none. The food fault cases rely on exactly
    // these gaps.
    usda.abbrev = parseUsda(usda.path(abbrevLayout()),
                            abbrevLine("01001", {{4, "717"}, {5, "0.85"}, {8, "0.06"}})
                                + abbrevLine("14384", {{4, "0"}, {8, "0.00"}}) + abbrevLine("23999"),
                            abbrevLayout(), ignored);
    // Run after abbrev is parsed, in the same order main uses before reading the catalog.
    indexAbbrev(usda, ignored);
    return usda;
}

} // namespace

// Every USDA and catalog check runs on bytes built in memory, so no file is read and the paths
// only shape the messages.
class TestGendataParsers : public QObject {
    Q_OBJECT

private slots:
    // Each X_data slot declares columns and rows, and QtTest runs the matching X once for each
    // row.
    void usdaFields_data();
    void usdaFields();
    void usdaRejectsRow_data();
    void usdaRejectsRow();
    void usdaFilesAgree_data();
    void usdaFilesAgree();
    void nutrientValues_data();
    void nutrientValues();
    void foodDesColumns_data();
    void foodDesColumns();

    // Not data-driven: reads one set of valid files and checks the records kept from them.
    void catalogKeepsFieldsAsWritten();
    void catalogRejectsRow_data();
    void catalogRejectsRow();
};

// ---------------------------------------------------------------------------------------------------------------
// USDA

void TestGendataParsers::usdaFields_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArray>("content");
    // The fields expected in the first row, with tildes removed and the text decoded.
    QTest::addColumn<QStringList>("fields");

    const QString group = QStringLiteral("FD_GROUP");
    QTest::newRow("tildes taken off") << group << QByteArray("~0100~^~Dairy and Egg Products~\n")
                                      << QStringList{QStringLiteral("0100"), QStringLiteral("Dairy and Egg Products")};
    // The input holds a single non-ASCII byte; the expected text is written as UTF-8 bytes and
    // decoded by utf8().
    QTest::newRow("Latin-1 byte") << group << QByteArray("~0100~^~Nestl\xe9~\n")
                                  << QStringList{QStringLiteral("0100"), utf8("Nestl\xc3\xa9")};
    QTest::newRow("quotes and apostrophes are text")
        << group << QByteArray("~0100~^~CAMPBELL'S \"Chunky\"~\n")
        << QStringList{QStringLiteral("0100"), QStringLiteral("CAMPBELL'S \"Chunky\"")};
    // Two tildes with nothing between them give an empty field, not a missing one.
    QTest::newRow("empty text") << group << QByteArray("~0100~^~~\n") << QStringList{QStringLiteral("0100"), QString()};
    QTest::newRow("CR LF, no final line end") << group << QByteArray("~0100~^~Dairy~\r\n~1400~^~Beverages~")
                                              << QStringList{QStringLiteral("0100"), QStringLiteral("Dairy")};
    // Fields 9, 11 and 14 are numbers. Empty numbers stay empty strings, and "0" is kept as the
    // text "0".
    QTest::newRow("empty numbers stay empty")
        << QStringLiteral("FOOD_DES") << QByteArray("~01001~^~0100~^~Butter~^~B~^~~^~~^~Y~^~~^0^~~^6.38^^^3.87\n")
        << QStringList{QStringLiteral("01001"),
                       QStringLiteral("0100"),
                       QStringLiteral("Butter"),
                       QStringLiteral("B"),
                       QString(),
                       QString(),
                       QStringLiteral("Y"),
                       QString(),
                       QStringLiteral("0"),
                       QString(),
                       QStringLiteral("6.38"),
                       QString(),
                       QString(),
                       QStringLiteral("3.87")};
}

void TestGendataParsers::usdaFields()
{
    QFETCH(QString, layout);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, fields);

    Diagnostics diagnostics;
    // The path only appears in messages; nothing is read from it.
    const std::vector<UsdaRow> rows = parseUsda(QStringLiteral("usda/x.txt"), content, layoutNamed(layout),
                                                diagnostics);
    QCOMPARE(messages(diagnostics), QStringList());
    QVERIFY(!rows.empty());
    // Line numbers are 1-based. With no row rejected, the last row's line equals the number of
    // rows.
    QCOMPARE(rows.front().line, 1);
    QCOMPARE(rows.front().fields, fields);
    QCOMPARE(rows.back().line, static_cast<int>(rows.size()));
}

void TestGendataParsers::usdaRejectsRow_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<int>("rowsKept");

    const QString group = QStringLiteral("FD_GROUP");
    const QByteArray good = "~0100~^~Dairy~\n";
    const QString at2 = QStringLiteral("usda/FD_GROUP.txt:2: ");
    QTest::newRow("text without tildes") << group << good + "~1400~^Beverages\n"
                                         << QStringList{at2
                                                        + "field 2 (FdGrp_Desc) must be text enclosed in \"~\", "
                                                          "found \"Beverages\""}
                                         << 1;
    // A tilde inside the text makes the whole raw field be quoted back, with its tildes.
    QTest::newRow("tilde inside text") << group << good + "~1400~^~Tea ~ Coffee~\n"
                                       << QStringList{at2
                                                      + "field 2 (FdGrp_Desc) must be text enclosed in \"~\", "
                                                        "found \"~Tea ~ Coffee~\""}
                                       << 1;
    // A single tilde cannot both open and close a text field.
    QTest::newRow("lone tilde") << group << good + "~1400~^~\n"
                                << QStringList{at2 + "field 2 (FdGrp_Desc) must be text enclosed in \"~\", found \"~\""}
                                << 1;
    // Both fields of one row are reported, in field order, so one run shows every fault of a row.
    QTest::newRow("both fields bad") << group << good + "1400^~Beverages\n"
                                     << QStringList{at2
                                                        + "field 1 (FdGrp_Cd) must be text enclosed in \"~\", found "
                                                          "\"1400\"",
                                                    at2
                                                        + "field 2 (FdGrp_Desc) must be text enclosed in \"~\", "
                                                          "found \"~Beverages\""}
                                     << 1;
    // Fields are counted after splitting on "^": one field is too few, and a caret inside text
    // splits it into three.
    QTest::newRow("field missing") << group << good + "~1400~\n"
                                   << QStringList{at2 + "expected 2 fields separated by \"^\", found 1"} << 1;
    QTest::newRow("caret inside text") << group << good + "~1400~^~Tea ^ Coffee~\n"
                                       << QStringList{at2 + "expected 2 fields separated by \"^\", found 3"} << 1;
    // The empty line is reported, yet two rows are kept: the good one before it and the one after
    // it.
    QTest::newRow("empty line") << group << good + "\n~1400~^~Beverages~\n" << QStringList{at2 + "empty line"} << 2;
    // An empty file gets one message about the whole file, with no line number, and keeps no rows.
    QTest::newRow("empty file") << group << QByteArray() << QStringList{QStringLiteral("usda/FD_GROUP.txt: no rows")}
                                << 0;

    const QString food = QStringLiteral("FOOD_DES");
    const QString foodAt1 = QStringLiteral("usda/FOOD_DES.txt:1: ");
    // FOOD_DES number fields take only isDecimal text, so a comma, a sign, or tildes around a
    // number each reject the row.
    QTest::newRow("decimal comma") << food << QByteArray("~01001~^~0100~^~Butter~^~B~^~~^~~^~~^~~^0^~~^6,38^^^\n")
                                   << QStringList{foodAt1 + "field 11 (N_Factor) is not a number: \"6,38\""} << 0;
    QTest::newRow("negative number") << food << QByteArray("~01001~^~0100~^~Butter~^~B~^~~^~~^~~^~~^-1^~~^^^^\n")
                                     << QStringList{foodAt1 + "field 9 (Refuse) is not a number: \"-1\""} << 0;
    QTest::newRow("number in tildes") << food << QByteArray("~01001~^~0100~^~Butter~^~B~^~~^~~^~~^~~^~0~^~~^^^^\n")
                                      << QStringList{foodAt1 + "field 9 (Refuse) is not a number: \"~0~\""} << 0;
    // ABBREV nutrient fields follow the same rule, so a number written with an exponent is
    // rejected.
    QTest::newRow("nutrient with exponent")
        << QStringLiteral("ABBREV") << abbrevLine("01001", {{4, "7e2"}})
        << QStringList{QStringLiteral("usda/ABBREV.txt:1: field 4 (Energ_Kcal) is not a number: \"7e2\"")} << 0;
}

void TestGendataParsers::usdaRejectsRow()
{
    QFETCH(QString, layout);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, errors);
    QFETCH(int, rowsKept);

    const UsdaLayout& l = layoutNamed(layout);
    Diagnostics diagnostics;
    // The path is built from the layout's own file name, so messages read like
    // "usda/FD_GROUP.txt:2: ...".
    const std::vector<UsdaRow> rows = parseUsda(QStringLiteral("usda/") + l.fileName, content, l, diagnostics);
    QCOMPARE(messages(diagnostics), errors);
    // rowsKept counts only rows that passed; a rejected row is dropped rather than kept alongside
    // its errors.
    QCOMPARE(static_cast<int>(rows.size()), rowsKept);
}

void TestGendataParsers::usdaFilesAgree_data()
{
    QTest::addColumn<QByteArray>("groups");
    QTest::addColumn<QByteArray>("foods");
    QTest::addColumn<QByteArray>("abbrev");
    QTest::addColumn<QStringList>("errors");

    // Each prefix ends in ":" so that every expected message adds its own line number.
    const QString groupFile = QStringLiteral("usda/FD_GROUP.txt:");
    const QString foodFile = QStringLiteral("usda/FOOD_DES.txt:");
    const QString abbrevFile = QStringLiteral("usda/ABBREV.txt:");

    // The baseline: the shared Groups, Foods and Abbrev give no message at all.
    QTest::newRow("all agree") << Groups << Foods << Abbrev << QStringList();
    // The bad code is reported at its own line. The food that uses group 0100 then finds no such
    // group, so one fault gives two messages, in file order.
    QTest::newRow("group code of three digits")
        << QByteArray("~100~^~Dairy~\n~1400~^~Beverages~\n") << Foods << Abbrev
        << QStringList{groupFile + "1: FdGrp_Cd must be four digits, found \"100\"",
                       foodFile + "1: FdGrp_Cd \"0100\" is not a group of FD_GROUP.txt"};
    QTest::newRow("group twice") << Groups + "~0100~^~Milk~\n"
                                 << Foods << Abbrev
                                 << QStringList{groupFile + "3: FdGrp_Cd 0100 is used again (first on line 1)"};
    // A name made only of blanks counts as empty.
    QTest::newRow("blank group name") << QByteArray("~0100~^~ ~\n~1400~^~Beverages~\n") << Foods << Abbrev
                                      << QStringList{groupFile + "1: FdGrp_Desc is empty"};
    QTest::newRow("food number of four digits")
        << Groups << foodLine("1001", "0100", "Butter") + foodLine("14384", "1400", "Water") << Abbrev
        << QStringList{foodFile + "1: NDB_No must be five digits, found \"1001\"",
                       abbrevFile + "1: NDB_No 01001 is not a food of FOOD_DES.txt"};
    QTest::newRow("food twice") << Groups << Foods + foodLine("01001", "1400", "Tea") << Abbrev
                                << QStringList{foodFile + "3: NDB_No 01001 is used again (first on line 1)"};
    // The unknown group's food gets its own ABBREV row, so only the group fault is reported.
    QTest::newRow("food of unknown group")
        << Groups << Foods + foodLine("20000", "0900", "Tea") << Abbrev + abbrevLine("20000")
        << QStringList{foodFile
                       + "3: FdGrp_Cd \"0900\" is not a group of "
                         "FD_GROUP.txt"};
    QTest::newRow("food without description")
        << Groups << Foods + foodLine("20000", "1400", " ") << Abbrev + abbrevLine("20000")
        << QStringList{foodFile + "3: Long_Desc is empty"};
    // Every food must have an ABBREV row; the next case checks the other direction, an ABBREV row
    // without a food.
    QTest::newRow("food without nutrients") << Groups << Foods + foodLine("20000", "1400", "Tea") << Abbrev
                                            << QStringList{foodFile + "3: NDB_No 20000 has no row in ABBREV.txt"};
    QTest::newRow("nutrients without food") << Groups << Foods << Abbrev + abbrevLine("99999")
                                            << QStringList{abbrevFile
                                                           + "3: NDB_No 99999 is not a food of "
                                                             "FOOD_DES.txt"};
    QTest::newRow("nutrients twice") << Groups << Foods << Abbrev + abbrevLine("01001")
                                     << QStringList{abbrevFile + "3: NDB_No 01001 is used again (first on line 1)"};
    // A malformed number in ABBREV.txt leaves its food without values, which is reported too.
    QTest::newRow("nutrient number of four digits")
        << Groups << Foods << abbrevLine("01001", {{4, "717"}}) + abbrevLine("1438")
        << QStringList{abbrevFile + "2: NDB_No must be five digits, found \"1438\"",
                       foodFile + "2: NDB_No 14384 has no row in ABBREV.txt"};
}

void TestGendataParsers::usdaFilesAgree()
{
    QFETCH(QByteArray, groups);
    QFETCH(QByteArray, foods);
    QFETCH(QByteArray, abbrev);
    QFETCH(QStringList, errors);

    Usda usda{QStringLiteral("usda"), {}, {}, {}, {}};
    Diagnostics diagnostics;
    usda.groups = parseUsda(usda.path(fdGroupLayout()), groups, fdGroupLayout(), diagnostics);
    usda.foods = parseUsda(usda.path(foodDesLayout()), foods, foodDesLayout(), diagnostics);
    usda.abbrev = parseUsda(usda.path(abbrevLayout()), abbrev, abbrevLayout(), diagnostics);
    // Each source must parse cleanly, so any message after this comes only from indexAbbrev and
    // crossCheckUsda.
    QCOMPARE(messages(diagnostics), QStringList());
    // indexAbbrev runs before crossCheckUsda, as in main, and the expected list holds the messages
    // of both in the order they are reported.
    indexAbbrev(usda, diagnostics);
    crossCheckUsda(usda, diagnostics);
    QCOMPARE(messages(diagnostics), errors);
}

void TestGendataParsers::nutrientValues_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("values"); // nutrient=value, in the order the program stores them

    // Fields 4, 5, 6, 8, 9, 10, 11, 16, 43 and 46 become nutrients 208, 203, 204, 205, 291, 269,
    // 301, 307, 606 and 601. The expected string lists them in stored order, which differs from
    // field order.
    QTest::newRow("every nutrient shown")
        << abbrevLine("01001",
                      {{4, "717"},
                       {5, "0.85"},
                       {6, "81.11"},
                       {8, "0.06"},
                       {9, "0"},
                       {10, "0.06"},
                       {11, "24"},
                       {16, "576"},
                       {43, "51.368"},
                       {46, "215"}})
        << QStringLiteral("208=717 204=81.11 606=51.368 601=215 203=0.85 307=576 205=0.06 291=0 269=0.06 301=24");
    // Only fields 4, 5, 8 and 16 are filled. "0.00" is a value and prints as 0; the empty fields
    // give no entry.
    QTest::newRow("zero is a value, empty is none")
        << abbrevLine("14384", {{4, "0"}, {5, "0.00"}, {8, "0.00"}, {16, "1"}})
        << QStringLiteral("208=0 203=0 307=1 205=0");
    // A row with every nutrient empty gives an empty list, which joins to an empty string.
    QTest::newRow("no value at all") << abbrevLine("23999") << QString();
    // Water, ash and iron sit next to fields that are shown; none of them is.
    QTest::newRow("neighbours not shown")
        << abbrevLine("01001", {{3, "15.87"}, {7, "2.11"}, {12, "0.02"}}) << QString();
}

void TestGendataParsers::nutrientValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, values);

    Diagnostics diagnostics;
    const std::vector<UsdaRow> rows = parseUsda(QStringLiteral("usda/ABBREV.txt"), line, abbrevLayout(), diagnostics);
    QCOMPARE(messages(diagnostics), QStringList());
    QCOMPARE(rows.size(), std::size_t(1));
    QStringList found;
    for (const NutrientValue& n : zv::gendata::nutrientValues(rows.front()))
        found.append(QStringLiteral("%1=%2").arg(n.nutrNo).arg(n.value));
    QCOMPARE(found.join(QLatin1Char(' ')), values);
}

void TestGendataParsers::foodDesColumns_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");

    // The row the values come from: Nestlé's water, with a refuse of 0 and no other numbers.
    QTest::newRow("ndb_no as text") << QStringLiteral("ndb_no") << QVariant(QStringLiteral("14384"));
    // A column may change type: the group code is text in the source but an int here.
    QTest::newRow("group code as a number") << QStringLiteral("fdgrp_cd") << QVariant(1400);
    QTest::newRow("desc is the long description") << QStringLiteral("desc") << QVariant(QStringLiteral("Water"));
    QTest::newRow("long_desc") << QStringLiteral("long_desc") << QVariant(QStringLiteral("Water"));
    QTest::newRow("short description") << QStringLiteral("shrt_desc") << QVariant(QStringLiteral("WATER"));
    // An empty text field and an empty number both give an invalid QVariant, the null these row
    // names mean.
    QTest::newRow("empty text is null") << QStringLiteral("comname") << QVariant();
    QTest::newRow("decoded manufacturer") << QStringLiteral("manufacname") << QVariant(utf8("Nestl\xc3\xa9"));
    // A refuse of "0" gives the double 0.0, not null, and its type must match as well.
    QTest::newRow("zero refuse is a number") << QStringLiteral("refuse") << QVariant(0.0);
    QTest::newRow("empty number is null") << QStringLiteral("n_factor") << QVariant();
    QTest::newRow("last factor") << QStringLiteral("cho_factor") << QVariant(3.87);
}

void TestGendataParsers::foodDesColumns()
{
    QFETCH(QString, column);
    QFETCH(QVariant, value);

    Diagnostics diagnostics;
    // Field 9 holds 0 and field 14 holds 3.87; fields 11 to 13 are empty numbers.
    const std::vector<UsdaRow> rows = parseUsda(QStringLiteral("usda/FOOD_DES.txt"),
                                                "~14384~^~1400~^~Water~^~WATER~^~~^~Nestl\xe9~^~~^~~^0^~~^^^^3.87\n",
                                                foodDesLayout(), diagnostics);
    QCOMPARE(rows.size(), std::size_t(1));
    // Gives a callable for a column name, or an empty one when no field fills that column.
    const FoodDesField field = foodDesField(column);
    QVERIFY(field);
    const QVariant found = field(rows.front());
    // Types are compared first, so a value that is numerically right but of the wrong type still
    // fails.
    QCOMPARE(found.typeId(), value.typeId());
    QCOMPARE(found, value);

    // Checked on every data row, even though it does not depend on the column being tested.
    QVERIFY2(!foodDesField(QStringLiteral("nosuchcolumn")), "a column no field fills must have no source");
}

// ---------------------------------------------------------------------------------------------------------------
// Catalog

void TestGendataParsers::catalogKeepsFieldsAsWritten()
{
    Diagnostics diagnostics;
    // A third category with a coefficient is added, and every line end becomes CR LF, to show the
    // TSV reader drops the CR as well.
    QByteArray categories = Categories + "7\tAerobics\tAerobik\thodanje\t7.30\n";
    categories.replace("\n", "\r\n");
    const std::vector<ActivityCategory> c = parseActivityCategories(QStringLiteral("catalog/activity_categories.tsv"),
                                                                    categories, Pictures, diagnostics);
    const std::vector<Activity> a = parseActivities(QStringLiteral("catalog/activities.tsv"), Activities, c, Pictures,
                                                    diagnostics);
    const std::vector<FoodCategory> fc = parseFoodCategories(QStringLiteral("catalog/food_categories.tsv"),
                                                             FoodCategories, Pictures, diagnostics);
    const std::vector<Food> f = parseFoods(QStringLiteral("catalog/foods.tsv"), CatalogFoods, fc, catalogUsda(),
                                           diagnostics);
    // The four files are read in main's order, each using the records of the one before, and all
    // of them must pass.
    QCOMPARE(messages(diagnostics), QStringList());

    QCOMPARE(c.size(), std::size_t(3));
    QCOMPARE(c[0].coefficient, QString()); // the trailing empty field is kept as a field
    QCOMPARE(c[2].line, 4);
    QCOMPARE(c[2].id, 7);
    QCOMPARE(c[2].coefficient, QStringLiteral("7.30")); // as written, not as a number would print
    QCOMPARE(c[2].name[1], QStringLiteral("Aerobik"));
    QCOMPARE(c[2].picture, QStringLiteral("hodanje"));

    QCOMPARE(a.size(), std::size_t(1));
    QCOMPARE(a[0].categoryId, 1);
    QCOMPARE(a[0].coefficient, QStringLiteral("3.5"));
    QCOMPARE(a[0].name[0], QStringLiteral("Walking, slow"));

    QCOMPARE(fc.size(), std::size_t(2));
    QCOMPARE(fc[0].key, QStringLiteral("mlecni"));
    QCOMPARE(fc[0].name[1], utf8("Mle\xc4\x8dni proizvodi"));

    QCOMPARE(f.size(), std::size_t(1));
    QCOMPARE(f[0].ndb, QStringLiteral("01001"));
    QCOMPARE(f[0].categoryKey, QStringLiteral("mlecni"));
    QCOMPARE(f[0].name[1], QStringLiteral("Puter"));
}

void TestGendataParsers::catalogRejectsRow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("errors");

    const QString categories = QStringLiteral("activity_categories");
    const QString cat4 = QStringLiteral("catalog/activity_categories.tsv:4: ");
    // Reported without a line number whenever the kept rows lack id 47, so cases that keep no rows
    // get it as a second message.
    const QString noCustom = QStringLiteral(
        "catalog/activity_categories.tsv: no category has the id 47, where the user's own activities go");
    // Builds the coefficient message that categories and activities share.
    const auto badCoefficient = [](const QString& at, const char* text) {
        return at
            + QStringLiteral("coefficient must be a number greater than 0 with \".\" as the decimal point, found \"")
            + QLatin1String(text) + QLatin1Char('"');
    };
    // Coefficients must pass isDecimal and be greater than 0, so a comma, "0.0", a sign, an
    // exponent and a missing leading digit each fail.
    QTest::newRow("category coefficient with comma")
        << categories << Categories + "7\tAerobics\tAerobik\thodanje\t7,3\n"
        << QStringList{badCoefficient(cat4, "7,3")};
    QTest::newRow("category coefficient of zero") << categories << Categories + "7\tAerobics\tAerobik\thodanje\t0.0\n"
                                                  << QStringList{badCoefficient(cat4, "0.0")};
    QTest::newRow("coefficient with sign") << categories << Categories + "7\tAerobics\tAerobik\thodanje\t+7.3\n"
                                           << QStringList{badCoefficient(cat4, "+7.3")};
    QTest::newRow("coefficient with exponent") << categories << Categories + "7\tAerobics\tAerobik\thodanje\t1e1\n"
                                               << QStringList{badCoefficient(cat4, "1e1")};
    QTest::newRow("coefficient without leading digit")
        << categories << Categories + "7\tAerobics\tAerobik\thodanje\t.5\n"
        << QStringList{badCoefficient(cat4, ".5")};
    // Ids must be digits only and positive, so both "0" and "+7" fail.
    QTest::newRow("id zero") << categories << Categories + "0\tAerobics\tAerobik\thodanje\t\n"
                             << QStringList{cat4 + "id must be a positive whole number, found \"0\""};
    QTest::newRow("id with sign") << categories << Categories + "+7\tAerobics\tAerobik\thodanje\t\n"
                                  << QStringList{cat4 + "id must be a positive whole number, found \"+7\""};
    QTest::newRow("id twice") << categories << Categories + "1\tAerobics\tAerobik\thodanje\t\n"
                              << QStringList{cat4 + "id 1 is used again (first on line 2)"};
    // A trailing blank is a fault of its own, while a name of a single blank counts as empty.
    QTest::newRow("name with blanks") << categories << Categories + "7\tAerobics \tAerobik\thodanje\t\n"
                                      << QStringList{cat4 + "name_en \"Aerobics \" has leading or trailing blanks"};
    QTest::newRow("Serbian name empty") << categories << Categories + "7\tAerobics\t \thodanje\t\n"
                                        << QStringList{cat4 + "name_sr is empty"};
    // The literal is split after \x0b so the hex escape ends there; otherwise C++ would read the
    // following "b" as another hex digit.
    QTest::newRow("control character in name") << categories
                                               << Categories
            + "7\tAero\x0b"
              "bics\tAerobik\thodanje\t\n"
                                               << QStringList{cat4
                                                              + QStringLiteral("name_en \"Aero\x0b"
                                                                               "bics\" holds a control character")};
    // Names must be unique within a language, and "Hodanje" already names category 1.
    QTest::newRow("Serbian name twice") << categories << Categories + "7\tAerobics\tHodanje\thodanje\t\n"
                                        << QStringList{cat4 + "name_sr \"Hodanje\" is used again (first on line 2)"};
    // A picture is given by base name only, lower-case, with no extension and no folder.
    QTest::newRow("picture not a base name")
        << categories << Categories + "7\tAerobics\tAerobik\tHodanje.svg\t\n"
        << QStringList{cat4
                       + "picture \"Hodanje.svg\" must be a base name of lower-case letters, digits, \"_\" and \"-\""};
    QTest::newRow("picture without SVG") << categories << Categories + "7\tAerobics\tAerobik\tnepostoji\t\n"
                                         << QStringList{cat4 + "picture \"nepostoji\" has no images/nepostoji.svg"};
    // A row without its final tab has 4 fields; the empty coefficient must still be present as a
    // field.
    QTest::newRow("row cut short") << categories << Categories + "7\tAerobics\tAerobik\thodanje\n"
                                   << QStringList{cat4 + "expected 5 tab-separated fields, found 4"};
    // A byte that is not valid UTF-8 in a name rejects the row with a single message.
    QTest::newRow("not UTF-8") << categories << Categories + "7\tAerobics\tAerobik \xe8\thodanje\t\n"
                               << QStringList{cat4 + "not valid UTF-8"};
    QTest::newRow("empty line") << categories << Categories + "\n7\tAerobics\tAerobik\thodanje\t\n"
                                << QStringList{cat4 + "empty line"};
    // Category 1's picture field is empty here and passes, so the only fault is the missing id 47.
    QTest::newRow("own activities category missing") << categories << CategoriesHeader + "1\tWalking\tHodanje\t\t\n"
                                                     << QStringList{noCustom};
    QTest::newRow("header missing") << categories << QByteArray()
                                    << QStringList{QStringLiteral("catalog/activity_categories.tsv:1: the header line "
                                                                  "is missing"),
                                                   noCustom};
    QTest::newRow("header only") << categories << CategoriesHeader
                                 << QStringList{QStringLiteral("catalog/activity_categories.tsv: no rows"), noCustom};
    // After a wrong header the following rows are not read, so id 47 counts as missing even though
    // Categories holds it.
    QTest::newRow("wrong header") << categories << QByteArray("id\tname\tname_sr\tpicture\tcoefficient\n") + Categories
                                  << QStringList{QStringLiteral("catalog/activity_categories.tsv:1: the header must be "
                                                                "\"id<TAB>name_en<TAB>name_sr<TAB>picture<TAB>"
                                                                "coefficient\""),
                                                 noCustom};

    const QString activities = QStringLiteral("activities");
    const QString act3 = QStringLiteral("catalog/activities.tsv:3: ");
    // Unlike a category's coefficient, an activity's coefficient may not be empty.
    QTest::newRow("activity without coefficient")
        << activities << Activities + "101\t1\t17200\t\tBrisk\tBrzo\thodanje\n"
        << QStringList{act3 + "coefficient is empty"};
    QTest::newRow("activity coefficient with comma")
        << activities << Activities + "101\t1\t17200\t3,8\tBrisk\tBrzo\thodanje\n"
        << QStringList{badCoefficient(act3, "3,8")};
    QTest::newRow("activity coefficient negative")
        << activities << Activities + "101\t1\t17200\t-3.8\tBrisk\tBrzo\thodanje\n"
        << QStringList{badCoefficient(act3, "-3.8")};
    // category_id must name a category kept from Categories, and 5 is not one of them.
    QTest::newRow("activity of unknown category")
        << activities << Activities + "101\t5\t17200\t3.8\tBrisk\tBrzo\thodanje\n"
        << QStringList{act3 + "category_id 5 is not a category of activity_categories.tsv"};
    QTest::newRow("category id not a number") << activities << Activities + "101\tx\t17200\t3.8\tBrisk\tBrzo\thodanje\n"
                                              << QStringList{act3
                                                             + "category_id must be a positive whole number, found "
                                                               "\"x\""};
    // compendium_code may be empty, but when given it must be exactly five digits.
    QTest::newRow("compendium code of four digits")
        << activities << Activities + "101\t1\t1720\t3.8\tBrisk\tBrzo\thodanje\n"
        << QStringList{act3 + "compendium_code must be empty or five digits, found \"1720\""};
    // Every fault of the row is reported, in field order: category, then coefficient, then
    // picture.
    QTest::newRow("every fault of a row")
        << activities << Activities + "101\t5\t17200\t\tBrisk\tBrzo\tnepostoji\n"
        << QStringList{act3
                           + "category_id 5 is not a category of "
                             "activity_categories.tsv",
                       act3 + "coefficient is empty", act3 + "picture \"nepostoji\" has no images/nepostoji.svg"};
    // A header-only file with a wrong header gives just the header message, with no "no rows"
    // after it.
    QTest::newRow("activity wrong header")
        << activities << QByteArray("id\tcategory\tcode\tcoefficient\tname_en\tname_sr\tpicture\n")
        << QStringList{QStringLiteral("catalog/activities.tsv:1: the header must be \"id<TAB>category_id<TAB>"
                                      "compendium_code<TAB>coefficient<TAB>name_en<TAB>name_sr<TAB>picture\"")};

    const QString foodCategories = QStringLiteral("food_categories");
    const QString fc4 = QStringLiteral("catalog/food_categories.tsv:4: ");
    // A key may hold letters, digits, "_" and "-"; a blank is rejected and the key is quoted back
    // as written.
    QTest::newRow("key with a blank") << foodCategories << FoodCategories + "mle ko\tMilk\tMleko\tmleko\n"
                                      << QStringList{fc4
                                                     + "key must be letters, digits, \"_\" and \"-\", found \"mle "
                                                       "ko\""};
    QTest::newRow("key twice") << foodCategories << FoodCategories + "mlecni\tMilk\tMleko\tmleko\n"
                               << QStringList{fc4 + "key \"mlecni\" is used again (first on line 2)"};
    // The own-foods category is found by its English name being "Moje namirnice"; "My foods" does
    // not count, even with that Serbian name.
    QTest::newRow("own foods category missing in English")
        << foodCategories
        << FoodCategoriesHeader + "mlecni\tDairy\tMlecni\tmleko\nmoje\tMy foods\tMoje namirnice\tkorisnik\n"
        << QStringList{QStringLiteral("catalog/food_categories.tsv: no category is named \"Moje namirnice\" in "
                                      "English, where the user's own foods go")};

    const QString foods = QStringLiteral("foods");
    const QString food3 = QStringLiteral("catalog/foods.tsv:3: ");
    QTest::newRow("food of unknown category") << foods << CatalogFoods + "2\tnema\t01001\tMilk\tMleko\n"
                                              << QStringList{food3
                                                             + "category_key \"nema\" is not a key of "
                                                               "food_categories.tsv"};
    QTest::newRow("food number of four digits") << foods << CatalogFoods + "2\tmlecni\t1001\tMilk\tMleko\n"
                                                << QStringList{food3 + "ndb_no must be five digits, found \"1001\""};
    // ndb_no is looked up among catalogUsda's ABBREV rows.
    QTest::newRow("food number not in ABBREV") << foods << CatalogFoods + "2\tmlecni\t99999\tMilk\tMleko\n"
                                               << QStringList{food3 + "ndb_no 99999 is not a food of ABBREV.txt"};
    // 14384 has Energ_Kcal and Carbohydrt but no Protein, so only Protein is named.
    QTest::newRow("food without protein") << foods << CatalogFoods + "2\tmlecni\t14384\tWater\tVoda\n"
                                          << QStringList{food3 + "ndb_no 14384 has no Protein in ABBREV.txt"};
    // All three missing values are reported for the one row, in this order.
    QTest::newRow("food without any value") << foods << CatalogFoods + "2\tmlecni\t23999\tMince\tMleveno\n"
                                            << QStringList{food3 + "ndb_no 23999 has no Energ_Kcal in ABBREV.txt",
                                                           food3 + "ndb_no 23999 has no Protein in ABBREV.txt",
                                                           food3 + "ndb_no 23999 has no Carbohydrt in ABBREV.txt"};
    // Reusing ndb_no 01001 passes; only the repeated English name is a fault.
    QTest::newRow("food name twice") << foods << CatalogFoods + "2\tmlecni\t01001\tButter\tMaslac\n"
                                     << QStringList{food3 + "name_en \"Butter\" is used again (first on line 2)"};
}

void TestGendataParsers::catalogRejectsRow()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, errors);

    // The files before this one are the valid ones; only their records are used.
    Diagnostics before;
    // Categories and FoodCategories, the valid files read earlier in main's order, are parsed here
    // so their records can feed the activity and food cases.
    const std::vector<ActivityCategory> categories = parseActivityCategories(
        QStringLiteral("catalog/activity_categories.tsv"), Categories, Pictures, before);
    const std::vector<FoodCategory> foodCategories = parseFoodCategories(QStringLiteral("catalog/food_categories.tsv"),
                                                                         FoodCategories, Pictures, before);
    const Usda usda = catalogUsda();
    QCOMPARE(messages(before), QStringList());

    Diagnostics diagnostics;
    const QString path = QStringLiteral("catalog/%1.tsv").arg(file);
    // Return values are dropped; only the messages are compared.
    if (file == QLatin1String("activity_categories"))
        parseActivityCategories(path, content, Pictures, diagnostics);
    else if (file == QLatin1String("activities"))
        parseActivities(path, content, categories, Pictures, diagnostics);
    else if (file == QLatin1String("food_categories"))
        parseFoodCategories(path, content, Pictures, diagnostics);
    else
        parseFoods(path, content, foodCategories, usda, diagnostics);
    QCOMPARE(messages(diagnostics), errors);
}

// Runs without a GUI application object, since these tests render no pictures.
QTEST_GUILESS_MAIN(TestGendataParsers)
#include "tst_gendata_parsers.moc"
