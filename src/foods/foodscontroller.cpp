#include "foods/foodscontroller.h"

#include "core/inifile.h"
#include "core/numbers.h"
#include "exchange/exchangefile.h"
#include "foods/core/officialfood.h"
#include "foods/foodspage.h"
#include "foods/form_dodajnamirnicu.h"
#include "session/session.h"
#include "store/nutrition.h"
#include "store/catalog.h"
#include "store/querymodel.h"
#include "ui/catalogtree.h"
#include "ui/dialogs.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace zv::foods {

FoodsController::FoodsController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new FoodsPage),
      m_treePictures(std::make_unique<ui::PictureCache>(session.appDir()))
{
    ui::onSignal(&m_session, &Session::catalogChanged, this, m_page, [this] { rebuildFoodTree(); });
    ui::onSignal(m_page->AdvGlowButton6, &QPushButton::clicked, this, m_page, [this] { AdvGlowButton6Click(); });
    ui::onSignal(m_page->AdvGlowButton7, &QPushButton::clicked, this, m_page, [this] { AdvGlowButton7Click(); });
}

FoodsController::~FoodsController()
{
    delete m_addDialog;
}

void FoodsController::openFoodList()
{
    if (!m_session.nutrition)
        return;
    m_foodList = new store::QueryModel(this);
    m_foodList->setQuery(*m_session.nutrition, store::foodListQuery(),
                         {QStringLiteral("Foods"), QStringLiteral("Category"), QStringLiteral("No.")});
    // Food numbers are five-digit codes with leading zeros ("01001"), kept as integers in the database.
    m_foodList->setColumnFormatter(2, [](const QString& n) { return n.rightJustified(5, QLatin1Char('0')); });
    m_page->DBAdvGrid1->setModel(m_foodList);
    m_page->applyFoodListColumnWidths();
}

void FoodsController::load(const IniFile& ini, bool loadImages)
{
    m_page->Edit_Porcija->setValue(
        QString::number(ini.readInteger(settings::Morvin, QStringLiteral("gr"), 100, 0, 9999)));
    if (!loadImages)
        m_page->TreeView2->setIconSize(QSize(0, 0));
    if (!m_session.isSerbian()) {
        m_page->acHeaderPanel_AkcijeNamirnice->hide();
        m_page->AdvOfficePager2->setTabVisible(m_page->AdvOfficePager2->indexOf(m_page->AdvOfficePage6), false);
    }
    m_page->TreeView2->scrollToTop();
}

void FoodsController::createDialogs()
{
    m_addDialog = new TForm_DodajNamirnicu();
    translateWindow(m_addDialog);
}

void FoodsController::showAllCategories()
{
    const QSignalBlocker quiet(m_page->AdvComboBox1);
    m_page->AdvComboBox1->setCurrentIndex(0);
}

int FoodsController::foodCount() const { return m_foodList ? m_foodList->rowCount() : 0; }

QString FoodsController::portionText() const { return m_page->Edit_Porcija->text(); }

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

void FoodsController::buildFoodTreeAtStart()
{
    // In English the tree stays empty until the first rebuild; its page is hidden anyway.
    if (m_session.isSerbian())
        buildFoodTree(!m_page->TreeView2->iconSize().isEmpty());
}

void FoodsController::rebuildFoodTree()
{
    buildFoodTree(IniFile(m_session.settingsPath()).readBool(settings::Settings, QStringLiteral("LoadImages"), true));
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
    const bool pleaseWait = m_session.drawPicturesTicked();
    if (pleaseWait)
        m_session.setBusy(true);
    const auto done = qScopeGuard([&] {
        if (pleaseWait)
            m_session.setBusy(false);
    });
    m_session.announceCatalogChanged();
}

} // namespace zv::foods
