#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace zv::store {

class Database;

// The layout of a database file through its versions, which the file carries as PRAGMA user_version. Version 0 is
// the layout `create` makes in an empty file (the files delivered so far have it); step i turns version i into
// version i + 1, so the current version is the number of steps. A change of layout, such as a new table, is one
// more step at the end of the list; a step once released is never edited, since files out there have taken it.
struct Schema {
    using Step = std::function<void(const Database&)>;

    Step create;             // the layout of version 0 in an empty file; empty when the program never makes the file
    std::vector<Step> steps; // in order: steps[i] upgrades version i to i + 1

    int version() const { return static_cast<int>(steps.size()); }
};

// Where the diary's upgrade to version 3, which gives every food its nutrients, finds those of the rows already
// there: the official foods' in the nutrient database by their number, the local and own foods' in the user's
// catalog by their name. An empty file name means the rows of that kind stay without values.
struct DiaryFillSources {
    QString nutritionFile;   // nutrition.db
    QString catalogFile;     // the user's exercise.db
    QString catalogPassword; // its key
};

// planner.db: the diary. The program makes it anew when it disappears while the program runs. An older file's
// rows take their nutrients from `sources`; the schema without sources suits a new, empty diary.
const Schema& diarySchema();
Schema diarySchema(const DiaryFillSources& sources);
// exercise.db: the catalogs with the user's own entries. Only the build-time generator makes it.
const Schema& catalogSchema();

// The layout version the file carries.
int schemaVersion(const Database& db);

// Brings an older file to the schema's version: the steps from the file's version on run in one transaction, which
// also records the new version, so a step that fails leaves the file exactly as it was and the error says which
// upgrade failed and why. A file at the schema's version is left alone. Throws DatabaseError, also for a file newer
// than the schema, which it never touches.
void upgradeSchema(const Database& db, const Schema& schema);

// What a file of a newer layout than this program knows is told: its name and both versions.
QString newerSchemaMessage(const QString& fileName, int fileVersion, int knownVersion);

// Table creation for the build-time generator and for tests; the program itself alters a file only through the
// schema's steps. Each helper creates what is missing and leaves existing tables as they are. Throws DatabaseError.

// The four catalog tables under `prefix` (passed through safeTablePrefix): activity categories, activities, food
// categories, foods. Decimal columns are TEXT: they hold the texts written (with a "."), read back unchanged. This is
// the layout of version 0: once every prefix is made, upgradeSchema(db, catalogSchema()) brings the file up to date.
void createCatalogTables(const Database& db, const QString& prefix);

// food_des, fd_group and nut_data, with the indexes that find one nutrient of one food and one group's foods.
void createNutritionTables(const Database& db);

// The diary table `data` in the current layout, its dates ISO 8601 text (YYYY-MM-DD), with an index on them; the
// file is switched to write-ahead logging. Call it outside a transaction.
void createDiaryTable(const Database& db);

} // namespace zv::store
