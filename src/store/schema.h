#pragma once

#include <QString>

namespace zv::store {

class Database;

// Table creation for the build-time generator and for tests; the program itself never creates or alters a table.
// Each helper creates what is missing and leaves existing tables as they are. Throws DatabaseError.

// The four catalog tables under `prefix` (passed through safeTablePrefix): activity categories, activities, food
// categories, foods. Decimal columns are TEXT: they hold the texts written (with a "."), read back unchanged.
void createCatalogTables(const Database& db, const QString& prefix);

// food_des, fd_group and nut_data, with the indexes that find one nutrient of one food and one group's foods.
void createNutritionTables(const Database& db);

// The diary table `data`, its dates ISO 8601 text (YYYY-MM-DD), with an index on them; the file is switched to
// write-ahead logging. Call it outside a transaction.
void createDiaryTable(const Database& db);

} // namespace zv::store
