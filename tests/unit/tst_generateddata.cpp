// The databases and pictures the build generates into the program folder, and the generator's refusal of bad
// input rows.

#include "core/installation.h"
#include "store/catalogupgrade.h"
#include "store/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

#ifndef ZV_GENDATA
#error "ZV_GENDATA (the generator's path) is defined by tools/CMakeLists.txt"
#endif

using zv::store::Database;

namespace {

// Folder holding the installed program's generated files; each path below is built by plain string
// joining, so the macro's value is expected to end in a separator.
QString appDir() { return QStringLiteral(ZV_TEST_APPDIR); }

// Opens one generated database by its file name inside that folder. An empty password is used for
// the unencrypted databases; the encrypted catalog needs the one stored in the installation
// settings.
Database openAppDb(const QString& name, const QString& password = QString())
{
    return Database::open({appDir() + name, password, true, false});
}

// Reads the catalog key from the installation settings in the program folder, the same place the
// tests open the databases from.
QString catalogPassword() { return zv::Installation::load(appDir()).catalogPassword; }

// Returns the first column of the first result row as an integer, or -1 when the query yields no
// row. A -1 therefore fails any comparison with a real count instead of passing as zero.
qint64 count(const Database& db, const QString& sql, const QVariantList& values = {})
{
    auto st = db.query({sql, values});
    return st.atEnd() ? -1 : st.integer(0);
}

// Language prefixes of the catalog tables; each catalog table exists once per prefix.
const QStringList Prefixes{QStringLiteral("en"), QStringLiteral("sr")};
// Table name endings that, joined to each prefix, give the eight catalog tables checked for
// matching sizes.
const QStringList CatalogSuffixes{QStringLiteral("_potrosnja_kategorije"), QStringLiteral("_potrosnja_podkategorije"),
                                  QStringLiteral("_unos_kategorije"), QStringLiteral("_unos_podkategorije")};

// Rows of a catalog source file, by the text of its first column.
std::map<QString, QStringList> readTsv(const QString& relativePath)
{
    // The path is relative to the source tree, so the tests compare the database with the files it
    // was built from. A missing file gives an empty map, which callers reject with
    // QVERIFY(!empty()).
    QFile file(QStringLiteral(ZV_SOURCE_DIR) + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, QStringList> rows;
    // SkipEmptyParts drops blank lines and the piece after the final newline, so a trailing
    // newline adds no row.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Starts at 1 to skip the header line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        // emplace leaves an existing key alone, so when two rows share a first column the first
        // one is kept.
        rows.emplace(fields.value(0), fields);
    }
    return rows;
}

// ---------------------------------------------------------------------------------------------------------------
// A small, valid set of sources for the generator, which each failure case breaks in one row.

QByteArray abbrevLine(const QByteArray& ndb, const std::map<int, QByteArray>& values)
{
    // Builds one 51-field row in the caret-separated layout of the nutrient source. Fields are
    // numbered from 1, and any field not given in `values` is left empty.
    QList<QByteArray> fields;
    for (int f = 1; f <= 51; ++f) {
        // Only these four fields are text and get the tilde quoting; the rest are numbers written
        // bare. For example, abbrevLine("23999", {{2, "X"}}) starts "~23999~^~X~^^", and fields 48
        // and 50 come out as "~~".
        const bool text = f == 1 || f == 2 || f == 48 || f == 50;
        QByteArray value = f == 1 ? ndb : (values.count(f) ? values.at(f) : QByteArray());
        fields.append(text ? '~' + value + '~' : value);
    }
    // Ends in CRLF like the rest of the fixture's USDA files, which replaceLine detects and keeps.
    return fields.join('^') + "\r\n";
}

// A throwaway source tree for one generator run. The temporary directory, and everything written
// under it, is removed when the fixture goes out of scope.
struct Fixture {
    QTemporaryDir dir;

    // Absolute path of a file inside the fixture directory.
    QString path(const QString& relative) const { return dir.filePath(relative); }

