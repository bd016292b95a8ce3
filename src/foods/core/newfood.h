#pragma once

#include "core/outcome.h"
#include "store/catalog.h"

#include <QString>

namespace zv::foods {

// The add-food dialog AddFoodDialog: checking its fields and preparing the values to store.

// The dialog's fields in the order they are checked.
enum class NewFoodField {
    Name,
    Kcal,
    Protein,
    Carbs,
    Fat,
};

// The texts the fields hold, as typed: the name unchanged, the number fields with a blank for each place left
// untouched (" 52.0", "  .5", "   . ").
struct NewFoodInput {
    QString name;
    QString kcal;
    QString protein;
    QString carbs;
    QString fat;
};

// The record to store, or the first field that fails (the refusal's kind) with its message: a balloon hint at that
// field with the header _("Error"), the error icon, for kNewFoodBalloonMs; the focus goes to the field and nothing
// is stored.
using NewFoodCheck = zv::Outcome<store::FoodRecord, NewFoodField>;
inline constexpr int kNewFoodBalloonMs = 2000;

// A number field's value as stored: the blanks removed wherever they are, "." as the decimal point, a point
// without decimals dropped and one without whole digits given a 0 (" 52.0" -> "52.0", "  .5" -> "0.5",
// "52. " -> "52", "1 .5" -> "1.5"). Empty when the field holds no digit.
QString storedNumberText(const QString& fieldText);

// Whether a number field counts as filled: it holds at least one digit.
bool numberFieldFilled(const QString& fieldText);

// Checks the fields in the order name, kcal, proteins, carbohydrates, fats and stops at the first that fails:
// the name trimmed of blanks is empty, _("You must enter the type of the grocery."); a name that could not travel
// in an exchange file (a line break, a tab or another control character, the text "|delimiter|", more than
// exchange::MaxNameLength characters), exchange::nameFaultText(); kcal empty, _("You must
// enter the number of calories."); proteins, _("You must enter the amount of proteins in grams."); carbohydrates,
// _("You must enter the amount of carbon-hydrates in grams."); fats, _("You must enter the amount of fats in
// grams."). A filled field whose value is still no number (only possible for a text the mask would not let
// through) is refused with _("'%1' is not a valid floating point value"). Without a refusal: newFoodRecord().
NewFoodCheck checkNewFood(const NewFoodInput& input);

// The record to store (store::Catalog::addFood with its fields): the name as typed, not trimmed, and the four
// values through storedNumberText().
store::FoodRecord newFoodRecord(const NewFoodInput& input);

} // namespace zv::foods
