#pragma once

#include "foods/core/foodfilter.h"
#include "foods/core/officialfood.h"
#include "foods/core/selectedfood.h"
#include "session/diaryentrymessage.h"
#include "session/fatlevel.h"
#include "store/diary.h"
#include "ui/pagecontroller.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

class QStandardItemModel;
class QTimer;
class QTreeWidgetItem;
class QWidget;

#include <memory>

class AddFoodDialog;

namespace zv {
class IniFile;
class Session;
} // namespace zv
namespace zv::store {
class QueryModel;
}
namespace zv::ui {
class PictureCache;
}

namespace zv::foods {

class FoodsPage;
struct LocalPick;

// The Foods page and the add-food dialog: the official food list, the local food tree, the foods added last, the
// portion calculator and the user's own foods.
class FoodsController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit FoodsController(Session& session, QObject* parent = nullptr);
    ~FoodsController() override;

    QWidget* page() const;
    QList<Page> pages() const override;
    // The add-food dialog, made at its first use.
    AddFoodDialog* addDialog();

    // The official list over the open nutrient database (the session's); nothing when it could not be opened.
    // Its rows are read when the page is first shown.
    void openFoodList();
    // Start: the official list, the portion from the settings file, the picture switch for the tree.
    void start(const IniFile& ini) override;
    // The portion as typed (as read at start while the page is not made); a field that holds no whole number
    // refuses the quit's write.
    QList<IniFile::Entry> entriesToSaveAtQuit() const override;
    // The Foods page coming to the front brings the recent list up to date when it is the sub-page shown.
    void pageShown(QWidget* page) override;

    // The food picked last and the last calculation.
    const SelectedFood& selectedFood() const { return m_selected; }

    // --- the official list ---
    void officialFoodClicked();
    void categoryChanged();
    // Runs the food list's statement for the category item at `index`.
    void reloadFoodList(int index);
    void applyFilter();
    void updateFoodCount(CountOccasion occasion);
    // The grid's search bar.
    void findNext();
    void findPrevious();
    void officialPageShown();
    void localPageShown();
    void recentPageShown();

    // --- the local tree and the calculator ---
    void localFoodClicked(const QTreeWidgetItem* item);
    void calculatePortion();

    // --- the foods added last ---
    // Reads the list again from the diary, keeping the food the user had on it as the current row.
    void refreshRecentFoods();
    // A click on a row: picks its food as the official list or the local tree would and puts its last portion
    // into the portion field. A food no longer found is refused with the reason, and nothing changes.
    void recentFoodClicked();
    // Enter on a row: the pick, the calculation and "Add for Today" at once.
    void logRecentFood();

    // --- the user's own foods ---
    void addOwnFood();
    void removeOwnFood();
    // The add-food dialog's "Add".
    void storeOwnFood();

    // The local food tree. It is built when the page is first shown, in Serbian only; after that it is rebuilt
    // whenever the user's own catalog entries change (in any language).
    void rebuildFoodTree();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False, after telling the user why, when the catalog the user's own foods live in is not open.
    bool catalogOpen();
    void pageBuilt();
    void connectFoodPage();
    void connectFoodList();
    void readFoodList();
    void showFilterNote();
    void find(FindDirection direction);
    std::optional<OfficialFood> currentOfficialFood() const;
    // Reads the food's nutrients and shows them, or throws the refusal (no food, no values) for the caller's box.
    void pickOfficial(const std::optional<OfficialFood>& food);
    void showOfficialPick(const OfficialPick& pick);
    // The ten nutrient rows and the fat indicator (an official food's), against the local food's text.
    void setNutrientRowsVisible(bool visible);
    void showLocalPick(const LocalPick& pick);
    // The food of the recent list's current row, picked; false when there is no current row.
    bool pickRecentFood();
    void diaryChanged();
    // An Add command: sends what the result panel shows, or says that it shows nothing to record.
    void addToDiary(AddDay day);
    // The portion result panel's text and tooltip; the shown entry follows them.
    void showPortionResult(const QString& text, const QString& toolTip = QString());

    // How long the find box waits for the next key before it narrows the list.
    static constexpr int kFindPauseMs = 200;

    SelectedFood m_selected;
    FoodFilterModel* m_filter = nullptr;
    bool m_foodListRead = false;
    // What the start read for the page, shown when the page is made.
    int m_startPortion = 100;
    bool m_startPictures = true;
    // The user's own foods changed before the page was made: it builds the tree then, in any language.
    bool m_treeRebuildDue = false;
    QTimer* m_findPause = nullptr;
    bool m_listChanging = false;
    // The recent list is being read again: the current row it keeps is no pick of the user's.
    bool m_recentRefreshing = false;
    // A press on the recent list made its row current and picked it; its click picks nothing again.
    bool m_recentPickedByPress = false;
    // The official row read last, against the fat level it was judged with; a click on the row that the keyboard
    // already showed then reads nothing again, unless that reading was refused: every refused click says why.
    // Reset by a local pick.
    struct ShownRow {
        qint64 ndbNo = -1;
        FatLevel fatLevel;
        bool refused = false;
    } m_shownRow;
    // Between a press on the grid and its release: the press reads the row it makes current, and its click must
    // not read it a second time.
    bool m_gridPressed = false;
    bool m_pressReadRow = false;

    void buildFoodTree(bool withPictures);
    // Export and import of the user's own foods.
    void exportOwnFoods();
    void importOwnFoods();

    // The 30 days the recent list counts adds in, and how many foods it shows.
    static constexpr int kRecentDays = 30;
    static constexpr int kRecentLimit = 20;
    // The list's rows as read, beside the model the view shows.
    QList<store::RecentFood> m_recentList;
    QStandardItemModel* m_recentFoods = nullptr;

    Session& m_session;
    FoodsPage* m_page;
    store::QueryModel* m_foodList = nullptr;
    AddFoodDialog* m_addDialog = nullptr;
    std::unique_ptr<ui::PictureCache> m_treePictures;
};

} // namespace zv::foods
