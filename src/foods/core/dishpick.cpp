/*
 * Works out a stored dish's finished weight and serving size, and turns its stored per-100 g
 * values into a DishPick for the calculator. finishedGrams() falls back to the ingredients' sum
 * when no positive cooked weight is set, and servingGrams() divides that weight by the servings.
 * pickDish() builds each row's text and tooltip from per100g and the leastAmounts mask.
 */
#include "foods/core/dishpick.h"

#include "core/translation.h"

namespace zv::foods {

using store::Nutrient;

// A cooked weight of zero, a negative one or NaN counts as none, because !(x > 0) holds for each
// of them.
bool weighedByIngredients(const store::StoredDish& dish) { return !(dish.cookedGrams && *dish.cookedGrams > 0); }

double finishedGrams(const store::StoredDish& dish)
{
    if (!weighedByIngredients(dish))
        return *dish.cookedGrams;
    double sum = 0;
    for (const store::DishIngredientRow& ingredient : dish.ingredients)
        sum += ingredient.grams;
    return sum;
}

std::optional<double> servingGrams(const store::StoredDish& dish)
{
    const double grams = finishedGrams(dish);
    // Example: 600 g finished over 4 servings gives 150 g. Zero, negative or NaN servings or
    // weight give none.
    if (!dish.servings || !(*dish.servings > 0) || !(grams > 0))
        return std::nullopt;
    return grams / *dish.servings;
}

bool isLeastAmount(const store::StoredDish& dish, Nutrient n)
{
    // Bit n of the mask belongs to the nutrient whose enum value is n, so value 2 tests 0b100.
    return (dish.leastAmounts & (1u << static_cast<unsigned>(n))) != 0;
}

QString dishAmountText(double shown, bool atLeast, const QLocale& locale)
{
    const QString number = nutrientText(shown, locale);
    return atLeast ? zv::_("at least %1").arg(number) : number;
}

void DishPick::applyTo(SelectedFood& selected) const
{
    // The base fields are written first, and then the source and the serving are set for a dish.
    NutrientPick::applyTo(selected);
    selected.source = FoodSource::Dish;
    selected.servingGrams = servingGrams;
}

Outcome<DishPick> pickDish(const store::StoredDish& dish, const QStringList& missing, const FatLevel& fatLevel,
                           const QLocale& locale)
{
    // The refusal comes before any part of the pick is built, so the caller gets nothing to apply.
    if (std::optional<Refusal> refusal = fatLevelRefusal(fatLevel))
        return *refusal;

    DishPick pick;
    pick.calculatorTitle = dish.name;
    // The missing-food note is built once and appended to every row's tooltip.
    const QString missingNote = missing.isEmpty()
        ? QString()
        : zv::_("Missing from the catalog: %1. These are the dish's last computed values.")
              .arg(missing.join(QStringLiteral(", ")));
    for (std::size_t i = 0; i < kNutrientRows.size(); ++i) {
        const Nutrient n = kNutrientRows[i].nutrient;
        const std::optional<double>& value = dish.per100g[n];
        pick.shown[i] = shownNutrient(value);
        QStringList notes;
        if (!value) {
            pick.valueTexts[i] = noValueText();
            notes.append(zv::_("No ingredient of the dish has a value for this nutrient."));
        } else {
            const bool least = isLeastAmount(dish, n);
            pick.valueTexts[i] = dishAmountText(pick.shown[i], least, locale);
            if (least)
                notes.append(zv::_("At least: an ingredient of the dish has no value for this nutrient."));
        }
        if (!missingNote.isEmpty())
            notes.append(missingNote);
        // Notes are separated by newlines. The tooltip is empty for a known full value when no
        // food is missing.
        pick.toolTips[i] = notes.join(QLatin1Char('\n'));
    }
    pick.measure(dish.per100g, false, *fatLevel.grams);
    pick.per100g = store::Nutrients::of(dish.per100g);
    pick.servingGrams = servingGrams(dish);
    return pick;
}

} // namespace zv::foods
