#pragma once

// What the Planner's nutrient panel shows: the nine nutrients the diary's foods held, for the chosen day and on
// average over the newest seven days with entries, each against a published daily reference (or the user's own
// target), with its percentage and what that percentage means. No widgets here.
//
// A refresh of the panel (day view, diaryChanged, a change of the reference on My Data):
//
//     const NutrientTargets targets = nutrientTargets(reference, scaled, budget, ownTargets);
//     page.showNutrients(nutrientView(diary.dayNutrients(d), targets, locale),
//                        nutrientView(averageOf(diary.latestDaysNutrients(today, kAverageDays)), targets, locale));

#include "core/nutrientreference.h"
#include "store/diary.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace zv::planner {

using zv::NutrientReference;

// The energy both references are set for.
inline constexpr double kReferenceKcal = 2000;

// Per nutrient, in kDiaryNutrients order.
using NutrientAmounts = std::array<std::optional<double>, store::kDiaryNutrientCount>;

struct ReferenceTable {
    NutrientReference reference;
    const char* name;   // for _(): "US Daily Values"
    const char* source; // the legal text it is taken from, for _()
    // The daily amounts in g (cholesterol, sodium and calcium in mg); none where the table sets no value.
    NutrientAmounts amounts;
};

const ReferenceTable& referenceTable(NutrientReference reference);

// Whether more or less of a nutrient is the aim: a limit not to pass (fat, saturated fat, cholesterol, sodium,
// sugars), an amount to reach (protein, fibre, calcium), or neither (carbohydrate: its reference is a share of
// the energy, not a bound).
enum class NutrientAim { Limit, Reach, Neither };
NutrientAim nutrientAim(store::Nutrient nutrient);

// The daily amounts the panel measures against, and where each came from.
struct NutrientTargets {
    NutrientAmounts amounts{};
    std::array<bool, store::kDiaryNutrientCount> own{}; // the user's own target, not the reference
    bool scaled = false;                                // the reference's values scaled to the budget
    double factor = 1;                                  // the scale: budget / 2,000 kcal, 1 as published

    bool operator==(const NutrientTargets&) const = default;
};

// The reference's amounts as published, or scaled to the user's daily budget (each x budget / 2,000) when
// `scaledToBudget` and there is a budget (above 0); a nutrient with an own target (above 0) takes that instead,
// as typed, never scaled.
NutrientTargets nutrientTargets(NutrientReference reference, bool scaledToBudget, qint64 budgetKcal,
                                const NutrientAmounts& ownTargets);

// How many days the average goes back over: the newest days with foods, up to today.
inline constexpr int kAverageDays = 7;

// The daily average of totals read over several days: each known sum divided by the days; the counts of foods
// without a value stay the counts over all the days. Totals of no day stay as they are.
store::NutrientTotals averageOf(const store::NutrientTotals& totals);

// One row of the panel.
struct NutrientRow {
    store::Nutrient nutrient = store::Nutrient::Fat;
    QString role;                  // the row's objectName after "Nutrient_": "Protein", "SaturatedFat"
    QString name;                  // translated: "Protein"
    QString unit;                  // "g" or "mg"
    QString amountText;            // "7.3 g", or "at least 7.3 g" when foods lack a value; "–" for no day at all
    QString missingText;           // "1 food without a value", "3 foods without a value"; empty when none lacks one
    QString targetText;            // "50 g", with " (own)" for an own target; empty without a target
    std::optional<qint64> percent; // of the target, rounded; none without a target or without a day
    QString percentText;           // "15 %"; empty without a percentage
    // What the percentage means for the nutrient's aim.
    enum class Verdict {
        None,    // no target, no day, or below a limit / below an amount to reach, or carbohydrate
        Over,    // a limit above 100 %: the warning colour
        Reached, // an amount to reach at 100 % or more
    };
    Verdict verdict = Verdict::None;
    QString verdictText; // "over the limit", "reached"; empty for None
    QString toolTip;     // the whole row in words, for the bar's tooltip and accessible description
};

struct NutrientView {
    bool hasDays = false; // false: the totals are over no day (an average without days with foods)
    std::array<NutrientRow, store::kDiaryNutrientCount> rows;
};

// The rows of `totals` (one day's, or averageOf() several) against `targets`, numbers in `locale`: grams with one
// decimal, milligrams whole.
NutrientView nutrientView(const store::NutrientTotals& totals, const NutrientTargets& targets,
                          const QLocale& locale = QLocale::system());

// Everything the panel shows at one refresh.
struct NutrientPanelData {
    QString referenceLine;  // referenceLine()
    QString dayCaption;     // dayCaption()
    NutrientView day;       // the chosen day
    QString averageCaption; // averageCaption()
    NutrientView average;   // the daily average of the newest days with entries
};

// The caption of the chosen day's rows: "12/17/26" in the locale's short date format.
QString dayCaption(const QDate& date, const QLocale& locale = QLocale::system());

// The line under the panel's title naming the reference in force: "EU Reference Intakes (Regulation (EU)
// No 1169/2011, Annex XIII), scaled to 1,800 kcal".
QString referenceLine(NutrientReference reference, const NutrientTargets& targets, qint64 budgetKcal,
                      const QLocale& locale = QLocale::system());

// The caption of the average: "Average of the last 7 days with entries" ("... of the last 3 days ..." in a
// young diary), or "No days with entries yet".
QString averageCaption(int days);

} // namespace zv::planner
