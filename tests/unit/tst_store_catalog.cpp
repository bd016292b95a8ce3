// The activity and local food catalogs: table prefix, id allocation, tree and look-up reads, the user's own rows
// and their exchange, on a real exercise database under both language prefixes.

#include "store/catalog.h"
#include "store/database.h"
#include "store/schema.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zv::store::Activity;
using zv::store::ActivityRecord;
using zv::store::Catalog;
using zv::store::Database;
using zv::store::FoodRecord;
using zv::store::NameOrder;

namespace {

// Exercises Catalog against SQLite tables created anew for every test. Small insert helpers write
// raw rows, then the checks compare what Catalog's reads, counts, additions, removals, imports and
// exports return. Each test opens its own numbered file in one temporary directory, and both the
// en and sr table sets exist before any row goes in, so no test sees another's data. The expected
// values pin down the rules Catalog keeps: new ids follow the highest existing id, an import
// commits all its rows or none, single-row changes report failure as false while reads and imports
// throw DatabaseError, and names sort by the chosen NameOrder. This helper and the next reduce a
// read to its names or ids so a whole list is compared in one check.
QStringList namesOf(const auto& rows)
{
    QStringList names;
    // Works for any row type with a name member because rows is an abbreviated template parameter;
    // categories, activities, foods and exported records all pass through it.
    for (const auto& row : rows)
        names.append(row.name);
    return names;
}

// Takes Activity lists only and keeps the order the read gave, so comparing the result also checks
// that order; food ids are checked one row at a time through value(0).id instead.
QList<qint64> idsOf(const QList<Activity>& rows)
{
    QList<qint64> ids;
    for (const Activity& row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace

// Every test slot runs on a fresh database from init(); each _data slot supplies rows that QTest
// feeds to the test of the same name one at a time, and each row also gets its own fresh file.
class TestStoreCatalog : public QObject {
    Q_OBJECT

private:
    // One temporary directory for the whole run; every database file of the run is created inside
    // it and goes with it.
    QTemporaryDir m_dir;
    // Replaced in init() and reset in cleanup(), so each test's connection is closed before the
    // next test opens a new file.
    std::unique_ptr<Database> m_db;
    // Counts opened files so names never repeat: the first test uses exercise1.db, the next
    // exercise2.db, with one file per data row as well.
    int m_file = 0;

    // Writes one activity row straight into the prefix's table with picture pic, demo 1 and custom
    // defaulting to 0, so these rows read back as catalog rows, not the user's; the coefficient is
    // a QVariant so a test can pass an empty one.
    void activity(const QString& prefix, qint64 id, qint64 category, const QVariant& coefficient, const QString& name,
                  int custom = 0)
    {
        m_db->exec(QStringLiteral("INSERT INTO %1_potrosnja_podkategorije "
                                  "(id, id_kategorije, koeficijent, ime, slika, demo, custom) "
                                  "VALUES (?1, ?2, ?3, ?4, 'pic', 1, ?5)")
                       .arg(prefix),
                   {id, category, coefficient, name, custom});
    }

    // Writes one activity category with picture cat, which treeReadsAreFilteredAndOrdered reads
    // back to check the picture column.
    void category(const QString& prefix, qint64 id, const QString& name, const QVariant& coefficient)
    {
        m_db->exec(QStringLiteral("INSERT INTO %1_potrosnja_kategorije (id, ime, slika, koeficijent) "
                                  "VALUES (?1, ?2, 'cat', ?3)")
                       .arg(prefix),
                   {id, name, coefficient});
    }

    // Writes one food with the fixed nutrient texts 100, 1.5, NULL and 3.2 and demo 0; the
    // category is given by its name text, matching how foods() selects by category name.
    void food(const QString& prefix, qint64 id, const QString& name, const QString& category, int custom = 0)
    {
        m_db->exec(QStringLiteral("INSERT INTO %1_unos_podkategorije "
                                  "(id, ime, kcal, prot, masti, UH, kategorija, slika, demo, custom) "
                                  "VALUES (?1, ?2, '100', '1.5', NULL, '3.2', ?3, 'f', 0, ?4)")
                       .arg(prefix),
                   {id, name, category, custom});
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Every test gets a fresh file with both table sets.
    void init()
    {
        // The numbered file name keeps this test's rows apart from every earlier test's.
        m_db = std::make_unique<Database>(
            Database::open({m_dir.filePath(QStringLiteral("exercise%1.db").arg(++m_file)), QString(), false, true}));
        // Both table sets live in the same file so a test can check that a Catalog reads and
        // writes only the set its prefix picks.
        zv::store::createCatalogTables(*m_db, QStringLiteral("en"));
        zv::store::createCatalogTables(*m_db, QStringLiteral("sr"));
    }
    void cleanup() { m_db.reset(); }

    // Each row pairs the prefix given to Catalog with the one it must end up using: a prefix
    // carrying extra SQL text, or an empty one, yields en instead of reaching a table name.
    void tablesFollowThePrefix_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("used");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("en");
        QTest::newRow("sr") << QStringLiteral("sr") << QStringLiteral("sr");
        QTest::newRow("statement falls back")
            << QStringLiteral("sr; DROP TABLE en_unos_kategorije") << QStringLiteral("en");
        QTest::newRow("empty falls back") << QString() << QStringLiteral("en");
    }
    // Seeds matching rows into both table sets, with names carrying their prefix, so every read
    // shows which set it came from.
    void tablesFollowThePrefix()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, used);
        for (const QString& p : {QStringLiteral("en"), QStringLiteral("sr")}) {
            category(p, 1, p + QStringLiteral(" category"), QStringLiteral("2.5"));
            activity(p, 10, 1, QStringLiteral("3"), p + QStringLiteral(" activity"));
            m_db->exec(QStringLiteral("INSERT INTO %1_unos_kategorije (ime, slika) VALUES (?1, '')").arg(p),
                       {p + QStringLiteral(" foods")});
            food(p, 5, p + QStringLiteral(" food"), p + QStringLiteral(" foods"));
        }

        // For the statement row the expected prefix is en, so tableName() builds
        // en_unos_podkategorije and none of the given text reaches the SQL.
        const Catalog catalog(*m_db, prefix);
        QCOMPARE(catalog.prefix(), used);
        QCOMPARE(catalog.tableName(Catalog::Table::Foods), used + QStringLiteral("_unos_podkategorije"));
        QCOMPARE(namesOf(catalog.activityCategories()), QStringList{used + QStringLiteral(" category")});
        QCOMPARE(namesOf(catalog.activities(1)), QStringList{used + QStringLiteral(" activity")});
        QCOMPARE(namesOf(catalog.foodCategories()), QStringList{used + QStringLiteral(" foods")});
        QCOMPARE(namesOf(catalog.foods(used + QStringLiteral(" foods"))), QStringList{used + QStringLiteral(" food")});

        // After the add, the chosen set holds 2 activity rows and the other still 1; with the
        // statement prefix, en goes to 2 and sr stays at 1.
        QVERIFY(catalog.addActivity(QStringLiteral("mine"), QStringLiteral("1")));
        for (const QString& p : {QStringLiteral("en"), QStringLiteral("sr")}) {
            const QString sql = QStringLiteral("SELECT count(*) FROM %1_potrosnja_podkategorije").arg(p);
            const auto count = m_db->query({sql, {}});
            QCOMPARE(count.integer(0), p == used ? 2 : 1);
        }
    }

    void newIdsFollowTheHighest()
    {
        const Catalog catalog(*m_db, QStringLiteral("en"));
        // An empty table starts at 1.
        QCOMPARE(catalog.lastId(Catalog::Table::Activities), 0);
        QCOMPARE(catalog.lastId(Catalog::Table::Foods), 0);
        QVERIFY(catalog.addFood(QStringLiteral("first"), QStringLiteral("1"), QStringLiteral("1"), QString(),
                                QStringLiteral("1")));
        // The first food added to an empty table gets id 1, one above the 0 that lastId reported.
        QCOMPARE(catalog.foodsByName(QStringLiteral("first")).value(0).id, 1);

        // Ids need not be dense nor in insertion order.
        activity(QStringLiteral("en"), 812, 3, QStringLiteral("4"), QStringLiteral("top"));
        activity(QStringLiteral("en"), 15, 3, QStringLiteral("4"), QStringLiteral("low"));
        // lastId is the highest id, not the last one inserted: 812 went in before 15 and still
        // wins.
        QCOMPARE(catalog.lastId(Catalog::Table::Activities), 812);

        QVERIFY(catalog.addActivity(QStringLiteral("walk"), QStringLiteral("2.5")));
        // The new row takes 812 + 1 = 813.
        QCOMPARE(idsOf(catalog.activitiesByName(QStringLiteral("walk"))), QList<qint64>{813});

        // Once walk is gone the highest id is 812 again, so the import reuses 813 and then 814 and
        // 815 in the given order; it returns the number of rows stored.
        QVERIFY(catalog.removeActivity(QStringLiteral("walk")));
        QCOMPARE(catalog.importActivities({{QStringLiteral("a"), QStringLiteral("1")},
                                           {QStringLiteral("b"), QStringLiteral("2")},
                                           {QStringLiteral("c"), QStringLiteral("3")}}),
                 3);
        QCOMPARE(idsOf(catalog.activitiesByName(QStringLiteral("a"))), QList<qint64>{813});
        QCOMPARE(idsOf(catalog.activitiesByName(QStringLiteral("b"))), QList<qint64>{814});
        QCOMPARE(idsOf(catalog.activitiesByName(QStringLiteral("c"))), QList<qint64>{815});
    }

    // An import is one unit: a failure on the third row leaves not even the first two, and the next import
    // counts on from the same id as if the failed one had never run.
    void importStoresAllOrNothing_data()
    {
        // Runs the same check once against activities and once against foods.
        QTest::addColumn<bool>("foods");
        QTest::newRow("activities") << false;
        QTest::newRow("foods") << true;
    }
    void importStoresAllOrNothing()
    {
        QFETCH(bool, foods);
        const QString en = QStringLiteral("en");
        const QString table = foods ? QStringLiteral("en_unos_podkategorije")
                                    : QStringLiteral("en_potrosnja_podkategorije");
        // The seed row has custom 0, so the trigger's count of custom rows starts at 0.
        if (foods)
            food(en, 812, QStringLiteral("top"), QStringLiteral("Meso"));
        else
            activity(en, 812, 3, QStringLiteral("4"), QStringLiteral("top"));
        // The trigger aborts any insert once two custom rows exist: within one import the first
        // two rows pass and the third raises. Being TEMP, it lives only on this connection.
        m_db->exec(QStringLiteral("CREATE TEMP TRIGGER refuse_third BEFORE INSERT ON %1 "
                                  "WHEN (SELECT count(*) FROM %1 WHERE custom = 1) >= 2 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused the third'); END")
                       .arg(table));
        const Catalog catalog(*m_db, en);
        // Counts every row of the table, the seed included.
        const auto count = [&] {
            return m_db->query({QStringLiteral("SELECT count(*) FROM %1").arg(table), {}}).integer(0);
        };

        // Builds rows named a1, a2 and so on (f1, f2 for foods), imports them and returns the
        // stored count the import reports.
        const auto run = [&](int rows) {
            if (foods) {
                QList<FoodRecord> records;
                for (int i = 1; i <= rows; ++i)
                    records.append({QStringLiteral("f%1").arg(i), QStringLiteral("1"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("1")});
                return catalog.importFoods(records);
            }
            QList<ActivityRecord> records;
            for (int i = 1; i <= rows; ++i)
                records.append({QStringLiteral("a%1").arg(i), QStringLiteral("1")});
            return catalog.importActivities(records);
        };

        // With four rows the third trips the trigger, so the import must throw a DatabaseError
        // carrying the trigger's message.
        try {
            run(4);
            QFAIL("the refused insert did not throw");
        } catch (const zv::store::DatabaseError& e) {
            QVERIFY2(e.message().contains(QLatin1String("refused the third")), qPrintable(e.message()));
        }
        // Only the seed row is left: the two rows stored before the failure were undone with it.
        QCOMPARE(count(), 1);
        // The connection is usable again, and what the next import stores is committed: another connection sees it.
        QCOMPARE(run(2), 2);
        QCOMPARE(count(), 3);
        // A second connection to the same file sees only committed rows and has no TEMP trigger of
        // its own.
        const Database other = Database::open({m_db->fileName()});
        QCOMPARE(other.query({QStringLiteral("SELECT count(*) FROM %1").arg(table), {}}).integer(0), 3);
        const auto ids = m_db->query(
            {QStringLiteral("SELECT group_concat(id) FROM (SELECT id FROM %1 ORDER BY id)").arg(table), {}});
        // Ids 813 and 814, handed out in the failed import, were not used up: the next import
        // starts again from 812 + 1.
        QCOMPARE(ids.text(0), QStringLiteral("812,813,814"));
    }

    void importCountsOnFromTheHighestId()
    {
        const Catalog catalog(*m_db, QStringLiteral("sr"));
        // An empty import stores nothing and returns 0, so lastId still reports 0.
        QCOMPARE(catalog.importActivities({}), 0);
        QCOMPARE(catalog.lastId(Catalog::Table::Activities), 0);
        food(QStringLiteral("sr"), 7, QStringLiteral("Hleb"), QStringLiteral("Testenine"));
        // Each food record lists name, kcal, protein, fat and carbs in that order, as the checks
        // on b below show.
        QCOMPARE(catalog.importFoods({{QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("3"), QStringLiteral("4")},
                                      {QStringLiteral("b"), QStringLiteral("5"), QStringLiteral("6"),
                                       QStringLiteral("7"), QStringLiteral("8")}}),
                 2);
        // The seeded food holds id 7, so the imports take 8 and 9 in record order.
        QCOMPARE(catalog.foodsByName(QStringLiteral("a")).value(0).id, 8);
        const auto b = catalog.foodsByName(QStringLiteral("b")).value(0);
        QCOMPARE(b.id, 9);
        QCOMPARE(b.kcal, QStringLiteral("5"));
        QCOMPARE(b.protein, QStringLiteral("6"));
        QCOMPARE(b.fat, QStringLiteral("7"));
        QCOMPARE(b.carbs, QStringLiteral("8"));
        // Records carry no category: an import puts every food in Moje namirnice, flagged custom
        // and not demo.
        QCOMPARE(b.category, QStringLiteral("Moje namirnice"));
        QVERIFY(b.custom);
        QVERIFY(!b.demo);
    }

    // de is a well-formed prefix, so unlike the statement row of tablesFollowThePrefix it does not
    // fall back to en, and the tables it names are missing.
    void changesReportFailureWithoutThrowing()
    {
        // A prefix whose tables do not exist: every single-row change fails, none throws.
        const Catalog catalog(*m_db, QStringLiteral("de"));
        // Each failed change must log a warning matching this pattern; ignoreMessage both hides it
        // and fails the test if it never appears.
        const auto warning = QRegularExpression(QStringLiteral("no such table: de_"));
        // One ignoreMessage covers one message, so it is repeated before each change.
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(!catalog.addActivity(QStringLiteral("x"), QStringLiteral("1")));
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(!catalog.removeActivity(QStringLiteral("x")));
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(!catalog.addFood(QStringLiteral("x"), {}, {}, {}, {}));
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(!catalog.removeFood(QStringLiteral("x")));
        // Reads and imports do throw: their caller shows the error.
        QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError, catalog.activityCategories());
        QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError,
                                 catalog.importActivities({{QStringLiteral("x"), QStringLiteral("1")}}));
        QVERIFY_THROWS_EXCEPTION(zv::store::DatabaseError,
                                 catalog.importFoods({{QStringLiteral("x"), {}, {}, {}, {}}}));
    }

