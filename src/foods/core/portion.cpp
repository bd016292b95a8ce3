#include "foods/core/portion.h"

#include "core/numbers.h"
#include "core/paneltext.h"
#include "core/translation.h"

namespace zv::foods {

void PortionCalculation::applyTo(SelectedFood& selected) const
{
    selected.PortionKcal = portionKcal;
    if (pendingEntry)
        selected.PendingEntry = pendingEntry;
}

Outcome<PortionCalculation> calculatePortion(const SelectedFood& selected, const QString& portionText,
                                             FoodsSubPage page, const QLocale& locale)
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
    const double protein = g * selected.ProteinPerGram;
    const double fat = g * selected.FatPerGram;
    const double carbs = g * selected.CarbsPerGram;
    result.resultText = QStringLiteral("[B]") + zv::panelLiteral(selected.calculatorTitle) + QStringLiteral(", ")
        + QString::number(*grams) + QStringLiteral(" gr:[]\n\n") + QString::number(result.kcal)
        + QStringLiteral(" kcal (") + QString::number(result.kilojoules) + QStringLiteral(" KJ)\n")
        + zv::formatShortest(protein, locale) + QLatin1Char(' ') + zv::_("gr proteins") + QLatin1Char('\n')
        + zv::formatShortest(carbs, locale) + QLatin1Char(' ') + zv::_("gr carbo-hydrates") + QLatin1Char('\n')
        + zv::formatShortest(fat, locale) + QLatin1Char(' ') + zv::_("gr fats");

    if (page == FoodsSubPage::Official && selected.source == FoodSource::Official && selected.officialFood) {
        PendingEntry entry;
        entry.volumeGr = typed;
        entry.foodTitle = selected.officialFood->description;
        entry.ndbNo = selected.officialFood->ndbNo;
        entry.kcal = result.kcal;
        result.pendingEntry = entry;
    }
    return result;
}

} // namespace zv::foods
