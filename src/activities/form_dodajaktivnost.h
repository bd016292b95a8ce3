#pragma once

#include "ui/keypreviewdialog.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv::ui {
class MaskedEdit;
}

// The add-activity dialog: a name and a coefficient. Modeless, fixed size, centred on the screen; it starts
// empty every time it is shown. Storing the activity is the main window's work, asked for by addRequested().
class TForm_DodajAktivnost : public zv::ui::KeyPreviewDialog {
    Q_OBJECT

public:
    explicit TForm_DodajAktivnost(QWidget* parent = nullptr);

    QGroupBox* nameGroup = nullptr;
    QLineEdit* nameField = nullptr;
    QGroupBox* coefficientGroup = nullptr;
    zv::ui::MaskedEdit* coefficientField = nullptr;
    // Shown while the coefficient field has the focus.
    QLabel* coefficientNote = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* addButton = nullptr;

    void startEmpty();
    void showCoefficientNote();
    void hideCoefficientNote();
    void showHelp();

    // The text of the coefficient help balloon (translated).
    static QString helpText();

signals:
    void addRequested();

protected:
    void showEvent(QShowEvent* event) override;
};
