#pragma once

#include "ui/pagekit.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace zv::ui {
class HeaderPanel;
class MaskedEdit;
} // namespace zv::ui

namespace zv::foods {

// One row of the nutritive value panel: caption, value ("---" until a food is clicked) and unit.
struct NutrientRow {
    QLabel* caption = nullptr;
    QLabel* value = nullptr;
    QLabel* unit = nullptr;
};

// The Foods page: a pager with the official food list and the local food tree on the left; the portion
// calculator, its result, the nutritive values with the fat indicator, the Planner's Add button and the
// custom-food commands in a column on the right. Its controller gives the controls their behaviour.
class FoodsPage : public zv::ui::LazyPage {
    Q_OBJECT

public:
    explicit FoodsPage(QWidget* parent = nullptr);


    // The official list's column widths ("Foods", "Category", "No."), to apply once a model is set.
    static constexpr int kFoodColumnWidths[3] = {410, 200, 50};
    void applyFoodListColumnWidths();

    // The ten rows in the order the nutrients are read.
    QList<NutrientRow> nutrientRows() const;

protected:
    // The page's hundred-odd controls, made at its first showing.
    void makeControls() override;

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class FoodsController;

    QTabWidget* AdvOfficePager2 = nullptr;

    // "Official Database"
    QWidget* AdvOfficePage5 = nullptr;
    QLabel* Label_Category = nullptr;
    QComboBox* AdvComboBox1 = nullptr;
    QLabel* Label12 = nullptr; // the food count
    QLabel* Label6 = nullptr;
    QLineEdit* JvDBFindEdit1 = nullptr;
    QPushButton* AdvGlowButton9 = nullptr; // "Filter"
    QTableView* DBAdvGrid1 = nullptr;
    // The grid's search bar.
    QLineEdit* FindEdit = nullptr;
    QPushButton* FindNext = nullptr;
    QPushButton* FindPrevious = nullptr;

    // "Serbian Database"
    QWidget* AdvOfficePage6 = nullptr;
    QTreeWidget* TreeView2 = nullptr; // its icons are what the catalog calls ImageList2

    zv::ui::HeaderPanel* acHeaderPanel_KalkulatorObroka = nullptr;
    QLabel* LabelCap_Porcija = nullptr;
    zv::ui::MaskedEdit* Edit_Porcija = nullptr;
    QLabel* LabelUnit_Porcija = nullptr;
    QPushButton* Button_SracunajNamirnicu = nullptr;

    zv::ui::HeaderPanel* acHeaderPanel_UneliSte = nullptr;

    zv::ui::HeaderPanel* acHeaderPanel_Namirnica = nullptr;
    QLabel* LabelCap_Calories = nullptr;
    QLabel* Label_Calories = nullptr;
    QLabel* LabelUnit_Calories = nullptr;
    QLabel* LabelCap_Fat = nullptr;
    QLabel* Label_Fat = nullptr;
    QLabel* LabelUnit_Fat = nullptr;
    QLabel* LabelCap_SFat = nullptr;
    QLabel* Label_SFat = nullptr;
    QLabel* LabelUnit_SFat = nullptr;
    QLabel* LabelCap_Cholesterol = nullptr;
    QLabel* Label_Cholesterol = nullptr;
    QLabel* LabelUnit_Cholesterol = nullptr;
    QLabel* LabelCap_Protein = nullptr;
    QLabel* Label_Protein = nullptr;
    QLabel* LabelUnit_Protein = nullptr;
    QLabel* LabelCap_Sodium = nullptr;
    QLabel* Label_Sodium = nullptr;
    QLabel* LabelUnit_Sodium = nullptr;
    QLabel* LabelCap_Carbs = nullptr;
    QLabel* Label_Carbs = nullptr;
    QLabel* LabelUnit_Carbs = nullptr;
    QLabel* LabelCap_Fiber = nullptr;
    QLabel* Label_Fiber = nullptr;
    QLabel* LabelUnit_Fiber = nullptr;
    QLabel* LabelCap_Sugar = nullptr;
    QLabel* Label_Sugar = nullptr;
    QLabel* LabelUnit_Sugar = nullptr;
    QLabel* LabelCap_Calcium = nullptr;
    QLabel* Label_Calcium = nullptr;
    QLabel* LabelUnit_Calcium = nullptr;
    // The fat indicator.
    QFrame* Shape4 = nullptr;
    QLabel* Image_Fat = nullptr;
    QLabel* Label_FatHiLow = nullptr;

    QPushButton* AdvGlowButton_AddToPlanner = nullptr;
    QMenu* PopupMenu_AddToPlanner = nullptr;
    QAction* AddforToday1 = nullptr;
    QAction* AddforYesterday1 = nullptr;
    QAction* Addforotherdate1 = nullptr;

    zv::ui::HeaderPanel* acHeaderPanel_AkcijeNamirnice = nullptr;
    QPushButton* AdvGlowButton8 = nullptr; // Add
    QPushButton* AdvGlowButton5 = nullptr; // Remove, enabled only for a custom food
    QPushButton* AdvGlowButton6 = nullptr; // Export
    QPushButton* AdvGlowButton7 = nullptr; // Import

private:
    QWidget* buildOfficialPage();
    QWidget* buildLocalPage();
    QWidget* buildColumn();
};

} // namespace zv::foods
