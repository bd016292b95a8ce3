/*
 * Builds what a click on the official list shows and changes. pickOfficialFood first refuses a fat
 * level that holds no whole number. It then rounds each of the ten values to its shown form and
 * formats it, or uses a dash where the source has no value. NutrientPick::measure derives the
 * per-gram values and the fat indicator from those rounded values, and OfficialPick::applyTo
 * writes them into SelectedFood with the source and the food. The file also builds the food count
 * and decides when the filter note is due, and ShownOfficialRow decides whether a repeated click
 * reads the row again.
 */
#include "foods/core/officialfood.h"

#include "core/numbers.h"
#include "core/translation.h"

namespace zv::foods {

using store::Nutrient;

QString officialTitle(const QString& description)
{
    // Compares QString lengths: a 40-character description gives its first 33 characters plus
    // "...", 36 in all.
    if (description.size() <= kTitleLength)
        return description;
    return description.left(kTitleLength) + QStringLiteral("...");
}

const std::array<NutrientRowText, store::kNutrientCount> kNutrientRows = {{
    {Nutrient::Energy, N_("Calories:"), "kcal", "Label_Calories"},
    {Nutrient::Fat, N_("Fat:"), "g", "Label_Fat"},
    {Nutrient::SaturatedFat, N_("Saturated Fat:"), "g", "Label_SFat"},
    {Nutrient::Cholesterol, N_("Cholesterol:"), "mg", "Label_Cholesterol"},
    {Nutrient::Protein, N_("Protein:"), "g", "Label_Protein"},
    {Nutrient::Sodium, N_("Sodium:"), "mg", "Label_Sodium"},
    {Nutrient::Carbohydrate, N_("Carbohydrates:"), "g", "Label_Carbs"},
    {Nutrient::Fiber, N_("Fiber:"), "g", "Label_Fiber"},
    {Nutrient::Sugars, N_("Sugar:"), "g", "Label_Sugar"},
    {Nutrient::Calcium, N_("Calcium:"), "mg", "Label_Calcium"},
}};

// A missing value becomes 0, so the per-gram values and the fat indicator count it as 0; the known
// flags and the dash keep the difference visible.
double shownNutrient(const std::optional<double>& stored) { return zv::roundTo(stored.value_or(0.0), 2); }

QString noValueText() { return QStringLiteral("\u2013"); }

QString noValueToolTip() { return zv::_("no value in the USDA data"); }

QString nutrientText(double shown, const QLocale& locale) { return zv::formatShortest(shown, locale); }

FatIndicator fatIndicator(double shownFat, int fatLimit)
{
    FatIndicator fat;
    // High unless the limit is strictly above the fat: with a limit of 10, 10 g is high and 9.99 g
    // is low.
    fat.high = !(fatLimit > shownFat);
    fat.picture = fat.high ? QStringLiteral("images/fathi.png") : QStringLiteral("images/fatlow.png");
    fat.colour = fat.high ? Qt::red : Qt::green;
    fat.text = fat.high ? zv::_("Hi Fat") : zv::_("Low Fat");
    return fat;
}

void NutrientPick::measure(const store::NutrientValues& values, bool allKnown, int fatLimit)
{
    auto shownOf = [&](Nutrient n) { return shown[static_cast<std::size_t>(n)]; };
    // Taken from the rounded values, so the calculator agrees with the panel: a shown 250 kcal
    // gives 2.5 per gram.
    kcalPerGram = shownOf(Nutrient::Energy) / 100;
    proteinPerGram = shownOf(Nutrient::Protein) / 100;
    fatPerGram = shownOf(Nutrient::Fat) / 100;
    carbsPerGram = shownOf(Nutrient::Carbohydrate) / 100;
    // pickOfficialFood passes allKnown as "no food", so an empty list shows zeros as numbers and
    // no dash.
    proteinKnown = allKnown || values[Nutrient::Protein].has_value();
    fatKnown = allKnown || values[Nutrient::Fat].has_value();
    carbsKnown = allKnown || values[Nutrient::Carbohydrate].has_value();
    fat = fatIndicator(shownOf(Nutrient::Fat), fatLimit);
}

void NutrientPick::applyTo(SelectedFood& selected) const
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
}

