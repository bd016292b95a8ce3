// Layout versions of the database files: an older file is upgraded in one transaction keeping every row, a newer
// one is opened read-only and left byte for byte as it was, and a step that fails leaves the file as it was. Run on
// files made as the generator and the program make them, with step lists of the tests' own (the next layouts).

#include "store/catalog.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zv::store::Catalog;
using zv::store::Database;
using zv::store::DatabaseError;
using zv::store::Diary;
using zv::store::Schema;

namespace {

enum class Kind { Diary, Catalog };

const QString kCatalogKey = QStringLiteral("catalog-test-key");
const QDate kDay(2024, 2, 29);

// Returns an empty array when the file can't be opened, which is why callers check that the first
// copy is non-empty.
QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of every table, table by table in name order and row by row in rowid order.
QStringList dump(const Database& db)
{
    QStringList rows;
    QStringList tables;
    for (auto s = db.query({QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"), {}});
         !s.atEnd(); s.next())
        tables.append(s.text(0));
    for (const QString& table : std::as_const(tables)) {
        // The table name is put into the SQL with %1 inside double quotes, since a name can't be
        // bound as a value.
        for (auto s = db.query({QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), {}}); !s.atEnd();
             s.next()) {
            QStringList cells{table};
            for (int c = 0; c < s.columnCount(); ++c)
                cells.append(s.isNull(c) ? QStringLiteral("<null>") : s.text(c));
            // Each row becomes "table|cell|cell…", so rows of different tables never compare
            // equal.
            rows.append(cells.join(QLatin1Char('|')));
        }
    }
    return rows;
}

bool hasTable(const Database& db, const QString& name)
{
    // Counts sqlite_master entries of type table with that exact name, so an index of the same
    // name doesn't count.
    return db.query({QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1"), {name}})
               .integer(0)
        == 1;
}

const Schema& schemaOf(Kind kind)
{
    // Returns a reference to the shared schema. followedBy copies it before adding steps.
    return kind == Kind::Diary ? zv::store::diarySchema() : zv::store::catalogSchema();
}

// The file's schema with further steps after its own: the layouts still to come.
Schema followedBy(Kind kind, const std::vector<Schema::Step>& more)
{
    Schema schema = schemaOf(kind);
    // Each added step raises version() by one: with two steps the file is expected at today + 2.
    schema.steps.insert(schema.steps.end(), more.begin(), more.end());
    return schema;
}

} // namespace

class TestStoreSchema : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Numbers each file todaysFile makes, so the first is file1.db and no test reuses another's
    // file.
    int m_files = 0;

    Database openAs(Kind kind, const QString& file, const Schema* schema, bool readOnly = false) const
    {
        // Diary files are opened with no key and catalog files with kCatalogKey. Creation is off,
        // so a missing file isn't made anew. A null schema opens the file without any layout
        // steps.
        return Database::open({file, kind == Kind::Diary ? QString() : kCatalogKey, readOnly, false, schema});
    }

    // A file of today's layout with rows, made as the generator makes it and filled as the program fills it; empty
    // when the program refused a row.
    QString todaysFile(Kind kind)
    {
        const QString file = m_dir.filePath(QStringLiteral("file%1.db").arg(++m_files));
        if (kind == Kind::Diary) {
            // The connection lives only inside this branch, so the file is closed by the time its
            // name is returned.
            const Database db = Database::open({file, QString(), false, true});
            zv::store::createDiaryTable(db);
            const Diary diary(db);
            // Fields follow the diary columns: grams, title, kcal, day, food number. The quoted
            // title checks that quotes survive dump.
            diary.insert({250, QStringLiteral("Bread"), 665, kDay, 18069});
            diary.insert({30, QStringLiteral("Cheese, \"swiss\""), 113, kDay, 1040});
            diary.insert({100, QStringLiteral("Apple"), 52, kDay.addDays(1), 9003});
        } else {
            const Database db = Database::open({file, kCatalogKey, false, true});
            // Each prefix gets its own set of catalog tables, filled the same way.
            for (const QString& prefix : {QStringLiteral("en"), QStringLiteral("sr")}) {
                zv::store::createCatalogTables(db, prefix);
                db.exec(QStringLiteral("INSERT INTO %1_potrosnja_kategorije VALUES (47, 'Mine', 'korisnik', NULL)")
                            .arg(prefix));
                db.exec(QStringLiteral("INSERT INTO %1_unos_kategorije VALUES (?1, '')").arg(prefix),
                        {Catalog::CustomFoodCategory});
                const Catalog catalog(db, prefix);
                // Returns an empty name if either add is refused. Every caller verifies the name
                // is non-empty.
                if (!catalog.addActivity(QStringLiteral("Rowing ") + prefix, QStringLiteral("5.994"))
                    || !catalog.addFood(QStringLiteral("Ajvar"), QStringLiteral("80"), QStringLiteral("1.5"), QString(),
                                        QStringLiteral("9")))
                    return QString();
            }
            // Marks the filled file with the catalog's current version, which the next test
            // expects from schemaVersion.
            zv::store::upgradeSchema(db, zv::store::catalogSchema());
        }
        return file;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Row names are the file names. The three _data slots below share these rows.
    void kinds_data()
    {
        QTest::addColumn<bool>("diary");
        QTest::newRow("planner.db") << true;
        QTest::newRow("exercise.db, keyed") << false;
    }

    void todaysFileIsUpgradedKeepingEveryRow_data() { kinds_data(); }
    void todaysFileIsUpgradedKeepingEveryRow()
    {
        QFETCH(bool, diary);
        const Kind kind = diary ? Kind::Diary : Kind::Catalog;
        const QString file = todaysFile(kind);
        QVERIFY(!file.isEmpty());
        const int today = schemaOf(kind).version();
        QStringList rows;
        {
            const Database db = openAs(kind, file, &schemaOf(kind));
            QCOMPARE(zv::store::schemaVersion(db), today);
            rows = dump(db);
        }
        // The diary file holds three rows. The catalog file holds its rows in both en_ and sr_
        // tables.
        QVERIFY(rows.size() >= 3);

        // Captured by reference in both steps, so it counts how many times any step runs, across
        // every open.
        int stepsRun = 0;
        const Schema next = followedBy(
            kind,
            {
                [&](const Database& db) {
                    ++stepsRun;
                    db.exec(QStringLiteral("CREATE TABLE walk (day TEXT PRIMARY KEY, km REAL NOT NULL)"));
                },
                [&](const Database& db) {
                    ++stepsRun;
                    db.exec(QStringLiteral("CREATE TABLE sleep (day TEXT NOT NULL, hours REAL)"));
                    // Writes into the table the first step made, so the steps must run in order
                    // within one upgrade.
                    db.exec(QStringLiteral("INSERT INTO walk VALUES ('2024-02-29', 80.5)"));
                },
            });

        // A connection that may not write leaves an older file as it is.
        {
            const Database reader = openAs(kind, file, &next, /*readOnly=*/true);
            QCOMPARE(stepsRun, 0);
            // A read-only connection runs no step and reports the old version.
            QCOMPARE(zv::store::schemaVersion(reader), today);
        }
        {
            const Database db = openAs(kind, file, &next);
            QCOMPARE(stepsRun, 2);
            QCOMPARE(zv::store::schemaVersion(db), today + 2);
            QVERIFY(db.notice().isEmpty());
            QVERIFY(hasTable(db, QStringLiteral("sleep")));
            // The sleep table adds no rows. The walk row comes last because dump orders tables by
            // name, and "walk" sorts after "data", "en_…" and "sr_…".
            QCOMPARE(dump(db), rows + QStringList{QStringLiteral("walk|2024-02-29|80.5")});
        }
        // Another connection sees it all committed, and nothing runs twice.
        const Database again = openAs(kind, file, &next);
        // The file is already at today + 2, so opening it again runs no step.
        QCOMPARE(stepsRun, 2);
        QCOMPARE(zv::store::schemaVersion(again), today + 2);
    }

    void newerFileIsOpenedReadOnlyAndLeftAsItIs_data() { kinds_data(); }
    void newerFileIsOpenedReadOnlyAndLeftAsItIs()
    {
        QFETCH(bool, diary);
        const Kind kind = diary ? Kind::Diary : Kind::Catalog;
        const QString file = todaysFile(kind);
        QVERIFY(!file.isEmpty());
        const int known = schemaOf(kind).version();
        const int newer = known + 3;
        QStringList rows;
        {
            // Opened with no schema, so user_version can be set past what the code knows.
            const Database db = openAs(kind, file, nullptr);
            db.exec(QStringLiteral("PRAGMA user_version = %1").arg(newer));
            rows = dump(db);
        }
        // Read after that connection has closed, so these are the bytes the next open must leave
        // untouched.
        const QByteArray original = bytesOf(file);
        QVERIFY(!original.isEmpty());
        {
            const Database db = openAs(kind, file, &schemaOf(kind));
            const QString notice = db.notice();
            // The notice names the file, the file's version, the highest known version and
            // read-only mode.
            QVERIFY2(notice.contains(file) && notice.contains(QStringLiteral("version %1").arg(newer))
                         && notice.contains(QStringLiteral("up to %1").arg(known))
                         && notice.contains(QLatin1String("read-only")),
                     qPrintable(notice));
            QCOMPARE(dump(db), rows); // it reads
            try {
                db.exec(QStringLiteral("CREATE TABLE intruder (x INTEGER)"));
                QFAIL("a newer file was written to");
            } catch (const DatabaseError& e) {
                // Writes are refused with a DatabaseError whose message is exactly the notice.
                QCOMPARE(e.message(), notice); // the refusal says why
            }
            // Checked for the diary kind only. A higher-level insert is refused as well as raw
            // SQL.
            if (kind == Kind::Diary)
                QVERIFY_THROWS_EXCEPTION(DatabaseError, Diary(db).insert({1, QStringLiteral("x"), 1, kDay, 1}));
            // Asked directly, the upgrade refuses too.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, zv::store::upgradeSchema(db, schemaOf(kind)));
        }
        QCOMPARE(bytesOf(file), original);
    }

    void failingStepLeavesTheFileAsItWas_data() { kinds_data(); }
    void failingStepLeavesTheFileAsItWas()
    {
        QFETCH(bool, diary);
        const Kind kind = diary ? Kind::Diary : Kind::Catalog;
        const QString file = todaysFile(kind);
        QVERIFY(!file.isEmpty());
        const int today = schemaOf(kind).version();
        QStringList rows;
        {
            const Database db = openAs(kind, file, &schemaOf(kind));
            rows = dump(db);
        }
        const QByteArray original = bytesOf(file);
        // A table of today's layout in each kind, whose rows the failing step deletes.
        const QString someTable = kind == Kind::Diary ? QStringLiteral("data") : QStringLiteral("en_unos_kategorije");

        // The first step succeeds, the second changes rows and then fails.
        const Schema broken = followedBy(
            kind,
            {
                [](const Database& db) { db.exec(QStringLiteral("CREATE TABLE walk (day TEXT, km REAL)")); },
                [&](const Database& db) {
                    db.exec(QStringLiteral("INSERT INTO walk VALUES ('2024-02-29', 80)"));
                    db.exec(QStringLiteral("DELETE FROM %1").arg(someTable));
                    // Fails only after earlier changes in the same step, and after the whole first
                    // step, so all of them must be undone.
                    db.exec(QStringLiteral("INSERT INTO nosuch VALUES (1)"));
                },
            });
        // Stays empty if opening doesn't throw, and then the check below fails, since an empty
        // message contains no file name.
        QString message;
        try {
            // The upgrade runs while the file is being opened, so the failure surfaces as a
            // DatabaseError from open.
            openAs(kind, file, &broken);
        } catch (const DatabaseError& e) {
            message = e.message();
        }
        // The message gives the file, the version the upgrade started from, the version it aimed
        // for, and SQLite's own error text.
        QVERIFY2(message.contains(file) && message.contains(QStringLiteral("version %1").arg(today))
                     && message.contains(QStringLiteral("version %1").arg(today + 2))
                     && message.contains(QLatin1String("no such table: nosuch")),
                 qPrintable(message));

        // Byte-for-byte equality shows that nothing from either step, nor any version change,
        // reached the file.
        QCOMPARE(bytesOf(file), original);
        // Opened again with today's schema: the file still works at its old version, with no walk
        // table and every row kept.
        const Database db = openAs(kind, file, &schemaOf(kind));
        QCOMPARE(zv::store::schemaVersion(db), today);
        QVERIFY(!hasTable(db, QStringLiteral("walk")));
        QCOMPARE(dump(db), rows);
    }
};

QTEST_GUILESS_MAIN(TestStoreSchema)
#include "tst_store_schema.moc"
