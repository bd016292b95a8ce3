// The user's catalog of an installed program against the shipped one: copied at the first start, brought up to a
// newer shipped catalog with every row the user made carried across, and left as it was when that fails.

#include "core/error.h"
#include "store/catalogupgrade.h"
#include "store/database.h"
#include "store/dishes.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using zv::store::Database;
using zv::store::UserCatalogUpdate;

namespace {

// The one key used for every catalog in these tests, shipped and user alike, both when creating
// and when updating.
const QString Key = QStringLiteral("x'00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF'");

// One row to insert: the target table, its id, its ime value, and custom set for rows the user
// made.
struct Row {
    QString table;
    qint64 id;
    QString name;
    bool custom;
};

// A keyed catalog with both languages' tables, the given rows and content version.
void makeCatalog(const QString& path, int version, const QList<Row>& rows, const QString& extraSql = QString())
{
    const Database db = Database::open({path, Key, false, true});
    // Both languages' tables are created, so table names carry an "en_" or "sr_" prefix.
    zv::store::createCatalogTables(db, QStringLiteral("en"));
    zv::store::createCatalogTables(db, QStringLiteral("sr"));
    for (const Row& r : rows) {
        // Activity and food tables have different columns, so the suffix of the table name picks
        // the INSERT. Every food row gets the same text values, which the upgrade test later reads
        // back as "120/3.5/1.25/20".
        if (r.table.endsWith(QLatin1String("potrosnja_podkategorije")))
            db.exec(QStringLiteral("INSERT INTO %1 (id, id_kategorije, koeficijent, ime, slika, custom) "
                                   "VALUES (?1, 47, '4.5', ?2, 'korisnik', ?3)")
                        .arg(r.table),
                    {r.id, r.name, r.custom ? 1 : 0});
        else
            db.exec(QStringLiteral("INSERT INTO %1 (id, ime, kcal, prot, masti, UH, kategorija, custom) "
                                   "VALUES (?1, ?2, '120', '3.5', '1.25', '20', 'Moje namirnice', ?3)")
                        .arg(r.table),
                    {r.id, r.name, r.custom ? 1 : 0});
    }
    // Version 0 writes no version at all, so the catalog looks like one made before versions were
    // kept.
    if (version > 0)
        zv::store::writeCatalogVersion(db, version);
    // Runs last, after the rows and version, so it can add a trigger or drop a table from a
    // finished catalog.
    if (!extraSql.isEmpty())
        db.exec(extraSql);
}

// A file that cannot be opened reads as empty bytes, so comparing a missing file with an existing
// one fails.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the first column of the first result as an integer. It serves both for count(*) and for
// reading a single id.
qint64 count(const Database& db, const QString& sql, const QVariantList& values = {})
{
    return db.query({sql, values}).integer(0);
}

// The old user's catalog: two shipped rows and the user's own in every table of both languages.
const QList<Row> OldRows = {
    {QStringLiteral("en_potrosnja_podkategorije"), 100, QStringLiteral("Walking"), false},
    {QStringLiteral("en_potrosnja_podkategorije"), 101, QStringLiteral("My rope skipping"), true},
    {QStringLiteral("sr_potrosnja_podkategorije"), 100, QStringLiteral("Hodanje"), false},
    {QStringLiteral("sr_potrosnja_podkategorije"), 101, QStringLiteral("Moje preskakanje"), true},
    {QStringLiteral("en_unos_podkategorije"), 1, QStringLiteral("Butter"), false},
    {QStringLiteral("en_unos_podkategorije"), 2, QStringLiteral("Grandma's pie"), true},
    {QStringLiteral("en_unos_podkategorije"), 7, QStringLiteral("My smoothie"), true},
    {QStringLiteral("sr_unos_podkategorije"), 1, QStringLiteral("Puter"), false},
    {QStringLiteral("sr_unos_podkategorije"), 2, QStringLiteral("Bakina pita"), true},
};

// The newer shipped catalog: new rows, one of them on the id of a user's row (en food 2, sr activity 101).
const QList<Row> NewRows = {
    {QStringLiteral("en_potrosnja_podkategorije"), 100, QStringLiteral("Walking"), false},
    {QStringLiteral("en_potrosnja_podkategorije"), 102, QStringLiteral("Nordic walking"), false},
    {QStringLiteral("sr_potrosnja_podkategorije"), 100, QStringLiteral("Hodanje"), false},
    {QStringLiteral("sr_potrosnja_podkategorije"), 101, QStringLiteral("Nordijsko hodanje"), false},
    {QStringLiteral("en_unos_podkategorije"), 1, QStringLiteral("Butter"), false},
    {QStringLiteral("en_unos_podkategorije"), 2, QStringLiteral("Cheese"), false},
    {QStringLiteral("sr_unos_podkategorije"), 1, QStringLiteral("Puter"), false},
};

} // namespace

