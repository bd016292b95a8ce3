#include "foods/core/dishpick.h"

#include "core/translation.h"

namespace zv::foods {

using store::Nutrient;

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
    if (!dish.servings || !(*dish.servings > 0) || !(grams > 0))
        return std::nullopt;
    return grams / *dish.servings;
}

bool isLeastAmount(const store::StoredDish& dish, Nutrient n)
{
    return (dish.leastAmounts & (1u << static_cast<unsigned>(n))) != 0;
}

QString dishAmountText(double shown, bool atLeast, const QLocale& locale)
{
    const QString number = nutrientText(shown, locale);
    return atLeast ? zv::_("at least %1").arg(number) : number;
}

void DishPick::applyTo(SelectedFood& selected) const
{
    selected.KcalPerGram = kcalPerGram;
    selected.ProteinPerGram = proteinPerGram;
    selected.FatPerGram = fatPerGram;
    selected.CarbsPerGram = carbsPerGram;
    selected.ProteinKnown = proteinKnown;
    selected.FatKnown = fatKnown;
    selected.CarbsKnown = carbsKnown;
    selected.NutrientsPer100g = per100g;
    selected.calculatorTitle = calculatorTitle;
    selected.source = FoodSource::Dish;
    selected.servingGrams = servingGrams;
}

Outcome<DishPick> pickDish(const store::StoredDish& dish, const QStringList& missing, const FatLevel& fatLevel,
                           const QLocale& locale)
{
    const std::optional<int> limit = fatLevel.grams;
    if (!limit)
        return Refusal{Refusal::Kind::FatLevelNotANumber,
                       zv::_("The fat limit \"%1\" on the My Data page is not a whole number of grams. Enter it "
                             "there and click the food again.")
                           .arg(fatLevel.text.trimmed())};

    DishPick pick;
    pick.calculatorTitle = dish.name;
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
        pick.toolTips[i] = notes.join(QLatin1Char('\n'));
    }
    auto shown = [&](Nutrient n) { return pick.shown[static_cast<std::size_t>(n)]; };
    pick.kcalPerGram = shown(Nutrient::Energy) / 100;
    pick.proteinPerGram = shown(Nutrient::Protein) / 100;
    pick.fatPerGram = shown(Nutrient::Fat) / 100;
    pick.carbsPerGram = shown(Nutrient::Carbohydrate) / 100;
    pick.proteinKnown = dish.per100g[Nutrient::Protein].has_value();
    pick.fatKnown = dish.per100g[Nutrient::Fat].has_value();
    pick.carbsKnown = dish.per100g[Nutrient::Carbohydrate].has_value();
    pick.fat = fatIndicator(shown(Nutrient::Fat), *limit);
    pick.per100g = store::Nutrients::of(dish.per100g);
    pick.servingGrams = servingGrams(dish);
    return pick;
}

} // namespace zv::foods
