/*
 * Keeps the Recent list's model filled from the diary and turns a pick on it into a pick on
 * whichever list holds the food. refresh queries recent foods up to today, bounded by the model's
 * kDays and kLimit, and puts the user's food back as the current row. pickCurrentRow sends a food
 * with a database number to the official list, and one without to the dish book or else the local
 * tree, then fills the portion field; logRow chains that with the calculator's Calculate and Add.
 */
#include "foods/recentfoodslist.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/translation.h"
#include "foods/core/recentfoodsmodel.h"
#include "foods/dishbook.h"
#include "foods/foodspage.h"
#include "foods/localfoodtree.h"
#include "foods/officialfoodlist.h"
#include "foods/portioncalculator.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/nutrition.h"

namespace zv::foods {

RecentFoodsList::RecentFoodsList(Session& session, FoodsPage& page, OfficialFoodList& officialList,
                                 LocalFoodTree& localTree, DishBook& dishes, PortionCalculator& calculator,
                                 QObject* modelParent)
    : m_session(session), m_page(page), m_officialList(officialList), m_localTree(localTree), m_dishes(dishes),
      m_calculator(calculator), m_model(new RecentFoodsModel(modelParent))
{ }

void RecentFoodsList::pageBuilt() { m_page.setRecentModel(m_model); }

void RecentFoodsList::diaryChanged()
{
    if (m_page.recentListShown())
        refresh();
}

void RecentFoodsList::refresh()
{
    QList<store::RecentFood> foods;
    // Without an open diary database, the list is emptied.
    if (const store::Database* db = m_session.diary().database())
        foods = store::Diary(*db).recentFoods(clock::today(), RecentFoodsModel::kDays, RecentFoodsModel::kLimit);
    // The current food is read before setFoods replaces the rows, because its row number may point
    // at another food afterwards; a food that has dropped off the list leaves no row made current
    // here.
    const std::optional<store::RecentFood> current = m_model->food(m_page.currentRecentRow());
    m_model->setFoods(std::move(foods));
    if (current)
        if (const int keep = m_model->rowOf(*current); keep >= 0)
            m_page.showRecentRow(keep);
}

void RecentFoodsList::rowPicked() { pickCurrentRow(); }

bool RecentFoodsList::pickCurrentRow()
{
    const std::optional<store::RecentFood> food = m_model->food(m_page.currentRecentRow());
    if (!food)
        return false;
    if (food->ndbNo) {
        // With no nutrient database open, the description is nullopt, so the food is refused just
        // like one removed from the database.
        const std::optional<QString> description = m_session.nutrition()
            ? store::officialDescription(*m_session.nutrition(), *food->ndbNo)
            : std::nullopt;
        if (!description)
            throw Error(_("The food \"%1\" is no longer in the catalog.").arg(food->foodTitle));
        m_officialList.pickFromElsewhere(OfficialFood{*description, *food->ndbNo});
        m_page.showNutrientRows(true);
        m_page.showNutritiveText(QString());
    } else if (!m_dishes.pickByName(food->foodTitle)) {
        // Recorded without a number and no dish of that name: a local or own food.
        m_localTree.pickByName(food->foodTitle);
    }
    // The last recorded grams go into the field, e.g. 150 becomes "150"; nothing is calculated
    // until logRow or the user asks.
    m_page.setPortion(QString::number(food->lastGrams));
    return true;
}

void RecentFoodsList::logRow()
{
    if (!pickCurrentRow())
        return;
    m_calculator.calculate();
    // A food that cannot be calculated has said so in the result panel; nothing is recorded then.
    if (m_calculator.entryShown())
        m_calculator.addToDiary(AddDay::Today);
}

} // namespace zv::foods
