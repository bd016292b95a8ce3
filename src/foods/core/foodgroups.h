#pragma once

#include "store/database.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace zv::foods {

// One item of the category list: its English text (a message id, translated where shown) and the
// food group it lists; no group for "Show All".
struct FoodGroupItem {
    const char* text;
    std::optional<qint64> groupCode; // fdgrp_cd of the standard reference without leading zeros (0300 is 300)
};

inline constexpr int kFoodGroupItemCount = 25;

// The items in the order the list shows them, "Show All" at position 0. The choice is made by position, never
// by the (translated) text.
extern const std::array<FoodGroupItem, kFoodGroupItemCount> kFoodGroupItems;

// The item at `index`; none for an index outside the list (-1 when nothing is chosen), which the caller answers
// with a message box "Error" (untranslated), leaving the food list's statement as it was.
std::optional<FoodGroupItem> foodGroupAt(int index);

// The texts for filling the list, translated through zv::_ in the catalog in force.
QStringList foodGroupTexts();

// The food list's statement for the item at `index` (store::foodListQuery with its group); none outside the list.
std::optional<store::SqlQuery> foodListQueryAt(int index);

} // namespace zv::foods
