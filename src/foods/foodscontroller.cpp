#include "foods/foodscontroller.h"

#include "core/inifile.h"
#include "foods/foodspage.h"
#include "foods/form_dodajnamirnicu.h"
#include "session/session.h"
#include "store/nutrition.h"
#include "store/querymodel.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/translatewindow.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace zv::foods {

FoodsController::FoodsController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new FoodsPage)
{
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

} // namespace zv::foods
