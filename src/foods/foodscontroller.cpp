/*
 * Builds the Foods page and the parts that serve its sub-pages and side panels, and connects them.
 * The constructor makes the page first, then each part with references to the session, the page
 * and the shared SelectedFood, so that a part can reach the parts made before it. Session signals
 * and the page's intents reach the parts through guarded handlers, so an error a handler raises is
 * shown over the page. The page's controls exist only once it is built: pageBuilt hands the parts
 * their controls then, and until then the quit-time save writes the portion read at start.
 */
#include "foods/foodscontroller.h"

#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "foods/dishbook.h"
#include "foods/disheditor.h"
#include "foods/foodspage.h"
#include "foods/localfoodtree.h"
#include "foods/officialfoodlist.h"
#include "foods/ownfoods.h"
#include "foods/portioncalculator.h"
#include "foods/recentfoodslist.h"
#include "session/session.h"
#include "ui/guard.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

namespace zv::foods {

// The initialiser list follows the members' declaration order. m_selected therefore exists before
// every part that holds it, and each part given another part is made after that part: the tree and
// the dish book after the official list, and the recent list after the official list, the tree,
// the dish book and the calculator.
FoodsController::FoodsController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new FoodsPage),
      m_officialList(std::make_unique<OfficialFoodList>(session, *m_page, m_selected)),
      m_calculator(std::make_unique<PortionCalculator>(session, *m_page, m_selected)),
      m_localTree(std::make_unique<LocalFoodTree>(session, *m_page, m_selected, *m_officialList)),
      m_dishBook(std::make_unique<DishBook>(session, *m_page, m_selected, *m_officialList, this)),
      m_dishEditor(std::make_unique<DishEditor>(session, this)),
      m_recentList(std::make_unique<RecentFoodsList>(session, *m_page, *m_officialList, *m_localTree, *m_dishBook,
                                                     *m_calculator, this)),
      m_ownFoods(std::make_unique<OwnFoods>(session, *m_page, m_selected, this))
{
    // The page makes its controls when it is first shown; they get their behaviour and content at that moment.
    ui::onSignal(m_page, &FoodsPage::built, this, m_page, [this] { pageBuilt(); });
    ui::onSignal(&m_session, &Session::catalogChanged, this, m_page, [this] {
        // The tree is rebuilt before the dish book is told, so both show the new catalogue by the
        // time this handler returns.
        m_localTree->rebuild();
        // A dish names the own foods it misses.
        m_dishBook->dishesChanged();
    });
    // Only the dish book shows dishes, so only it hears of them.
    ui::onSignal(&m_session, &Session::dishesChanged, this, m_page, [this] { m_dishBook->dishesChanged(); });
    // New, Edit and Copy open the editor on the dish the sub-page chose; the Planner's chosen rows open it on a
    // new dish of them, whichever page is in front.
    m_dishBook->setEditorOpener([this](const store::StoredDish& dish) { m_dishEditor->open(dish); });
    // This signal carries the proposed rows, so it is connected directly and wrapped in
    // ui::guarded by hand to get the same error box as the ui::onSignal handlers.
    connect(&m_session, &Session::dishProposed, this,
            [this](const DishProposal& rows) { ui::guarded(m_page, [&] { m_dishEditor->openProposal(rows); }); });
    ui::onSignal(&m_session.diary(), &DiaryService::diaryChanged, this, m_page,
                 [this] { m_recentList->diaryChanged(); });
    // Runs after every part exists, because the handlers dereference the parts here and now.
    wirePage();
}

// Defined here rather than in the header because the parts are only forward-declared there, and
// std::unique_ptr needs their complete types to delete them.
FoodsController::~FoodsController() = default;

