#pragma once

#include "foods/core/selectedfood.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace zv::foods {

// The portion calculator: its "Calculate" button.

// kJ per kcal.
inline constexpr double kKilojoulesPerKcal = 4.18887;

// What the portion field counts: grams, or servings of a dish that has them.
enum class PortionUnit { Grams, Servings };

// The whole grams `servings` servings of `servingGrams` each weigh, as the diary records them: halves round up, so
// that 1 of 4 servings of 250 g is 63 g (the diary keeps whole grams; the energy is counted from them, so the row
// agrees with itself).
qint64 servingsInGrams(qint64 servings, double servingGrams);

struct PortionCalculation {
    // False when no food is picked (KcalPerGram 0: nothing clicked, a local category clicked last, or a food of
    // 0 kcal). The result panel then says so, the nutritive panel is emptied and PortionKcal becomes 0.
    bool foodPicked = false;
    double portionKcal = 0; // grams x KcalPerGram, not rounded
    qint64 kcal = 0;        // portionKcal rounded half to even
    qint64 kilojoules = 0;  // 4.18887 x portionKcal (not x kcal) rounded half to even
    // The text of the portion result panel: "[B]" + title + ", " + grams + " gr:[]", LF, LF, kcal + " kcal (" + kJ +
    // " KJ)", LF, protein + " " + _("gr proteins"), LF, carbohydrate + " " + _("gr carbo-hydrates"), LF, fat + " " +
    // _("gr fats"); the grams without leading zeros, the three amounts in general format, "–" for one the source
    // has no value for; the title through zv::panelLiteral(), so that it shows as typed. Without a food:
    // "[B]" + _("Please, choose a foodstuff.") + "[]".
    QString resultText;
    // Whether the nutritive value panel is to be emptied (only without a food).
    bool clearNutritivePanel = false;
    // What the result panel now shows as a diary entry: the food calculated, official or local, on either
    // sub-page; none without a food. The Add commands store exactly this.
    std::optional<DiaryEntryMessage> shownEntry;
    // The tooltip of the result panel: names the "–" of an amount the source has no value for; empty otherwise.
    QString toolTip;

    // Writes PortionKcal and the shown entry.
    void applyTo(SelectedFood& selected) const;
};

// A press of "Calculate" with the portion field holding `portionText` (its mask "!9999" gives
// digits with blanks for the places left empty, e.g. " 150" or "0250").
// Refuses with EmptyPortion (_("Please, enter valid data.")) when the trimmed text is empty, and with
// PortionNotANumber when it is no whole number of grams (a blank between digits, or anything but digits); the
// caller then changes nothing.
// With `unit` Servings and a dish with servings picked, the number typed counts servings: the grams are
// servingsInGrams() and the result's first line also says how many servings they are; for any other food the
// number counts grams whatever `unit` says.
Outcome<PortionCalculation> calculatePortion(const SelectedFood& selected, const QString& portionText,
                                             const QLocale& locale = QLocale::system(),
                                             PortionUnit unit = PortionUnit::Grams);

} // namespace zv::foods