    void write(const QString& relative, const QByteArray& content) const
    {
        // Creates the missing parent folders first, so callers can write "out/…" or "usda/…" into
        // an empty fixture.
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        // QVERIFY only returns from this helper, but it still marks the calling test as failed.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    QByteArray read(const QString& relative) const
    {
        QFile file(path(relative));
        // An unreadable or missing file reads as empty, so a comparison against expected content
        // fails instead of throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Replaces line `line` (1-based) of a file, or appends when it is one past the end.
    void replaceLine(const QString& relative, int line, const QByteArray& content) const
    {
        QByteArray data = read(relative);
        // Splitting text that ends with a newline leaves an empty last piece, which is dropped so
        // that the line count matches the real lines.
        QList<QByteArray> lines = data.split('\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        // A file that uses CRLF anywhere gets "\r" added back to the new line, so the edited line
        // keeps the file's line ending. Callers pass content without its own line break.
        const QByteArray end = data.contains("\r\n") ? QByteArray("\r") : QByteArray();
        if (line == lines.size() + 1)
            lines.append(content + end);
        else
            lines[line - 1] = content + end;
        // Rewrites the whole file with a final newline restored.
        write(relative, lines.join('\n') + '\n');
    }

    // Every reference in these sources resolves: each food's group exists, each ABBREV row names a
    // food, and each picture name has an SVG. A failure case that changes one row therefore trips
    // one check.
    void writeValidSources() const
    {
        // Two groups, 0100 and 1400; the food rows below use only these codes.
        write(QStringLiteral("usda/FD_GROUP.txt"), "~0100~^~Dairy and Egg Products~\r\n~1400~^~Beverages~\r\n");
        // Latin-1, as the published file: 0xE9 is the "é" of Nestlé.
        write(QStringLiteral("usda/FOOD_DES.txt"),
              "~01001~^~0100~^~Butter, salted~^~BUTTER,WITH SALT~^~~^~~^~Y~^~~^0^~~^6.38^4.27^8.79^3.87\r\n"
              "~14384~^~1400~^~Water, bottled, PERRIER (Nestl\xe9)~^~WATER,BTLD,PERRIER~^~~^"
              "~Nestl\xe9 Waters North America Inc.~^~~^~~^0^~~^6.25^^^\r\n"
              "~23999~^~0100~^~Beef, ground, calculator~^~BEEF,GROUND BF CALCULATOR~^~~^~~^~~^~~^^~~^^^^\r\n");
        // Food 23999 gets a row with only its name, so it has no nutrient values at all. This
        // makes it the food without energy that the exercise catalog must refuse.
        write(QStringLiteral("usda/ABBREV.txt"),
              abbrevLine("01001",
                         {{2, "BUTTER,WITH SALT"},
                          {4, "717"},
                          {5, "0.85"},
                          {6, "81.11"},
                          {8, "0.06"},
                          {10, "0.06"},
                          {43, "51.368"},
                          {46, "215"}})
                  // No fat and no sugar: the zero energy is a value, the empty fields are not.
                  + abbrevLine("14384", {{2, "WATER,BTLD,PERRIER"}, {4, "0"}, {5, "0.00"}, {8, "0.00"}, {16, "1"}})
                  + abbrevLine("23999", {{2, "BEEF,GROUND BF CALCULATOR"}}));
        // The rows are not in id order, and the trailing tab on rows 1 and 47 leaves the fifth
        // field empty rather than missing. Category 47 must exist (see "category 47 missing").
        write(QStringLiteral("catalog/activity_categories.tsv"),
              "id\tname_en\tname_sr\tpicture\tcoefficient\n"
              "1\tWalking\tHodanje\thodanje\t\n"
              "47\tMy activities\tMoje aktivnosti\tkorisnik\t\n"
              "7\tAerobics\tAerobik\thodanje\t7.3\n");
        write(QStringLiteral("catalog/activities.tsv"),
              "id\tcategory_id\tcompendium_code\tcoefficient\tname_en\tname_sr\tpicture\n"
              "100\t1\t17190\t3.5\tWalking, 4.5-5 km/h\tHodanje, 4,5-5 km/h\thodanje\n"
              "101\t1\t17200\t3.8\tWalking, brisk\tHodanje, brzo\thodanje\n");
        // The "moje" row carries "Moje namirnice" as its English name too. The generator checks
        // that the English name matches (the "own foods category missing" case changes it and
        // expects a complaint about English).
        write(QStringLiteral("catalog/food_categories.tsv"),
              "key\tname_en\tname_sr\tpicture\n"
              "mlecni\tDairy\tMle\xc4\x8dni proizvodi\tmleko\n"
              "moje\tMoje namirnice\tMoje namirnice\tkorisnik\n");
        write(QStringLiteral("catalog/foods.tsv"),
              "id\tcategory_key\tndb_no\tname_en\tname_sr\n"
              "1\tmlecni\t01001\tButter\tPuter\n"
              "2\tmlecni\t14384\tMineral water\tKisela voda\n");
        // One 24×24 picture reused for every picture name the sources mention.
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\"><rect "
                               "width=\"24\" height=\"24\"/></svg>\n";
        // These are the picture names that appear in the catalog sources above; a name without its
        // SVG is rejected.
        for (const char* name : {"hodanje", "korisnik", "mleko"})
            write(QStringLiteral("images/%1.svg").arg(QLatin1String(name)), svg);
        write(QStringLiteral("catalog/catalog_version.txt"), "# a comment\n3\n");
        // The exercise step gets the fixture root, which holds this file; the key given here is
        // the one used later to open the generated catalog.
        write(QStringLiteral("installation.ini"), "[Catalog]\nPassword=fixture-key\n");
    }

    // Command lines for the two generator steps. "nutrition" gets the USDA folder and its output;
    // any other command gets the catalog, USDA and picture folders, the fixture root and the
    // exercise output. Both outputs go under "out/".
    QStringList arguments(const QString& command) const
    {
        if (command == QLatin1String("nutrition"))
            return {command, path(QStringLiteral("usda")), path(QStringLiteral("out/nutrition.db"))};
        return {command,
                path(QStringLiteral("catalog")),
                path(QStringLiteral("usda")),
                path(QStringLiteral("images")),
                dir.path(),
                path(QStringLiteral("out/exercise.db"))};
    }
};

// Outcome of one generator run: its exit code and everything it wrote to standard error.
struct Run {
    // Stays -1 unless the process exits normally, so a crash never looks like success or like the
    // expected failure code 1.
    int exitCode = -1;
    QString errors;
};

Run runGenerator(const QStringList& arguments)
{
    QProcess process;
    // ZV_GENDATA is the generator's path from the build, checked at the top of the file.
    process.start(QStringLiteral(ZV_GENDATA), arguments);
    // Waits up to two minutes for the run to finish.
    process.waitForFinished(120000);
    // Only standard error is kept; the checks look for the file location and the complaint there.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// The slots fall into four groups: the three databases installed in the program folder, and then
// the generator run on fixture sources. Each *_data slot supplies rows to the slot of the same
// name without the suffix.
class TestGeneratedData : public QObject {
    Q_OBJECT

private slots:
    void nutritionHoldsEveryFoodAndGroup();
    void nutrientValues_data();
    void nutrientValues();
    void emptySourceFieldsHaveNoRow_data();
    void emptySourceFieldsHaveNoRow();

    void catalogNeedsItsPassword();
    void catalogHasBothLanguages();
    void catalogHasTheHomesOfCustomEntries();
    void localFoodsTakeTheirValuesFromUsda();
    void everyCatalogPictureIsThere();
    void pictureSizes_data();
    void pictureSizes();

    void plannerIsEmpty();

    void generatorBuildsFixture();
    void generatorRejectsBadRow_data();
    void generatorRejectsBadRow();
};

// ---------------------------------------------------------------------------------------------------------------
// nutrition.db

void TestGeneratedData::nutritionHoldsEveryFoodAndGroup()
{
    // Opened without a password: the nutrition database is not encrypted, unlike the catalog.
    const Database db = openAppDb(QStringLiteral("nutrition.db"));
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM food_des")), 7413);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM fd_group")), 24);
    // Every food reaches its group through the join the food list uses.
    QCOMPARE(
        count(db, QStringLiteral("SELECT count(*) FROM food_des f INNER JOIN fd_group g ON f.fdgrp_cd = g.fdgrp_cd")),
        7413);
    // The ten nutrients of 7,413 foods, less the 3,797 empty fields of the source.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM nut_data")), 70333);

    // Group codes as the category filter writes them, without leading zeros.
    auto group = db.query({QStringLiteral("SELECT fdgrp_desc FROM fd_group WHERE fdgrp_cd = 300"), {}});
    // A missing row would make text(0) meaningless, so this comparison also confirms the row
    // exists.
    QCOMPARE(group.text(0), QStringLiteral("Baby Foods"));
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM food_des WHERE fdgrp_cd = 300")), 314);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM food_des WHERE fdgrp_cd = 1100")), 805);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM food_des WHERE fdgrp_cd = 3500")), 153);

    auto butter = db.query(
        {QStringLiteral("SELECT \"desc\", fdgrp_cd FROM food_des WHERE ndb_no = ?1"), {QStringLiteral("01001")}});
    QVERIFY(!butter.atEnd());
    QCOMPARE(butter.text(0), QStringLiteral("Butter, salted"));
    // The source code "0100" is stored as the integer 100.
    QCOMPARE(butter.integer(1), 100);
}

