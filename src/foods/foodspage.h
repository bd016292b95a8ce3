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
class QTreeWidgetItem;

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

// The Foods page: a pager with the official food list, the local food tree and the foods added last on the left;
// the portion calculator, its result, the nutritive values with the fat indicator, the Planner's Add button and
// the custom-food commands in a column on the right. Its controller gives the controls their behaviour.
class FoodsPage : public zv::ui::LazyPage {
    Q_OBJECT

public:
    explicit FoodsPage(QWidget* parent = nullptr);

    // The official list's column widths ("Foods", "Category", "No."), to apply once a model is set.
    static constexpr int kFoodColumnWidths[3] = {410, 200, 50};
    void applyFoodListColumnWidths();

    // The ten rows in the order the nutrients are read.
    QList<NutrientRow> nutrientRows() const;

signals:
    // The user picked a node of the local food tree, with the mouse or the keyboard; null for a click beside
    // the nodes.
    void localFoodPicked(QTreeWidgetItem* node);

protected:
    // The page's hundred-odd controls, made at its first showing.
    void makeControls() override;

private:
    // Layout only: the controller that owns the page gives the controls their behaviour.
    friend class FoodsController;

    QTabWidget* databaseTabs = nullptr;

    // "Official Database"
    QWidget* officialPage = nullptr;
    QLabel* categoryCaption = nullptr;
    QComboBox* categoryBox = nullptr;
    QLabel* foodCountLabel = nullptr;
    QLabel* findCaption = nullptr;
    QLineEdit* findField = nullptr;
    QPushButton* filterButton = nullptr;
    QTableView* officialFoodGrid = nullptr;
    // The grid's search bar.
    QLineEdit* searchField = nullptr;
    QPushButton* searchNextButton = nullptr;
    QPushButton* searchPreviousButton = nullptr;

    // "Serbian Database"
    QWidget* localPage = nullptr;
    QTreeWidget* localFoodTree = nullptr;

    // "Recent": the foods added to the diary last, with their last portion; a click picks one, Enter logs it.
    QWidget* recentPage = nullptr;
    QTableView* recentFoodsView = nullptr;

    zv::ui::HeaderPanel* calculatorPanel = nullptr;
    QLabel* portionCaption = nullptr;
    zv::ui::MaskedEdit* portionField = nullptr;
    QLabel* portionUnit = nullptr;
    QPushButton* calculateButton = nullptr;

    zv::ui::HeaderPanel* portionResultPanel = nullptr;

    zv::ui::HeaderPanel* nutritivePanel = nullptr;
    QLabel* caloriesCaption = nullptr;
    QLabel* caloriesValue = nullptr;
    QLabel* caloriesUnit = nullptr;
    QLabel* fatCaption = nullptr;
    QLabel* fatValue = nullptr;
    QLabel* fatUnit = nullptr;
    QLabel* saturatedFatCaption = nullptr;
    QLabel* saturatedFatValue = nullptr;
    QLabel* saturatedFatUnit = nullptr;
    QLabel* cholesterolCaption = nullptr;
    QLabel* cholesterolValue = nullptr;
    QLabel* cholesterolUnit = nullptr;
    QLabel* proteinCaption = nullptr;
    QLabel* proteinValue = nullptr;
    QLabel* proteinUnit = nullptr;
    QLabel* sodiumCaption = nullptr;
    QLabel* sodiumValue = nullptr;
    QLabel* sodiumUnit = nullptr;
    QLabel* carbsCaption = nullptr;
    QLabel* carbsValue = nullptr;
    QLabel* carbsUnit = nullptr;
    QLabel* fiberCaption = nullptr;
    QLabel* fiberValue = nullptr;
    QLabel* fiberUnit = nullptr;
    QLabel* sugarCaption = nullptr;
    QLabel* sugarValue = nullptr;
    QLabel* sugarUnit = nullptr;
    QLabel* calciumCaption = nullptr;
    QLabel* calciumValue = nullptr;
    QLabel* calciumUnit = nullptr;
    QFrame* fatIndicatorFrame = nullptr;
    QLabel* fatPicture = nullptr;
    QLabel* fatVerdict = nullptr;

    QPushButton* addToPlannerButton = nullptr;
    QMenu* addToPlannerMenu = nullptr;
    QAction* addForTodayAction = nullptr;
    QAction* addForYesterdayAction = nullptr;
    QAction* addForOtherDateAction = nullptr;

    zv::ui::HeaderPanel* ownFoodsPanel = nullptr;
    QPushButton* addOwnFoodButton = nullptr;
    // Enabled only while the food picked last is one of the user's own.
    QPushButton* removeOwnFoodButton = nullptr;
    QPushButton* exportOwnFoodsButton = nullptr;
    QPushButton* importOwnFoodsButton = nullptr;

private:
    QWidget* buildOfficialPage();
    QWidget* buildLocalPage();
    QWidget* buildRecentPage();
    QWidget* buildColumn();
};

} // namespace zv::foods
