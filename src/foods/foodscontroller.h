#pragma once

#include "foods/core/selectedfood.h"
#include "store/dishes.h"
#include "ui/pagecontroller.h"

#include <QObject>

#include <functional>
#include <memory>

class AddFoodDialog;
class QWidget;

namespace zv {
class IniFile;
class Session;
} // namespace zv

namespace zv::foods {

class DishBook;
class DishEditor;
class FoodsPage;
class LocalFoodTree;
class OfficialFoodList;
class OwnFoods;
class PortionCalculator;
class RecentFoodsList;

// The Foods page and the add-food dialog. It owns the page and one part per sub-page (the official list, the local
// tree, the recent list) and per panel of the column (the portion calculator with the Planner's Add, the user's
// own foods), wires the page's intents to them, and answers the frame's hooks.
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

    // Where the Dishes sub-page's New, Edit and Copy send the dish to open in the editor (id 0: a new dish).
    void setEditorOpener(std::function<void(const store::StoredDish&)> opener);

private:
    void pageBuilt();
    void wirePage();
    void subPageShown();

    Session& m_session;
    FoodsPage* m_page;
    // What the start read for the page, shown when the page is made.
    int m_startPortion = 100;
    // The one pick and calculation every part reads and writes.
    SelectedFood m_selected;
    std::unique_ptr<OfficialFoodList> m_officialList;
    std::unique_ptr<PortionCalculator> m_calculator;
    std::unique_ptr<LocalFoodTree> m_localTree;
    std::unique_ptr<DishBook> m_dishBook;
    std::unique_ptr<DishEditor> m_dishEditor;
    std::unique_ptr<RecentFoodsList> m_recentList;
    std::unique_ptr<OwnFoods> m_ownFoods;
};

} // namespace zv::foods