void TestGeneratedData::nutrientValues_data()
{
    // Each row names a food number, a nutrient number from the USDA numbering and the value
    // expected in the generated table.
    QTest::addColumn<QString>("ndb");
    QTest::addColumn<int>("nutrient");
    QTest::addColumn<double>("value");

    QTest::newRow("butter energy") << QStringLiteral("01001") << 208 << 717.0;
    QTest::newRow("butter fat") << QStringLiteral("01001") << 204 << 81.11;
    QTest::newRow("butter saturated fat") << QStringLiteral("01001") << 606 << 51.368;
    QTest::newRow("butter cholesterol") << QStringLiteral("01001") << 601 << 215.0;
    QTest::newRow("butter protein") << QStringLiteral("01001") << 203 << 0.85;
    QTest::newRow("butter sodium") << QStringLiteral("01001") << 307 << 576.0;
    QTest::newRow("butter carbohydrate (not ash)") << QStringLiteral("01001") << 205 << 0.06;
    QTest::newRow("butter calcium") << QStringLiteral("01001") << 301 << 24.0;
    // A zero read from the source is stored as a row with value 0, unlike an empty field, which
    // gets no row.
    QTest::newRow("butter fibre, a real zero") << QStringLiteral("01001") << 291 << 0.0;
    QTest::newRow("broth energy") << QStringLiteral("06432") << 208 << 12.0;
    QTest::newRow("broth sodium") << QStringLiteral("06432") << 307 << 264.0;
}

void TestGeneratedData::nutrientValues()
{
    QFETCH(QString, ndb);
    QFETCH(int, nutrient);
    QFETCH(double, value);
    const Database db = openAppDb(QStringLiteral("nutrition.db"));
    auto st = db.query(
        {QStringLiteral("SELECT nutr_val FROM nut_data WHERE ndb_no = ?1 AND nutr_no = ?2"), {ndb, nutrient}});
    // Checks first that the row exists, so a missing value is reported as missing rather than as a
    // wrong number.
    QVERIFY2(!st.atEnd(), "no row");
    // QCOMPARE on doubles uses QtTest's fuzzy comparison, so values such as 81.11 match despite
    // rounding in storage.
    QCOMPARE(st.real(0), value);
}

void TestGeneratedData::emptySourceFieldsHaveNoRow_data()
{
    // The third column is how many nutrient rows the food keeps in all, which shows that only the
    // empty fields were left out.
    QTest::addColumn<QString>("ndb");
    QTest::addColumn<int>("nutrient");
    QTest::addColumn<int>("rowsOfFood");

    QTest::newRow("broth without sugar") << QStringLiteral("06432") << 269 << 9;
    QTest::newRow("avocado oil without sugar") << QStringLiteral("04581") << 269 << 8;
    QTest::newRow("avocado oil without cholesterol") << QStringLiteral("04581") << 601 << 8;
    // Food 23999 has no values in the source; it keeps its food_des row but gets no nutrient rows.
    QTest::newRow("calculator without any value") << QStringLiteral("23999") << 208 << 0;
}

