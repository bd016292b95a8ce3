/*
 * Turns a mouse release over the local food tree into a LocalPick and writes it into SelectedFood.
 * pickLocalNode picks the row for a food: the first one filed under the parent's category, else
 * the first row. It converts the row's four stored per-100-g texts and records the first text that
 * fails as `problem`. applyTo copies the per-gram values only while `problem` is empty, and
 * otherwise treats the food like a category. The panel text is built from the stored texts
 * unchanged, so a food with a problem still shows what was stored.
 */
#include "foods/core/localfood.h"

#include "core/paneltext.h"
#include "core/translation.h"

namespace zv::foods {

void LocalPick::applyTo(SelectedFood& selected) const
{
    selected.LocalTitle = localTitle;
    switch (node) {
    case LocalNode::None:
        break;
    case LocalNode::Food:
        // With a problem the food falls through to the category branch: KcalPerGram 0, which
        // calculatePortion reads as "no food picked", while protein, fat and carbohydrates keep
        // their earlier values.
        if (problem.isEmpty()) {
            selected.KcalPerGram = kcalPerGram;
            selected.ProteinPerGram = proteinPerGram;
            selected.FatPerGram = fatPerGram;
            selected.CarbsPerGram = carbsPerGram;
            selected.ProteinKnown = selected.FatKnown = selected.CarbsKnown = true;
            selected.NutrientsPer100g = per100g;
            selected.calculatorTitle = calculatorTitle;
            selected.source = FoodSource::Local;
            // A local food has no servings, so a later calculation counts the typed number as
            // grams.
            selected.servingGrams.reset();
            break;
        }
        [[fallthrough]];
    case LocalNode::Category:
        selected.KcalPerGram = 0;
        selected.calculatorTitle.clear();
        selected.source = FoodSource::None;
        break;
    }
}

QString localNutrientText(const store::Food& food)
{
    return food.kcal + QStringLiteral(" kcal\n") + food.protein + zv::_("% proteins") + QLatin1Char('\n') + food.carbs
        + zv::_("% carbo-hydrates") + QLatin1Char('\n') + food.fat + zv::_("% total lipid");
}

QString localPanelText(const QString& name, const store::Food& food)
{
    return QStringLiteral("[B]") + zv::panelLiteral(name) + QStringLiteral(", 100 gr:[]\n\n") + localNutrientText(food);
}

Outcome<LocalPick> pickLocalNode(LocalNode node, const QString& nodeText, const QString& categoryText,
                                 const QList<store::Food>& rows)
{
    LocalPick pick;
    pick.node = node;
    if (node == LocalNode::None)
        return pick;
    if (node == LocalNode::Category) {
        // A category disables Remove; None leaves removeEnabled unset, so the caller keeps the
        // button as it is.
        pick.removeEnabled = false;
        return pick;
    }

    if (rows.isEmpty())
        return Refusal{Refusal::Kind::FoodNotFound,
                       zv::_("The food \"%1\" is no longer in the catalog.").arg(nodeText)};
    // The fallback when no row is filed under categoryText; the loop below replaces it with the
    // first row that is.
    const store::Food* row = &rows.first();
    for (const store::Food& candidate : rows) {
        if (candidate.category == categoryText) {
            row = &candidate;
            break;
        }
    }

    // One bad value makes the food unusable as a whole: no energy is computed from a half-read food.
    const struct {
        const QString& text;
        const char* unit;
        double* perGram;
    } values[] = {
        {row->kcal, N_("kcal"), &pick.kcalPerGram},
        {row->protein, N_("proteins (gr)"), &pick.proteinPerGram},
        {row->carbs, N_("carbo-hydrates (gr)"), &pick.carbsPerGram},
        {row->fat, N_("fats (gr)"), &pick.fatPerGram},
    };
    // Stops at the first text that fails; values already written stay in the pick until they are
    // zeroed further down.
    for (const auto& value : values) {
        const std::optional<double> number = readDotNumber(value.text);
        if (!number) {
            pick.problem = zv::_("The food \"%1\" cannot be used: its stored value \"%2\" (%3) is not a number.")
                               .arg(nodeText, value.text, zv::_(value.unit));
            break;
        }
        *value.perGram = *number / 100;
    }
    if (pick.problem.isEmpty()) {
        // Read again unrounded for the diary; only these three nutrients, the others stay none.
        pick.per100g[store::Nutrient::Protein] = readDotNumber(row->protein);
        pick.per100g[store::Nutrient::Fat] = readDotNumber(row->fat);
        pick.per100g[store::Nutrient::Carbohydrate] = readDotNumber(row->carbs);
    }

    pick.localTitle = nodeText;
    // Built from the row even when a value failed, so the panel shows the stored texts with the
    // problem appended.
    pick.nutritiveText = localPanelText(nodeText, *row);
    if (pick.problem.isEmpty()) {
        pick.calculatorTitle = nodeText;
    } else {
        pick.kcalPerGram = pick.proteinPerGram = pick.fatPerGram = pick.carbsPerGram = 0;
        pick.nutritiveText += QStringLiteral("\n\n") + pick.problem;
    }
    // Only the user's own row enables Remove, also when its values are unusable.
    pick.removeEnabled = row->custom;
    return pick;
}

} // namespace zv::foods
