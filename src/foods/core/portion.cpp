#include "foods/core/portion.h"

#include "core/numbers.h"
#include "core/paneltext.h"
#include "core/translation.h"
#include "foods/core/officialfood.h"

namespace zv::foods {

void PortionCalculation::applyTo(SelectedFood& selected) const
{
    selected.PortionKcal = portionKcal;
    selected.shownEntry = shownEntry;
}

Outcome<PortionCalculation> calculatePortion(const SelectedFood& selected, const QString& portionText,
                                             const QLocale& locale)
{
    const QString typed = portionText.trimmed();
    if (typed.isEmpty())
        return Refusal{Refusal::Kind::EmptyPortion, zv::_("Please, enter valid data.")};
    const std::optional<int> grams = zv::wholeNumber(typed);
    if (!grams)
        return Refusal{Refusal::Kind::PortionNotANumber,
                       zv::_("The portion \"%1\" is not a number of grams: type digits only, with no blank between "
                             "them.")
                           .arg(typed)};

    const double g = *grams;
    PortionCalculation result;
    result.portionKcal = g * selected.KcalPerGram;
    if (selected.KcalPerGram == 0) {
        result.resultText = QStringLiteral("[B]") + zv::_("Please, choose a foodstuff.") + QStringLiteral("[]");
        result.clearNutritivePanel = true;
        return result;
    }

    result.foodPicked = true;
    result.kcal = zv::roundHalfEven(result.portionKcal);
    result.kilojoules = zv::roundHalfEven(kKilojoulesPerKcal * result.portionKcal);
    const auto amount = [&](double perGram, bool known) {
        return known ? zv::formatShortest(g * perGram, locale) : noValueText();
    };
    const QString protein = amount(selected.ProteinPerGram, selected.ProteinKnown);
    const QString fat = amount(selected.FatPerGram, selected.FatKnown);
    const QString carbs = amount(selected.CarbsPerGram, selected.CarbsKnown);
    if (!selected.ProteinKnown || !selected.FatKnown || !selected.CarbsKnown)
        result.toolTip = noValueToolTip();
    result.resultText = QStringLiteral("[B]") + zv::panelLiteral(selected.calculatorTitle) + QStringLiteral(", ")
        + QString::number(*grams) + QStringLiteral(" gr:[]\n\n") + QString::number(result.kcal)
        + QStringLiteral(" kcal (") + QString::number(result.kilojoules) + QStringLiteral(" KJ)\n") + protein
        + QLatin1Char(' ') + zv::_("gr proteins") + QLatin1Char('\n') + carbs + QLatin1Char(' ')
        + zv::_("gr carbo-hydrates") + QLatin1Char('\n') + fat + QLatin1Char(' ') + zv::_("gr fats");

    if (selected.source == FoodSource::Official && selected.officialFood)
        result.shownEntry = DiaryEntryMessage{*grams, selected.officialFood->description, result.kcal,
                                              selected.officialFood->ndbNo, selected.NutrientsPer100g.scaledTo(g)};
    else if (selected.source == FoodSource::Local)
        result.shownEntry = DiaryEntryMessage{*grams, selected.calculatorTitle, result.kcal, std::nullopt,
                                              selected.NutrientsPer100g.scaledTo(g)};
    return result;
}

} // namespace zv::foods
