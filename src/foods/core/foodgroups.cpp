/*
 * Holds the category list's items and maps a position in that list to its translated text and to
 * the food list's statement. foodGroupAt() checks the bounds, and foodListQueryAt() passes the
 * item's group code to store::foodListQuery, which gets none for "Show All".
 */
#include "foods/core/foodgroups.h"

#include "core/translation.h"
#include "store/nutrition.h"

namespace zv::foods {

// The texts are only marked for the message catalog here; they are translated when
// foodGroupTexts() reads them. The array order is the order the list shows.
const std::array<FoodGroupItem, kFoodGroupItemCount> kFoodGroupItems = {{
    {N_("Show All"), std::nullopt},
    {N_("Baby Foods"), 300},
    {N_("Baked Products"), 1800},
    {N_("Beef Products"), 1300},
    {N_("Beverages"), 1400},
    {N_("Breakfast Cereals"), 800},
    {N_("Cereal Grains and Pasta"), 2000},
    {N_("Dairy and Egg Products"), 100},
    {N_("Ethnic Foods"), 3500},
    {N_("Fast Foods"), 2100},
    {N_("Fats and Oils"), 400},
    {N_("Finfish and Shellfish Products"), 1500},
    {N_("Fruits and Fruit Juices"), 900},
    {N_("Lamb, Veal, and Game Products"), 1700},
    {N_("Legumes and Legume Products"), 1600},
    {N_("Meals, Entrees, and Sidedishes"), 2200},
    {N_("Nut and Seed Products"), 1200},
    {N_("Pork Products"), 1000},
    {N_("Poultry Products"), 500},
    {N_("Sausages and Luncheon Meats"), 700},
    {N_("Snacks"), 2500},
    {N_("Soups, Sauces, and Gravies"), 600},
    {N_("Spices and Herbs"), 200},
    {N_("Sweets"), 1900},
    {N_("Vegetables and Vegetable Products"), 1100},
}};

std::optional<FoodGroupItem> foodGroupAt(int index)
{
    // Nothing chosen (-1) and any index of 25 or above give none.
    if (index < 0 || index >= kFoodGroupItemCount)
        return std::nullopt;
    return kFoodGroupItems[static_cast<std::size_t>(index)];
}

QStringList foodGroupTexts()
{
    QStringList texts;
    texts.reserve(kFoodGroupItemCount);
    for (const FoodGroupItem& item : kFoodGroupItems)
        texts.append(zv::_(item.text));
    return texts;
}

std::optional<store::SqlQuery> foodListQueryAt(int index)
{
    const std::optional<FoodGroupItem> item = foodGroupAt(index);
    // An index outside the list builds no query.
    if (!item)
        return std::nullopt;
    return store::foodListQuery(item->groupCode);
}

} // namespace zv::foods
