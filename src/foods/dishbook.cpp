/*
 * Runs the Dishes sub-page. refresh() reads every stored dish with its missing ingredients, and
 * the ingredients of uncooked dishes when any needs them, into the list model, keeping the user's
 * current dish by its id. A pick reads the dish again, turns it into values through pickDish(),
 * shows them on the Foods page and only then writes them into the shared SelectedFood. New, Edit
 * and Copy hand a dish to the editor opener, and Remove confirms, deletes and announces the
 * change, so every listener reads again, this list included.
 */
#include "foods/dishbook.h"

#include "core/error.h"
#include "core/translation.h"
#include "foods/core/dishlistmodel.h"
#include "foods/core/dishpick.h"
#include "foods/dishespage.h"
#include "foods/foodspage.h"
#include "foods/officialfoodlist.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/nutrition.h"
#include "ui/dialogs.h"
#include "ui/pictures.h"

#include <QHash>

#include <algorithm>

namespace zv::foods {

namespace {

// Whether an official food is still in the nutrient database; none is without it.
std::function<bool(qint64)> officialFinder(const Session& session)
{
    // Captures what nutrition() returns when the finder is made; with none, every number counts as
    // missing.
    return [nutrition = session.nutrition()](qint64 ndbNo) {
        return nutrition && store::officialDescription(*nutrition, ndbNo).has_value();
    };
}

store::NameOrder nameOrder(const Session& session)
{
    // Serbian sessions sort names in Serbian Latin order, and the others by NameOrder::binary().
    return session.isSerbian() ? store::NameOrder::serbianLatin() : store::NameOrder::binary();
}

} // namespace

DishBook::DishBook(Session& session, FoodsPage& page, SelectedFood& selected, OfficialFoodList& officialList,
                   QObject* modelParent)
    : m_session(session), m_page(page), m_selected(selected), m_officialList(officialList),
      m_model(new DishListModel(modelParent))
{ }

void DishBook::pageBuilt() { m_page.dishesPage()->setModel(m_model); }

void DishBook::dishesChanged()
{
    if (m_page.dishListShown())
        refresh();
}

void DishBook::refresh()
{
    QList<DishListEntry> entries;
    // Without a catalog the entries stay empty, and the model is still reset to an empty list.
    if (const store::Database* catalog = m_session.catalog()) {
        const store::Dishes dishes(*catalog, m_session.tablePrefix());
        QList<store::StoredDish> all = dishes.all(store::Dishes::Values::EnergyOnly);
        // Only a dish without a cooked weight needs its ingredients, to weigh its servings.
        const QHash<qint64, QList<store::DishIngredientRow>> ingredients = std::any_of(all.cbegin(), all.cend(),
                                                                                       weighedByIngredients)
            ? dishes.ingredientsOfUncooked()
            : QHash<qint64, QList<store::DishIngredientRow>>();
        // take() moves each dish's list out of the hash instead of copying it, and a dish with
        // nothing missing gets an empty list.
        QHash<qint64, QStringList> missing = dishes.missingIngredients(officialFinder(m_session));
        entries.reserve(all.size());
        for (store::StoredDish& dish : all) {
            const qint64 id = dish.id;
            dish.ingredients = ingredients.value(id);
            entries.append({std::move(dish), missing.take(id)});
        }
    }
    // Read before the reset, because afterwards the row numbers may belong to other dishes, so the
    // dish is found again by its id; a dish no longer listed is not shown again.
    const std::optional<DishListEntry> current = m_model->entry(m_page.dishesPage()->currentRow());
    m_model->setDishes(std::move(entries), nameOrder(m_session));
    if (current)
        if (const int keep = m_model->rowOf(current->dish.id); keep >= 0)
            m_page.dishesPage()->showRow(keep);
}

std::optional<store::StoredDish> DishBook::currentDish() const
{
    const std::optional<DishListEntry> entry = m_model->entry(m_page.dishesPage()->currentRow());
    if (!entry || !m_session.catalog())
        return std::nullopt;
    // Read again from the catalog, because the list entry came from an energy-only reading.
    std::optional<store::StoredDish> dish =
        store::Dishes(*m_session.catalog(), m_session.tablePrefix()).dish(entry->dish.id);
    if (!dish)
        throw Error(_("The dish \"%1\" is no longer stored.").arg(entry->dish.name));
    return dish;
}

void DishBook::rowPicked()
{
    if (const std::optional<store::StoredDish> dish = currentDish())
        pick(*dish);
}

bool DishBook::pickByName(const QString& name)
{
    if (!m_session.catalog())
        return false;
    const store::Dishes dishes(*m_session.catalog(), m_session.tablePrefix());
    // A name without an id and an id without a dish both give false, leaving the selection as it
    // was.
    const std::optional<qint64> id = dishes.idByName(name);
    const std::optional<store::StoredDish> dish = id ? dishes.dish(*id) : std::nullopt;
    if (!dish)
        return false;
    pick(*dish);
    return true;
}

void DishBook::pick(const store::StoredDish& dish)
{
    // The callers have made sure a catalog exists: rowPicked() through currentDish(), and
    // pickByName() by its own check.
    const QStringList missing = store::Dishes(*m_session.catalog(), m_session.tablePrefix())
                                    .missingIngredients(officialFinder(m_session), dish.id)
                                    .value(dish.id);
    const Outcome<DishPick> pick = pickDish(dish, missing, m_session.fatLevel());
    // Thrown before anything is shown or written, so a refused dish changes neither the page nor
    // the selection.
    if (!pick)
        throw Error(pick.refusal().message);
    m_page.showNutrientRows(true);
    m_page.showNutritiveText(QString());
    m_page.showNutrients(pick->valueTexts, pick->toolTips);
    m_page.showFatIndicator(ui::picture(m_session.paths().dataFile(pick->fat.picture)), pick->fat.colour,
                            pick->fat.text);
    m_page.showCalculatorTitle(pick->calculatorTitle);
    m_page.offerServings(pick->servingGrams.has_value());
    // Written only after every show call; the official list then forgets its shown row, so that a
    // click on that row reads it again.
    pick->applyTo(m_selected);
    m_officialList.forgetShownRow();
}

void DishBook::newDish()
{
    if (m_openEditor)
        m_openEditor(store::StoredDish{});
}

void DishBook::editDish()
{
    const std::optional<store::StoredDish> dish = currentDish();
    if (dish && m_openEditor)
        m_openEditor(*dish);
}

void DishBook::copyDish()
{
    std::optional<store::StoredDish> dish = currentDish();
    if (!dish || !m_openEditor)
        return;
    dish->id = 0;
    dish->name = copyName(dish->name);
    m_openEditor(*dish);
}

QString DishBook::copyName(const QString& name) const
{
    const store::Dishes dishes(*m_session.catalog(), m_session.tablePrefix());
    QString candidate = _("%1 (copy)").arg(name);
    // Counts up until a name is free: "Soup (copy)" when that is free, otherwise "Soup (copy 2)",
    // "Soup (copy 3)" and so on.
    for (int n = 2; dishes.idByName(candidate); ++n)
        candidate = _("%1 (copy %2)").arg(name).arg(n);
    return candidate;
}

void DishBook::removeDish()
{
    const std::optional<store::StoredDish> dish = currentDish();
    if (!dish)
        return;
    const store::Dishes dishes(*m_session.catalog(), m_session.tablePrefix());
    QStringList users = dishes.dishesUsing(dish->id);
    // Sorted without regard to case, so the question lists the dishes that use it alphabetically.
    users.sort(Qt::CaseInsensitive);
    const QString question = users.isEmpty()
        ? _("Remove the dish \"%1\"?").arg(dish->name)
        : _("Remove the dish \"%1\"? These dishes use it: %2. They keep their values and will name it as "
            "missing.")
              .arg(dish->name, users.join(QStringLiteral(", ")));
    // Any answer but Yes leaves the dish stored.
    if (ui::Dialogs::message(&m_page, ui::Dialogs::Kind::Confirmation, question, ui::Dialogs::Buttons::YesNo)
        != ui::Dialogs::Result::Yes)
        return;
    dishes.remove(dish->id);
    // The list, the editor and the other dishes follow the announcement, this list included.
    m_session.announceDishesChanged();
}

} // namespace zv::foods