void TestGeneratedData::emptySourceFieldsHaveNoRow()
{
    QFETCH(QString, ndb);
    QFETCH(int, nutrient);
    QFETCH(int, rowsOfFood);
    const Database db = openAppDb(QStringLiteral("nutrition.db"));
    // Three checks per case: the nutrient row is absent, the food's other rows are all there, and
    // the food itself is still listed once.
    QCOMPARE(
        count(db, QStringLiteral("SELECT count(*) FROM nut_data WHERE ndb_no = ?1 AND nutr_no = ?2"), {ndb, nutrient}),
        0);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM nut_data WHERE ndb_no = ?1"), {ndb}), rowsOfFood);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM food_des WHERE ndb_no = ?1"), {ndb}), 1);
}

// ---------------------------------------------------------------------------------------------------------------
// exercise.db

void TestGeneratedData::catalogNeedsItsPassword()
{
    const QString password = catalogPassword();
    QVERIFY(!password.isEmpty());

    QFile file(appDir() + QStringLiteral("exercise.db"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with the text "SQLite format 3"; the catalog's first 16 bytes
    // must not, which shows the file is not stored as plain SQLite.
    const QByteArray head = file.read(16);
    QCOMPARE(head.size(), 16);
    QVERIFY(!head.startsWith("SQLite format 3"));

    // Opening with no password, or with a password one character off, must throw rather than give
    // an unreadable handle.
    QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError, openAppDb(QStringLiteral("exercise.db")));
    QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError,
                             openAppDb(QStringLiteral("exercise.db"), password + QLatin1Char('x')));

    const Database db = openAppDb(QStringLiteral("exercise.db"), password);
    // Reading a table with the right key shows the key really decrypts the file, not just that
    // opening does not throw.
    QVERIFY(count(db, QStringLiteral("SELECT count(*) FROM sr_potrosnja_podkategorije")) > 0);
}

void TestGeneratedData::catalogHasBothLanguages()
{
    const Database db = openAppDb(QStringLiteral("exercise.db"), catalogPassword());
    for (const QString& suffix : CatalogSuffixes) {
        // The table name is built with arg() because table names cannot be bound as query
        // parameters.
        const qint64 en = count(db, QStringLiteral("SELECT count(*) FROM en%1").arg(suffix));
        const qint64 sr = count(db, QStringLiteral("SELECT count(*) FROM sr%1").arg(suffix));
        // Requiring English rows stops two empty tables from passing as equal.
        QVERIFY2(en > 0, qPrintable(suffix));
        QCOMPARE(sr, en);
    }

    // The same rows in both languages: ids, categories, coefficients and pictures agree, only names differ.
    const QString sameActivities = QStringLiteral(
        "SELECT count(*) FROM en_potrosnja_podkategorije e INNER JOIN sr_potrosnja_podkategorije s ON e.id = s.id "
        "WHERE e.id_kategorije = s.id_kategorije AND e.koeficijent = s.koeficijent AND e.slika = s.slika "
        "AND e.demo = 0 AND s.demo = 0 AND e.custom = 0 AND s.custom = 0");
    // The join demands demo = 0 and custom = 0 on both sides, so matching the full English count
    // also proves no activity row is marked demo or custom.
    QCOMPARE(count(db, sameActivities), count(db, QStringLiteral("SELECT count(*) FROM en_potrosnja_podkategorije")));
    // IS compares the fat column so that two NULLs count as equal; foods with an empty fat field
    // store NULL in both languages.
    const QString sameFoods = QStringLiteral(
        "SELECT count(*) FROM en_unos_podkategorije e INNER JOIN sr_unos_podkategorije s ON e.id = s.id "
        "WHERE e.kcal = s.kcal AND e.prot = s.prot AND e.UH = s.UH AND e.masti IS s.masti AND e.slika = "
        "'' AND s.slika = ''");
    QCOMPARE(count(db, sameFoods), count(db, QStringLiteral("SELECT count(*) FROM en_unos_podkategorije")));

    // Every food points to a category of its own language by name, every activity to a category by id.
    for (const QString& p : Prefixes) {
        // Foods refer to their category by its name in the same language, so a name that differs
        // between the tables breaks the link.
        QCOMPARE(count(db,
                       QStringLiteral("SELECT count(*) FROM %1_unos_podkategorije f WHERE NOT EXISTS "
                                      "(SELECT 1 FROM %1_unos_kategorije c WHERE c.ime = f.kategorija)")
                           .arg(p)),
                 0);
        QCOMPARE(count(db,
                       QStringLiteral("SELECT count(*) FROM %1_potrosnja_podkategorije a WHERE NOT EXISTS "
                                      "(SELECT 1 FROM %1_potrosnja_kategorije c WHERE c.id = a.id_kategorije)")
                           .arg(p)),
                 0);
    }

    // The source names reach the right language.
    const auto activities = readTsv(QStringLiteral("data/catalog/activities.tsv"));
    QVERIFY(!activities.empty());
    // In activities.tsv, field 3 is the coefficient, 4 the English name and 5 the Serbian one,
    // going by the header in the fixture.
    for (const auto& [id, fields] : activities) {
        auto en = db.query(
            {QStringLiteral("SELECT ime, koeficijent FROM en_potrosnja_podkategorije WHERE id = ?1"), {id.toInt()}});
        auto sr = db.query({QStringLiteral("SELECT ime FROM sr_potrosnja_podkategorije WHERE id = ?1"), {id.toInt()}});
        // The source id is printed on failure to show which row is missing.
        QVERIFY2(!en.atEnd() && !sr.atEnd(), qPrintable(id));
        QCOMPARE(en.text(0), fields.value(4));
        // The coefficient is compared as text, so the stored value must keep the source's
        // spelling, such as "3.5".
        QCOMPARE(en.text(1), fields.value(3));
        QCOMPARE(sr.text(0), fields.value(5));
    }
}

