#include "foods/foodscontroller.h"

#include "core/error.h"
#include "core/inifile.h"
#include "core/translation.h"
#include "foods/core/foodgroups.h"
#include "foods/core/localfood.h"
#include "foods/core/newfood.h"
#include "foods/core/portion.h"
#include "core/numbers.h"
#include "exchange/exchangefile.h"
#include "foods/core/officialfood.h"
#include "foods/foodspage.h"
#include "foods/form_dodajnamirnicu.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/nutrition.h"
#include "store/catalog.h"
#include "store/querymodel.h"
#include "ui/balloonhint.h"
#include "ui/catalogtree.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pictures.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QPushButton>
#include <QSignalBlocker>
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
}

void FoodsController::pageBuilt()
{
    connectFoodPage();
    translateWindow(m_page);
    FoodsPage* p = m_page;
    p->Edit_Porcija->setValue(QString::number(m_startPortion));
    if (!m_startPictures)
        p->TreeView2->setIconSize(QSize(0, 0));
    if (!m_session.isSerbian()) {
        p->acHeaderPanel_AkcijeNamirnice->hide();
        p->AdvOfficePager2->setTabVisible(p->AdvOfficePager2->indexOf(p->AdvOfficePage6), false);
    }
    if (m_filter) {
        p->DBAdvGrid1->setModel(m_filter);
        connectFoodList();
        readFoodList();
    }
    // In English the tree stays empty until the user's own foods change; its sub-page is hidden anyway.
    if (m_treeRebuildDue)
        buildFoodTree(m_session.picturesInTrees());
    else if (m_session.isSerbian())
        buildFoodTree(m_startPictures);
    p->TreeView2->scrollToTop();
    emit pageReady();
}

FoodsController::~FoodsController()
{
    delete m_addDialog;
}

void FoodsController::openFoodList()
{
    if (!m_session.nutrition)
        return;
    // The start shows only how many foods there are; the rows are read when the page is first shown.
    m_foodTotal = store::officialFoodCount(*m_session.nutrition);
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
    const std::optional<store::SqlQuery> query = foodListQueryAt(m_page->AdvComboBox1->currentIndex());
    if (!query)
        return;
    {
        const QScopedValueRollback listChanging(m_listChanging, true);
        m_foodList->setQuery(*m_session.nutrition, *query, foodListHeaders());
    }
    m_foodListRead = true;
    m_page->applyFoodListColumnWidths();
    UpdateFoodCount(CountOccasion::PageShown);
}

void FoodsController::load(const IniFile& ini, bool loadImages)
{
    // Kept for the page, which shows them when it is first opened.
    m_startPortion = ini.readInteger(settings::Morvin, QStringLiteral("gr"), 100, 0, 9999);
    m_startPictures = loadImages;
}

TForm_DodajNamirnicu* FoodsController::addDialog()
{
    // Made at its first use: a start has no use for it.
    if (!m_addDialog) {
        m_addDialog = new TForm_DodajNamirnicu();
        translateWindow(m_addDialog);
        ui::onSignal(m_addDialog, &TForm_DodajNamirnicu::addRequested, this, m_addDialog,
                     [this] { addDialogAddClick(); });
    }
    return m_addDialog;
}

int FoodsController::foodCount() const { return m_foodTotal; }

QString FoodsController::portionText() const
{
    return m_page->isBuilt() ? m_page->Edit_Porcija->text() : QString::number(m_startPortion);
}

// --- the official list -------------------------------------------------------------------------------------


