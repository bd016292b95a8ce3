#include "foods/disheditor.h"

#include "core/numbers.h"
#include "core/translation.h"
#include "foods/dishdialog.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/database.h"
#include "store/nutrition.h"
#include "ui/catalogtree.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QObject>

#include <cmath>

namespace zv::foods {

namespace {

// The most matches the find box lists: enough to pick from, few enough that the list fills at once.
constexpr int kMostMatches = 200;

// A local or own food's four stored texts as the ten values; a text that is no number is a value not known.
store::NutrientValues catalogFoodValues(const store::Food& food)
{
    return localFoodValues(parseDotNumber(food.kcal), parseDotNumber(food.protein), parseDotNumber(food.fat),
                           parseDotNumber(food.carbs));
}

QString optionalNumberText(const std::optional<double>& value) { return value ? gramsText(*value) : QString(); }

} // namespace

DishEditor::DishEditor(Session& session, QObject* owner) : m_session(session), m_owner(owner)
{
    // Another dish or food stored or removed: the find box reads its foods again at its next use, and the values
    // of the ingredients follow (a removed food becomes a missing one).
    QObject::connect(&m_session, &Session::dishesChanged, m_owner, [this] { m_candidatesRead = false; });
    QObject::connect(&m_session, &Session::catalogChanged, m_owner, [this] {
        m_candidatesRead = false;
        if (!m_dialog || !m_dialog->isVisible())
            return;
        ui::guarded(m_dialog, [this] {
            QList<EditorIngredient> ingredients;
            for (const EditorIngredient& ingredient : m_state.ingredients())
                ingredients.append(lookUp(ingredient.row));
            m_state.setIngredients(ingredients);
            showValues();
        });
    });
}

// The dialog is a top-level window of its own.
DishEditor::~DishEditor() { delete m_dialog; }

DishDialog* DishEditor::dialog()
{
    // Made at its first use: a start has no use for it.
    if (!m_dialog) {
        m_dialog = new DishDialog();
        translateWindow(m_dialog);
        DishDialog* d = m_dialog;
        ui::onSignal(d, &DishDialog::findTextEdited, m_owner, d, [this] { findTextEdited(); });
        ui::onSignal(d, &DishDialog::addRequested, m_owner, d, [this] { addPicked(); });
        ui::onSignal(d, &DishDialog::removeRequested, m_owner, d, [this] { removeCurrent(); });
        ui::onSignal(d, &DishDialog::gramsEdited, m_owner, d, [this] { gramsEdited(); });
        ui::onSignal(d, &DishDialog::cookedWeightEdited, m_owner, d, [this] { cookedWeightEdited(); });
        ui::onSignal(d, &DishDialog::servingsEdited, m_owner, d, [this] { servingsEdited(); });
        ui::onSignal(d, &DishDialog::saveRequested, m_owner, d, [this] { save(); });
    }
    return m_dialog;
}

bool DishEditor::isSerbian() const { return m_session.isSerbian(); }

void DishEditor::open(const store::StoredDish& dish)
{
    DishDialog* d = dialog();
    ui::guarded(d, [&] {
        if (!ui::catalogOpen(m_session, d))
            return;
        store::StoredDish shown = dish;
        if (dish.id != 0) {
            // The stored dish as it is now, not as the list read it.
            const std::optional<store::StoredDish> stored =
                store::Dishes(*m_session.catalog(), m_session.tablePrefix()).dish(dish.id);
            if (!stored)
                throw Error(_("The dish \"%1\" is no longer stored.").arg(dish.name));
            shown = *stored;
        }
        m_dishId = shown.id;
        m_state.clear();
        QList<EditorIngredient> ingredients;
        for (const store::DishIngredientRow& row : shown.ingredients)
            ingredients.append(lookUp(row));
        m_state.setIngredients(ingredients);
        m_state.setCookedGrams(shown.cookedGrams);
        m_state.setServings(shown.servings);
        m_dialog->showDish(shown.name, {}, optionalNumberText(shown.cookedGrams), optionalNumberText(shown.servings));
        showDishAndOpen(QString());
    });
}

void DishEditor::openProposal(const DishProposal& rows)
{
    DishDialog* d = dialog();
    ui::guarded(d, [&] {
        if (!ui::catalogOpen(m_session, d))
            return;
        const store::Catalog catalog(*m_session.catalog(), m_session.tablePrefix());
        ProposalFoods foods;
        if (const store::Database* nutrition = m_session.nutrition())
            foods.officialDescription = [nutrition](qint64 ndbNo) {
                return store::officialDescription(*nutrition, ndbNo);
            };
        for (const store::FoodCategory& category : catalog.foodCategories())
            for (const store::Food& food : catalog.foods(category.name)) {
                if (food.custom)
                    foods.ownFoods.append(food.name);
                else if (isSerbian())
                    foods.localFoods.append(food.name);
            }
        for (const store::StoredDish& dish : store::Dishes(*m_session.catalog(), m_session.tablePrefix()).all())
            foods.dishes.append({dish.id, dish.name});
        const ProposalMatch match = matchProposal(rows, foods);

        m_dishId = 0;
        m_state.clear();
        QList<EditorIngredient> ingredients;
        for (const store::DishIngredientRow& row : match.rows)
            ingredients.append(lookUp(row));
        m_state.setIngredients(ingredients);
        m_dialog->showDish(QString(), {}, QString(), QString());
        showDishAndOpen(leftOutNote(match.leftOut));
    });
}

void DishEditor::showDishAndOpen(const QString& note)
{
    // The find box offers every dish but the one being edited: read it again for this one.
    m_candidatesRead = false;
    m_matches.clear();
    showIngredients(0);
    m_dialog->showNote(note);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
}

EditorIngredient DishEditor::lookUp(const store::DishIngredientRow& row) const
{
    EditorIngredient ingredient{row, std::nullopt, 0};
    switch (row.kind) {
    case DishKind::Official:
        if (const store::Database* nutrition = m_session.nutrition();
            nutrition && row.ndbNo && store::officialDescription(*nutrition, *row.ndbNo))
            ingredient.per100g = store::nutrients(*nutrition, *row.ndbNo);
        break;
    case DishKind::Local:
    case DishKind::Own: {
        if (!m_session.catalog())
            break;
        // A user's own food may share its name with a built-in one: the kind says which of them is meant.
        const bool own = row.kind == DishKind::Own;
        const store::Catalog catalog(*m_session.catalog(), m_session.tablePrefix());
        for (const store::Food& food : catalog.foodsByName(row.name))
            if (food.custom == own) {
                ingredient.per100g = catalogFoodValues(food);
                break;
            }
        break;
    }
    case DishKind::Dish:
        if (m_session.catalog() && row.dishId)
            for (const store::StoredDish& dish : store::Dishes(*m_session.catalog(), m_session.tablePrefix()).all())
                if (dish.id == *row.dishId) {
                    ingredient.per100g = dish.per100g;
                    ingredient.leastAmounts = dish.leastAmounts;
                    break;
                }
        break;
    }
    return ingredient;
}

void DishEditor::readCandidates()
{
    QList<DishCandidate> candidates;
    if (const store::Database* catalogDb = m_session.catalog()) {
        // The user's own things first: they are what a dish is most often made of.
        for (const store::StoredDish& dish : store::Dishes(*catalogDb, m_session.tablePrefix()).all())
            if (dish.id != m_dishId)
                candidates.append({DishKind::Dish, dish.id, dish.name});
        const store::Catalog catalog(*catalogDb, m_session.tablePrefix());
        QList<DishCandidate> local;
        for (const store::FoodCategory& category : catalog.foodCategories())
            for (const store::Food& food : catalog.foods(category.name)) {
                if (food.custom)
                    candidates.append({DishKind::Own, 0, food.name});
                else if (isSerbian())
                    local.append({DishKind::Local, 0, food.name});
            }
        candidates += local;
    }
    if (const store::Database* nutrition = m_session.nutrition())
        for (store::Statement rows = nutrition->query(store::foodListQuery()); !rows.atEnd(); rows.next())
            candidates.append({DishKind::Official, rows.integer(2), rows.text(0)});
    m_finder.setCandidates(std::move(candidates));
    m_candidatesRead = true;
}

QString DishEditor::catalogFoodNamed(const QString& name) const
{
    const QString folded = name.toCaseFolded();
    if (folded.isEmpty() || !m_session.catalog())
        return QString();
    const store::Catalog catalog(*m_session.catalog(), m_session.tablePrefix());
    for (const store::FoodCategory& category : catalog.foodCategories())
        for (const store::Food& food : catalog.foods(category.name))
            if (food.name.trimmed().toCaseFolded() == folded)
                return food.name;
    return QString();
}

void DishEditor::findTextEdited()
{
    if (!m_candidatesRead)
        readCandidates();
    m_matches = m_finder.matches(m_dialog->findText(), kMostMatches);
    QStringList texts;
    texts.reserve(m_matches.size());
    for (const DishCandidate& match : m_matches)
        texts.append(QStringLiteral("%1 (%2)").arg(match.name, dishKindText(match.kind)));
    m_dialog->showMatches(texts);
}

void DishEditor::addPicked()
{
    const int picked = m_dialog->pickedMatch();
    if (picked < 0 || picked >= m_matches.size()) {
        m_dialog->showAddRefusal(_("Type a part of the food's name and pick it among the foods found."), false);
        return;
    }
    const DishCandidate& food = m_matches[picked];
    const std::optional<double> grams = parseDishNumber(m_dialog->addGramsText());
    if (!grams || !(*grams > 0 && *grams <= kMostDishGrams)) {
        m_dialog->showAddRefusal(_("Enter more than 0 and at most 99999 g of \"%1\".").arg(food.name), true);
        return;
    }
    store::DishIngredientRow row;
    row.kind = food.kind;
    row.name = food.name;
    row.grams = *grams;
    if (food.kind == DishKind::Official)
        row.ndbNo = food.key;
    if (food.kind == DishKind::Dish) {
        row.dishId = food.key;
        const store::Dishes dishes(*m_session.catalog(), m_session.tablePrefix());
        if (m_dishId != 0
            && wouldContainItself(m_dishId, food.key, [&dishes](qint64 id) { return dishes.dishesIn(id); })) {
            m_dialog->showAddRefusal(
                _("\"%1\" cannot go into this dish: a dish cannot contain itself, directly or through another dish.")
                    .arg(food.name),
                false);
            return;
        }
    }
    m_state.add(lookUp(row));
    showIngredients(static_cast<int>(m_state.ingredients().size()) - 1);
    m_dialog->readyForNextFood();
}

void DishEditor::removeCurrent()
{
    const int row = m_dialog->currentIngredient();
    if (row < 0)
        return;
    m_state.remove(row);
    showIngredients(row);
}

void DishEditor::gramsEdited()
{
    m_state.setGrams(m_dialog->editedRow(), parseDishNumber(m_dialog->editedGrams()));
    showValues();
}

void DishEditor::cookedWeightEdited()
{
    m_state.setCookedGrams(parseDishNumber(m_dialog->cookedWeightText()));
    showValues();
}

void DishEditor::servingsEdited() { m_state.setServings(parseDishNumber(m_dialog->servingsText())); }

void DishEditor::showIngredients(int current)
{
    QList<DishDialog::IngredientLine> lines;
    for (const EditorIngredient& ingredient : m_state.ingredients())
        lines.append({ingredient.row.name, dishKindText(ingredient.row.kind),
                      std::isfinite(ingredient.row.grams) ? gramsText(ingredient.row.grams) : QString()});
    m_dialog->showIngredients(lines, current);
    showValues();
}

void DishEditor::showValues() { m_dialog->showValues(m_state.texts()); }

void DishEditor::save()
{
    // The fields as they stand, also one whose last keystroke has not been reported.
    m_state.setCookedGrams(parseDishNumber(m_dialog->cookedWeightText()));
    m_state.setServings(parseDishNumber(m_dialog->servingsText()));
    if (!ui::catalogOpen(m_session, m_dialog))
        return;
    const store::Dishes dishes(*m_session.catalog(), m_session.tablePrefix());
    const QString name = m_dialog->nameText().trimmed();

    // Another dish of this language by that name, letter case aside in any script (the database's own rule knows
    // only the English letters' case).
    const QList<store::StoredDish> stored = dishes.all();
    const auto nameTaken = [&](const QString& candidate) {
        const QString folded = candidate.toCaseFolded();
        for (const store::StoredDish& dish : stored)
            if (dish.id != m_dishId && dish.name.trimmed().toCaseFolded() == folded)
                return true;
        return false;
    };
    // The diary records a dish by its name, as it records a local or own food: a dish named like one of them
    // would be mistaken for it when it is picked again from the recent foods.
    if (const QString food = catalogFoodNamed(name); !food.isEmpty()) {
        m_dialog->showRefusal(DishField::Name,
                              _("A food named \"%1\" exists already: give the dish a name of its own.").arg(food));
        return;
    }
    if (const std::optional<DishRefusal> refusal = checkDish(m_state.draft(name), nameTaken)) {
        const int row = refusal->kind == DishField::IngredientGrams ? m_state.firstBadGrams() : -1;
        m_dialog->showRefusal(refusal->kind, refusal->message, row);
        return;
    }
    if (const int missing = m_state.firstMissing(); missing >= 0) {
        m_dialog->showRefusal(
            DishField::Ingredients,
            _("The food of \"%1\" is gone: remove it from the dish.").arg(m_state.ingredients()[missing].row.name),
            missing);
        return;
    }
    // The rule is checked again at the save: another window may have put this dish into one of its ingredients.
    for (int i = 0; i < m_state.ingredients().size(); ++i) {
        const store::DishIngredientRow& row = m_state.ingredients()[i].row;
        if (row.kind == DishKind::Dish && row.dishId && m_dishId != 0
            && wouldContainItself(m_dishId, *row.dishId, [&dishes](qint64 id) { return dishes.dishesIn(id); })) {
            m_dialog->showRefusal(DishField::Ingredients,
                                  _("\"%1\" cannot go into this dish: a dish cannot contain itself, directly or "
                                    "through another dish.")
                                      .arg(row.name),
                                  i);
            return;
        }
    }
    const ui::WaitCursor wait;
    // A database error leaves the catalog as it was (one transaction) and the dialog open with the user's input;
    // the guard around this handler shows it.
    m_dishId = dishes.save(m_state.toStored(m_dishId, name));
    m_session.announceDishesChanged();
    m_dialog->close();
}

} // namespace zv::foods
