#pragma once

#include "ui/keypreviewdialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv::ui {
class MaskedEdit;
}
namespace zv {
template <typename Reason> struct Refusal;
}
namespace zv::activities {
enum class ActivityField;
}

// The add-activity dialog: a name and a coefficient. Modeless, fixed size, centred on the screen; it starts
// empty every time it is shown. Checking and storing the activity is its controller's work, asked for by
// addRequested().
class AddActivityDialog : public zv::ui::KeyPreviewDialog {
    Q_OBJECT

public:
    // The fields as they stand: the name as typed, the coefficient as its masked field holds it, blanks included.
    struct Input {
        QString name;
        QString coefficient;
    };

    explicit AddActivityDialog(QWidget* parent = nullptr);

    Input input() const;
    // Tells at the field the check names why the input was refused, and puts the focus there to correct it.
    void showRefusal(const zv::Refusal<zv::activities::ActivityField>& refusal);

    // The text of the coefficient help balloon (translated).
    static QString helpText();

signals:
    void addRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startEmpty();
    void showHelp();

    QGroupBox* nameGroup = nullptr;
    QLineEdit* nameField = nullptr;
    QGroupBox* coefficientGroup = nullptr;
    zv::ui::MaskedEdit* coefficientField = nullptr;
    // Shown while the coefficient field has the focus.
    QLabel* coefficientNote = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* addButton = nullptr;
};