void TestGeneratedData::catalogHasTheHomesOfCustomEntries()
{
    const Database db = openAppDb(QStringLiteral("exercise.db"), catalogPassword());
    for (const QString& p : Prefixes) {
        // Category 47 is the home of the user's own activities and must exist in both languages.
        auto category = db.query(
            {QStringLiteral("SELECT koeficijent FROM %1_potrosnja_kategorije WHERE id = 47").arg(p), {}});
        QVERIFY2(!category.atEnd(), qPrintable(p));
        // Not itself an activity: no coefficient.
        QVERIFY(category.isNull(0));
        // The food category for the user's own foods has the same name, "Moje namirnice", in the
        // English table as in the Serbian one, and exactly one such row.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1_unos_kategorije WHERE ime = ?1").arg(p),
                       {QStringLiteral("Moje namirnice")}),
                 1);
    }
}

void TestGeneratedData::localFoodsTakeTheirValuesFromUsda()
{
    const Database catalog = openAppDb(QStringLiteral("exercise.db"), catalogPassword());
    const Database nutrition = openAppDb(QStringLiteral("nutrition.db"));
    const auto foods = readTsv(QStringLiteral("data/catalog/foods.tsv"));
    QVERIFY(!foods.empty());

    // Returns an invalid QVariant when the food has no row for that nutrient, so that an empty
    // source field can be compared with a NULL column.
    const auto nutrient = [&](const QString& ndb, int nutr) -> QVariant {
        auto st = nutrition.query(
            {QStringLiteral("SELECT nutr_val FROM nut_data WHERE ndb_no = ?1 AND nutr_no = ?2"), {ndb, nutr}});
        return st.atEnd() ? QVariant() : QVariant(st.real(0));
    };
    // A NULL column gives an invalid QVariant and anything else gives its text as a number, so
    // absent equals absent and present values compare as numbers.
    const auto number = [](const zv::store::Statement& st, const QString& column) -> QVariant {
        return st.isNull(column) ? QVariant() : QVariant(st.text(column).toDouble());
    };

    for (const auto& [id, fields] : foods) {
        // In foods.tsv, field 2 is the USDA number and fields 3 and 4 are the English and Serbian
        // names.
        const QString ndb = fields.value(2);
        for (const QString& p : Prefixes) {
            auto row = catalog.query(
                {QStringLiteral("SELECT * FROM %1_unos_podkategorije WHERE id = ?1").arg(p), {id.toInt()}});
            QVERIFY2(!row.atEnd(), qPrintable(p + QLatin1Char(' ') + id));
            QCOMPARE(row.text(QStringLiteral("ime")), fields.value(p == QLatin1String("en") ? 3 : 4));
            // USDA nutrients 208, 203, 204 and 205 are energy, protein, fat and carbohydrate, the
            // mapping that nutrientValues_data names.
            QCOMPARE(number(row, QStringLiteral("kcal")), nutrient(ndb, 208));
            QCOMPARE(number(row, QStringLiteral("prot")), nutrient(ndb, 203));
            QCOMPARE(number(row, QStringLiteral("masti")), nutrient(ndb, 204));
            QCOMPARE(number(row, QStringLiteral("UH")), nutrient(ndb, 205));
            // Decimal texts keep the point of the source whatever the locale.
            QVERIFY(!row.text(QStringLiteral("kcal")).contains(QLatin1Char(',')));
            // The picture column holds an empty string, not NULL; both checks are needed because
            // text() alone cannot tell the two apart.
            QVERIFY(!row.isNull(QStringLiteral("slika")));
            QCOMPARE(row.text(QStringLiteral("slika")), QString());
        }
    }
}

void TestGeneratedData::everyCatalogPictureIsThere()
{
    const Database db = openAppDb(QStringLiteral("exercise.db"), catalogPassword());
    QSet<QString> pictures;
    // Collects the distinct non-empty picture names from the two activity tables and the food
    // category table in both languages; the set keeps each name once.
    for (const QString& p : Prefixes)
        for (const QString& table : {QStringLiteral("_potrosnja_kategorije"),
                                     QStringLiteral("_potrosnja_podkategorije"), QStringLiteral("_unos_kategorije")})
            for (auto st =
                     db.query({QStringLiteral("SELECT DISTINCT slika FROM %1%2 WHERE slika <> ''").arg(p, table), {}});
                 !st.atEnd(); st.next())
                pictures.insert(st.text(0));
    // The picture of the custom-entry categories must be among them, which also shows the
    // collection found something.
    QVERIFY(pictures.contains(QStringLiteral("korisnik")));
    for (const QString& name : pictures) {
        // Each name must have a 24×24 PNG next to the program; a missing file gives a null image.
        const QImage image(appDir() + QStringLiteral("images/") + name + QStringLiteral(".png"));
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), QSize(24, 24));
    }
}