// QTest calls init before every test function, so each test starts with empty share and user
// directories.
class TestCatalogUpgrade : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstStartCopiesTheShippedCatalog();
    void sameVersionChangesNothing_data();
    void sameVersionChangesNothing();
    void everyOwnRowSurvivesANewerCatalog();
    void dishesSurviveANewerCatalog();
    void aFailedCopyLeavesTheOldFileInUse_data();
    void aFailedCopyLeavesTheOldFileInUse();
    void anUpdateStoppedBetweenItsRenamesIsPutBack();
    void aDamagedUserCatalogIsToldInOneSentence();

private:
    // Resetting the pointer in init destroys the previous QTemporaryDir, which removes its files
    // by default.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_shipped;
    QString m_user;
};

void TestCatalogUpgrade::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("share"))));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("user"))));
    m_shipped = m_dir->filePath(QStringLiteral("share/exercise.db"));
    m_user = m_dir->filePath(QStringLiteral("user/exercise.db"));
}

// With no user file present, the shipped catalog is copied byte for byte, and no ".part" file is
// left behind.
void TestCatalogUpgrade::firstStartCopiesTheShippedCatalog()
{
    makeCatalog(m_shipped, 3, NewRows);
    QCOMPARE(zv::store::updateUserCatalog(m_shipped, m_user, Key), UserCatalogUpdate::Copied);
    QCOMPARE(contents(m_user), contents(m_shipped));
    QVERIFY(!QFileInfo::exists(m_user + QStringLiteral(".part")));
}

void TestCatalogUpgrade::sameVersionChangesNothing_data()
{
    QTest::addColumn<int>("userVersion");
    QTest::addColumn<int>("shippedVersion");
    QTest::newRow("same version") << 2 << 2;
    QTest::newRow("older shipped catalog") << 3 << 2;
}

// A user catalog that is equal or newer is not rewritten: its bytes stay the same.
void TestCatalogUpgrade::sameVersionChangesNothing()
{
    QFETCH(int, userVersion);
    QFETCH(int, shippedVersion);
    makeCatalog(m_user, userVersion, OldRows);
    makeCatalog(m_shipped, shippedVersion, NewRows);
    const QByteArray before = contents(m_user);
    QCOMPARE(zv::store::updateUserCatalog(m_shipped, m_user, Key), UserCatalogUpdate::UpToDate);
    QCOMPARE(contents(m_user), before);
}