    // Coefficients are stored as text, so these rows check which texts count as numbers above
    // zero.
    void selectableCountsUsePositiveCoefficients()
    {
        const QString en = QStringLiteral("en");
        category(en, 1, QStringLiteral("c positive"), QStringLiteral("5.994"));
        category(en, 2, QStringLiteral("c blank-led"), QStringLiteral(" 2"));
        category(en, 3, QStringLiteral("c empty"), QStringLiteral(""));
        category(en, 4, QStringLiteral("c null"), QVariant());
        category(en, 5, QStringLiteral("c zero"), QStringLiteral("0.0"));
        category(en, 6, QStringLiteral("c below one"), QStringLiteral(".5"));
        activity(en, 1, 1, QStringLiteral("10.5"), QStringLiteral("a1"));
        activity(en, 2, 1, QStringLiteral("9"), QStringLiteral("a2")); // "9" > "10.5" only as text
        activity(en, 3, 1, QStringLiteral("0"), QStringLiteral("a3"));
        activity(en, 4, 1, QStringLiteral("-1"), QStringLiteral("a4"));

        const Catalog catalog(*m_db, en);
        // Six categories but only three count: empty, null and 0.0 are not above zero, so the
        // blank-led " 2" and the leading-dot ".5" must count along with 5.994.
        QCOMPARE(catalog.selectableCategoryCount(), 3);
        // 10.5 and 9 are above zero while 0 and -1 are not, giving 2.
        QCOMPARE(catalog.selectableActivityCount(), 2);
        // The total is the sum of the two counts: 3 + 2 = 5.
        QCOMPARE(catalog.selectableTotal(), 5);
    }

