#pragma once

#include "foods/core/selectedfood.h"
#include "session/fatlevel.h"
#include "store/nutrition.h"

#include <QLocale>
#include <QString>
#include <Qt>

#include <array>
#include <optional>

namespace zv::foods {

// The official list ("Official Database"): what a click on a food shows, the fat indicator, the food count and
// the filter note.

// The calculator title of an official food: the description whole up to 33 characters, else its first 33
// characters followed by "...".
inline constexpr int kTitleLength = 33;
QString officialTitle(const QString& description);

// One row of the nutritive value panel: the caption label's text (a message id, translated where shown) and the
// unit (not translated), for the value label named in `valueLabel`.
struct NutrientRowText {
    store::Nutrient nutrient;
    const char* caption;    // "Calories:", ...
    const char* unit;       // "kcal", "g", "mg"
    const char* valueLabel; // objectName of the value label: "Label_Calories", ...
};

// The ten rows in the panel's order (store::Nutrient order).
extern const std::array<NutrientRowText, store::kNutrientCount> kNutrientRows;

// A nutrient as the panel shows it: the stored value rounded to two decimals, halves to the even neighbour
// (0.125 -> 0.12, 0.135 -> 0.14), 0 for a nutrient without a value.
double shownNutrient(const std::optional<double>& stored);
// What the panels show for an amount the source has no value for (no row in the nutrient data, which is not the
// same as a value of 0), and the tooltip that says so.
QString noValueText();
QString noValueToolTip();
// Its label text in general format with the locale's decimal separator: 12.5 -> "12.5", 3 -> "3".
QString nutrientText(double shown, const QLocale& locale = QLocale::system());

// The fat indicator against the fat level of the My Data page (grams of fat per 100 g of food). A fat content
// equal to the limit counts as high.
struct FatIndicator {
    bool high = false;
    QString picture;                    // relative to the program folder: "images/fatlow.png" or "images/fathi.png"
    Qt::GlobalColor colour = Qt::green; // of the indicator's word: Qt::green or Qt::red
    QString text;                       // _("Low Fat") or _("Hi Fat")
};
FatIndicator fatIndicator(double shownFat, int fatLimit);

// What a pick of a food with ten values per 100 g (an official food, a dish) shows and changes.
struct NutrientPick {
    QString calculatorTitle;
    std::array<double, store::kNutrientCount> shown{};     // the ten values as shown (rounded)
    std::array<QString, store::kNutrientCount> valueTexts; // the ten value labels, in kNutrientRows order
    std::array<QString, store::kNutrientCount> toolTips;   // why a value is missing or a least one; else empty
    FatIndicator fat;
    // The nine nutrients per 100 g as read, unrounded (for the diary).
    store::Nutrients per100g{};
    // The four per-gram members, each the shown (rounded) value divided by 100: what the user sees per 100 g.
    double kcalPerGram = 0;
    double proteinPerGram = 0;
    double fatPerGram = 0;
    double carbsPerGram = 0;
    bool proteinKnown = true;
    bool fatKnown = true;
    bool carbsKnown = true;

    // The per-gram members from the shown values, the known flags from `values` (each known when `allKnown`), and
    // the fat indicator against `fatLimit`.
    void measure(const store::NutrientValues& values, bool allKnown, int fatLimit);
    // Writes the per-gram members, the known flags, the nutrients and the calculator title. LocalTitle,
    // PortionKcal and the shown entry stay as they are; so do the texts of the two result panels.
    void applyTo(SelectedFood& selected) const;
};

// The refusal of a pick while the fat level of the My Data page holds no whole number; none while it does.
std::optional<Refusal> fatLevelRefusal(const FatLevel& fatLevel);

// What a click on a row of the official list shows and changes.
struct OfficialPick : NutrientPick {
    std::optional<OfficialFood> food; // none for a click outside any food (an empty list)

    // What NutrientPick writes, with the source and the official food; no serving.
    void applyTo(SelectedFood& selected) const;
};

// A click on a row of the official list. `food` is the row's description and number (none when the list is
// empty), `values` what store::nutrients() read for it, `fatLevel` the fat level field of the
// My Data page as the session publishes it.
// Refuses with FatLevelNotANumber, quoting the field's text, when the fat level holds no whole number; the caller
// then changes nothing.
Outcome<OfficialPick> pickOfficialFood(const std::optional<OfficialFood>& food, const store::NutrientValues& values,
                                       const FatLevel& fatLevel, const QLocale& locale = QLocale::system());

// The official row the nutritive panel shows, as read last, against the fat level it was judged with. The arrow
// keys and a press read the row they make current; a click on the row already current reads it again only when the
// panel shows something else by now, so a second click costs no second reading, yet every refused click says why.
struct ShownOfficialRow {
    qint64 ndbNo = -1; // -1 when the panel shows no official row (none read yet, or a local food since)
    FatLevel fatLevel;
    // The reading was refused (or is not yet shown): the next click reads it again and says why.
    bool refused = false;

    // Whether a click on the grid's current row, `current` (none in an empty list), reads it again with the fat
    // level now `fatLevel`: another row, another fat level, a refused reading, or no row at all.
    bool clickReadsAgain(const std::optional<OfficialFood>& current, const FatLevel& fatLevel) const;
};

// The food count over the official list.
enum class CountOccasion {
    PageShown,       // the official sub-page became the active one
    CategoryChanged, // another category was chosen
    FilterButton,    // the "Filter" button was pressed
};
struct FoodCount {
    QString text;        // n + " " + _("grocerie") for n < 2, otherwise n + " " + _("groceries")
    bool visible = true; // false after "Filter" when nothing matches
};
// `foods` is the number of foods the list shows (after the category and the find box).
FoodCount foodCount(int foods, CountOccasion occasion);

// Whether the filter note is due: after a category change when the find box holds text and the list shows at
// most one food; after "Filter" when it shows none; never when the page is shown. The note is a balloon hint at
// the find box with the header _("Note"), the information icon, for kFilterNoteMs, and
// filterNoteText().
bool filterNoteDue(int foods, bool findBoxHasText, CountOccasion occasion);
QString filterNoteText();
inline constexpr int kFilterNoteMs = 6800;

} // namespace zv::foods
