#pragma once

#include "store/database.h"

#include <array>
#include <optional>

namespace zv::store {

// The official food list for a QueryModel: columns opis_hrane (the description), kategorija (the group's name)
// and ndb_no, ordered by description; only the foods of one group when `groupCode` is given.
SqlQuery foodListQuery(std::optional<qint64> groupCode = std::nullopt);

// How many rows the whole official list (no group) has, counted by the engine without reading them.
// Throws DatabaseError.
int officialFoodCount(const Database& db);

// The description of food `ndbNo`; none when the database has no such food. Throws DatabaseError.
std::optional<QString> officialDescription(const Database& db, qint64 ndbNo);

// The amount of nutrient `nutrNo` in 100 g of food `ndbNo`; none when the database holds no value for it.
std::optional<double> nutrientValue(const Database& db, qint64 ndbNo, int nutrNo);

// The ten nutrients the Foods page shows, in the order of its nutritive value panel.
enum class Nutrient { Energy, Fat, SaturatedFat, Cholesterol, Protein, Sodium, Carbohydrate, Fiber, Sugars, Calcium };

inline constexpr int kNutrientCount = 10;

// The nutrient numbers (nutr_no) of the standard reference, indexed by Nutrient: 208 energy (kcal), 204 total
// fat (g), 606 saturated fat (g), 601 cholesterol (mg), 203 protein (g), 307 sodium (mg), 205 carbohydrate (g),
// 291 dietary fibre (g), 269 sugars (g), 301 calcium (mg).
inline constexpr std::array<int, kNutrientCount> kNutrientNumbers = {208, 204, 606, 601, 203, 307, 205, 291, 269, 301};

constexpr int nutrientNumber(Nutrient n) { return kNutrientNumbers[static_cast<std::size_t>(n)]; }

// The ten values of one food per 100 g, as stored (not rounded). A nutrient the food has no row for is none.
struct NutrientValues {
    std::array<std::optional<double>, kNutrientCount> values{};

    const std::optional<double>& operator[](Nutrient n) const { return values[static_cast<std::size_t>(n)]; }
    std::optional<double>& operator[](Nutrient n) { return values[static_cast<std::size_t>(n)]; }
    bool operator==(const NutrientValues&) const = default;
};

// The ten nutrients of food `ndbNo`, read by one statement. A food that is not in the database gives ten nones.
// Throws DatabaseError.
NutrientValues nutrients(const Database& db, qint64 ndbNo);

} // namespace zv::store