    void treeReadsAreFilteredAndOrdered()
    {
        // Categories and foods go in out of name order so the reads' sorting shows.
        const QString en = QStringLiteral("en");
        category(en, 2, QStringLiteral("Walking"), QVariant());
        category(en, 1, QStringLiteral("Bicycling"), QStringLiteral("7.5"));
        activity(en, 1, 2, QStringLiteral("3.5"), QStringLiteral("walk, brisk"));
        activity(en, 2, 1, QStringLiteral("8"), QStringLiteral("mountain"));
        activity(en, 3, 2, QStringLiteral("2"), QStringLiteral("stroll"));
        activity(en, 4, 2, QStringLiteral("6"), QStringLiteral("hiking"));
        m_db->exec(QStringLiteral("INSERT INTO en_unos_kategorije (ime, slika) VALUES ('Voće', 'v'), ('Meso', 'm')"));
        food(en, 1, QStringLiteral("Šljiva"), QStringLiteral("Voće"));
        food(en, 2, QStringLiteral("Jabuka"), QStringLiteral("Voće"));
        food(en, 3, QStringLiteral("Ćevapi"), QStringLiteral("Meso"));

        const Catalog catalog(*m_db, en);
        const auto categories = catalog.activityCategories();
        // Bicycling comes first by name although its id, 1, was inserted after Walking's 2.
        QCOMPARE(namesOf(categories), (QStringList{QStringLiteral("Bicycling"), QStringLiteral("Walking")}));
        QCOMPARE(categories.at(0).id, 1);
        QCOMPARE(categories.at(0).coefficient, QStringLiteral("7.5"));
        // A null coefficient reads back as a null QString.
        QCOMPARE(categories.at(1).coefficient, QString());
        QCOMPARE(categories.at(1).picture, QStringLiteral("cat"));

        // Only category 2's three activities come back, sorted by name; mountain belongs to
        // category 1.
        const auto walking = catalog.activities(2);
        QCOMPARE(namesOf(walking),
                 (QStringList{QStringLiteral("hiking"), QStringLiteral("stroll"), QStringLiteral("walk, brisk")}));
        QCOMPARE(walking.at(2).coefficient, QStringLiteral("3.5"));
        QCOMPARE(walking.at(2).categoryId, 2);
        QVERIFY(walking.at(2).demo);
        QVERIFY(!walking.at(2).custom);
        // An unknown category id gives an empty list, not an error.
        QVERIFY(catalog.activities(99).isEmpty());
        // Every activity at once, grouped by category in id order, each group as activities() gives it.
        QCOMPARE(namesOf(catalog.allActivities()), namesOf(catalog.activities(1)) + namesOf(walking));

        // Food categories also sort by name whatever their insert order.
        QCOMPARE(namesOf(catalog.foodCategories()), (QStringList{QStringLiteral("Meso"), QStringLiteral("Voće")}));
        const auto fruit = catalog.foods(QStringLiteral("Voće"));
        QCOMPARE(namesOf(fruit), (QStringList{QStringLiteral("Jabuka"), QStringLiteral("Šljiva")}));
        QCOMPARE(fruit.at(0).kcal, QStringLiteral("100"));
        QCOMPARE(fruit.at(0).protein, QStringLiteral("1.5"));
        QCOMPARE(fruit.at(0).fat, QString()); // null
        QCOMPARE(fruit.at(0).carbs, QStringLiteral("3.2"));
        QCOMPARE(fruit.at(0).category, QStringLiteral("Voće"));

        QCOMPARE(catalog.categoryByName(QStringLiteral("Bicycling")).value().coefficient, QStringLiteral("7.5"));
        // The name look-up matches case exactly: lowercase bicycling finds nothing.
        QVERIFY(!catalog.categoryByName(QStringLiteral("bicycling")).has_value());
    }