void TestCatalogUpgrade::everyOwnRowSurvivesANewerCatalog()
{
    // A catalog made before the version table existed counts as version 0.
    makeCatalog(m_user, 0, OldRows);
    makeCatalog(m_shipped, 2, NewRows);
    QCOMPARE(zv::store::updateUserCatalog(m_shipped, m_user, Key), UserCatalogUpdate::Upgraded);
    // A successful upgrade leaves neither the backup nor the new file behind.
    QVERIFY(!QFileInfo::exists(m_user + QStringLiteral(".bak")));
    QVERIFY(!QFileInfo::exists(m_user + QStringLiteral(".new")));

    const Database db = Database::open({m_user, Key, true, false});
    QCOMPARE(zv::store::catalogVersion(db), 2);
    // Every row the user made, in every table of both languages, with its values.
    for (const Row& r : OldRows) {
        if (!r.custom)
            continue;
        QCOMPARE(
            count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE ime = ?1 AND custom = 1").arg(r.table), {r.name}),
            1);
    }
    QCOMPARE(db.query({QStringLiteral("SELECT kcal || '/' || prot || '/' || masti || '/' || UH FROM "
                                      "en_unos_podkategorije WHERE ime = 'My smoothie'"),
                       {}})
                 .text(0),
             QStringLiteral("120/3.5/1.25/20"));
    // A user's row keeps its id where the new catalog leaves it free...
    QCOMPARE(count(db, QStringLiteral("SELECT id FROM en_unos_podkategorije WHERE ime = 'My smoothie'")), 7);
    // The new English activities use ids 100 and 102, so 101 stays free for "My rope skipping".
    // Likewise English food ids 1 and 2 leave 7 free.
    QCOMPARE(count(db, QStringLiteral("SELECT id FROM en_potrosnja_podkategorije WHERE ime = 'My rope skipping'")),
             101);
    // ...and moves to a free one where a new shipped row took it, which keeps its own.
    QCOMPARE(db.query({QStringLiteral("SELECT ime FROM sr_potrosnja_podkategorije WHERE id = 101"), {}}).text(0),
             QStringLiteral("Nordijsko hodanje"));
    // The new Serbian activity 101 takes that id, so the user's row must move. Only a larger id is
    // required, not a particular one.
    QVERIFY(count(db, QStringLiteral("SELECT id FROM sr_potrosnja_podkategorije WHERE ime = 'Moje preskakanje'"))
            > 101);
    QCOMPARE(db.query({QStringLiteral("SELECT ime FROM en_unos_podkategorije WHERE id = 2"), {}}).text(0),
             QStringLiteral("Cheese"));
    // The new catalog's rows are there, the old shipped rows come only from it.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM en_potrosnja_podkategorije WHERE ime = 'Nordic walking'")),
             1);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM en_unos_podkategorije WHERE ime = 'Butter'")), 1);
    // Only the 2 new shipped foods, Butter and Cheese, remain non-custom: the old shipped Butter
    // is not kept beside the new one.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM en_unos_podkategorije WHERE custom = 0")), 2);
}

// Saves an English dish and a Serbian dish that contains it by id, then checks that both, and the
// link between them, come through an upgrade unchanged.
void TestCatalogUpgrade::dishesSurviveANewerCatalog()
{
    using zv::store::Dishes;
    using zv::store::DishIngredientRow;
    using zv::store::StoredDish;
    makeCatalog(m_user, 1, OldRows);
    StoredDish stew{0, QStringLiteral("Stew"), 900.0, 3.0, {}, 0b10, {}};
    stew.per100g.values[0] = 88.5;
    stew.ingredients = {{DishIngredientRow::Kind::Official, 11529, std::nullopt, QStringLiteral("Tomatoes, red"), 400},
                        {DishIngredientRow::Kind::Own, std::nullopt, std::nullopt, QStringLiteral("My smoothie"), 200}};
    StoredDish lunch{0, QStringLiteral("Ručak"), std::nullopt, std::nullopt, {}, 0, {}};
    {
        const Database db = Database::open({m_user, Key, false, false, &zv::store::catalogSchema()});
        // save returns the new id. Storing it back into stew makes the later comparison of whole
        // structures include the id.
        stew.id = Dishes(db, QStringLiteral("en")).save(stew);
        lunch.ingredients = {{DishIngredientRow::Kind::Dish, std::nullopt, stew.id, QStringLiteral("Stew"), 150}};
        lunch.id = Dishes(db, QStringLiteral("sr")).save(lunch);
    }
    // A shipped catalog of the first layout, as an older generator made it: the upgrade brings it up too.
    makeCatalog(m_shipped, 2, NewRows);
    QCOMPARE(zv::store::updateUserCatalog(m_shipped, m_user, Key), UserCatalogUpdate::Upgraded);

    const Database db = Database::open({m_user, Key, true, false});
    // The user catalog ends up in the current layout as well as at the new content version.
    QCOMPARE(zv::store::schemaVersion(db), zv::store::catalogSchema().version());
    QCOMPARE(Dishes(db, QStringLiteral("en")).dish(stew.id), std::optional<StoredDish>(stew));
    QCOMPARE(Dishes(db, QStringLiteral("sr")).dish(lunch.id), std::optional<StoredDish>(lunch));
    // The Serbian lunch still refers to the English stew by the same id after the rows are carried
    // over.
    QCOMPARE(Dishes(db, QStringLiteral("sr")).dishesIn(lunch.id), QList<qint64>{stew.id});
}

