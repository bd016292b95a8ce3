#include "store/schema.h"

#include "core/translation.h"
#include "store/database.h"
#include "store/dishes.h"
#include "store/tableprefix.h"

namespace zv::store {

namespace {

void createDiaryLayout(const Database& db)
{
    // Every add is a transaction of its own that must be on the disk before the user is told it succeeded: with a
    // write-ahead log a commit costs one sync instead of three. The mode is kept in the file, and it cannot be
    // changed inside a transaction.
    db.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    Transaction transaction(db);
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS data ("
                           "volume_gr INTEGER, food_title TEXT, kcal INTEGER, date_row TEXT, ndb_no INTEGER)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS data_date_row ON data (date_row)"));
    transaction.commit();
}

// Version 1: the weight log, one weight a day.
void addWeightLog(const Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE weight (date_row TEXT PRIMARY KEY NOT NULL, kg REAL NOT NULL)"));
}

// Version 2: the activities of a day beside its foods, what the day burnt against what it ate.
void addActivityTable(const Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS activity ("
                           "date_row TEXT, title TEXT, minutes INTEGER, kcal INTEGER)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS activity_date_row ON activity (date_row)"));
}

} // namespace

const Schema& diarySchema()
{
    // One step per change of layout, appended; the file's version says how many it has taken.
    static const Schema schema{createDiaryLayout, {addWeightLog, addActivityTable}};
    return schema;
}

const Schema& catalogSchema()
{
    // The generator makes version 0; the steps are the user's additions since.
    static const Schema schema{{}, {createDishTables}};
    return schema;
}

int schemaVersion(const Database& db)
{
    return static_cast<int>(db.query({QStringLiteral("PRAGMA user_version"), {}}).integer(0));
}

QString newerSchemaMessage(const QString& fileName, int fileVersion, int knownVersion)
{
    return zv::_("The database \"%1\" has version %2 of its layout, from a newer version of the program; this "
                 "program knows versions up to %3. The file is opened read-only and is left as it is: changes "
                 "cannot be stored in it.")
        .arg(fileName)
        .arg(fileVersion)
        .arg(knownVersion);
}

void upgradeSchema(const Database& db, const Schema& schema)
{
    const int found = schemaVersion(db);
    const int target = schema.version();
    if (found == target)
        return;
    if (found > target)
        throw DatabaseError(newerSchemaMessage(db.fileName(), found, target));
    try {
        Transaction transaction(db);
        for (int version = found; version < target; ++version)
            schema.steps[static_cast<std::size_t>(version)](db);
        // The header's version is written in the same transaction: the steps and the number stand or fall together.
        db.exec(QStringLiteral("PRAGMA user_version = %1").arg(target));
        transaction.commit();
    } catch (const zv::Error& e) {
        throw DatabaseError(zv::_("Cannot bring the database \"%1\" from version %2 of its layout to version %3; "
                                  "the file is left as it was. The cause: %4")
                                .arg(db.fileName())
                                .arg(found)
                                .arg(target)
                                .arg(e.message()));
    }
}

void createCatalogTables(const Database& db, const QString& prefix)
{
    const QString p = safeTablePrefix(prefix);
    // `id` is the rowid, so a new row with an id already taken fails instead of making a twin.
    const QString statements[] = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_potrosnja_kategorije ("
                       "id INTEGER PRIMARY KEY, ime TEXT NOT NULL, slika TEXT NOT NULL DEFAULT '', koeficijent TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_potrosnja_podkategorije ("
                       "id INTEGER PRIMARY KEY, id_kategorije INTEGER NOT NULL, koeficijent TEXT, ime TEXT NOT NULL, "
                       "slika TEXT NOT NULL DEFAULT '', demo INTEGER NOT NULL DEFAULT 0, "
                       "custom INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_potrosnja_podkategorije_kategorija "
                       "ON %1_potrosnja_podkategorije (id_kategorije, ime)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_potrosnja_podkategorije_ime "
                       "ON %1_potrosnja_podkategorije (ime)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_unos_kategorije ("
                       "ime TEXT NOT NULL, slika TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1_unos_podkategorije ("
                       "id INTEGER PRIMARY KEY, ime TEXT NOT NULL, kcal TEXT, prot TEXT, masti TEXT, UH TEXT, "
                       "kategorija TEXT NOT NULL, slika TEXT NOT NULL DEFAULT '', demo INTEGER NOT NULL DEFAULT 0, "
                       "custom INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_unos_podkategorije_kategorija "
                       "ON %1_unos_podkategorije (kategorija, ime)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_unos_podkategorije_ime ON %1_unos_podkategorije (ime)"),
    };
    Transaction transaction(db);
    for (const QString& sql : statements)
        db.exec(sql.arg(p));
    transaction.commit();
}

void createNutritionTables(const Database& db)
{
    Transaction transaction(db);
    // Food numbers and group codes are integers: a number typed or read with leading zeros ("01001") still finds
    // its row, since the column's integer affinity converts the bound text.
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS fd_group ("
                           "fdgrp_cd INTEGER PRIMARY KEY, fdgrp_desc TEXT NOT NULL)"));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS food_des ("
                           "ndb_no INTEGER PRIMARY KEY, fdgrp_cd INTEGER NOT NULL, \"desc\" TEXT NOT NULL)"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS food_des_group ON food_des (fdgrp_cd, \"desc\")"));
    db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS food_des_desc ON food_des (\"desc\")"));
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS nut_data ("
                           "ndb_no INTEGER NOT NULL, nutr_no INTEGER NOT NULL, nutr_val REAL NOT NULL, "
                           "PRIMARY KEY (ndb_no, nutr_no)) WITHOUT ROWID"));
    transaction.commit();
}

void createDiaryTable(const Database& db)
{
    createDiaryLayout(db);
    upgradeSchema(db, diarySchema());
}

} // namespace zv::store
