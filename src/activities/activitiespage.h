#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace zv::ui {
class HeaderPanel;
class MaskedEdit;
} // namespace zv::ui

namespace zv::activities {

// The Activities page: the activity catalog tree on the left; the energy calculator, its result, the "Did you
// know?" box and the custom-activity commands in a column on the right. Its controller gives the
// controls their behaviour; they carry the names the rest of the program knows them by.
class ActivitiesPage : public QWidget {
    Q_OBJECT

public:
    explicit ActivitiesPage(QWidget* parent = nullptr);

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class ActivitiesController;

    // The activity tree; its icons are what the catalog calls ImageList1.
    QTreeWidget* TreeView1 = nullptr;

    zv::ui::HeaderPanel* acHeaderPanel_KalkulatorAktivnosti = nullptr;
    QLabel* LabelCap_Vasa_Tezina = nullptr;
    zv::ui::MaskedEdit* Edit_Vasa_Tezina = nullptr;
    QLabel* LabelUnit_Vasa_Tezina = nullptr;
    QLabel* LabelCap_Trajanje_Aktivnosti = nullptr;
    zv::ui::MaskedEdit* Edit_Trajanje_Aktivnosti = nullptr;
    QLabel* LabelUnit_Trajanje_Aktivnosti = nullptr;
    // The page's default button: Enter in either field presses it.
    QPushButton* Button_SracunajAktivnost = nullptr;

    zv::ui::HeaderPanel* acHeaderPanel_UtrosiliSte = nullptr;
    zv::ui::HeaderPanel* acHeaderPanel_Hint = nullptr;

    zv::ui::HeaderPanel* acHeaderPanel_AkcijeAktivnosti = nullptr;
    QPushButton* AdvGlowButton1 = nullptr; // Add
    QPushButton* AdvGlowButton2 = nullptr; // Remove, enabled only for a custom activity
    QPushButton* AdvGlowButton3 = nullptr; // Export
    QPushButton* AdvGlowButton4 = nullptr; // Import
};

} // namespace zv::activities
