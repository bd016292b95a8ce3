/*
 * Computes a press of "Calculate". calculatePortion reads the portion as a whole number and turns
 * servings into grams for a dish that has them. It multiplies the grams by SelectedFood's per-gram
 * values to build the result panel text and the diary entry that the panel then shows. KcalPerGram
 * 0 is the only sign that no food is picked. applyTo writes the energy and the shown entry back,
 * so a calculation without a food sets PortionKcal to 0 and clears the shown entry.
 */
#include "foods/core/portion.h"

#include "core/numbers.h"
#include "core/paneltext.h"
#include "core/translation.h"
#include "foods/core/officialfood.h"

#include <cmath>

namespace zv::foods {

void PortionCalculation::applyTo(SelectedFood& selected) const
{
    selected.PortionKcal = portionKcal;
    selected.shownEntry = shownEntry;
}

qint64 servingsInGrams(qint64 servings, double servingGrams)
{
    // floor(x + 0.5) rounds halves up: 1 serving of 62.5 g gives 63 g.
    return static_cast<qint64>(std::floor(double(servings) * servingGrams + 0.5));
}

Outcome<PortionCalculation> calculatePortion(const SelectedFood& selected, const QString& portionText,
                                             const QLocale& locale, PortionUnit unit)
{
    const QString typed = portionText.trimmed();
    // The mask's blanks are trimmed first, so " 150" passes and "   " is refused as empty.
    if (typed.isEmpty())
        return Refusal{Refusal::Kind::EmptyPortion, zv::_("Please, enter valid data.")};
    // Only the ends were trimmed, so a blank between digits ("1 50") fails here.
    const std::optional<int> grams = zv::wholeNumber(typed);
    if (!grams)
        return Refusal{Refusal::Kind::PortionNotANumber,
                       zv::_("The portion \"%1\" is not a number of grams: type digits only, with no blank between "
                             "them.")
                           .arg(typed)};

    // Servings count only for a dish with a positive serving weight; otherwise the number is grams
    // whatever the unit says.
    const bool inServings = unit == PortionUnit::Servings && selected.source == FoodSource::Dish
        && selected.servingGrams && *selected.servingGrams > 0;
    const qint64 portionGrams = inServings ? servingsInGrams(*grams, *selected.servingGrams) : *grams;
    const double g = double(portionGrams);
    PortionCalculation result;
    // Set before the no-food test, so without a food applyTo writes PortionKcal 0 and an empty
    // shown entry.
    result.portionKcal = g * selected.KcalPerGram;
    if (selected.KcalPerGram == 0) {
        result.resultText = QStringLiteral("[B]") + zv::_("Please, choose a foodstuff.") + QStringLiteral("[]");
        result.clearNutritivePanel = true;
        return result;
    }

    result.foodPicked = true;
    // For example, 150 g at 0.52 kcal/g gives 78 kcal, and 4.18887 × 78 = 326.73 gives 327 kJ.
    result.kcal = zv::roundHalfEven(result.portionKcal);
    result.kilojoules = zv::roundHalfEven(kKilojoulesPerKcal * result.portionKcal);
    const auto amount = [&](double perGram, bool known) {
        // The amounts are not rounded and are shown in general format; an unknown amount shows as
        // the dash.
        return known ? zv::formatShortest(g * perGram, locale) : noValueText();
    };
    const QString protein = amount(selected.ProteinPerGram, selected.ProteinKnown);
    const QString fat = amount(selected.FatPerGram, selected.FatKnown);
    const QString carbs = amount(selected.CarbsPerGram, selected.CarbsKnown);
    if (!selected.ProteinKnown || !selected.FatKnown || !selected.CarbsKnown)
        result.toolTip = noValueToolTip();
    result.resultText = QStringLiteral("[B]") + zv::panelLiteral(selected.calculatorTitle) + QStringLiteral(", ")
        + QString::number(portionGrams)
        + (inServings ? QStringLiteral(" gr (") + zv::_("servings: %1").arg(*grams) + QLatin1Char(')')
                      : QStringLiteral(" gr"))
        + QStringLiteral(":[]\n\n") + QString::number(result.kcal) + QStringLiteral(" kcal (")
        + QString::number(result.kilojoules) + QStringLiteral(" KJ)\n") + protein + QLatin1Char(' ')
        + zv::_("gr proteins") + QLatin1Char('\n') + carbs + QLatin1Char(' ') + zv::_("gr carbo-hydrates")
        + QLatin1Char('\n') + fat + QLatin1Char(' ') + zv::_("gr fats");

    // Only an official food carries its number into the diary entry; a source that is neither
    // official, local nor a dish leaves no entry.
    if (selected.source == FoodSource::Official && selected.officialFood)
        result.shownEntry = DiaryEntryMessage{portionGrams, selected.officialFood->description, result.kcal,
                                              selected.officialFood->ndbNo, selected.NutrientsPer100g.scaledTo(g)};
    else if (selected.source == FoodSource::Local || selected.source == FoodSource::Dish)
        // A local food and a dish are recorded under their name, without a number.
        result.shownEntry = DiaryEntryMessage{portionGrams, selected.calculatorTitle, result.kcal, std::nullopt,
                                              selected.NutrientsPer100g.scaledTo(g)};
    return result;
}

} // namespace zv::foods
