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

// The add-food dialog: a name and four values per 100 g. Modeless, fixed size, centred on the screen; it starts
// empty every time it is shown. Storing the food is the main window's work, asked for by addRequested().
class TForm_DodajNamirnicu : public zv::ui::KeyPreviewDialog {
    Q_OBJECT

public:
    explicit TForm_DodajNamirnicu(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr; // "The type of the grocery:"
    QLineEdit* imenamirnice = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "100 gr contains:"
    zv::ui::MaskedEdit* kcal = nullptr;
    QLabel* Label_kcal = nullptr;
    zv::ui::MaskedEdit* proetini = nullptr;
    QLabel* Label_proetini = nullptr;
    zv::ui::MaskedEdit* uhidrati = nullptr;
    QLabel* Label_uhidrati = nullptr;
    zv::ui::MaskedEdit* masti = nullptr;
    QLabel* Label_masti = nullptr;
    // Hints under the number fields, shown while their field has the focus.
    QLabel* Primer1 = nullptr;
    QLabel* Primer2 = nullptr;
    QLabel* Primer3 = nullptr;
    QLabel* Primer4 = nullptr;
    QPushButton* AdvGlowButton1 = nullptr; // reset, picture only
    QPushButton* AdvGlowButton2 = nullptr; // "Add"

    void FormShow();
    void AdvGlowButton1Click();
    void kcalEnter();
    void kcalExit();
    void proetiniEnter();
    void proetiniExit();
    void uhidratiEnter();
    void uhidratiExit();
    void mastiEnter();
    void mastiExit();

signals:
    void addRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void emptyFields();
    QLabel* hintOf(QObject* field) const;
};