void FoodsController::connectFoodPage()
{
    FoodsPage* p = m_page;
    const auto on = [this](auto* sender, auto signal, void (FoodsController::*handler)()) {
        ui::onSignal(sender, signal, this, m_page, [this, handler] { (this->*handler)(); });
    };
    on(p->AdvComboBox1, &QComboBox::currentIndexChanged, &FoodsController::AdvComboBox1Change);
    on(p->AdvGlowButton9, &QPushButton::clicked, &FoodsController::AdvGlowButton9Click);
    on(p->FindNext, &QPushButton::clicked, &FoodsController::FindNextClick);
    on(p->FindPrevious, &QPushButton::clicked, &FoodsController::FindPreviousClick);
    on(p->FindEdit, &QLineEdit::returnPressed, &FoodsController::FindNextClick);
    on(p->Button_SracunajNamirnicu, &QPushButton::clicked, &FoodsController::Button_SracunajNamirnicuClick);
    on(p->AdvGlowButton8, &QPushButton::clicked, &FoodsController::AdvGlowButton8Click);
    on(p->AdvGlowButton5, &QPushButton::clicked, &FoodsController::AdvGlowButton5Click);
    on(p->AdvGlowButton6, &QPushButton::clicked, &FoodsController::AdvGlowButton6Click);
    on(p->AdvGlowButton7, &QPushButton::clicked, &FoodsController::AdvGlowButton7Click);
    ui::onSignal(p->AdvOfficePager2, &QTabWidget::currentChanged, this, m_page, [this] {
        if (m_page->AdvOfficePager2->currentWidget() == m_page->AdvOfficePage6)
            AdvOfficePage6Show();
        else
            AdvOfficePage5Show();
    });

    // The find box narrows the list once the user pauses, not at every key.
    m_findPause = new QTimer(this);
    m_findPause->setSingleShot(true);
    m_findPause->setInterval(kFindPauseMs);
    connect(p->JvDBFindEdit1, &QLineEdit::textChanged, m_findPause, qOverload<>(&QTimer::start));
    connect(m_findPause, &QTimer::timeout, this, [this] {
        if (m_filter) {
            const QScopedValueRollback listChanging(m_listChanging, true);
            m_filter->setFindText(m_page->JvDBFindEdit1->text());
        }
    });

    const std::pair<QAction*, int> days[] = {{p->AddforToday1, 0}, {p->AddforYesterday1, 1}, {p->Addforotherdate1, 2}};
    for (const auto& [action, day] : days)
        connect(action, &QAction::triggered, this,
                [this, day = day] { emit addToPlannerRequested(day, m_page->AdvGlowButton_AddToPlanner); });

    p->TreeView2->viewport()->installEventFilter(this);
}

void FoodsController::connectFoodList()
{
    QTableView* grid = m_page->DBAdvGrid1;
    // The arrow keys show the food they move to, as a click does.
    // A narrowed or reloaded list moves the current row by itself; that shows nothing new.
    ui::onSignal(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, m_page, [this] {
        if (!m_listChanging)
            DBAdvGrid1Click();
    });
    // A press already made its row current and showed it; a click reads the row again only when the panel shows
    // something else by now (a local food, or another fat level).
    ui::onSignal(grid, &QTableView::clicked, this, m_page, [this] {
        const std::optional<OfficialFood> food = currentOfficialFood();
        if (!food || food->ndbNo != m_shownRow.ndbNo || m_session.fatLevelText() != m_shownRow.fatLevel)
            DBAdvGrid1Click();
    });
}

std::optional<OfficialFood> FoodsController::currentOfficialFood() const
{
    if (!m_filter)
        return std::nullopt;
    const QModelIndex current = m_page->DBAdvGrid1->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    const int row = m_filter->mapToSource(current).row();
    return OfficialFood{m_foodList->cellText(row, 0), m_foodList->cellText(row, 2).toLongLong()};
}

void FoodsController::DBAdvGrid1Click()
{
    const std::optional<OfficialFood> food = currentOfficialFood();
    m_shownRow = {food ? food->ndbNo : -1, m_session.fatLevelText()};
    store::NutrientValues values;
    if (food && m_session.nutrition)
        values = store::nutrients(*m_session.nutrition, food->ndbNo);
    const Outcome<OfficialPick> pick = pickOfficialFood(food, values, m_session.fatLevelText());
    if (!pick)
        throw Error(pick.refusal().message);
    showOfficialPick(*pick);
}

void FoodsController::showOfficialPick(const OfficialPick& pick)
{
    const QList<NutrientRow> rows = m_page->nutrientRows();
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i).value->setText(pick.valueTexts.at(static_cast<std::size_t>(i)));
    m_page->Image_Fat->setPixmap(ui::picture(m_session.paths().dataFile(pick.fat.picture))
                                     .scaled(m_page->Image_Fat->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QPalette palette = m_page->Label_FatHiLow->palette();
    palette.setColor(QPalette::WindowText, pick.fat.colour);
    m_page->Label_FatHiLow->setPalette(palette);
    m_page->Label_FatHiLow->setText(pick.fat.text);
    m_page->acHeaderPanel_KalkulatorObroka->setRightCaption(pick.calculatorTitle);
    pick.applyTo(m_selected);
}

void FoodsController::AdvComboBox1Change()
{
    ReloadFoodQuery(m_page->AdvComboBox1->currentIndex());
    if (filterNoteDue(m_filter ? m_filter->rowCount() : 0, !m_page->JvDBFindEdit1->text().isEmpty(),
                      CountOccasion::CategoryChanged))
        showFilterNote();
    UpdateFoodCount(CountOccasion::CategoryChanged);
}

void FoodsController::ReloadFoodQuery(int index)
{
    if (!m_foodList)
        return;
    const std::optional<store::SqlQuery> query = foodListQueryAt(index);
    if (!query) {
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error, QStringLiteral("Error"));
        return;
    }
    const KeepColumnWidths widths(m_page->DBAdvGrid1);
    const QScopedValueRollback listChanging(m_listChanging, true);
    // The emptied grid is painted before the statement runs.
    m_foodList->clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_foodList->setQuery(*m_session.nutrition, *query, foodListHeaders());
    m_foodListRead = true;
}

