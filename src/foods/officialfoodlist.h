#pragma once

#include "foods/core/foodfilter.h"
#include "foods/core/officialfood.h"
#include "foods/core/selectedfood.h"

#include <QTimer>

#include <optional>

namespace zv {
class Session;
}
namespace zv::store {
class QueryModel;
}

namespace zv::foods {

class FoodsPage;

// The "Official Database" sub-page: the official food list read from the nutrient database, its category, the find
// box that narrows it and the search bar that walks it, and what a pick on it shows in the column.
class OfficialFoodList {
public:
    OfficialFoodList(Session& session, FoodsPage& page, SelectedFood& selected);
    ~OfficialFoodList();
    OfficialFoodList(const OfficialFoodList&) = delete;
    OfficialFoodList& operator=(const OfficialFoodList&) = delete;

    // The list over the open nutrient database (the session's); nothing when it could not be opened. Its rows are
    // read when the page is first shown.
    void open();
    // The page's controls exist: the grid gets the list and its first rows.
    void pageBuilt();

    void categoryChosen();
    void findTextEdited();
    // "Filter" applies what the find box holds now, without waiting for the pause.
    void applyFilter();
    void find(FindDirection direction);
    void updateFoodCount(CountOccasion occasion);

    // The user's moves on the grid.
    void pressed();
    void rowMoved(bool duringPress);
    void rowClicked();

    // A food of the list picked elsewhere (the recent list): read and shown as a click on its row would, or the
    // refusal thrown for the caller's box. The grid's current row is no longer what the column shows.
    void pickFromElsewhere(const OfficialFood& food);
    // The column shows something else now (a local food): a click on the grid's current row reads it again.
    void forgetShownRow() { m_shownRow = {}; }

private:
    // Runs the list's statement for the category item at `index`.
    void reloadFoodList(int index);
    void readFoodList();
    void showFilterNote();
    std::optional<OfficialFood> currentFood() const;
    void readCurrentRow();
    // Reads the food's nutrients and shows them, or throws the refusal (no food, no values) for the caller's box.
    void pick(const std::optional<OfficialFood>& food);

    // How long the find box waits for the next key before it narrows the list.
    static constexpr int kFindPauseMs = 200;

    Session& m_session;
    FoodsPage& m_page;
    SelectedFood& m_selected;
    store::QueryModel* m_foodList = nullptr;
    FoodFilterModel* m_filter = nullptr;
    bool m_foodListRead = false;
    QTimer m_findPause;
    // The list is being narrowed or read again: the current row it moves is no pick of the user's.
    bool m_listChanging = false;
    ShownOfficialRow m_shownRow;
    // Between a press on the grid and its click: the press read the row it made current, and its click must not
    // read it a second time.
    bool m_pressReadRow = false;
};

} // namespace zv::foods
