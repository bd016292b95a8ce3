#include "foods/foodscontroller.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "exchange/exchangefile.h"
#include "foods/addfooddialog.h"
#include "foods/core/foodgroups.h"
#include "foods/core/localfood.h"
#include "foods/core/newfood.h"
#include "foods/core/officialfood.h"
#include "foods/core/portion.h"
#include "foods/foodspage.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/diary.h"
#include "store/nutrition.h"
#include "store/querymodel.h"
#include "ui/balloonhint.h"
#include "ui/catalogtree.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pickdatedialog.h"
#include "ui/pictures.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <initializer_list>
#include <utility>

namespace zv::foods {

namespace {

const QStringList& foodListHeaders()
{
    static const QStringList headers{QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")};
    return headers;
}

// Re-running the list's statement resets the grid's header; the user's column widths survive it.
class KeepColumnWidths {
public:
    explicit KeepColumnWidths(QTableView* grid) : m_grid(grid)
    {
        for (int c = 0; c < m_grid->horizontalHeader()->count(); ++c)
            m_widths.append(m_grid->columnWidth(c));
    }
    ~KeepColumnWidths()
    {
        for (int c = 0; c < m_widths.size() && c < m_grid->horizontalHeader()->count(); ++c)
            m_grid->setColumnWidth(c, m_widths.at(c));
    }
    KeepColumnWidths(const KeepColumnWidths&) = delete;
    KeepColumnWidths& operator=(const KeepColumnWidths&) = delete;

private:
    QTableView* m_grid;
    QList<int> m_widths;
};

} // namespace

FoodsController::FoodsController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new FoodsPage),
      m_treePictures(std::make_unique<ui::PictureCache>(session.paths()))
{
    // The page makes its controls when it is first shown; they get their behaviour and content at that moment.
    ui::onSignal(m_page, &FoodsPage::built, this, m_page, [this] { pageBuilt(); });
    ui::onSignal(&m_session, &Session::catalogChanged, this, m_page, [this] { rebuildFoodTree(); });
    ui::onSignal(&m_session.diary(), &DiaryService::diaryChanged, this, m_page, [this] { diaryChanged(); });
}

void FoodsController::pageBuilt()
{
    connectFoodPage();
    translateWindow(m_page);
    FoodsPage* p = m_page;
    p->portionField->setValue(QString::number(m_startPortion));
    if (!m_startPictures)
        p->localFoodTree->setIconSize(QSize(0, 0));
    if (!m_session.isSerbian()) {
        p->ownFoodsPanel->hide();
        p->databaseTabs->setTabVisible(p->databaseTabs->indexOf(p->localPage), false);
    }
    m_recentFoods = new QStandardItemModel(0, 3, this);
    // The language is fixed for the run: the headers are translated once.
    m_recentFoods->setHorizontalHeaderLabels({_("Foods"), _("Portion (g)"), _("Added in 30 days")});
    p->recentFoodsView->setModel(m_recentFoods);
    p->recentFoodsView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    p->recentFoodsView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    p->recentFoodsView->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The arrow keys pick the row they move to, as a click does; a click on the current row picks it again.
    ui::onSignal(p->recentFoodsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, m_page, [this] {
        if (m_recentRefreshing || !m_page->recentFoodsView->currentIndex().isValid())
            return;
        m_recentPickedByPress = QApplication::mouseButtons() != Qt::NoButton;
        recentFoodClicked();
    });
    ui::onSignal(p->recentFoodsView, &QTableView::clicked, this, m_page, [this] {
        if (!std::exchange(m_recentPickedByPress, false))
            recentFoodClicked();
    });
    p->recentFoodsView->installEventFilter(this);
    if (m_filter) {
        p->officialFoodGrid->setModel(m_filter);
        connectFoodList();
        readFoodList();
    }
    // In English the tree stays empty until the user's own foods change; its sub-page is hidden anyway.
    if (m_treeRebuildDue)
        buildFoodTree(m_session.picturesInTrees());
    else if (m_session.isSerbian())
        buildFoodTree(m_startPictures);
    p->localFoodTree->scrollToTop();
}

FoodsController::~FoodsController() { delete m_addDialog; }

void FoodsController::openFoodList()
{
    if (!m_session.nutrition())
        return;
    // The start shows only how many foods there are; the rows are read when the page is first shown.
    m_foodList = new store::QueryModel(this);
    // Food numbers are five-digit codes with leading zeros ("01001"), kept as integers in the database.
    m_foodList->setColumnFormatter(2, [](const QString& n) { return n.rightJustified(5, QLatin1Char('0')); });
    // The find box narrows the list between the statement and the grid.
    m_filter = new FoodFilterModel(this);
    m_filter->setSourceModel(m_foodList);
}

void FoodsController::readFoodList()
{
    if (!m_foodList || m_foodListRead)
        return;
    const std::optional<store::SqlQuery> query = foodListQueryAt(m_page->categoryBox->currentIndex());
    if (!query)
        return;
    {
        const QScopedValueRollback listChanging(m_listChanging, true);
        m_foodList->setQuery(*m_session.nutrition(), *query, foodListHeaders());
    }
    m_foodListRead = true;
    m_page->applyFoodListColumnWidths();
    updateFoodCount(CountOccasion::PageShown);
}

QWidget* FoodsController::page() const { return m_page; }

QList<ui::PageController::Page> FoodsController::pages() const { return {{m_page, 1, N_("Foods")}}; }

void FoodsController::start(const IniFile& ini)
{
    openFoodList();
    // Kept for the page, which shows them when it is first opened.
    m_startPortion = ini.read(keys::Portion);
    m_startPictures = ini.read(keys::LoadImages);
}

AddFoodDialog* FoodsController::addDialog()
{
    // Made at its first use: a start has no use for it.
    if (!m_addDialog) {
        m_addDialog = new AddFoodDialog();
        translateWindow(m_addDialog);
        ui::onSignal(m_addDialog, &AddFoodDialog::addRequested, this, m_addDialog, [this] { storeOwnFood(); });
    }
    return m_addDialog;
}

QList<IniFile::Entry> FoodsController::entriesToSaveAtQuit() const
{
    const QString portion = m_page->isBuilt() ? m_page->portionField->text() : QString::number(m_startPortion);
    return {IniFile::entry(keys::Portion, requireWholeNumber(portion))};
}

// --- the official list -------------------------------------------------------------------------------------

void FoodsController::connectFoodPage()
{
    FoodsPage* p = m_page;
    const auto on = [this](auto* sender, auto signal, void (FoodsController::*handler)()) {
        ui::onSignal(sender, signal, this, m_page, [this, handler] { (this->*handler)(); });
    };
    on(p->categoryBox, &QComboBox::currentIndexChanged, &FoodsController::categoryChanged);
    on(p->filterButton, &QPushButton::clicked, &FoodsController::applyFilter);
    on(p->searchNextButton, &QPushButton::clicked, &FoodsController::findNext);
    on(p->searchPreviousButton, &QPushButton::clicked, &FoodsController::findPrevious);
    on(p->searchField, &QLineEdit::returnPressed, &FoodsController::findNext);
    on(p->calculateButton, &QPushButton::clicked, &FoodsController::calculatePortion);
    on(p->addOwnFoodButton, &QPushButton::clicked, &FoodsController::addOwnFood);
    on(p->removeOwnFoodButton, &QPushButton::clicked, &FoodsController::removeOwnFood);
    on(p->exportOwnFoodsButton, &QPushButton::clicked, &FoodsController::exportOwnFoods);
    on(p->importOwnFoodsButton, &QPushButton::clicked, &FoodsController::importOwnFoods);
    ui::onSignal(p->databaseTabs, &QTabWidget::currentChanged, this, m_page, [this] {
        const QWidget* shown = m_page->databaseTabs->currentWidget();
        if (shown == m_page->localPage)
            localPageShown();
        else if (shown == m_page->recentPage)
            recentPageShown();
        else
            officialPageShown();
    });

    // The find box narrows the list once the user pauses, not at every key.
    m_findPause = new QTimer(this);
    m_findPause->setSingleShot(true);
    m_findPause->setInterval(kFindPauseMs);
    connect(p->findField, &QLineEdit::textChanged, m_findPause, qOverload<>(&QTimer::start));
    connect(m_findPause, &QTimer::timeout, this, [this] {
        if (m_filter) {
            const QScopedValueRollback listChanging(m_listChanging, true);
            m_filter->setFindText(m_page->findField->text());
        }
    });

    const std::pair<QAction*, AddDay> days[] = {{p->addForTodayAction, AddDay::Today},
                                                {p->addForYesterdayAction, AddDay::Yesterday},
                                                {p->addForOtherDateAction, AddDay::OtherDate}};
    for (const auto& [action, day] : days)
        ui::onSignal(action, &QAction::triggered, this, m_page, [this, day = day] { addToDiary(day); });

    connect(p, &FoodsPage::localFoodPicked, this,
            [this](QTreeWidgetItem* item) { ui::guarded(m_page, [this, item] { localFoodClicked(item); }); });
}

void FoodsController::connectFoodList()
{
    QTableView* grid = m_page->officialFoodGrid;
    // The arrow keys show the food they move to, as a click does.
    // A narrowed or reloaded list moves the current row by itself; that shows nothing new.
    ui::onSignal(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, m_page, [this] {
        if (m_listChanging)
            return;
        m_pressReadRow = m_gridPressed;
        officialFoodClicked();
    });
    // A press that made its row current read it already; a click on the current row reads it again only when the
    // panel shows something else by now (a local food, or another fat level) or its reading was refused.
    ui::onSignal(grid, &QTableView::clicked, this, m_page, [this] {
        if (std::exchange(m_pressReadRow, false))
            return;
        const std::optional<OfficialFood> food = currentOfficialFood();
        if (!food || food->ndbNo != m_shownRow.ndbNo || m_session.fatLevel() != m_shownRow.fatLevel
            || m_shownRow.refused)
            officialFoodClicked();
    });
    grid->viewport()->installEventFilter(this);
}

std::optional<OfficialFood> FoodsController::currentOfficialFood() const
{
    if (!m_filter)
        return std::nullopt;
    const QModelIndex current = m_page->officialFoodGrid->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const int row = m_filter->mapToSource(current).row();
    return OfficialFood{m_foodList->cellText(row, 0), m_foodList->cellText(row, 2).toLongLong()};
}

void FoodsController::officialFoodClicked()
{
    const std::optional<OfficialFood> food = currentOfficialFood();
    // Counts as refused until the pick is shown: the next click on the row then reads it again and says why.
    m_shownRow = {food ? food->ndbNo : -1, m_session.fatLevel(), true};
    pickOfficial(food);
    m_shownRow.refused = false;
}

void FoodsController::pickOfficial(const std::optional<OfficialFood>& food)
{
    store::NutrientValues values;
    if (food && m_session.nutrition())
        values = store::nutrients(*m_session.nutrition(), food->ndbNo);
    const Outcome<OfficialPick> pick = pickOfficialFood(food, values, m_session.fatLevel());
    if (!pick)
        throw Error(pick.refusal().message);
    showOfficialPick(*pick);
}

void FoodsController::showOfficialPick(const OfficialPick& pick)
{
    const QList<NutrientRow> rows = m_page->nutrientRows();
    for (int i = 0; i < rows.size(); ++i) {
        rows.at(i).value->setText(pick.valueTexts.at(static_cast<std::size_t>(i)));
        rows.at(i).value->setToolTip(pick.toolTips.at(static_cast<std::size_t>(i)));
    }
    m_page->fatPicture->setPixmap(
        ui::picture(m_session.paths().dataFile(pick.fat.picture))
            .scaled(m_page->fatPicture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPalette palette = m_page->fatVerdict->palette();
    palette.setColor(QPalette::WindowText, pick.fat.colour);
    m_page->fatVerdict->setPalette(palette);
    m_page->fatVerdict->setText(pick.fat.text);
    m_page->calculatorPanel->setRightCaption(pick.calculatorTitle);
    pick.applyTo(m_selected);
}

void FoodsController::categoryChanged()
{
    reloadFoodList(m_page->categoryBox->currentIndex());
    if (filterNoteDue(m_filter ? m_filter->rowCount() : 0, !m_page->findField->text().isEmpty(),
                      CountOccasion::CategoryChanged))
        showFilterNote();
    updateFoodCount(CountOccasion::CategoryChanged);
}

void FoodsController::reloadFoodList(int index)
{
    if (!m_foodList)
        return;
    const std::optional<store::SqlQuery> query = foodListQueryAt(index);
    if (!query) {
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error, QStringLiteral("Error"));
        return;
    }
    const KeepColumnWidths widths(m_page->officialFoodGrid);
    const QScopedValueRollback listChanging(m_listChanging, true);
    // The emptied grid is painted before the statement runs.
    m_foodList->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_foodList->setQuery(*m_session.nutrition(), *query, foodListHeaders());
    m_foodListRead = true;
}

void FoodsController::applyFilter()
{
    if (!m_foodList)
        return;
    // "Filter" applies what the find box holds now, without waiting for the pause.
    m_findPause->stop();
    {
        const QScopedValueRollback listChanging(m_listChanging, true);
        m_filter->setFindText(m_page->findField->text());
        const KeepColumnWidths widths(m_page->officialFoodGrid);
        m_foodList->clear();
        m_foodList->refresh();
    }
    updateFoodCount(CountOccasion::FilterButton);
    if (filterNoteDue(m_filter->rowCount(), !m_page->findField->text().isEmpty(), CountOccasion::FilterButton))
        showFilterNote();
}

void FoodsController::updateFoodCount(CountOccasion occasion)
{
    const FoodCount count = foods::foodCount(m_filter ? m_filter->rowCount() : 0, occasion);
    m_page->foodCountLabel->setText(count.text);
    m_page->foodCountLabel->setVisible(count.visible);
}

void FoodsController::showFilterNote()
{
    ui::BalloonHint::show(m_page->findField, _("Note"), filterNoteText(), ui::BalloonHint::Icon::Information,
                          kFilterNoteMs);
}

void FoodsController::findNext() { find(FindDirection::Next); }
void FoodsController::findPrevious() { find(FindDirection::Previous); }

void FoodsController::find(FindDirection direction)
{
    if (!m_filter)
        return;
    QTableView* grid = m_page->officialFoodGrid;
    const QModelIndex current = grid->currentIndex();
    const int row = findRow(*m_filter, m_page->searchField->text(), current.isValid() ? current.row() : -1, direction);
    if (row < 0)
        return;
    const QModelIndex found = m_filter->index(row, FoodFilterModel::kDescriptionColumn);
    grid->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(found);
}

void FoodsController::setNutrientRowsVisible(bool visible)
{
    for (const NutrientRow& row : m_page->nutrientRows()) {
        row.caption->setVisible(visible);
        row.value->setVisible(visible);
        row.unit->setVisible(visible);
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_page->fatVerdict, m_page->fatPicture, m_page->fatIndicatorFrame})
        w->setVisible(visible);
}

void FoodsController::officialPageShown()
{
    updateFoodCount(CountOccasion::PageShown);
    setNutrientRowsVisible(true);
    m_page->addToPlannerButton->show();
    m_page->nutritivePanel->setText(QString());
    showPortionResult(QString());
}

void FoodsController::localPageShown()
{
    setNutrientRowsVisible(false);
    m_page->addToPlannerButton->hide();
}

void FoodsController::recentPageShown()
{
    // The panels keep what the last pick showed: the rows of an official food, the text of a local one.
    setNutrientRowsVisible(m_selected.source != FoodSource::Local);
    m_page->addToPlannerButton->show();
    refreshRecentFoods();
}

// --- the local tree and the calculator ---------------------------------------------------------------------

bool FoodsController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page->officialFoodGrid->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_gridPressed = true;
            m_pressReadRow = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_gridPressed = false;
        }
    } else if (watched == m_page->recentFoodsView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(m_page, [this] { logRecentFood(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FoodsController::localFoodClicked(const QTreeWidgetItem* item)
{
    std::optional<Outcome<LocalPick>> pick;
    if (!item) {
        pick.emplace(pickLocalNode(LocalNode::None));
    } else if (!item->parent()) {
        pick.emplace(pickLocalNode(LocalNode::Category));
    } else {
        const QString name = item->text(0);
        QList<store::Food> rows;
        if (m_session.catalog())
            rows = store::Catalog(*m_session.catalog(), m_session.tablePrefix()).foodsByName(name);
        pick.emplace(pickLocalNode(LocalNode::Food, name, item->parent()->text(0), rows));
    }
    if (!*pick)
        throw Error(pick->refusal().message);
    showLocalPick(pick->value());
}

void FoodsController::showLocalPick(const LocalPick& local)
{
    if (local.node != LocalNode::None) {
        m_page->nutritivePanel->setText(local.nutritiveText);
        m_page->calculatorPanel->setRightCaption(local.calculatorTitle);
    }
    if (local.removeEnabled)
        m_page->removeOwnFoodButton->setEnabled(*local.removeEnabled);
    local.applyTo(m_selected);
    m_shownRow = {};
}

void FoodsController::calculatePortion()
{
    const Outcome<PortionCalculation> result = foods::calculatePortion(m_selected, m_page->portionField->text());
    if (!result) {
        if (result.refusal().kind == Refusal::Kind::EmptyPortion) {
            ui::BalloonHint::show(m_page->calculatorPanel, _("Error"), result.refusal().message,
                                  ui::BalloonHint::Icon::Error, kPortionBalloonMs);
            return;
        }
        throw Error(result.refusal().message);
    }
    if (result->clearNutritivePanel)
        m_page->nutritivePanel->setText(QString());
    showPortionResult(result->resultText, result->toolTip);
    result->applyTo(m_selected);
}

void FoodsController::showPortionResult(const QString& text, const QString& toolTip)
{
    m_page->portionResultPanel->setText(text);
    m_page->portionResultPanel->setToolTip(toolTip);
    // What Add records is what the panel shows: a calculation sets it anew, an emptied panel shows nothing.
    m_selected.shownEntry.reset();
}

void FoodsController::addToDiary(AddDay day)
{
    if (!m_selected.shownEntry) {
        ui::BalloonHint::show(m_page->addToPlannerButton, _("Announcement"),
                              _("To add meal into planner, first define how much you ate."),
                              ui::BalloonHint::Icon::Warning, 4000);
        return;
    }
    const DiaryEntryMessage entry = *m_selected.shownEntry;
    if (day == AddDay::OtherDate) {
        ui::PickDateDialog::ask(m_page->window(), [this, entry](const QDate& picked) {
            m_session.diary().addFood(entry, AddDay::OtherDate, picked);
        });
        return;
    }
    m_session.diary().addFood(entry, day);
    ui::BalloonHint::show(m_page->addToPlannerButton, _("Success"), _("Successfully completed."),
                          ui::BalloonHint::Icon::Information, 1500);
}

// --- the foods added last ---------------------------------------------------------------------------------

void FoodsController::pageShown(QWidget* page)
{
    if (page == m_page && m_page->isBuilt() && m_page->databaseTabs->currentWidget() == m_page->recentPage)
        refreshRecentFoods();
}

void FoodsController::diaryChanged()
{
    // A hidden list is read at its next showing: adds on other pages cost it nothing.
    if (m_page->isBuilt() && m_page->recentPage->isVisible())
        refreshRecentFoods();
}

void FoodsController::refreshRecentFoods()
{
    QList<store::RecentFood> foods;
    if (const store::Database* db = m_session.diary().database())
        foods = store::Diary(*db).recentFoods(clock::today(), kRecentDays, kRecentLimit);

    QTableView* view = m_page->recentFoodsView;
    const int currentRow = view->currentIndex().row();
    std::optional<store::RecentFood> current;
    if (currentRow >= 0 && currentRow < m_recentList.size())
        current = m_recentList.at(currentRow);

    const QScopedValueRollback refreshing(m_recentRefreshing, true);
    m_recentFoods->removeRows(0, m_recentFoods->rowCount());
    m_recentList = foods;
    int keep = -1;
    for (const store::RecentFood& food : std::as_const(m_recentList)) {
        auto* grams = new QStandardItem(QString::number(food.lastGrams));
        grams->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* times = new QStandardItem(QString::number(food.timesLately));
        times->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_recentFoods->appendRow({new QStandardItem(food.foodTitle), grams, times});
        // The same food: its number, or for a local one its name.
        if (keep < 0 && current && current->ndbNo == food.ndbNo && (food.ndbNo || current->foodTitle == food.foodTitle))
            keep = m_recentFoods->rowCount() - 1;
    }
    if (keep >= 0)
        view->selectionModel()->setCurrentIndex(m_recentFoods->index(keep, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FoodsController::recentFoodClicked() { pickRecentFood(); }

bool FoodsController::pickRecentFood()
{
    const int row = m_page->recentFoodsView->currentIndex().row();
    if (row < 0 || row >= m_recentList.size())
        return false;
    const store::RecentFood food = m_recentList.at(row);
    if (food.ndbNo) {
        const std::optional<QString> description = m_session.nutrition()
            ? store::officialDescription(*m_session.nutrition(), *food.ndbNo)
            : std::nullopt;
        if (!description)
            throw Error(_("The food \"%1\" is no longer in the catalog.").arg(food.foodTitle));
        pickOfficial(OfficialFood{*description, *food.ndbNo});
        setNutrientRowsVisible(true);
        m_page->nutritivePanel->setText(QString());
        // The official grid's current row is not what the panel shows now: a click on it reads it again.
        m_shownRow = {};
    } else {
        // A local or own food is recorded by its name alone, and found by it as the local tree finds it.
        QList<store::Food> rows;
        if (m_session.catalog())
            rows = store::Catalog(*m_session.catalog(), m_session.tablePrefix()).foodsByName(food.foodTitle);
        const Outcome<LocalPick> pick = pickLocalNode(LocalNode::Food, food.foodTitle, QString(), rows);
        if (!pick)
            throw Error(pick.refusal().message);
        setNutrientRowsVisible(false);
        showLocalPick(*pick);
    }
    m_page->portionField->setValue(QString::number(food.lastGrams));
    return true;
}

void FoodsController::logRecentFood()
{
    if (!pickRecentFood())
        return;
    calculatePortion();
    // A food that cannot be calculated has said so in the result panel; nothing is recorded then.
    if (m_selected.shownEntry)
        addToDiary(AddDay::Today);
}

// --- the user's own foods ----------------------------------------------------------------------------------

bool FoodsController::catalogOpen() { return ui::catalogOpen(m_session, m_page); }

void FoodsController::addOwnFood()
{
    if (!catalogOpen())
        return;
    AddFoodDialog* dialog = addDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void FoodsController::storeOwnFood()
{
    AddFoodDialog* d = addDialog();
    const NewFoodInput input = d->input();
    const NewFoodCheck check = checkNewFood(input);
    if (!check.ok()) {
        d->showRefusal(check.refusal().kind, check.refusal().message);
        return;
    }
    const ui::WaitCursor wait;
    d->hide();
    const store::FoodRecord& food = check.value();
    // A failed insert has been logged; the trees show what the database holds either way.
    if (m_session.catalog())
        store::Catalog(*m_session.catalog(), m_session.tablePrefix())
            .addFood(food.name, food.kcal, food.protein, food.fat, food.carbs);
    m_session.announceCatalogChanged();
    d->close();
}

void FoodsController::removeOwnFood()
{
    const QString title = m_selected.LocalTitle;
    if (title.trimmed().isEmpty()) {
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Warning, _("Nothing is selected."));
        return;
    }
    if (ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation,
                             _("Are you sure you want to delete") + QLatin1Char(' ') + title + QLatin1Char('?'),
                             ui::Dialogs::Buttons::YesNo)
        != ui::Dialogs::Result::Yes)
        return;
    // Only the user's own rows of that name go; a built-in food of the same name stays.
    if (m_session.catalog())
        store::Catalog(*m_session.catalog(), m_session.tablePrefix()).removeFood(title);
    const ui::WaitCursor wait;
    m_session.announceCatalogChanged();
}

// ----- The local food tree ------------------------------------------------------------------------------------

namespace {

// A food of the local tree: its own picture, else the fat icon against the fat level, else none. A fat value or
// a fat level that is not a number gives no icon. The stored fat has "." as its decimal point whatever the
// system's separator, so it is read in the C locale.
QString foodPicture(const store::Food& food, std::optional<int> fatLevel)
{
    if (!food.picture.isEmpty())
        return ui::catalogPicturePath(food.picture);
    if (food.fat.isEmpty() || !fatLevel)
        return QString();
    bool ok = false;
    const double fat = QLocale::c().toDouble(food.fat.trimmed(), &ok);
    return ok ? fatIndicator(fat, *fatLevel).picture : QString();
}

} // namespace

void FoodsController::rebuildFoodTree()
{
    if (!m_page->isBuilt()) {
        m_treeRebuildDue = true; // the page builds it when it is made
        return;
    }
    buildFoodTree(m_session.picturesInTrees());
    m_page->removeOwnFoodButton->setEnabled(false);
}

void FoodsController::buildFoodTree(bool withPictures)
{
    if (!m_session.catalog())
        return;
    const store::Catalog catalog(*m_session.catalog(), m_session.tablePrefix(),
                                 m_session.isSerbian() ? store::NameOrder::serbianLatin() : store::NameOrder::binary());
    const std::optional<int> fatLevel = m_session.fatLevel().grams;
    QList<ui::CatalogBranch> branches;
    for (const store::FoodCategory& category : catalog.foodCategories()) {
        ui::CatalogBranch branch{{category.name, ui::catalogPicturePath(category.picture)}, {}};
        for (const store::Food& food : catalog.foods(category.name))
            branch.children.append({food.name, withPictures ? foodPicture(food, fatLevel) : QString()});
        branches.append(std::move(branch));
    }
    ui::fillCatalogTree(m_page->localFoodTree, branches, *m_treePictures, withPictures);
}

void FoodsController::exportOwnFoods()
{
    if (!catalogOpen())
        return;
    const QList<store::FoodRecord> records =
        store::Catalog(*m_session.catalog(), m_session.tablePrefix()).exportFoods();
    const QString path = ui::Dialogs::saveFileName(m_page, exchange::saveDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Foods));
    if (path.isEmpty())
        return;
    const exchange::ExportResult written = exchange::writeFoodFile(path, records);
    if (const QString note = exchange::exportMessage(written.changedNames); !note.isEmpty())
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Information, note);
}

void FoodsController::importOwnFoods()
{
    if (!catalogOpen())
        return;
    const QString path = ui::Dialogs::openFileName(m_page, exchange::openDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Foods));
    if (path.isEmpty())
        return;
    const exchange::FoodFile file = exchange::readFoodFile(path);
    store::Catalog(*m_session.catalog(), m_session.tablePrefix()).importFoods(file.records);
    ui::Dialogs::message(m_page, file.records.isEmpty() ? ui::Dialogs::Kind::Warning : ui::Dialogs::Kind::Information,
                         exchange::importMessage(file));
    // Every catalog tree follows the announcement, this one included.
    m_session.announceCatalogChanged();
}

} // namespace zv::foods
