#pragma once

#include "foods/core/portion.h"
#include "session/diaryentrymessage.h"
#include "store/nutrition.h"
#include "ui/balloonhint.h"
#include "ui/pagekit.h"

#include <QColor>
#include <QList>

#include <array>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPixmap;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv::ui {
struct CatalogBranch;
class HeaderPanel;
class MaskedEdit;
class PictureCache;
} // namespace zv::ui

namespace zv::foods {

class DishesPage;

// The Foods page: a pager with the official food list, the local food tree and the foods added last on the left;
// the portion calculator, its result, the nutritive values with the fat indicator, the Planner's Add button and
// the custom-food commands in a column on the right. It tells its controller what the user asks for through its
// signals and shows what the controller tells it; the controller never reaches into its controls.
class FoodsPage : public zv::ui::LazyPage {
    Q_OBJECT

public:
    enum class SubPage { Official, Local, Recent, Dishes };

    explicit FoodsPage(QWidget* parent = nullptr);

    // The official list's column widths ("Foods", "Category", "No."), to apply once a model is set.
    static constexpr int kFoodColumnWidths[3] = {410, 200, 50};
    void applyFoodListColumnWidths();

    // The sub-page in front.
    SubPage shownSubPage() const;
    // Whether the recent list is on screen now.
    bool recentListShown() const;
    // In English the local tree's sub-page and the own foods' panel are hidden.
    void showLocalFoods(bool shown);

    // --- the official list ---
    // The category item chosen, the find box's text and the grid's search bar's text, as typed.
    int categoryIndex() const;
    QString findText() const;
    QString searchText() const;
    // The rows the grid shows; the page then tells of the user's moves on them.
    void setFoodListModel(QAbstractItemModel* model);
    // The grid's column widths as the user left them, and put back after its model was reset.
    QList<int> foodListColumnWidths() const;
    void restoreFoodListColumnWidths(const QList<int>& widths);
    // The grid's current row, -1 when none is; and a row made current, picked and scrolled into sight.
    int currentFoodListRow() const;
    void showFoodListRow(int row);
    void showFoodCount(const QString& text, bool visible);

    // --- the local tree ---
    // From the start: the tree from its top, without room for pictures when they are switched off.
    void startTree(bool withPictures);
    // The catalog in the tree; Remove disabled until one of the user's own foods is picked.
    void showCatalog(const QList<zv::ui::CatalogBranch>& branches, zv::ui::PictureCache& pictures, bool withPictures);
    void allowRemove(bool allowed);

    // --- the recent list ---
    // The rows the recent list shows; the page then tells of the user's picks on them.
    void setRecentModel(QAbstractItemModel* model);
    // The recent list's current row, -1 when none is; and a row made current without counting as a pick.
    int currentRecentRow() const;
    void showRecentRow(int row);

    // --- the dishes ---
    // The "Dishes" sub-page, made with the page's controls; its intents are relayed by the page's signals.
    DishesPage* dishesPage() const { return dishesSubPage; }
    // Whether the dish list is on screen now.
    bool dishListShown() const;

    // --- the column ---
    QString portionText() const;
    void setPortion(const QString& grams);
    // The calculator panel's right caption: the food the calculator works with. A new title is a new food: the
    // choice of servings goes until a dish with servings offers it again.
    void showCalculatorTitle(const QString& title);
    // The unit choice beside the portion ("g" or servings), for a dish with servings; grams again when offered.
    void offerServings(bool offered);
    // What the portion field counts: servings only while the choice is offered and set to them.
    PortionUnit portionUnitChosen() const;
    // The nutritive panel's own text (a local food's), and the ten rows of an official food with their tooltips.
    void showNutritiveText(const QString& text);
    void showNutrients(const std::array<QString, store::kNutrientCount>& values,
                       const std::array<QString, store::kNutrientCount>& toolTips);
    // The fat indicator: its picture (scaled into its square), the word and the word's colour.
    void showFatIndicator(const QPixmap& picture, const QColor& colour, const QString& verdict);
    // The ten rows and the fat indicator (an official food's), hidden for a local food's text.
    void showNutrientRows(bool shown);
    void showPortionResult(const QString& text, const QString& toolTip);
    // The Planner's Add button: not on the local tree's sub-page.
    void showAddButton(bool shown);

    // Balloons at the find box, the calculator and the Planner's Add button.
    void showBalloonAtFind(const QString& title, const QString& text, zv::ui::BalloonHint::Icon icon, int ms);
    void showBalloonAtCalculator(const QString& title, const QString& text, zv::ui::BalloonHint::Icon icon, int ms);
    void showBalloonAtAdd(const QString& title, const QString& text, zv::ui::BalloonHint::Icon icon, int ms);

signals:
    void subPageShown(zv::foods::FoodsPage::SubPage page);

    // The official list: another category, a key in the find box, "Filter", the search bar's two directions.
    void categoryChosen();
    void findTextEdited();
    void filterRequested();
    void searchNextRequested();
    void searchPreviousRequested();
    // A mouse press on the grid's rows, the grid's current row moved (by the arrow keys, by a press, or by a
    // change of the list under it; `duringPress` between a press and its release), and a click on a row.
    void foodListPressed();
    void foodListRowMoved(bool duringPress);
    void foodListRowClicked();

    // A node of the local tree picked with the mouse or the keyboard: a category, a food with its category, or no
    // node at all (a click beside the nodes).
    void localCategoryPicked();
    void localFoodPicked(const QString& food, const QString& category);
    void localNothingPicked();

    // A row of the recent list picked by the user (a click, a press or the arrow keys; once per pick), and Enter
    // on the list.
    void recentRowPicked();
    void recentRowLogRequested();

    // The Dishes sub-page's intents (DishesPage's signals).
    void dishPicked();
    void newDishRequested();
    void editDishRequested();
    void copyDishRequested();
    void removeDishRequested();

    void calculateRequested();
    void addToDiaryRequested(zv::AddDay day);
    void addOwnFoodRequested();
    void removeOwnFoodRequested();
    void exportOwnFoodsRequested();
    void importOwnFoodsRequested();

protected:
    // The page's hundred-odd controls, made at its first showing.
    void makeControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of the nutritive value panel: caption, value ("---" until a food is clicked) and unit.
    struct NutrientRow {
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
        QLabel* unit = nullptr;
    };
    // The ten rows in the order the nutrients are read.
    QList<NutrientRow> nutrientRows() const;

    QWidget* buildOfficialPage();
    QWidget* buildLocalPage();
    QWidget* buildRecentPage();
    QWidget* buildDishesPage();
    QWidget* buildColumn();
    void wireControls();
    void treePicked(const QTreeWidgetItem* node);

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

    // "Dishes": the user's own dishes, picked like a food.
    DishesPage* dishesSubPage = nullptr;

    zv::ui::HeaderPanel* calculatorPanel = nullptr;
    QLabel* portionCaption = nullptr;
    zv::ui::MaskedEdit* portionField = nullptr;
    QLabel* portionUnit = nullptr;
    // Grams or servings, shown instead of the "g" for a dish with servings.
    QComboBox* portionUnitBox = nullptr;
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

    // Between a press on the official grid and its release.
    bool m_foodListPressed = false;
    // A press on the recent list made its row current and that was its pick: its click picks nothing again.
    bool m_recentPickedByPress = false;
    // The controller is putting the recent list's current row back: that is no pick of the user's.
    bool m_showingRecentRow = false;
};

} // namespace zv::foods
