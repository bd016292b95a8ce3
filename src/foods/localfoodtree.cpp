#include "foods/localfoodtree.h"

#include "core/error.h"
#include "foods/core/officialfood.h"
#include "foods/foodspage.h"
#include "foods/officialfoodlist.h"
#include "session/session.h"
#include "store/catalog.h"
#include "ui/catalogtree.h"
#include "ui/pictures.h"

#include <QLocale>

namespace zv::foods {

namespace {

// A food of the local tree: its own picture, else the fat icon against the fat level, else none. A fat value or
// a fat level that is not a number gives no icon. The stored fat has "." as its decimal point whatever the
// system's separator, so it is read in the C locale.
QString foodPicture(const store::Food& food, std::optional<int> fatLevel)
{
    if (!food.picture.isEmpty())
        return ui::catalogPicturePath(food.picture);
    if (food.fat.isEmpty() || !fatLevel)
        return QString();
    bool ok = false;
    const double fat = QLocale::c().toDouble(food.fat.trimmed(), &ok);
    return ok ? fatIndicator(fat, *fatLevel).picture : QString();
}

} // namespace

LocalFoodTree::LocalFoodTree(Session& session, FoodsPage& page, SelectedFood& selected, OfficialFoodList& officialList)
    : m_session(session), m_page(page), m_selected(selected), m_officialList(officialList),
      m_pictures(std::make_unique<ui::PictureCache>(session.paths()))
{ }

LocalFoodTree::~LocalFoodTree() = default;

void LocalFoodTree::pageBuilt()
{
    m_page.startTree(m_startPictures);
    if (m_rebuildDue)
        build(m_session.picturesInTrees());
    else if (m_session.isSerbian())
        build(m_startPictures);
}

void LocalFoodTree::rebuild()
{
    if (!m_page.isBuilt()) {
        m_rebuildDue = true; // the page builds it when it is made
        return;
    }
    build(m_session.picturesInTrees());
}

void LocalFoodTree::build(bool withPictures)
{
    if (!m_session.catalog())
        return;
    const store::Catalog catalog(*m_session.catalog(), m_session.tablePrefix(),
                                 m_session.isSerbian() ? store::NameOrder::serbianLatin() : store::NameOrder::binary());
    const std::optional<int> fatLevel = m_session.fatLevel().grams;
    QList<ui::CatalogBranch> branches;
    for (const store::FoodCategory& category : catalog.foodCategories()) {
        ui::CatalogBranch branch{{category.name, ui::catalogPicturePath(category.picture)}, {}};
        for (const store::Food& food : catalog.foods(category.name))
            branch.children.append({food.name, withPictures ? foodPicture(food, fatLevel) : QString()});
        branches.append(std::move(branch));
    }
    m_page.showCatalog(branches, *m_pictures, withPictures);
}

QList<store::Food> LocalFoodTree::foodsNamed(const QString& name) const
{
    if (!m_session.catalog())
        return {};
    return store::Catalog(*m_session.catalog(), m_session.tablePrefix()).foodsByName(name);
}

void LocalFoodTree::categoryPicked() { show(pickLocalNode(LocalNode::Category)); }

void LocalFoodTree::foodPicked(const QString& food, const QString& category)
{
    show(pickLocalNode(LocalNode::Food, food, category, foodsNamed(food)));
}

void LocalFoodTree::nothingPicked() { show(pickLocalNode(LocalNode::None)); }

void LocalFoodTree::pickByName(const QString& food)
{
    // A local or own food is recorded by its name alone, and found by it as the tree finds it.
    const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, food, QString(), foodsNamed(food));
    if (!pick)
        throw Error(pick.refusal().message);
    m_page.showNutrientRows(false);
    show(pick);
}

void LocalFoodTree::show(const Outcome<LocalPick>& pick)
{
    if (!pick)
        throw Error(pick.refusal().message);
    const LocalPick& local = *pick;
    if (local.node != LocalNode::None) {
        m_page.showNutritiveText(local.nutritiveText);
        m_page.showCalculatorTitle(local.calculatorTitle);
    }
    if (local.removeEnabled)
        m_page.allowRemove(*local.removeEnabled);
    local.applyTo(m_selected);
    m_officialList.forgetShownRow();
}

} // namespace zv::foods