void FoodsController::AdvGlowButton9Click()
{
    if (!m_foodList)
        return;
    // "Filter" applies what the find box holds now, without waiting for the pause.
    m_findPause->stop();
    {
        const QScopedValueRollback listChanging(m_listChanging, true);
        m_filter->setFindText(m_page->JvDBFindEdit1->text());
        const KeepColumnWidths widths(m_page->DBAdvGrid1);
        m_foodList->clear();
        m_foodList->refresh();
    }
    UpdateFoodCount(CountOccasion::FilterButton);
    if (filterNoteDue(m_filter->rowCount(), !m_page->JvDBFindEdit1->text().isEmpty(), CountOccasion::FilterButton))
        showFilterNote();
}

void FoodsController::UpdateFoodCount(CountOccasion occasion)
{
    const FoodCount count = foods::foodCount(m_filter ? m_filter->rowCount() : 0, occasion);
    m_page->Label12->setText(count.text);
    m_page->Label12->setVisible(count.visible);
}

void FoodsController::showFilterNote()
{
    ui::BalloonHint::show(m_page->JvDBFindEdit1, _("Note"), filterNoteText(), ui::BalloonHint::Icon::Information,
                          kFilterNoteMs);
}

void FoodsController::FindNextClick() { find(FindDirection::Next); }
void FoodsController::FindPreviousClick() { find(FindDirection::Previous); }

void FoodsController::find(FindDirection direction)
{
    if (!m_filter)
        return;
    QTableView* grid = m_page->DBAdvGrid1;
    const QModelIndex current = grid->currentIndex();
    const int row = findRow(*m_filter, m_page->FindEdit->text(), current.isValid() ? current.row() : -1, direction);
    if (row < 0)
        return;
    const QModelIndex found = m_filter->index(row, FoodFilterModel::kDescriptionColumn);
    grid->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    grid->scrollTo(found);
}

void FoodsController::setNutrientPanelVisible(bool visible)
{
    for (const NutrientRow& row : m_page->nutrientRows()) {
        row.caption->setVisible(visible);
        row.value->setVisible(visible);
        row.unit->setVisible(visible);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_page->Label_FatHiLow, m_page->Image_Fat, m_page->Shape4,
                                                      m_page->AdvGlowButton_AddToPlanner})
        w->setVisible(visible);
}

void FoodsController::AdvOfficePage5Show()
{
    UpdateFoodCount(CountOccasion::PageShown);
    setNutrientPanelVisible(true);
    m_page->acHeaderPanel_Namirnica->setText(QString());
    m_page->acHeaderPanel_UneliSte->setText(QString());
}

void FoodsController::AdvOfficePage6Show() { setNutrientPanelVisible(false); }

// --- the local tree and the calculator ---------------------------------------------------------------------

bool FoodsController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page->TreeView2->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_treePressOnNode =
            m_page->TreeView2->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != nullptr;
    } else if (watched == m_page->TreeView2->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        ui::guarded(m_page, [this, position] { TreeView2MouseUp(position); });
    }
    return QObject::eventFilter(watched, event);
}

void FoodsController::TreeView2MouseUp(const QPoint& position)
{
    // The press made its node current, and opening its branch may have closed another one above it: the node
    // under the pointer at the release can then be a different one. The pressed node is what the user meant.
    const QTreeWidgetItem* item =
        m_treePressOnNode ? m_page->TreeView2->currentItem() : m_page->TreeView2->itemAt(position);
    m_treePressOnNode = false;
    std::optional<Outcome<LocalPick>> pick;
    if (!item) {
        pick.emplace(pickLocalNode(LocalNode::None));
    } else if (!item->parent()) {
        pick.emplace(pickLocalNode(LocalNode::Category));
    } else {
        const QString name = item->text(0);
        QList<store::Food> rows;
        if (m_session.catalog)
            rows = store::Catalog(*m_session.catalog, m_session.tablePrefix()).foodsByName(name);
        pick.emplace(pickLocalNode(LocalNode::Food, name, item->parent()->text(0), rows));
    }
    if (!*pick)
        throw Error(pick->refusal().message);
    const LocalPick& local = pick->value();
    if (local.node != LocalNode::None) {
        m_page->acHeaderPanel_Namirnica->setText(local.nutritiveText);
        m_page->acHeaderPanel_KalkulatorObroka->setRightCaption(local.calculatorTitle);
    }
    if (local.removeEnabled)
        m_page->AdvGlowButton5->setEnabled(*local.removeEnabled);
    local.applyTo(m_selected);
    m_shownRow = {};
}

