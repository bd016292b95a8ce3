#include "activities/activitiescontroller.h"

#include "activities/activitiespage.h"
#include "activities/form_dodajaktivnost.h"
#include "ui/translatewindow.h"
#include "core/inifile.h"
#include "core/translation.h"
#include "session/session.h"
#include "store/catalog.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"

#include <QTreeWidget>

namespace zv::activities {

ActivitiesController::ActivitiesController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new ActivitiesPage)
{
    connect(&m_session, &Session::profileChanged, this,
            [this](const UserProfile& profile) { m_page->Edit_Vasa_Tezina->setValue(QString::number(profile.currentWeight)); });
}

ActivitiesController::~ActivitiesController()
{
    // The dialog is a top-level window of its own.
    delete m_addDialog;
}

void ActivitiesController::load(const IniFile& ini, bool loadImages)
{
    m_page->Edit_Trajanje_Aktivnosti->setValue(
        QString::number(ini.readInteger(settings::Settings, QStringLiteral("min"), 60, 0, 999)));
    if (!loadImages)
        m_page->TreeView1->setIconSize(QSize(0, 0));
    m_page->TreeView1->scrollToTop();
}

void ActivitiesController::createDialogs()
{
    m_addDialog = new TForm_DodajAktivnost();
    translateWindow(m_addDialog);
}

QString ActivitiesController::durationText() const { return m_page->Edit_Trajanje_Aktivnosti->text(); }

void ActivitiesController::showCatalogSummary(int groceries)
{
    const qint64 activities =
        m_session.catalog ? store::Catalog(*m_session.catalog, m_session.tablePrefix()).selectableTotal() : 0;
    m_page->acHeaderPanel_Hint->setText(_("Zelvora currently contains") + QStringLiteral(" [B]")
                                        + QString::number(groceries) + QStringLiteral("[] ") + _("groceries, and")
                                        + QStringLiteral("[B] ") + QString::number(activities) + QStringLiteral("[] ")
                                        + _("activities."));
}

} // namespace zv::activities
