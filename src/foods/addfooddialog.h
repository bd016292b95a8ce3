#pragma once

#include "foods/core/newfood.h"
#include "ui/keypreviewdialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv::ui {
class MaskedEdit;
}

// The add-food dialog: a name and four values per 100 g. Modeless, fixed size, centred on the screen; it starts
// empty every time it is shown. Checking and storing the food is the foods controller's work, asked for by
// addRequested().
class AddFoodDialog : public zv::ui::KeyPreviewDialog {
    Q_OBJECT

public:
    explicit AddFoodDialog(QWidget* parent = nullptr);

    // The texts the fields hold, as typed.
    zv::foods::NewFoodInput input() const;
    // Empties every field and puts the focus on the name.
    void reset();
    // Says at `field` why the input cannot be stored and puts the focus there for the correction.
    void showRefusal(zv::foods::NewFoodField field, const QString& message);

signals:
    void addRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* fieldOf(zv::foods::NewFoodField field) const;

    QGroupBox* nameGroup = nullptr;
    QLineEdit* nameField = nullptr;
    QGroupBox* valuesGroup = nullptr;
    zv::ui::MaskedEdit* kcalField = nullptr;
    QLabel* kcalCaption = nullptr;
    zv::ui::MaskedEdit* proteinField = nullptr;
    QLabel* proteinCaption = nullptr;
    zv::ui::MaskedEdit* carbsField = nullptr;
    QLabel* carbsCaption = nullptr;
    zv::ui::MaskedEdit* fatField = nullptr;
    QLabel* fatCaption = nullptr;
    // Shown under their number field while it has the focus.
    QLabel* kcalHint = nullptr;
    QLabel* proteinHint = nullptr;
    QLabel* carbsHint = nullptr;
    QLabel* fatHint = nullptr;
    // Shows a picture only.
    QPushButton* resetButton = nullptr;
    QPushButton* addButton = nullptr;
};
