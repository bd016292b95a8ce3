/*
 * Computes a dish's values per 100 g of the finished dish from its ingredients and checks a dish
 * draft before it is stored. It also turns a stored dish into an own-food exchange record and
 * detects dishes that would contain themselves. dishValues() sums what each ingredient brings and
 * records which ingredients lack each nutrient. checkDish() returns the first refusal in field
 * order. wouldContainItself() walks the dish graph through a callback, so it needs no store of its
 * own.
 */
#include "foods/core/dish.h"

#include "core/translation.h"
#include "exchange/records.h"

#include <QSet>

#include <cmath>

namespace zv::foods {

// Example: 200 g at 50 kcal and 100 g at 300 kcal bring 100 + 300 = 400 kcal; cooked to 250 g,
// that gives 400 × 100 / 250 = 160 kcal per 100 g.
DishValues dishValues(const QList<DishIngredient>& ingredients, std::optional<double> cookedGrams)
{
    DishValues dish;
    for (const DishIngredient& ingredient : ingredients)
        dish.ingredientGrams += ingredient.grams;
    // No cooked weight, or one of 0 or less, means the ingredients' sum.
    dish.cookedGrams = cookedGrams && *cookedGrams > 0 ? *cookedGrams : dish.ingredientGrams;

    std::array<double, store::kNutrientCount> portionSums{};
    for (const DishIngredient& ingredient : ingredients) {
        // An ingredient whose food is gone also lands in every nutrient's lacking list below.
        if (!ingredient.per100g)
            dish.missingFoods.append(ingredient.name);
        for (std::size_t i = 0; i < portionSums.size(); ++i) {
            const std::optional<double> value = ingredient.per100g ? ingredient.per100g->values[i] : std::nullopt;
            if (value)
                portionSums[i] += *value * ingredient.grams / 100.0;
            else
                dish.per100g[i].lackingIn.append(ingredient.name);
        }
    }
    // With no grams at all, the amounts stay 0 instead of dividing by zero.
    if (dish.cookedGrams > 0)
        for (std::size_t i = 0; i < portionSums.size(); ++i)
            dish.per100g[i].amount = portionSums[i] * 100.0 / dish.cookedGrams;
    return dish;
}

store::NutrientValues localFoodValues(std::optional<double> kcal, std::optional<double> protein,
                                      std::optional<double> fat, std::optional<double> carbohydrate)
{
    store::NutrientValues values;
    values[store::Nutrient::Energy] = kcal;
    values[store::Nutrient::Protein] = protein;
    values[store::Nutrient::Fat] = fat;
    values[store::Nutrient::Carbohydrate] = carbohydrate;
    return values;
}

namespace {

// NaN and infinity fail isfinite; the accepted range is above 0 and up to kMostDishGrams.
bool isDishWeight(double grams) { return std::isfinite(grams) && grams > 0 && grams <= kMostDishGrams; }

} // namespace

std::optional<DishRefusal> checkDish(const DishDraft& draft, const std::function<bool(const QString&)>& nameTaken)
{
    const QString name = draft.name.trimmed();
    if (name.isEmpty())
        return DishRefusal{DishField::Name, _("Give the dish a name.")};
    // An empty nameTaken function skips the duplicate check; the same trimmed name is used for the
    // test and the message.
    if (nameTaken && nameTaken(name))
        return DishRefusal{DishField::Name, _("A dish named \"%1\" exists already.").arg(name)};
    if (draft.ingredients.isEmpty())
        return DishRefusal{DishField::Ingredients, _("Add at least one ingredient.")};
    // Ingredients are checked in dish order, so the message names the first bad one.
    for (const DishIngredient& ingredient : draft.ingredients)
        if (!isDishWeight(ingredient.grams))
            return DishRefusal{DishField::IngredientGrams,
                               _("Enter more than 0 and at most 99999 g of \"%1\".").arg(ingredient.name)};
    if (draft.cookedGrams && !isDishWeight(*draft.cookedGrams))
        return DishRefusal{DishField::CookedWeight,
                           _("Enter the finished dish's weight: more than 0 and at most 99999 g.")};
    // Servings need only be finite and positive; fractions are allowed and there is no upper
    // bound.
    if (draft.servings && !(std::isfinite(*draft.servings) && *draft.servings > 0))
        return DishRefusal{DishField::Servings, _("Enter a number of servings above 0.")};
    return std::nullopt;
}

std::optional<store::FoodRecord> dishAsOwnFood(const store::StoredDish& dish)
{
    using store::Nutrient;
    std::array<QString, 4> texts;
    const std::array<Nutrient, 4> four{Nutrient::Energy, Nutrient::Protein, Nutrient::Fat, Nutrient::Carbohydrate};
    for (std::size_t i = 0; i < four.size(); ++i) {
        const std::optional<double> value = dish.per100g[four[i]];
        if (!value)
            return std::nullopt;
        // Checking the one-decimal text judges the value as the file would hold it: 999.96 kcal
        // becomes "1000.0".
        texts[i] = QString::number(*value, 'f', 1);
    }
    store::FoodRecord record{dish.name, texts[0], texts[1], texts[2], texts[3]};
    if (!exchange::isValidKcal(record.kcal) || !exchange::isValidNutrient(record.protein)
        || !exchange::isValidNutrient(record.fat) || !exchange::isValidNutrient(record.carbs))
        return std::nullopt;
    return record;
}

// Depth-first, taking from the end of the list. A candidate equal to the dish is true at once.
// Example: dish 1, candidate 2, where 2 holds 3 and 3 holds 1, gives true.
bool wouldContainItself(qint64 dish, qint64 candidate, const std::function<QList<qint64>(qint64)>& dishesIn)
{
    // Walks what the candidate holds, each dish once: stored dishes never form a cycle, but a damaged file could,
    // and the walk must end all the same.
    QList<qint64> toVisit{candidate};
    QSet<qint64> seen;
    while (!toVisit.isEmpty()) {
        // The target test comes before the seen test, so a dish reached twice is still recognised.
        const qint64 next = toVisit.takeLast();
        if (next == dish)
            return true;
        if (seen.contains(next))
            continue;
        seen.insert(next);
        toVisit += dishesIn(next);
    }
    return false;
}

} // namespace zv::foods