void TestCatalogUpgrade::aFailedCopyLeavesTheOldFileInUse_data()
{
    QTest::addColumn<QString>("shippedSql");
    QTest::addColumn<QString>("reason");
    // The Serbian foods come last: the activities and English foods are carried before the failure, and must
    // not stay half done.
    QTest::newRow("a row is refused") << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON sr_unos_podkategorije "
                                                        "BEGIN SELECT RAISE(ABORT, 'no room for this row'); END")
                                      << QStringLiteral("no room for this row");
    // For a missing table, the table's name is the text that the error must contain.
    QTest::newRow("a table is missing") << QStringLiteral("DROP TABLE sr_unos_podkategorije")
                                        << QStringLiteral("sr_unos_podkategorije");
}

// Whatever step fails, the user's file must keep its exact bytes and version 1, with no ".new" or
// ".bak" file left, and the error must name the user's file and the reason.
void TestCatalogUpgrade::aFailedCopyLeavesTheOldFileInUse()
{
    QFETCH(QString, shippedSql);
    QFETCH(QString, reason);
    makeCatalog(m_user, 1, OldRows);
    makeCatalog(m_shipped, 2, NewRows, shippedSql);
    const QByteArray before = contents(m_user);
    try {
        zv::store::updateUserCatalog(m_shipped, m_user, Key);
        // Reached only when updateUserCatalog returns instead of throwing.
        QFAIL("no error");
    } catch (const zv::Error& e) {
        QVERIFY2(e.message().contains(m_user), qPrintable(e.message()));
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    QCOMPARE(contents(m_user), before);
    QVERIFY(!QFileInfo::exists(m_user + QStringLiteral(".new")));
    QVERIFY(!QFileInfo::exists(m_user + QStringLiteral(".bak")));
    const Database db = Database::open({m_user, Key, true, false});
    QCOMPARE(zv::store::catalogVersion(db), 1);
}

// Only the ".bak" file exists, as if the process stopped between the two renames. It is moved back
// to the user path, and its version 2 matches the shipped version 2, so the result is UpToDate
// with the same bytes and no ".bak" left.
void TestCatalogUpgrade::anUpdateStoppedBetweenItsRenamesIsPutBack()
{
    makeCatalog(m_user + QStringLiteral(".bak"), 2, OldRows);
    makeCatalog(m_shipped, 2, NewRows);
    const QByteArray old = contents(m_user + QStringLiteral(".bak"));
    QCOMPARE(zv::store::updateUserCatalog(m_shipped, m_user, Key), UserCatalogUpdate::UpToDate);
    QCOMPARE(contents(m_user), old);
    QVERIFY(!QFileInfo::exists(m_user + QStringLiteral(".bak")));
}

void TestCatalogUpgrade::aDamagedUserCatalogIsToldInOneSentence()
{
    makeCatalog(m_shipped, 2, NewRows);
    // 4096 bytes of 'x' carry no database header, so opening the file fails with the engine's "not
    // a database" message.
    const QByteArray damaged(4096, 'x');
    {
        QFile file(m_user);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    try {
        zv::store::updateUserCatalog(m_shipped, m_user, Key);
        QFAIL("no error");
    } catch (const zv::Error& e) {
        // The engine's sentence ends with a period of its own; inside ours it is a clause.
        QVERIFY2(e.message().contains(m_user), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("not a database")), qPrintable(e.message()));
        // Checking for ".." catches the engine's own period followed by the period of the
        // surrounding sentence.
        QVERIFY2(!e.message().contains(QLatin1String("..")), qPrintable(e.message()));
        QVERIFY2(e.message().endsWith(QLatin1String("database. The catalog stays as it was.")),
                 qPrintable(e.message()));
    }
    // A user file that cannot be read is left byte for byte as it was, not overwritten with the
    // shipped catalog.
    QCOMPARE(contents(m_user), damaged);
}

// Runs without a GUI application. The moc include is required by the Q_OBJECT class declared in
// this file.
QTEST_GUILESS_MAIN(TestCatalogUpgrade)
#include "tst_catalogupgrade.moc"
