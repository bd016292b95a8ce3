#pragma once

#include "core/outcome.h"
#include "session/diaryentrymessage.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The Foods page's logic without widgets. The foods controller keeps one SelectedFood, which its parts read and
// write, each pick or command using:
//   a row of the official list (OfficialFoodList)   store::nutrients() of the row, then pickOfficialFood();
//                            a click on the current row reads it again by ShownOfficialRow   (officialfood.h)
//   a node of the local tree (LocalFoodTree)   store::Catalog::foodsByName() for a food node, then pickLocalNode()
//                            (localfood.h)
//   "Calculate" (PortionCalculator)   calculatePortion()   (portion.h)
//   a row of the recent list (RecentFoodsList)   a row of RecentFoodsModel (recentfoodsmodel.h): an official food as
//                            the official list picks it (by its number), a local or own one as the local tree does
//                            (by its name); then the last portion
//   the category, "Filter" and the official sub-page shown   foodListQueryAt(), foodCount(), filterNoteDue()
//   the find box and the grid's search bar   FoodFilterModel, findRow()   (foodfilter.h)
//   the add-food dialog's "Add" (OwnFoods)   checkNewFood(), newFoodRecord()   (newfood.h)
//   a row of the Dishes list (DishBook)   store::Dishes::dish() of the row, then pickDish()   (dishpick.h); the
//                            recent list picks a dish by its name
// A result that is ok() is shown and then written with applyTo(); a Refusal is shown and nothing else happens.

namespace zv::foods {

// Where the per-gram values of SelectedFood came from.
enum class FoodSource {
    None,     // nothing picked yet, a local category clicked last, or a click into an empty official list
    Official, // a row of the official list
    Local,    // a food of the local tree
    Dish,     // one of the user's dishes (the Dishes list, or the recent list by its name)
};

// The official food a pick or a diary entry is about.
struct OfficialFood {
    QString description; // the full text of the "Foods" column
    qint64 ndbNo = 0;    // the "No." column
};

// The food picked last on the Foods page and the last portion calculation. One instance lives in the foods
// controller for the whole run. The pick and calculate functions never change it themselves: they return what
// changes, and applyTo() writes it, so a refused pick or calculation leaves it exactly as it was.
struct SelectedFood {
    // Per gram of the picked food: kcal, and grams of protein, total fat and carbohydrate. KcalPerGram 0 means that
    // no food is picked (a food of 0 kcal counts as none).
    double KcalPerGram = 0;
    double ProteinPerGram = 0;
    double FatPerGram = 0;
    double CarbsPerGram = 0;
    // False for a nutrient the source has no value for (its per-gram member is then 0): the portion result shows
    // "–" for it, not an amount.
    bool ProteinKnown = true;
    bool FatKnown = true;
    bool CarbsKnown = true;
    // The picked food's nine nutrients per 100 g as its source holds them, unrounded: what an added portion records
    // in the diary. A local food has protein, fat and carbohydrate only.
    store::Nutrients NutrientsPer100g{};
    // The energy of the last calculated portion in kcal, not rounded; 0 after a calculation without a food.
    double PortionKcal = 0;
    // The name of the local food picked last (what Remove removes); empty when the last click in the local tree
    // was not on a food.
    QString LocalTitle;
    // What the Add commands record: the portion the result panel shows, of an official or a local food. None
    // while the panel shows no portion of a food (nothing calculated yet, "choose a foodstuff", or emptied).
    std::optional<DiaryEntryMessage> shownEntry;

    // The calculator title, the right caption of the calculator panel: the local food's full name, or the
    // official description cut to 33 characters; empty after a click on a local category.
    QString calculatorTitle;
    FoodSource source = FoodSource::None;
    // The official food the per-gram values belong to (set by an official pick, kept by a local one but then
    // not used: `source` says whose values they are).
    std::optional<OfficialFood> officialFood;
    // The grams of one serving of the picked dish, which a portion in servings is counted in; none for a dish
    // without servings and for every other food.
    std::optional<double> servingGrams;
};

// Why a handler of the Foods page changes nothing at all (zv::Refusal's kind).
enum class RefusalKind {
    // The portion field is empty: a balloon hint at the calculator panel with the header _("Error"),
    // the error icon, for kPortionBalloonMs.
    EmptyPortion,
    // The following are shown in the program's error message box (throwing zv::Error(message) before anything
    // changes does that).
    PortionNotANumber,  // the portion has a blank between digits or is no whole number; names the field
    FoodNotFound,       // the local food clicked has no row any more; names the food
    FatLevelNotANumber, // the fat level field of the My Data page holds no whole number; names the field
};
using Refusal = zv::Refusal<RefusalKind>;
template <typename T> using Outcome = zv::Outcome<T, RefusalKind>;

inline constexpr int kPortionBalloonMs = 2500;

// A number stored as text with "." as the decimal point (the local food table, the add-food dialog): blanks
// around it are ignored; a sign, digits with at most one ".", an exponent. Anything else, a blank between digits
// included, gives none. The system's decimal separator plays no part, so a stored value reads the same in every
// locale.
std::optional<double> readDotNumber(const QString& text);

} // namespace zv::foods
