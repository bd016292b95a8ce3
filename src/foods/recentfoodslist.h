#pragma once

class QObject;

namespace zv {
class Session;
}

namespace zv::foods {

class DishBook;
class FoodsPage;
class LocalFoodTree;
class OfficialFoodList;
class PortionCalculator;
class RecentFoodsModel;

// The "Recent" sub-page: the foods (and dishes) added to the diary last, read again at each change of the diary while the list
// is on screen (and at its next showing otherwise). A pick fills the column as the official list or the local tree
// would, with the food's last portion; Enter also calculates it and adds it for today.
class RecentFoodsList {
public:
    // The model is a child of `modelParent`.
    RecentFoodsList(Session& session, FoodsPage& page, OfficialFoodList& officialList, LocalFoodTree& localTree,
                    DishBook& dishes, PortionCalculator& calculator, QObject* modelParent);
    RecentFoodsList(const RecentFoodsList&) = delete;
    RecentFoodsList& operator=(const RecentFoodsList&) = delete;

    // The page's controls exist: the list gets its model.
    void pageBuilt();
    // Reads the list again from the diary, keeping the food the user had on it as the current row.
    void refresh();
    // The diary changed: a list on screen is read again; a hidden one at its next showing, so adds on other pages
    // cost it nothing.
    void diaryChanged();

    // A pick of a row: its food picked and its last portion put into the portion field. A food no longer found is
    // refused with the reason (thrown for the caller's box), and nothing changes.
    void rowPicked();
    // Enter on a row: the pick, the calculation and "Add for Today" at once.
    void logRow();

private:
    // The food of the current row, picked; false when there is no current row.
    bool pickCurrentRow();

    Session& m_session;
    FoodsPage& m_page;
    OfficialFoodList& m_officialList;
    LocalFoodTree& m_localTree;
    DishBook& m_dishes;
    PortionCalculator& m_calculator;
    RecentFoodsModel* m_model;
};

} // namespace zv::foods
