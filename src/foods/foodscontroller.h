#pragma once

#include "foods/core/foodfilter.h"
#include "foods/core/officialfood.h"
#include "foods/core/selectedfood.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QtGlobal>

#include <optional>

class QTimer;
class QWidget;

#include <memory>

class TForm_DodajNamirnicu;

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

// The Foods page and the add-food dialog: the official food list, the local food tree, the portion calculator
// and the user's own foods.
class FoodsController : public QObject {
    Q_OBJECT

public:
    explicit FoodsController(Session& session, QObject* parent = nullptr);
    ~FoodsController() override;

    FoodsPage* page() const { return m_page; }
    // The add-food dialog, made at its first use.
    TForm_DodajNamirnicu* addDialog();

    // The official list over the open nutrient database (the session's); nothing when it could not be opened.
    // Its rows are read when the page is first shown.
    void openFoodList();
    // Start-up: the portion from the settings file, the Serbian-only parts, the picture switch for the tree.
    void load(const IniFile& ini, bool loadImages);
    // How many foods the official list holds.
    int foodCount() const;
    // The portion field as typed, for the write-back at quit.
    QString portionText() const;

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

    // --- the local tree and the calculator ---
    void localFoodClicked(const QPoint& position);
    void calculatePortion();

    // --- the user's own foods ---
    void addOwnFood();
    void removeOwnFood();
    // The add-food dialog's "Add".
    void storeOwnFood();

    // The local food tree. It is built when the page is first shown, in Serbian only; after that it is rebuilt
    // whenever the user's own catalog entries change (in any language).
    void rebuildFoodTree();

signals:
    // A calculation on the official list prepared a new diary entry (the portion as typed, trimmed; the food's
    // full description and number; the portion's energy in whole kcal). The Planner keeps it for its Add commands.
    void pendingEntryChanged(const QString& portionText, const QString& foodTitle, qint64 ndbNo, qint64 kcal);
    // The user chose an Add command of the Add button: day 0 today, 1 yesterday, 2 another date (asked for at
    // `anchor`).
    void addToPlannerRequested(int day, QWidget* anchor);
    // The page has made its controls and shown its content, at its first showing: the frame gives them its look.
    void pageReady();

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
    void showOfficialPick(const OfficialPick& pick);
    void setNutrientPanelVisible(bool visible);

    // How long the find box waits for the next key before it narrows the list.
    static constexpr int kFindPauseMs = 200;

    SelectedFood m_selected;
    FoodFilterModel* m_filter = nullptr;
    int m_foodTotal = 0;
    bool m_foodListRead = false;
    // What the start read for the page, shown when the page is made.
    int m_startPortion = 100;
    bool m_startPictures = true;
    // The user's own foods changed before the page was made: it builds the tree then, in any language.
    bool m_treeRebuildDue = false;
    QTimer* m_findPause = nullptr;
    bool m_listChanging = false;
    bool m_treePressOnNode = false;
    // The official row whose values the panel shows, against the fat level they were judged with; a click on the
    // row that the keyboard or the press already showed then reads nothing again. Reset by a local pick.
    struct ShownRow {
        qint64 ndbNo = -1;
        QString fatLevel;
    } m_shownRow;

    void buildFoodTree(bool withPictures);
    // Export and import of the user's own foods.
    void exportOwnFoods();
    void importOwnFoods();

    Session& m_session;
    FoodsPage* m_page;
    store::QueryModel* m_foodList = nullptr;
    TForm_DodajNamirnicu* m_addDialog = nullptr;
    std::unique_ptr<ui::PictureCache> m_treePictures;
};

} // namespace zv::foods