    // Each row names two strings that must sort in this order under the Serbian Latin order;
    // several would flip under plain code-point order, such as Lubenica before Ljuta paprika,
    // since u follows j.
    void serbianLatinOrder_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("later");
        QTest::newRow("C < Č") << QStringLiteral("Cvekla") << QStringLiteral("Čaj");
        QTest::newRow("Č < Ć") << QStringLiteral("Čučnjevi") << QStringLiteral("Ćevapi");
        QTest::newRow("Ć < D") << QStringLiteral("Ćuretina") << QStringLiteral("Dinja");
        // Dz starts with the letter D and Džem with the single letter Dž, which comes after D, so
        // Dz sorts first.
        QTest::newRow("D < Dž") << QStringLiteral("Dz") << QStringLiteral("Džem");
        QTest::newRow("Dž < Đ") << QStringLiteral("Džem") << QStringLiteral("Đumbir");
        QTest::newRow("Đ < E") << QStringLiteral("Đus") << QStringLiteral("Eklera");
        QTest::newRow("L < Lj") << QStringLiteral("Lubenica") << QStringLiteral("Ljuta paprika");
        // By code points Njoke would precede Nz, j being below z; treating Nj as one letter after
        // N reverses that.
        QTest::newRow("N < Nj") << QStringLiteral("Nz") << QStringLiteral("Njoke");
        QTest::newRow("S < Š") << QStringLiteral("Sviranje") << QStringLiteral("Šah");
        QTest::newRow("Š < T") << QStringLiteral("Šah") << QStringLiteral("Tenis");
        QTest::newRow("Š < V") << QStringLiteral("Šah") << QStringLiteral("Video igre");
        QTest::newRow("Z < Ž") << QStringLiteral("Zumba") << QStringLiteral("Žitarice");
        // Lowercase ć still sorts before capital D, so the letter order decides, not case or code
        // point.
        QTest::newRow("case aside") << QStringLiteral("ćevapi") << QStringLiteral("Dinja");
        QTest::newRow("inside a name") << QStringLiteral("Pasulj") << QStringLiteral("Pašteta");
        // A name that is a prefix of a longer one sorts first.
        QTest::newRow("prefix first") << QStringLiteral("Sok") << QStringLiteral("Sok od jabuke");
        QTest::newRow("digits before letters") << QStringLiteral("7 dana") << QStringLiteral("Ajvar");
    }
    // Checks a strict order: earlier before later, never the reverse, and no name before itself.
    void serbianLatinOrder()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, later);
        const NameOrder order = NameOrder::serbianLatin();
        QVERIFY(order(earlier, later));
        QVERIFY(!order(later, earlier));
        QVERIFY(!order(earlier, earlier));
    }

    // Runs the same tree under the Serbian Latin order and under NameOrder::binary(); each row
    // lists the names every read must return.
    void treeReadsFollowTheNameOrder_data()
    {
        QTest::addColumn<bool>("serbian");
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<QStringList>("leisure");
        QTest::addColumn<QStringList>("gym");
        QTest::addColumn<QStringList>("meat");
        const QString leisure = QStringLiteral("Hobi i igre");
        const QString gym = QStringLiteral("Teretana");
        const QString chess = QStringLiteral("Šah");
        const QString games = QStringLiteral("Video igre");
        const QString squats = QStringLiteral("Čučnjevi");
        const QString circuit = QStringLiteral("Kružni trening");
        const QString cevapi = QStringLiteral("Ćevapi");
        const QString patty = QStringLiteral("Pljeskavica");
        QTest::newRow("Serbian") << true << QStringList{leisure, QStringLiteral("Šetnja"), gym}
                                 << QStringList{chess, games} << QStringList{squats, circuit}
                                 << QStringList{cevapi, patty};
        // Under binary order, names starting with Š, Č or Ć sort after every plain-letter name,
        // which reverses each pair and moves Šetnja last.
        QTest::newRow("binary") << false << QStringList{leisure, gym, QStringLiteral("Šetnja")}
                                << QStringList{games, chess} << QStringList{circuit, squats}
                                << QStringList{patty, cevapi};
    }
    void treeReadsFollowTheNameOrder()
    {
        QFETCH(bool, serbian);
        QFETCH(QStringList, categories);
        QFETCH(QStringList, leisure);
        QFETCH(QStringList, gym);
        QFETCH(QStringList, meat);
        const QString sr = QStringLiteral("sr");
        // Category ids 25, 1 and 6 are out of name order, so grouping by id and sorting by name
        // can be told apart.
        category(sr, 25, QStringLiteral("Hobi i igre"), QVariant());
        category(sr, 1, QStringLiteral("Šetnja"), QStringLiteral("3"));
        category(sr, 6, QStringLiteral("Teretana"), QVariant());
        activity(sr, 1, 25, QStringLiteral("1.5"), QStringLiteral("Šah"));
        activity(sr, 2, 6, QStringLiteral("5"), QStringLiteral("Čučnjevi"));
        activity(sr, 3, 25, QStringLiteral("1"), QStringLiteral("Video igre"));
        activity(sr, 4, 6, QStringLiteral("8"), QStringLiteral("Kružni trening"));
        m_db->exec(QStringLiteral("INSERT INTO sr_unos_kategorije (ime, slika) VALUES ('Roštilj', 'meso')"));
        food(sr, 1, QStringLiteral("Pljeskavica"), QStringLiteral("Roštilj"));
        food(sr, 2, QStringLiteral("Ćevapi"), QStringLiteral("Roštilj"));

        // The third argument sets the catalog's name order; the other tests construct it without
        // one.
        const Catalog catalog(*m_db, sr, serbian ? NameOrder::serbianLatin() : NameOrder::binary());
        QCOMPARE(namesOf(catalog.activityCategories()), categories);
        QCOMPARE(namesOf(catalog.activities(25)), leisure);
        // Category 6 precedes 25 by id and Šetnja, id 1, has no activities, so allActivities below
        // gives gym before leisure under both orders.
        QCOMPARE(namesOf(catalog.activities(6)), gym);
        // Each category's activities stay together, in category id order.
        QCOMPARE(namesOf(catalog.allActivities()), gym + leisure);
        QCOMPARE(namesOf(catalog.foods(QStringLiteral("Roštilj"))), meat);
    }

    void customActivitiesKeepTheirTextsAndOnlyTheyGo()
    {
        // Leading and trailing spaces, an apostrophe and double quotes, all to be stored and read
        // back unchanged.
        const QString name = QStringLiteral(" O'Brien \"x\" ");
        activity(QStringLiteral("en"), 7, 3, QStringLiteral("4"), name); // a catalog row of the same name
        const Catalog catalog(*m_db, QStringLiteral("en"));
        // The user's row takes id 7 + 1 = 8 and keeps the coefficient text exactly, spaces and
        // trailing zeros included; Evening walk then gets 9.
        QVERIFY(catalog.addActivity(name, QStringLiteral(" 8.200")));
        QVERIFY(catalog.addActivity(QStringLiteral("Evening walk"), QStringLiteral("2.5")));

        // The look-up returns both rows of that name, catalog and custom, in an order the test
        // does not rely on.
        const auto rows = catalog.activitiesByName(name);
        QCOMPARE(rows.size(), 2);
        const Activity mine = rows.at(0).custom ? rows.at(0) : rows.at(1);
        QCOMPARE(mine.id, 8);
        QCOMPARE(mine.name, name);
        QCOMPARE(mine.coefficient, QStringLiteral(" 8.200"));
        // User rows get the fixed custom category id and the picture korisnik, and are never demo.
        QCOMPARE(mine.categoryId, Catalog::CustomActivityCategoryId);
        QCOMPARE(mine.picture, QStringLiteral("korisnik"));
        QVERIFY(!mine.demo);

        // Export takes only custom rows: the catalog row with id 7 is left out, giving 2.
        const auto exported = catalog.exportActivities();
        QCOMPARE(exported.size(), 2);
        QCOMPARE(namesOf(exported), (QStringList{name, QStringLiteral("Evening walk")}));
        QCOMPARE(exported.at(0).coefficient, QStringLiteral(" 8.200"));

        // Removal takes the user's row and leaves the catalog's.
        QVERIFY(catalog.removeActivity(name));
        const auto left = catalog.activitiesByName(name);
        QCOMPARE(left.size(), 1);
        QVERIFY(!left.at(0).custom);
        // Returns true though it removes nothing: having no user row of that name is not a
        // failure.
        QVERIFY(catalog.removeActivity(name)); // nothing of the user's left: no row goes, no failure
        QCOMPARE(catalog.activitiesByName(name).size(), 1);

        // What was exported imports again as new rows of the user's category.
        QVERIFY(catalog.removeActivity(QStringLiteral("Evening walk")));
        // The exported records feed straight back into importActivities, and the round trip keeps
        // the names and coefficient texts.
        QCOMPARE(catalog.importActivities(exported), 2);
        const auto again = catalog.exportActivities();
        QCOMPARE(namesOf(again), namesOf(exported));
        QCOMPARE(again.at(0).coefficient, exported.at(0).coefficient);
        QCOMPARE(catalog.activities(Catalog::CustomActivityCategoryId).size(), 2);
    }

    // The same rules for foods under the sr set, where the catalog's Pasta holds id 40.
    void customFoodsKeepTheirTextsAndOnlyTheyGo()
    {
        food(QStringLiteral("sr"), 40, QStringLiteral("Pasta"), QStringLiteral("Testenine"));
        const Catalog catalog(*m_db, QStringLiteral("sr"));
        // The arguments after the name are kcal, protein, fat and carbs, so fat reads back as 20;
        // the new row takes id 41.
        QVERIFY(catalog.addFood(QStringLiteral("Pasta"), QStringLiteral("100"), QStringLiteral("1.5"),
                                QStringLiteral("20"), QStringLiteral("3.2")));
        // The record has a null fat text and a carbs text containing | characters, and both come
        // back unchanged from the export; it takes id 42.
        QCOMPARE(catalog.importFoods({{QStringLiteral(" Burek \"sa sirom\" "), QStringLiteral("300"),
                                       QStringLiteral("8"), QString(), QStringLiteral("x|delimiter|y")}}),
                 1);

        const auto pasta = catalog.foodsByName(QStringLiteral("Pasta"));
        QCOMPARE(pasta.size(), 2);
        const auto mine = pasta.at(0).custom ? pasta.at(0) : pasta.at(1);
        QCOMPARE(mine.id, 41);
        QCOMPARE(mine.category, QStringLiteral("Moje namirnice"));
        QCOMPARE(mine.picture, QString());
        QCOMPARE(mine.fat, QStringLiteral("20"));
        // Both user rows sit in Moje namirnice: the added Pasta and the imported food.
        QCOMPARE(catalog.foods(QStringLiteral("Moje namirnice")).size(), 2);

        const auto exported = catalog.exportFoods();
        QCOMPARE(exported.size(), 2);
        // Export order is not relied on; whichever record is not Pasta is the imported one.
        const FoodRecord& burek = exported.at(0).name == QStringLiteral("Pasta") ? exported.at(1) : exported.at(0);
        QCOMPARE(burek.name, QStringLiteral(" Burek \"sa sirom\" "));
        QCOMPARE(burek.kcal, QStringLiteral("300"));
        QCOMPARE(burek.fat, QString());
        QCOMPARE(burek.carbs, QStringLiteral("x|delimiter|y"));

        // Removal by name takes only the user's Pasta; the catalog's row with id 40 stays.
        QVERIFY(catalog.removeFood(QStringLiteral("Pasta")));
        const auto left = catalog.foodsByName(QStringLiteral("Pasta"));
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.at(0).id, 40);
    }
};

// Starts the tests under a QCoreApplication, since none of them needs a GUI.
QTEST_GUILESS_MAIN(TestStoreCatalog)
#include "tst_store_catalog.moc"