void TestGeneratedData::pictureSizes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");

    // The category pictures share the 24×24 size; the names are file names, not text shown to the
    // user.
    const QStringList tree{QStringLiteral("bicikl"),    QStringLiteral("trcanje"),  QStringLiteral("hodanje"),
                           QStringLiteral("plivanje"),  QStringLiteral("teretana"), QStringLiteral("aerobik"),
                           QStringLiteral("ples"),      QStringLiteral("lopta"),    QStringLiteral("reket"),
                           QStringLiteral("zima"),      QStringLiteral("veslanje"), QStringLiteral("kuca"),
                           QStringLiteral("basta"),     QStringLiteral("majstor"),  QStringLiteral("posao"),
                           QStringLiteral("muzika"),    QStringLiteral("odmor"),    QStringLiteral("nega"),
                           QStringLiteral("prevoz"),    QStringLiteral("lov"),      QStringLiteral("planinarenje"),
                           QStringLiteral("borilacke"), QStringLiteral("korisnik"), QStringLiteral("meso"),
                           QStringLiteral("mleko"),     QStringLiteral("hleb"),     QStringLiteral("povrce"),
                           QStringLiteral("voce"),      QStringLiteral("riba"),     QStringLiteral("slatkisi"),
                           QStringLiteral("pice"),      QStringLiteral("jela"),     QStringLiteral("pasulj"),
                           QStringLiteral("supa"),      QStringLiteral("fatlow"),   QStringLiteral("fathi")};
    for (const QString& name : tree)
        QTest::newRow(qPrintable(name)) << name + QStringLiteral(".png") << QSize(24, 24);
    // These four pictures are 64×64.
    for (const char* name : {"users-female", "users-male", "users-none", "zelvora"})
        QTest::newRow(name) << QString::fromLatin1(name) + QStringLiteral(".png") << QSize(64, 64);
    // Read at every start before any window shows: stored uncompressed.
    QTest::newRow("splash") << QStringLiteral("splash.bmp") << QSize(305, 320);
}

void TestGeneratedData::pictureSizes()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    const QImage image(appDir() + QStringLiteral("images/") + file);
    QVERIFY2(!image.isNull(), "missing or not a picture");
    QCOMPARE(image.size(), size);
    // Something is drawn: not one colour all over.
    const QRgb first = image.pixel(0, 0);
    bool varies = false;
    for (int y = 0; y < image.height() && !varies; ++y)
        for (int x = 0; x < image.width() && !varies; ++x)
            varies = image.pixel(x, y) != first;
    QVERIFY(varies);
}

// ---------------------------------------------------------------------------------------------------------------
// planner.db

void TestGeneratedData::plannerIsEmpty()
{
    const Database db = openAppDb(QStringLiteral("planner.db"));
    // The table must have no rows, and the query of its five named columns shows they exist under
    // those names.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM data")), 0);
    auto st = db.query({QStringLiteral("SELECT volume_gr, food_title, kcal, date_row, ndb_no FROM data"), {}});
    QCOMPARE(st.columnCount(), 5);
}

// ---------------------------------------------------------------------------------------------------------------
// The generator itself, on sources of its own

