#pragma once

#include "foods/core/selectedfood.h"

class AddFoodDialog;
class QObject;

namespace zv {
class Session;
}

namespace zv::foods {

class FoodsPage;

// The custom-food commands: the add-food dialog, Remove of the own food picked last, and the exchange files. Every
// change is announced through the session, which rebuilds every catalog tree.
class OwnFoods {
public:
    // `owner` is the object the dialog's "Add" is wired through; the wiring ends with it.
    OwnFoods(Session& session, FoodsPage& page, const SelectedFood& selected, QObject* owner);
    ~OwnFoods();
    OwnFoods(const OwnFoods&) = delete;
    OwnFoods& operator=(const OwnFoods&) = delete;

    // The add-food dialog, made at its first use.
    AddFoodDialog* dialog();

    void add();
    // The add-food dialog's "Add": stores the food it holds, or says at the field why it cannot.
    void store();
    void remove();
    void exportFoods();
    void importFoods();

private:
    // False, after telling the user why, when the catalog the user's own foods live in is not open.
    bool catalogOpen();

    Session& m_session;
    FoodsPage& m_page;
    const SelectedFood& m_selected;
    QObject* m_owner;
    AddFoodDialog* m_dialog = nullptr;
};

} // namespace zv::foods