void FoodsController::wirePage()
{
    FoodsPage* p = m_page;
    // Each intent runs guarded: an error it raises is shown in the standard box over the page.
    const auto on = [this, p](auto intent, auto handler) { ui::onSignal(p, intent, this, p, handler); };
    // The handlers hold plain references to parts the controller owns, so they stay valid for as
    // long as the controller lives.
    OfficialFoodList& official = *m_officialList;
    on(&FoodsPage::categoryChosen, [&official] { official.categoryChosen(); });
    on(&FoodsPage::findTextEdited, [&official] { official.findTextEdited(); });
    on(&FoodsPage::filterRequested, [&official] { official.applyFilter(); });
    on(&FoodsPage::searchNextRequested, [&official] { official.find(FindDirection::Next); });
    on(&FoodsPage::searchPreviousRequested, [&official] { official.find(FindDirection::Previous); });
    on(&FoodsPage::foodListPressed, [&official] { official.pressed(); });
    on(&FoodsPage::foodListRowClicked, [&official] { official.rowClicked(); });
    // The intent carries whether a mouse button was down when the row changed, so it is connected
    // with its argument and guarded by hand, as are the other intents below that carry arguments.
    connect(p, &FoodsPage::foodListRowMoved, this,
            [p, &official](bool duringPress) { ui::guarded(p, [&] { official.rowMoved(duringPress); }); });

    LocalFoodTree& tree = *m_localTree;
    on(&FoodsPage::localCategoryPicked, [&tree] { tree.categoryPicked(); });
    on(&FoodsPage::localNothingPicked, [&tree] { tree.nothingPicked(); });
    connect(p, &FoodsPage::localFoodPicked, this, [p, &tree](const QString& food, const QString& category) {
        ui::guarded(p, [&] { tree.foodPicked(food, category); });
    });

    RecentFoodsList& recent = *m_recentList;
    on(&FoodsPage::recentRowPicked, [&recent] { recent.rowPicked(); });
    on(&FoodsPage::recentRowLogRequested, [&recent] { recent.logRow(); });

    DishBook& dishes = *m_dishBook;
    on(&FoodsPage::dishPicked, [&dishes] { dishes.rowPicked(); });
    on(&FoodsPage::newDishRequested, [&dishes] { dishes.newDish(); });
    on(&FoodsPage::editDishRequested, [&dishes] { dishes.editDish(); });
    on(&FoodsPage::copyDishRequested, [&dishes] { dishes.copyDish(); });
    on(&FoodsPage::removeDishRequested, [&dishes] { dishes.removeDish(); });

    PortionCalculator& calculator = *m_calculator;
    on(&FoodsPage::calculateRequested, [&calculator] { calculator.calculate(); });
    connect(p, &FoodsPage::addToDiaryRequested, this,
            [p, &calculator](AddDay day) { ui::guarded(p, [&] { calculator.addToDiary(day); }); });

    OwnFoods& own = *m_ownFoods;
    on(&FoodsPage::addOwnFoodRequested, [&own] { own.add(); });
    on(&FoodsPage::removeOwnFoodRequested, [&own] { own.remove(); });
    on(&FoodsPage::exportOwnFoodsRequested, [&own] { own.exportFoods(); });
    on(&FoodsPage::importOwnFoodsRequested, [&own] { own.importFoods(); });

    on(&FoodsPage::subPageShown, [this] { subPageShown(); });
}

// Runs once, when the page has made its controls; every step here touches widgets that do not
// exist before.
void FoodsController::pageBuilt()
{
    translateWindow(m_page);
    // Shows the portion that start read, or the default of 100 if start has not run.
    m_page->setPortion(QString::number(m_startPortion));
    // In English the local tree's sub-page and the own foods are hidden.
    if (!m_session.isSerbian())
        m_page->showLocalFoods(false);
    m_recentList->pageBuilt();
    m_dishBook->pageBuilt();
    m_officialList->pageBuilt();
    m_localTree->pageBuilt();
}

void FoodsController::openFoodList() { m_officialList->open(); }

QWidget* FoodsController::page() const { return m_page; }

// A single entry for the frame: this page with its caption.
QList<ui::PageController::Page> FoodsController::pages() const { return {{m_page, 1, N_("Foods")}}; }

void FoodsController::start(const IniFile& ini)
{
    // The list is opened here at start; its rows are read later, when the page is first shown.
    openFoodList();
    // Kept for the page, which shows them when it is first opened.
    m_startPortion = ini.read(keys::Portion);
    m_localTree->start(ini.read(keys::LoadImages));
}

AddFoodDialog* FoodsController::addDialog() { return m_ownFoods->dialog(); }

QList<IniFile::Entry> FoodsController::entriesToSaveAtQuit() const
{
    // Example: the page was never opened and start read 150, so "150" is saved; once the page is
    // built, whatever the field holds is saved instead.
    const QString portion = m_page->isBuilt() ? m_page->portionText() : QString::number(m_startPortion);
    return {IniFile::entry(keys::Portion, requireWholeNumber(portion))};
}

void FoodsController::subPageShown()
{
    // Each sub-page sets the side column's panels for what it can show.
    switch (m_page->shownSubPage()) {
    case FoodsPage::SubPage::Official:
        m_officialList->updateFoodCount(CountOccasion::PageShown);
        m_page->showNutrientRows(true);
        m_page->showAddButton(true);
        m_page->showNutritiveText(QString());
        // On the official list, the nutritive text and the calculator's result from an earlier
        // pick are cleared.
        m_calculator->showResult(QString());
        break;
    case FoodsPage::SubPage::Local:
        m_page->showNutrientRows(false);
        m_page->showAddButton(false);
        break;
    case FoodsPage::SubPage::Recent:
        // The panels keep what the last pick showed: the rows of an official food, the text of a local one.
        m_page->showNutrientRows(m_selected.source != FoodSource::Local);
        m_page->showAddButton(true);
        m_recentList->refresh();
        break;
    case FoodsPage::SubPage::Dishes:
        m_page->showNutrientRows(m_selected.source != FoodSource::Local);
        m_page->showAddButton(true);
        m_dishBook->refresh();
        break;
    }
}

void FoodsController::pageShown(QWidget* page)
{
    // Pages of other controllers and a page not yet built have nothing to refresh.
    if (page != m_page || !m_page->isBuilt())
        return;
    if (m_page->shownSubPage() == FoodsPage::SubPage::Recent)
        m_recentList->refresh();
    else if (m_page->shownSubPage() == FoodsPage::SubPage::Dishes)
        m_dishBook->refresh();
}

// Forwards to the dish book, which the constructor gave an opener onto this controller's own
// editor.
void FoodsController::setEditorOpener(std::function<void(const store::StoredDish&)> opener)
{
    m_dishBook->setEditorOpener(std::move(opener));
}

} // namespace zv::foods
