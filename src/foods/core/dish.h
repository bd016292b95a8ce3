#pragma once

#include "core/outcome.h"
#include "store/catalog.h"
#include "store/dishes.h"
#include "store/nutrition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// A dish: the user's own recipe, made of foods (official, local, own) and other dishes, with its values per 100 g
// of the finished dish. No widgets: the dish editor shows what these return.

namespace zv::foods {

// The heaviest amount the editor takes for an ingredient or a finished dish, in grams.
inline constexpr double kMostDishGrams = 99999;

// One ingredient as the arithmetic needs it.
struct DishIngredient {
    QString name; // as the user sees it, for the "at least" notes
    double grams = 0;
    // The food's ten values per 100 g (a local or own food knows four, the rest none); none at all when the food
    // is gone (an own food removed, a catalog without it): the dish then says which ingredient is missing.
    std::optional<store::NutrientValues> per100g;
};

// One value of the finished dish per 100 g: the sum of what the ingredients that know it bring. An ingredient
// without a value makes the amount a least one; it is never read as 0.
struct DishValue {
    double amount = 0;
    QStringList lackingIn; // the ingredients without a value for this nutrient, in the order of the dish

    bool atLeast() const { return !lackingIn.isEmpty(); }
};

struct DishValues {
    double ingredientGrams = 0; // the sum of the ingredients
    double cookedGrams = 0;     // what the finished dish weighs: the cooked weight given, else ingredientGrams
    std::array<DishValue, store::kNutrientCount> per100g{};
    QStringList missingFoods; // ingredients whose food is gone

    const DishValue& operator[](store::Nutrient n) const { return per100g[static_cast<std::size_t>(n)]; }
};

// Each value = sum of (the ingredient's value per 100 g x its grams / 100) x 100 / the cooked weight: cooking
// loses or gains water, so the same ingredients in a lighter dish are denser. A cooked weight that is none or not
// above 0 counts as the ingredients' sum. A dish without grams has every value 0 (checkDish() refuses storing it).
DishValues dishValues(const QList<DishIngredient>& ingredients, std::optional<double> cookedGrams);

// The four values a local or own food keeps (energy, protein, fat, carbohydrate, per 100 g), as the ten of an
// official food: the other six are unknown, not 0.
store::NutrientValues localFoodValues(std::optional<double> kcal, std::optional<double> protein,
                                      std::optional<double> fat, std::optional<double> carbohydrate);

// The field a refusal of the editor points at.
enum class DishField { Name, Ingredients, IngredientGrams, CookedWeight, Servings };
using DishRefusal = zv::Refusal<DishField>;

// What the editor holds when the user saves.
struct DishDraft {
    QString name;
    QList<DishIngredient> ingredients;
    std::optional<double> cookedGrams;
    std::optional<double> servings;
};

// Checks a dish before it is stored: a name (trimmed, not empty, not another dish's: `nameTaken` asks, without
// regard to case), at least one ingredient, each of more than 0 and at most 99,999 g, a cooked weight (when
// given) of more than 0 and at most 99,999 g, a number of servings (when given) above 0. The first fault found,
// in the order of the fields, with the reason in the interface's language.
std::optional<DishRefusal> checkDish(const DishDraft& draft, const std::function<bool(const QString&)>& nameTaken);

// A dish as an own food of the exchange file, so that any version of the program reads it: its energy, protein,
// fat and carbohydrate per 100 g of the finished dish, with one decimal. None for a dish with a value it does not
// know at all or one the file cannot hold (more than 999.9 kcal or 99.9 g): it would be read as another food.
std::optional<store::FoodRecord> dishAsOwnFood(const store::StoredDish& dish);

// Whether putting dish `candidate` into dish `dish` would make a dish contain itself, directly or through other
// dishes. `dishesIn` gives the dishes a dish lists as ingredients. Dishes are numbered by their stored ids; a dish
// not stored yet has none, and cannot be inside anything.
bool wouldContainItself(qint64 dish, qint64 candidate, const std::function<QList<qint64>(qint64)>& dishesIn);

} // namespace zv::foods