void TestGeneratedData::generatorBuildsFixture()
{
    // A fresh fixture per test, so no file from another case can affect this run.
    Fixture fx;
    QVERIFY(fx.dir.isValid());
    fx.writeValidSources();
    // Runs nutrition first; QVERIFY2 stops at the first failing step and shows its standard error.
    for (const QString& command : {QStringLiteral("nutrition"), QStringLiteral("exercise")}) {
        const Run run = runGenerator(fx.arguments(command));
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    }
    // No ".part" file may be left behind after a successful run.
    QVERIFY(!QFileInfo::exists(fx.path(QStringLiteral("out/nutrition.db.part"))));

    const Database nutrition = Database::open({fx.path(QStringLiteral("out/nutrition.db")), {}, true, false});
    auto water = nutrition.query({QStringLiteral("SELECT \"desc\", fdgrp_cd FROM food_des WHERE ndb_no = 14384"), {}});
    // The Latin-1 0xE9 in the source must be stored as the UTF-8 "é".
    QCOMPARE(water.text(0), QString::fromUtf8("Water, bottled, PERRIER (Nestl\xc3\xa9)"));
    QCOMPARE(water.integer(1), 1400);
    // Energy 0 is a value; fat and sugar were empty and have no row.
    QCOMPARE(count(nutrition, QStringLiteral("SELECT count(*) FROM nut_data WHERE ndb_no = 14384")), 4);
    QCOMPARE(
        count(nutrition,
              QStringLiteral("SELECT count(*) FROM nut_data WHERE ndb_no = 14384 AND nutr_no = 208 AND nutr_val = 0")),
        1);
    QCOMPARE(count(nutrition,
                   QStringLiteral("SELECT count(*) FROM nut_data WHERE ndb_no = 14384 AND nutr_no IN (204, 269)")),
             0);
    QCOMPARE(count(nutrition, QStringLiteral("SELECT count(*) FROM nut_data WHERE ndb_no = 23999")), 0);
    // All three foods are kept, including 23999, which has no values.
    QCOMPARE(count(nutrition, QStringLiteral("SELECT count(*) FROM food_des")), 3);

    // Opened with the key from the fixture's installation.ini, which shows the generator encrypted
    // the file with that key.
    const Database catalog = Database::open(
        {fx.path(QStringLiteral("out/exercise.db")), QStringLiteral("fixture-key"), true, false});
    auto butter = catalog.query(
        {QStringLiteral("SELECT ime, kcal, prot, masti, UH, kategorija, slika FROM sr_unos_podkategorije WHERE id = 1"),
         {}});
    QCOMPARE(butter.text(0), QStringLiteral("Puter"));
    // kcal, prot, masti and UH come back as the source texts of ABBREV fields 4, 5, 6 and 10,
    // unchanged ("717", "0.85", "81.11", "0.06").
    QCOMPARE(butter.text(1), QStringLiteral("717"));
    QCOMPARE(butter.text(2), QStringLiteral("0.85"));
    QCOMPARE(butter.text(3), QStringLiteral("81.11"));
    QCOMPARE(butter.text(4), QStringLiteral("0.06"));
    // Foods hold their category's name in the row's language: the Serbian name here, "Dairy" for
    // the English water below.
    QCOMPARE(butter.text(5), QString::fromUtf8("Mle\xc4\x8dni proizvodi"));
    auto water2 = catalog.query(
        {QStringLiteral("SELECT masti, kcal, kategorija FROM en_unos_podkategorije WHERE id = 2"), {}});
    // The water's fat field is empty in the source, so masti is NULL, while its energy of "0"
    // stays the text "0".
    QVERIFY(water2.isNull(0));
    QCOMPARE(water2.text(1), QStringLiteral("0"));
    QCOMPARE(water2.text(2), QStringLiteral("Dairy"));
    auto aerobics = catalog.query(
        {QStringLiteral("SELECT ime, koeficijent, slika FROM en_potrosnja_kategorije WHERE id = 7"), {}});
    QCOMPARE(aerobics.text(0), QStringLiteral("Aerobics"));
    // Category 7 has its own coefficient, unlike categories 1 and 47, whose empty field gives
    // NULL.
    QCOMPARE(aerobics.text(1), QStringLiteral("7.3"));
    QCOMPARE(aerobics.text(2), QStringLiteral("hodanje"));
    auto walking = catalog.query({QStringLiteral("SELECT ime, koeficijent, id_kategorije, slika, demo, custom FROM "
                                                 "sr_potrosnja_podkategorije WHERE id = 100"),
                                  {}});
    // The comma inside the name is kept; only number fields must use a decimal point (see the
    // "decimal comma" case).
    QCOMPARE(walking.text(0), QStringLiteral("Hodanje, 4,5-5 km/h"));
    QCOMPARE(walking.text(1), QStringLiteral("3.5"));
    QCOMPARE(walking.integer(2), 1);
    QCOMPARE(walking.text(3), QStringLiteral("hodanje"));
    QCOMPARE(walking.text(4), QStringLiteral("0"));
    QCOMPARE(walking.text(5), QStringLiteral("0"));
    // The version line of the sources, past its comment, is the catalog's content version.
    QCOMPARE(zv::store::catalogVersion(catalog), 3);
}

