#pragma once

#include "foods/core/selectedfood.h"
#include "store/dishes.h"

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace zv {
class Session;
}

namespace zv::foods {

class DishListModel;
class FoodsPage;
class OfficialFoodList;
struct DishListEntry;

// The "Dishes" sub-page: the user's dishes read from the catalog while the list is on screen (and at its next
// showing otherwise), a pick that makes a dish the food of the column, and the commands: New, Edit and Copy hand
// the dish to open to the editor through the opener the controller sets; Remove asks first and removes.
class DishBook {
public:
    using EditorOpener = std::function<void(const store::StoredDish&)>;

    // The model is a child of `modelParent`.
    DishBook(Session& session, FoodsPage& page, SelectedFood& selected, OfficialFoodList& officialList,
             QObject* modelParent);
    DishBook(const DishBook&) = delete;
    DishBook& operator=(const DishBook&) = delete;

    // The page's controls exist: the list gets its model.
    void pageBuilt();
    // Reads the dishes again, keeping the dish the user had as the current row.
    void refresh();
    // The dishes or the catalog changed: a list on screen is read again; a hidden one at its next showing.
    void dishesChanged();

    // The current row's dish picked: its values in the column, its name the calculator's title. A dish no longer
    // stored is refused (thrown for the caller's box) and nothing changes.
    void rowPicked();
    // A dish picked elsewhere (the recent list) by its name; false when there is no dish of that name.
    bool pickByName(const QString& name);

    // What the editor opens: New an empty dish; Edit the current row's dish with its ingredients; Copy that
    // dish as a new one (id 0) under a name of its own, "<name> (copy)" or the first free "<name> (copy N)".
    void setEditorOpener(EditorOpener opener) { m_openEditor = std::move(opener); }
    void newDish();
    void editDish();
    void copyDish();
    // Asks, then removes the current row's dish; the question names the dishes that use it.
    void removeDish();

private:
    // The current row's dish with its ingredients; none without a current row. A dish gone since the list was
    // read is refused (thrown).
    std::optional<store::StoredDish> currentDish() const;
    void pick(const store::StoredDish& dish);
    QString copyName(const QString& name) const;

    Session& m_session;
    FoodsPage& m_page;
    SelectedFood& m_selected;
    OfficialFoodList& m_officialList;
    DishListModel* m_model;
    EditorOpener m_openEditor;
};

} // namespace zv::foods
