#pragma once

#include "foods/core/disheditorstate.h"
#include "session/dishproposal.h"
#include "store/dishes.h"

#include <QList>

class DishDialog;
class QObject;

namespace zv {
class Session;
}

namespace zv::foods {

// The dish editor's work behind its dialog: it finds the foods a dish can hold, looks each ingredient's values
// up once, recomputes the dish's values as the user types, checks and stores the dish, and announces it.
class DishEditor {
public:
    // `owner` is the object the dialog's signals are wired through; the wiring ends with it.
    DishEditor(Session& session, QObject* owner);
    ~DishEditor();
    DishEditor(const DishEditor&) = delete;
    DishEditor& operator=(const DishEditor&) = delete;

    // Opens the editor on `dish`: id 0 for a new dish (empty) or a copy (its ingredients, the name as given),
    // otherwise the stored dish to change (read again with its ingredients).
    void open(const store::StoredDish& dish);
    // Opens a new dish whose ingredients are the proposed diary rows: an official row by its number, another by
    // its name among own foods, local foods and dishes; a row matching none (e.g. a custom entry) is left out
    // and the editor says which were left out.
    void openProposal(const DishProposal& rows);
    // The dialog, made at its first use (for tests).
    DishDialog* dialog();

private:
    // The handlers of the dialog's requests.
    void findTextEdited();
    void addPicked();
    void removeCurrent();
    void gramsEdited();
    void cookedWeightEdited();
    void servingsEdited();
    void save();

    // The ingredient as the editor keeps it: the row with its food's values read now.
    EditorIngredient lookUp(const store::DishIngredientRow& row) const;
    // The foods the find box offers, read when it is first used after an opening or a change of the catalog.
    void readCandidates();
    // The ingredients, their values and the fields shown anew from the state.
    void showIngredients(int current);
    void showValues();
    // Shows the state in the dialog with `note` (empty: none) and brings the dialog up.
    void showDishAndOpen(const QString& note);
    bool isSerbian() const;
    // The local or own food of the catalog named `name`, letter case aside; empty when there is none.
    QString catalogFoodNamed(const QString& name) const;

    Session& m_session;
    QObject* m_owner;
    DishDialog* m_dialog = nullptr;
    qint64 m_dishId = 0; // the dish being changed; 0 for a new one
    DishEditorState m_state;
    DishFinder m_finder;
    bool m_candidatesRead = false;
    QList<DishCandidate> m_matches; // what the find box's list shows, in its order
};

} // namespace zv::foods