void TestGeneratedData::generatorRejectsBadRow_data()
{
    // Per row: the generator step, the file to break, its 1-based line, the new content, the
    // location prefix expected in the error and a piece of the complaint.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("complaint");

    const QString nutrition = QStringLiteral("nutrition");
    const QString exercise = QStringLiteral("exercise");
    const QString foodDes = QStringLiteral("usda/FOOD_DES.txt");
    const QString abbrev = QStringLiteral("usda/ABBREV.txt");

    QTest::newRow("food row cut short") << nutrition << foodDes << 2 << QByteArray("~14384~^~1400~^~Water~")
                                        << QStringLiteral("FOOD_DES.txt:2: ") << QStringLiteral("expected 14 fields");
    QTest::newRow("food number twice") << nutrition << foodDes << 2
                                       << QByteArray("~01001~^~1400~^~Water~^~W~^~~^~~^~~^~~^0^~~^6.25^^^")
                                       << QStringLiteral("FOOD_DES.txt:2: ")
                                       << QStringLiteral("01001 is used again (first on line 1)");
    QTest::newRow("food in unknown group")
        << nutrition << foodDes << 2 << QByteArray("~14384~^~0900~^~Water~^~W~^~~^~~^~~^~~^0^~~^6.25^^^")
        << QStringLiteral("FOOD_DES.txt:2: ") << QStringLiteral("\"0900\" is not a group");
    QTest::newRow("text field without tildes")
        << nutrition << QStringLiteral("usda/FD_GROUP.txt") << 2 << QByteArray("~1400~^Beverages")
        << QStringLiteral("FD_GROUP.txt:2: ") << QStringLiteral("enclosed in \"~\"");
    QTest::newRow("nutrient not a number")
        << nutrition << abbrev << 1 << abbrevLine("01001", {{4, "7l7"}}).trimmed() << QStringLiteral("ABBREV.txt:1: ")
        << QStringLiteral("field 4 (Energ_Kcal) is not a number");
    QTest::newRow("nutrients of an unknown food")
        << nutrition << abbrev << 4 << abbrevLine("99999", {{4, "1"}}).trimmed() << QStringLiteral("ABBREV.txt:4: ")
        << QStringLiteral("99999 is not a food");

    const QString categories = QStringLiteral("catalog/activity_categories.tsv");
    const QString activities = QStringLiteral("catalog/activities.tsv");
    const QString foods = QStringLiteral("catalog/foods.tsv");
    QTest::newRow("wrong header") << exercise << activities << 1
                                  << QByteArray("id\tcategory\tcode\tcoefficient\tname_en\tname_sr\tpicture")
                                  << QStringLiteral("activities.tsv:1: ") << QStringLiteral("header");
    QTest::newRow("category row cut short")
        << exercise << categories << 3 << QByteArray("47\tMy activities\tMoje aktivnosti\tkorisnik")
        << QStringLiteral("activity_categories.tsv:3: ") << QStringLiteral("expected 5");
    QTest::newRow("picture without svg") << exercise << categories << 2
                                         << QByteArray("1\tWalking\tHodanje\tnepostoji\t")
                                         << QStringLiteral("activity_categories.tsv:2: ")
                                         << QStringLiteral("nepostoji.svg");
    // Swapping 47 for 48 is caught over the whole file, so the expected location has no line
    // number.
    QTest::newRow("category 47 missing") << exercise << categories << 3
                                         << QByteArray("48\tMy activities\tMoje aktivnosti\tkorisnik\t")
                                         << QStringLiteral("activity_categories.tsv: ") << QStringLiteral("id 47");
    QTest::newRow("activity of unknown category")
        << exercise << activities << 3 << QByteArray("101\t5\t17200\t3.8\tBrisk\tBrzo\thodanje")
        << QStringLiteral("activities.tsv:3: ") << QStringLiteral("category_id 5");
    QTest::newRow("decimal comma") << exercise << activities << 2
                                   << QByteArray("100\t1\t17190\t3,5\tSlow\tSporo\thodanje")
                                   << QStringLiteral("activities.tsv:2: ") << QStringLiteral("coefficient");
    QTest::newRow("activity id twice") << exercise << activities << 3
                                       << QByteArray("100\t1\t17200\t3.8\tBrisk\tBrzo\thodanje")
                                       << QStringLiteral("activities.tsv:3: ")
                                       << QStringLiteral("id 100 is used again");
    QTest::newRow("activity name twice") << exercise << activities << 3
                                         << QByteArray("101\t1\t17200\t3.8\tBrisk\tHodanje, 4,5-5 km/h\thodanje")
                                         << QStringLiteral("activities.tsv:3: ") << QStringLiteral("name_sr");
    QTest::newRow("food of unknown number") << exercise << foods << 3 << QByteArray("2\tmlecni\t99999\tWater\tVoda")
                                            << QStringLiteral("foods.tsv:3: ") << QStringLiteral("99999");
    QTest::newRow("food without energy") << exercise << foods << 3 << QByteArray("2\tmlecni\t23999\tMince\tMleveno")
                                         << QStringLiteral("foods.tsv:3: ") << QStringLiteral("no Energ_Kcal");
    // "nema" is not a key in food_categories.tsv.
    QTest::newRow("food of unknown category") << exercise << foods << 2 << QByteArray("1\tnema\t01001\tButter\tPuter")
                                              << QStringLiteral("foods.tsv:2: ") << QStringLiteral("category_key");
    QTest::newRow("not UTF-8") << exercise << foods << 2 << QByteArray("1\tmlecni\t01001\tButter\tPuter \xe8")
                               << QStringLiteral("foods.tsv:2: ") << QStringLiteral("UTF-8");
    QTest::newRow("own foods category missing") << exercise << QStringLiteral("catalog/food_categories.tsv") << 3
                                                << QByteArray("moje\tMy foods\tMoje namirnice\tkorisnik")
                                                << QStringLiteral("food_categories.tsv: ") << QStringLiteral("English");
    QTest::newRow("catalog version not a number")
        << exercise << QStringLiteral("catalog/catalog_version.txt") << 2 << QByteArray("three")
        << QStringLiteral("catalog_version.txt:2: ") << QStringLiteral("positive whole number");
}

void TestGeneratedData::generatorRejectsBadRow()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QByteArray, content);
    QFETCH(QString, location);
    QFETCH(QString, complaint);

    Fixture fx;
    QVERIFY(fx.dir.isValid());
    fx.writeValidSources();
    // Exactly one row differs from the valid sources, so the error must come from the edited line.
    fx.replaceLine(file, line, content);
    // What an earlier build left must survive a failed one.
    const QString target = command + QStringLiteral(".db");
    // Writing this file also creates the "out" folder for the run.
    fx.write(QStringLiteral("out/") + target, "earlier build");

    const Run run = runGenerator(fx.arguments(command));
    // Exactly 1: a crash or timeout gives -1, and a run that accepts the bad row gives 0.
    QCOMPARE(run.exitCode, 1);
    // Takes the folder part of the edited file's full path and appends the location. For example,
    // "<tmp>/usda/FOOD_DES.txt" becomes "<tmp>/usda/FOOD_DES.txt:2: ", so the message must name
    // the file by its full path.
    const QString expected = fx.path(file).section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + location;
    QVERIFY2(run.errors.contains(expected),
             qPrintable(QStringLiteral("expected \"%1\" in: %2").arg(expected, run.errors)));
    QVERIFY2(run.errors.contains(complaint), qPrintable(run.errors));
    // The failed run must leave the earlier output byte for byte, and must not leave its own
    // ".part" file.
    QCOMPARE(fx.read(QStringLiteral("out/") + target), QByteArray("earlier build"));
    QVERIFY(!QFileInfo::exists(fx.path(QStringLiteral("out/") + target + QStringLiteral(".part"))));
}

// Runs the tests with a console application object; no window is created.
QTEST_GUILESS_MAIN(TestGeneratedData)
#include "tst_generateddata.moc"
