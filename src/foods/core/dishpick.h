#pragma once

#include "foods/core/officialfood.h"
#include "foods/core/selectedfood.h"
#include "session/fatlevel.h"
#include "store/dishes.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A stored dish as the Foods page lists it and picks it: its weight, its servings and what
// the column shows of it. No widgets.

namespace zv::foods {

// What the finished dish weighs: the cooked weight given, else the sum of its ingredients (which `dish` must hold
// then); 0 when neither is known.
double finishedGrams(const store::StoredDish& dish);
// Whether the dish's weight is its ingredients' (no cooked weight is given), so that weighing it needs them.
bool weighedByIngredients(const store::StoredDish& dish);

// One serving: the finished weight / the servings; none for a dish without servings (or without a weight).
std::optional<double> servingGrams(const store::StoredDish& dish);

// Whether value `n` of the dish is a least amount: an ingredient had none for it when the dish was computed.
bool isLeastAmount(const store::StoredDish& dish, store::Nutrient n);

// A value of the dish as the panels and the list show it: `shown` in general format, preceded by _("at least %1")
// for a least amount.
QString dishAmountText(double shown, bool atLeast, const QLocale& locale = QLocale::system());

// What a pick of a dish shows and changes, as OfficialPick does for an official food: its name whole as the title,
// its stored values ("66", "at least 1.6" or noValueText()) with tooltips that say why a value is a least one or
// none, and the nutrients as stored.
struct DishPick : NutrientPick {
    std::optional<double> servingGrams;

    // What NutrientPick writes, with the serving and the source (Dish).
    void applyTo(SelectedFood& selected) const;
};

// A pick of `dish` (read with its ingredients). The values are the stored ones, the dish's last computed values,
// so a dish that misses a food still shows and records what it had; `missing` names those foods in the tooltips.
// Refuses with FatLevelNotANumber as an official pick does; the caller then changes nothing.
Outcome<DishPick> pickDish(const store::StoredDish& dish, const QStringList& missing, const FatLevel& fatLevel,
                           const QLocale& locale = QLocale::system());

} // namespace zv::foods
