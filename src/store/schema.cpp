#include "store/schema.h"

#include "core/numbers.h"
#include "core/translation.h"
#include "store/database.h"
#include "store/diary.h"
#include "store/dishes.h"
#include "store/nutrition.h"
#include "store/tableprefix.h"

#include <QHash>
#include <QSet>

#include <cmath>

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

// The nine nutrient columns, each put into `pattern` as its %1, joined by commas.
QString nutrientColumns(const QString& pattern)
{
    QStringList columns;
    for (const char* column : kDiaryNutrientColumns)
        columns.append(pattern.arg(QLatin1String(column)));
    return columns.join(QStringLiteral(", "));
}

// A value of the catalog's text columns ("12.5"), read as the Foods page reads it; none for an empty or unreadable
// one.
std::optional<double> catalogNumber(const QString& text) { return parseDotNumber(text.trimmed()); }

// Fills the temporary table `temp.fill_official` with the per-100 g values of every official food, read from the
// nutrient database through a connection of its own (a file cannot be attached inside the upgrade's transaction).
void loadOfficialValues(const Database& diary, const QString& nutritionFile)
{
    const Database nutrition = Database::open({nutritionFile, QString(), /*readOnly=*/true});
    QHash<qint64, Nutrients> foods;
    QStringList numbers;
    for (const Nutrient n : kDiaryNutrients)
        numbers.append(QString::number(nutrientNumber(n)));
    for (Statement s = nutrition.query({QStringLiteral("SELECT ndb_no, nutr_no, nutr_val FROM nut_data "
                                                       "WHERE nutr_no IN (%1)")
                                            .arg(numbers.join(QLatin1Char(','))),
                                        {}});
         !s.atEnd(); s.next()) {
        const int nutrNo = int(s.integer(1));
        for (const Nutrient n : kDiaryNutrients)
            if (nutrientNumber(n) == nutrNo)
                foods[s.integer(0)][n] = s.real(2);
    }
    Statement insert = diary.prepare(
        QStringLiteral("INSERT INTO temp.fill_official VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
    for (auto food = foods.cbegin(); food != foods.cend(); ++food) {
        insert.bind(1, food.key());
        for (std::size_t i = 0; i < food->amounts.size(); ++i)
            insert.bind(2 + int(i), food->amounts[i] ? QVariant(*food->amounts[i]) : QVariant());
        insert.exec();
    }
}

// Fills `temp.fill_local` with the per-100 g protein, fat and carbohydrate of the catalog's foods, under either
// language's tables, whose name is one food's alone. The same dish under both languages with the same values is
// one food; one name with two sets of values is no food's, and its diary rows stay without values.
void loadLocalValues(const Database& diary, const DiaryFillSources& sources)
{
    const Database catalog = Database::open({sources.catalogFile, sources.catalogPassword, /*readOnly=*/true});
    QStringList tables;
    for (Statement s = catalog.query({QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                     "AND name GLOB '*_unos_podkategorije'"),
                                      {}});
         !s.atEnd(); s.next())
        tables.append(s.text(0));
    QHash<QString, QSet<QString>> valuesByName;
    QHash<QString, Nutrients> foods;
    for (const QString& table : std::as_const(tables)) {
        for (Statement s = catalog.query({QStringLiteral("SELECT ime, prot, masti, UH FROM \"%1\"").arg(table), {}});
             !s.atEnd(); s.next()) {
            const QString name = s.text(0);
            valuesByName[name].insert(s.text(1).trimmed() + QLatin1Char('|') + s.text(2).trimmed() + QLatin1Char('|')
                                      + s.text(3).trimmed());
            Nutrients& food = foods[name];
            food[Nutrient::Protein] = catalogNumber(s.text(1));
            food[Nutrient::Fat] = catalogNumber(s.text(2));
            food[Nutrient::Carbohydrate] = catalogNumber(s.text(3));
        }
    }
    Statement insert = diary.prepare(
        QStringLiteral("INSERT INTO temp.fill_local VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
    for (auto food = foods.cbegin(); food != foods.cend(); ++food) {
        if (valuesByName.value(food.key()).size() != 1)
            continue;
        insert.bind(1, food.key());
        for (std::size_t i = 0; i < food->amounts.size(); ++i)
            insert.bind(2 + int(i), food->amounts[i] ? QVariant(*food->amounts[i]) : QVariant());
        insert.exec();
    }
}

// Version 3: every food keeps what its portion held of the nine nutrients; older rows take it from the sources.
// The table is written anew in rowid order, keeping each row's rowid (the grids' order and identity), because the
// engine writes a million rows once faster than it adds nine columns and then rewrites each row with their values.
void addNutrients(const Database& db, const DiaryFillSources& sources)
{
    const QString columns = nutrientColumns(QStringLiteral("%1 REAL"));
    const bool hasRows = db.query({QStringLiteral("SELECT EXISTS (SELECT 1 FROM data)"), {}}).integer(0);
    if (!hasRows) {
        for (const char* column : kDiaryNutrientColumns)
            db.exec(QStringLiteral("ALTER TABLE data ADD COLUMN %1 REAL").arg(QLatin1String(column)));
        return;
    }
    db.exec(QStringLiteral("CREATE TEMP TABLE fill_official (ndb_no INTEGER PRIMARY KEY, %1)").arg(columns));
    db.exec(QStringLiteral("CREATE TEMP TABLE fill_local (name TEXT PRIMARY KEY, %1)").arg(columns));
    // Older versions recorded a local food with the number 0 instead of none.
    const auto has = [&db](const char* condition) {
        return db
            .query({QStringLiteral("SELECT EXISTS (SELECT 1 FROM data WHERE %1)").arg(QLatin1String(condition)), {}})
            .integer(0);
    };
    // A source that cannot be read (missing, damaged, another key) leaves its rows without values, which show as
    // unknown: the diary must open all the same, and a source half read fills nothing.
    if (!sources.nutritionFile.isEmpty() && has("ndb_no")) {
        try {
            loadOfficialValues(db, sources.nutritionFile);
        } catch (const DatabaseError&) {
            db.exec(QStringLiteral("DELETE FROM temp.fill_official"));
        }
    }
    if (!sources.catalogFile.isEmpty() && has("coalesce(ndb_no, 0) = 0")) {
        try {
            loadLocalValues(db, sources);
        } catch (const DatabaseError&) {
            db.exec(QStringLiteral("DELETE FROM temp.fill_local"));
        }
    }

    db.exec(QStringLiteral("CREATE TABLE data_nutrients ("
                           "volume_gr INTEGER, food_title TEXT, kcal INTEGER, date_row TEXT, ndb_no INTEGER, %1)")
                .arg(columns));
    // An official row finds its food by number and a local one by name; a row finds at most one of the two.
    db.exec(QStringLiteral("INSERT INTO data_nutrients (rowid, volume_gr, food_title, kcal, date_row, ndb_no, %1) "
                           "SELECT d.rowid, d.volume_gr, d.food_title, d.kcal, d.date_row, d.ndb_no, %2 FROM data d "
                           "LEFT JOIN temp.fill_official o ON o.ndb_no = d.ndb_no "
                           "LEFT JOIN temp.fill_local l ON coalesce(d.ndb_no, 0) = 0 AND l.name = d.food_title "
                           "ORDER BY d.rowid")
                .arg(nutrientColumns(QStringLiteral("%1")),
                     nutrientColumns(QStringLiteral("coalesce(o.%1, l.%1) * d.volume_gr / 100.0"))));
    db.exec(QStringLiteral("DROP TABLE data"));
    db.exec(QStringLiteral("ALTER TABLE data_nutrients RENAME TO data"));
    db.exec(QStringLiteral("CREATE INDEX data_date_row ON data (date_row)"));
    db.exec(QStringLiteral("DROP TABLE temp.fill_official"));
    db.exec(QStringLiteral("DROP TABLE temp.fill_local"));
}

} // namespace

Schema diarySchema(const DiaryFillSources& sources)
{
    // One step per change of layout, appended; the file's version says how many it has taken.
    return {createDiaryLayout,
            {addWeightLog, addActivityTable, [sources](const Database& db) { addNutrients(db, sources); }}};
}

const Schema& diarySchema()
{
    static const Schema schema = diarySchema(DiaryFillSources{});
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
