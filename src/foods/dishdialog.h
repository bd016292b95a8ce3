#pragma once

#include "foods/core/dish.h"
#include "foods/core/disheditorstate.h"
#include "ui/keypreviewdialog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// The dish editor: a name, one find box over every food a dish can hold with its matches, the ingredients with
// their grams, the finished dish's weight and servings, and the ten values per 100 g of the finished dish.
// Modeless. It shows what the dish editor's controller tells it and asks for every change through its signals;
// the signals carry nothing, the controller reads what it needs through the accessors.
class DishDialog : public zv::ui::KeyPreviewDialog {
    Q_OBJECT

public:
    // One row of the ingredient grid.
    struct IngredientLine {
        QString name;
        QString kind;
        QString grams;
    };

    explicit DishDialog(QWidget* parent = nullptr);

    QString nameText() const;
    QString findText() const;
    // The match picked in the list (the first one when the list has matches and none is picked); -1 when none.
    int pickedMatch() const;
    QString addGramsText() const;
    QString cookedWeightText() const;
    QString servingsText() const;
    // The ingredient row the user is on; -1 when none.
    int currentIngredient() const;
    // The grams cell the user is typing into and what it holds now; row -1 when none.
    int editedRow() const { return m_editedRow; }
    QString editedGrams() const { return m_editedGrams; }

    // Fills every field for a dish to edit, the find box and its matches emptied; the focus on the name.
    void showDish(const QString& name, const QList<IngredientLine>& ingredients, const QString& cookedWeight,
                  const QString& servings);
    void showMatches(const QStringList& matches);
    // The grid anew; the row `current` (clamped) becomes the current one.
    void showIngredients(const QList<IngredientLine>& ingredients, int current);
    void showValues(const zv::foods::DishValueTexts& texts);
    // A note above the buttons (which offered rows were left out); empty hides it.
    void showNote(const QString& note);
    // After an ingredient came in: the find box selected for the next food.
    void readyForNextFood();

    // Says at `field` why the dish cannot be stored and puts the focus there (the grid at `row`).
    void showRefusal(zv::foods::DishField field, const QString& message, int row = -1);
    // Says at the find box why the picked food cannot come in (a dish cannot contain itself, bad grams).
    void showAddRefusal(const QString& message, bool atGrams);

signals:
    void findTextEdited();
    void addRequested();
    void removeRequested();
    void gramsEdited();
    void cookedWeightEdited();
    void servingsEdited();
    void saveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void gramsTyped(int row, const QString& text);
    void gramsCommitted(int row, const QString& text);

    QLineEdit* nameField = nullptr;
    QLineEdit* findField = nullptr;
    QListWidget* matchList = nullptr;
    QLineEdit* addGramsField = nullptr;
    QPushButton* addButton = nullptr;
    QTableWidget* ingredientGrid = nullptr;
    QPushButton* removeButton = nullptr;
    QLineEdit* cookedWeightField = nullptr;
    QLineEdit* servingsField = nullptr;
    QLabel* missingNote = nullptr;
    std::array<QLabel*, zv::store::kNutrientCount> valueLabels{};
    QLabel* note = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;
    // The grid is being filled: its changes are none of the user's.
    bool m_filling = false;
    int m_editedRow = -1;
    QString m_editedGrams;
};