void FoodsController::Button_SracunajNamirnicuClick()
{
    const FoodsSubPage subPage =
        m_page->AdvOfficePager2->currentWidget() == m_page->AdvOfficePage6 ? FoodsSubPage::Local : FoodsSubPage::Official;
    const Outcome<PortionCalculation> result = calculatePortion(m_selected, m_page->Edit_Porcija->text(), subPage);
    if (!result) {
        if (result.refusal().kind == Refusal::Kind::EmptyPortion) {
            ui::BalloonHint::show(m_page->acHeaderPanel_KalkulatorObroka, _("Error"), result.refusal().message,
                                  ui::BalloonHint::Icon::Error, kPortionBalloonMs);
            return;
        }
        throw Error(result.refusal().message);
    }
    m_page->acHeaderPanel_UneliSte->setText(result->resultText);
    if (result->clearNutritivePanel)
        m_page->acHeaderPanel_Namirnica->setText(QString());
    result->applyTo(m_selected);
    if (const std::optional<PendingEntry>& entry = result->pendingEntry)
        emit pendingEntryChanged(entry->volumeGr, entry->foodTitle, entry->ndbNo, entry->kcal);
}

// --- the user's own foods ----------------------------------------------------------------------------------

void FoodsController::AdvGlowButton8Click()
{
    TForm_DodajNamirnicu* dialog = addDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void FoodsController::addDialogAddClick()
{
    TForm_DodajNamirnicu* d = addDialog();
    const NewFoodInput input{d->imenamirnice->text(), d->kcal->text(), d->proetini->text(), d->uhidrati->text(),
                             d->masti->text()};
    if (const std::optional<NewFoodRefusal> refusal = checkNewFood(input)) {
        QWidget* field = nullptr;
        switch (refusal->field) {
        case NewFoodField::Name: field = d->imenamirnice; break;
        case NewFoodField::Kcal: field = d->kcal; break;
        case NewFoodField::Protein: field = d->proetini; break;
        case NewFoodField::Carbs: field = d->uhidrati; break;
        case NewFoodField::Fat: field = d->masti; break;
        }
        ui::BalloonHint::show(field, _("Error"), refusal->message, ui::BalloonHint::Icon::Error, kNewFoodBalloonMs);
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    const ui::WaitCursor wait;
    d->hide();
    const store::FoodRecord food = newFoodRecord(input);
    // A failed insert has been logged; the trees show what the database holds either way.
    if (m_session.catalog)
        store::Catalog(*m_session.catalog, m_session.tablePrefix())
            .addFood(food.name, food.kcal, food.protein, food.fat, food.carbs);
    m_session.announceCatalogChanged();
    d->close();
}

void FoodsController::AdvGlowButton5Click()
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
    if (m_session.catalog)
        store::Catalog(*m_session.catalog, m_session.tablePrefix()).removeFood(title);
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
    m_page->AdvGlowButton5->setEnabled(false);
}

void FoodsController::buildFoodTree(bool withPictures)
{
    if (!m_session.catalog)
        return;
    const store::Catalog catalog(*m_session.catalog, m_session.tablePrefix());
    const std::optional<int> fatLevel = wholeNumber(m_session.fatLevelText());
    QList<ui::CatalogBranch> branches;
    for (const store::FoodCategory& category : catalog.foodCategories()) {
        ui::CatalogBranch branch{{category.name, ui::catalogPicturePath(category.picture)}, {}};
        for (const store::Food& food : catalog.foods(category.name))
            branch.children.append({food.name, withPictures ? foodPicture(food, fatLevel) : QString()});
        branches.append(std::move(branch));
    }
    ui::fillCatalogTree(m_page->TreeView2, branches, *m_treePictures, withPictures);
}

void FoodsController::AdvGlowButton6Click()
{
    if (!m_session.catalog)
        return;
    const QList<store::FoodRecord> records =
        store::Catalog(*m_session.catalog, m_session.tablePrefix()).exportFoods();
    const QString path = ui::Dialogs::saveFileName(m_page, exchange::saveDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Foods));
    if (path.isEmpty())
        return;
    exchange::writeFoodFile(path, records);
}

void FoodsController::AdvGlowButton7Click()
{
    if (!m_session.catalog)
        return;
    const QString path = ui::Dialogs::openFileName(m_page, exchange::openDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Foods));
    if (path.isEmpty())
        return;
    const exchange::FoodFile file = exchange::readFoodFile(path);
    store::Catalog(*m_session.catalog, m_session.tablePrefix()).importFoods(file.records);
    ui::Dialogs::message(m_page, ui::Dialogs::Kind::Information, exchange::importMessage(file));
    // Every catalog tree follows the announcement, this one included.
    m_session.announceCatalogChanged();
}

} // namespace zv::foods
