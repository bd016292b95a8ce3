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

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* ImeAktivnosti = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    zv::ui::MaskedEdit* Koeficijent = nullptr;
    QLabel* Label2 = nullptr;                 // the note shown while the coefficient has the focus
    QPushButton* AdvGlowButton_Help = nullptr; // "?"
    QPushButton* AdvGlowButton2 = nullptr;     // "Add an activity"

    void FormShow();
    void KoeficijentEnter();
    void KoeficijentExit();
    void AdvGlowButton_HelpClick();

    // The text of the coefficient help balloon (translated).
    static QString helpText();

signals:
    void addRequested();

protected:
    void showEvent(QShowEvent* event) override;
};
