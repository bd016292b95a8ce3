#pragma once

#include "store/database.h"

#include <optional>

namespace zv::store {

// The official food list for a QueryModel: columns opis_hrane (the description), kategorija (the group's name)
// and ndb_no, ordered by description; only the foods of one group when `groupCode` is given.
SqlQuery foodListQuery(std::optional<qint64> groupCode = std::nullopt);

// The amount of nutrient `nutrNo` in 100 g of food `ndbNo`; none when the database holds no value for it.
std::optional<double> nutrientValue(const Database& db, qint64 ndbNo, int nutrNo);

} // namespace zv::store