std::optional<Refusal> fatLevelRefusal(const FatLevel& fatLevel)
{
    if (fatLevel.grams)
        return std::nullopt;
    return Refusal{Refusal::Kind::FatLevelNotANumber,
                   zv::_("The fat limit \"%1\" on the My Data page is not a whole number of grams. Enter it "
                         "there and click the food again.")
                       .arg(fatLevel.text.trimmed())};
}

void OfficialPick::applyTo(SelectedFood& selected) const
{
    NutrientPick::applyTo(selected);
    // Without a food the source is None; the zero values already give KcalPerGram 0.
    selected.source = food ? FoodSource::Official : FoodSource::None;
    selected.officialFood = food;
    // An official food has no servings, so any serving left from a dish is dropped.
    selected.servingGrams.reset();
}

Outcome<OfficialPick> pickOfficialFood(const std::optional<OfficialFood>& food, const store::NutrientValues& values,
                                       const FatLevel& fatLevel, const QLocale& locale)
{
    // Checked first, so that a bad limit leaves the values, the title and SelectedFood as they were.
    if (std::optional<Refusal> refusal = fatLevelRefusal(fatLevel))
        return *refusal;

    OfficialPick pick;
    pick.food = food;
    // Without a food the title is empty.
    pick.calculatorTitle = food ? officialTitle(food->description) : QString();
    for (std::size_t i = 0; i < kNutrientRows.size(); ++i) {
        pick.shown[i] = shownNutrient(values[kNutrientRows[i].nutrient]);
        // A click outside any food reads nothing, which is no statement about the source.
        const bool known = !food || values[kNutrientRows[i].nutrient].has_value();
        pick.valueTexts[i] = known ? nutrientText(pick.shown[i], locale) : noValueText();
        pick.toolTips[i] = known ? QString() : noValueToolTip();
    }
    // fatLevelRefusal returned none above, so grams holds a value here.
    pick.measure(values, !food, *fatLevel.grams);
    // Without a food per100g keeps its default.
    if (food)
        pick.per100g = store::Nutrients::of(values);
    return pick;
}

FoodCount foodCount(int foods, CountOccasion occasion)
{
    FoodCount count;
    // Below 2 covers 0 and 1, so an empty list reads "0 grocerie".
    count.text = QString::number(foods) + QLatin1Char(' ') + (foods < 2 ? zv::_("grocerie") : zv::_("groceries"));
    // Only an empty result after "Filter" hides the count; on every other occasion it shows, even
    // at 0.
    count.visible = !(occasion == CountOccasion::FilterButton && foods == 0);
    return count;
}

bool filterNoteDue(int foods, bool findBoxHasText, CountOccasion occasion)
{
    switch (occasion) {
    case CountOccasion::PageShown:
        return false;
    case CountOccasion::CategoryChanged:
        // After a category change with text in the find box, a list showing 0 or 1 food makes the
        // note due.
        return findBoxHasText && foods < 2;
    case CountOccasion::FilterButton:
        return foods == 0;
    }
    return false;
}

QString filterNoteText()
{
    return zv::_("Your filter may be too complex. Please simplify your selection and try again. \n"
                 "To switch filter off, empty FilterBox field and click the \"Filter\" button once again.");
}

bool ShownOfficialRow::clickReadsAgain(const std::optional<OfficialFood>& current, const FatLevel& level) const
{
    // A refused reading is read again on every click, so each refused click shows its message
    // again.
    return !current || current->ndbNo != ndbNo || level != fatLevel || refused;
}

} // namespace zv::foods
