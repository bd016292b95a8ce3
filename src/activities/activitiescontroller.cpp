#include "activities/activitiescontroller.h"

#include "activities/activitiespage.h"
#include "activities/addactivitydialog.h"
#include "activities/core/calculator.h"
#include "activities/core/customactivity.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "exchange/exchangefile.h"
#include "session/session.h"
#include "store/catalog.h"
#include "store/nutrition.h"
#include "ui/balloonhint.h"
#include "ui/catalogtree.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/headerpanel.h"
#include "ui/maskededit.h"
#include "ui/pickdatedialog.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPushButton>
#include <QTreeWidget>

namespace zv::activities {

ActivitiesController::ActivitiesController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new ActivitiesPage),
      m_pictures(std::make_unique<ui::PictureCache>(session.paths()))
{
    connect(&m_session, &Session::profileChanged, this, [this](const UserProfile& profile) {
        // The field holds whole kilograms.
        m_page->weightField->setValue(QString::number(roundHalfEven(profile.currentWeight)));
    });
    // Every announced change rebuilds this tree, whichever feature made it.
    ui::onSignal(&m_session, &Session::catalogChanged, this, m_page,
                 [this] { rebuildActivityTree(m_session.picturesInTrees()); });

    ActivitiesPage* p = m_page;
    connect(p, &ActivitiesPage::activityPicked, this,
            [this](QTreeWidgetItem* node) { ui::guarded(m_page, [this, node] { activityClicked(node); }); });
    const auto on = [this, p](QPushButton* button, void (ActivitiesController::*handler)()) {
        ui::onSignal(button, &QPushButton::clicked, this, p, [this, handler] { (this->*handler)(); });
    };
    on(p->calculateButton, &ActivitiesController::calculateEnergy);
    on(p->addOwnActivityButton, &ActivitiesController::addOwnActivity);
    on(p->removeOwnActivityButton, &ActivitiesController::removeOwnActivity);
    on(p->exportButton, &ActivitiesController::exportOwnActivities);
    on(p->importButton, &ActivitiesController::importOwnActivities);
    const std::pair<QAction*, AddDay> adds[] = {{p->addForTodayAction, AddDay::Today},
                                                {p->addForYesterdayAction, AddDay::Yesterday},
                                                {p->addForOtherDateAction, AddDay::OtherDate}};
    for (const auto& [action, day] : adds)
        ui::onSignal(action, &QAction::triggered, this, p, [this, day = day] { addToDiary(day); });
}

ActivitiesController::~ActivitiesController()
{
    // The dialog is a top-level window of its own.
    delete m_addDialog;
}

QWidget* ActivitiesController::page() const { return m_page; }

QList<ui::PageController::Page> ActivitiesController::pages() const { return {{m_page, 0, N_("Activities")}}; }

void ActivitiesController::start(const IniFile& ini)
{
    m_page->durationField->setValue(QString::number(ini.read(keys::Duration)));
    const bool pictures = ini.read(keys::LoadImages);
    if (!pictures)
        m_page->activityTree->setIconSize(QSize(0, 0));
    m_page->activityTree->scrollToTop();
    rebuildActivityTree(pictures);
}

AddActivityDialog* ActivitiesController::addDialog()
{
    // Made at its first use: a start has no use for it.
    if (!m_addDialog) {
        m_addDialog = new AddActivityDialog();
        translateWindow(m_addDialog);
        ui::onSignal(m_addDialog, &AddActivityDialog::addRequested, this, m_addDialog,
                     [this] { addDialogConfirmed(); });
    }
    return m_addDialog;
}

QList<IniFile::Entry> ActivitiesController::entriesToSaveAtQuit() const
{
    return {IniFile::entry(keys::Duration, requireWholeNumber(m_page->durationField->text()))};
}

void ActivitiesController::firstShow()
{
    const qint64 groceries = m_session.nutrition() ? store::officialFoodCount(*m_session.nutrition()) : 0;
    const qint64 activities = m_session.catalog() ? catalog().selectableTotal() : 0;
    m_page->hintPanel->setText(_("Zelvora currently contains") + QStringLiteral(" [B]") + QString::number(groceries)
                               + QStringLiteral("[] ") + _("groceries, and") + QStringLiteral("[B] ")
                               + QString::number(activities) + QStringLiteral("[] ") + _("activities."));
}

store::Catalog ActivitiesController::catalog() const
{
    return store::Catalog(*m_session.catalog(), m_session.tablePrefix(),
                          m_session.isSerbian() ? store::NameOrder::serbianLatin() : store::NameOrder::binary());
}

// ----- The tree ----------------------------------------------------------------------------------------------

void ActivitiesController::rebuildActivityTree(bool withPictures)
{
    // Without the catalog database (its error was shown at start) there is nothing to work on.
    if (!m_session.catalog())
        return;
    const store::Catalog c = catalog();
    // One statement for every activity rather than one per category: each costs its preparation.
    QHash<qint64, QList<ui::CatalogNode>> children;
    for (const store::Activity& activity : c.allActivities())
        children[activity.categoryId].append({activity.name, ui::catalogPicturePath(activity.picture)});
    QList<ui::CatalogBranch> branches;
    for (const store::ActivityCategory& category : c.activityCategories())
        branches.append({{category.name, ui::catalogPicturePath(category.picture)}, children.value(category.id)});
    ui::fillCatalogTree(m_page->activityTree, branches, *m_pictures, withPictures);
    m_page->removeOwnActivityButton->setEnabled(false);
}

void ActivitiesController::rebuildCatalogTrees() { m_session.announceCatalogChanged(); }

// ----- The calculator ----------------------------------------------------------------------------------------

void ActivitiesController::activityClicked(const QTreeWidgetItem* node)
{
    m_selectedActivity.clear();
    if (!node)
        return;
    const QString caption = node->text(0);
    if (!m_session.catalog())
        return;
    const store::Catalog c = catalog();
    bool custom = false;
    QString coefficient;
    if (!node->parent()) {
        if (const std::optional<store::ActivityCategory> row = c.categoryByName(caption))
            coefficient = row->coefficient;
    } else {
        QList<store::Activity> rows = c.activitiesByName(caption);
        // A user's own activity may carry the name of a catalog one: the rows filed under the node's own category
        // decide, so each node calculates with its own coefficient and only the user's own one can be removed.
        if (const std::optional<store::ActivityCategory> category = c.categoryByName(node->parent()->text(0))) {
            QList<store::Activity> own;
            for (const store::Activity& row : rows)
                if (row.categoryId == category->id)
                    own.append(row);
            if (!own.isEmpty())
                rows = own;
        }
        // The first row says whether it is the user's own; the last row's coefficient counts.
        custom = !rows.isEmpty() && rows.first().custom;
        for (const store::Activity& row : rows)
            coefficient = row.coefficient;
    }
    m_selectedCoefficient = coefficient;
    m_page->removeOwnActivityButton->setEnabled(custom);
    m_selectedActivity = caption;
    m_page->calculatorPanel->setRightCaption(m_selectedCoefficient.isEmpty() ? QString() : caption);
}

void ActivitiesController::calculateEnergy()
{
    ActivitiesPage* p = m_page;
    const CalculatorOutcome outcome = calculate(p->weightField->text(), p->durationField->text(), m_selectedCoefficient,
                                                p->calculatorPanel->rightCaption());
    // Only a success can go into the diary, and only the latest: a failed calculation leaves nothing to add.
    m_calculated.reset();
    if (!outcome.ok()) {
        const zv::Refusal<CalculatorRefusal>& refusal = outcome.refusal();
        if (refusal.kind == CalculatorRefusal::MissingInput) {
            ui::BalloonHint::show(p->calculatorPanel, refusalTitle(refusal.kind), refusal.message,
                                  ui::BalloonHint::Icon::Error, kCalculatorBalloonMs);
            return;
        }
        p->resultPanel->setText(refusal.message);
        p->hintPanel->setText(QString());
        return;
    }
    m_calculated = Calculated{p->calculatorPanel->rightCaption(), wholeNumber(p->durationField->text()).value_or(0),
                              outcome->energy.kcalShown,          p->weightField->text(),
                              p->durationField->text(),           m_selectedCoefficient};
    p->resultPanel->setText(outcome->resultText);
    p->hintPanel->setText(outcome->comparisonText);
}

void ActivitiesController::addToDiary(AddDay day)
{
    ActivitiesPage* p = m_page;
    // What the result panel shows is what goes in; once an input has moved away from it, the panel no longer
    // tells what those inputs give.
    const bool current = m_calculated && m_calculated->weightText == p->weightField->text()
        && m_calculated->durationText == p->durationField->text() && m_calculated->coefficient == m_selectedCoefficient
        && m_calculated->title == p->calculatorPanel->rightCaption();
    if (!current) {
        ui::BalloonHint::show(p->addToDiaryButton, _("Announcement"),
                              m_calculated ? _("The fields have changed since the last calculation. Press Calculate "
                                               "first, then add the activity.")
                                           : _("To add an activity into planner, first calculate it."),
                              ui::BalloonHint::Icon::Warning, 4000);
        return;
    }
    const ActivityEntryMessage entry{m_calculated->title, m_calculated->minutes, m_calculated->kcal};
    if (day == AddDay::OtherDate) {
        ui::PickDateDialog::ask(p->window(), [this, entry](const QDate& picked) {
            m_session.diary().addActivity(entry, AddDay::OtherDate, picked);
        });
        return;
    }
    m_session.diary().addActivity(entry, day);
    ui::BalloonHint::show(p->addToDiaryButton, _("Success"), _("Successfully completed."),
                          ui::BalloonHint::Icon::Information, 1500);
}

// ----- The user's own activities -------------------------------------------------------------------------------

bool ActivitiesController::catalogOpen() { return ui::catalogOpen(m_session, m_page); }

void ActivitiesController::addOwnActivity()
{
    if (!catalogOpen())
        return;
    AddActivityDialog* dialog = addDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ActivitiesController::addDialogConfirmed()
{
    AddActivityDialog* d = addDialog();
    const AddActivityDialog::Input input = d->input();
    const ActivityEntryCheck check = checkNewActivity(input.name, input.coefficient);
    if (!m_session.catalog())
        return;
    if (!check.ok()) {
        d->showRefusal(check.refusal());
        return;
    }
    {
        const ui::WaitCursor wait;
        d->hide();
        // A refused insert is not reported: the tree shows what the database holds.
        catalog().addActivity(check->name, check->coefficient);
        rebuildCatalogTrees();
    }
    m_page->hintPanel->setText(QString());
    d->close();
}

void ActivitiesController::removeOwnActivity()
{
    if (m_selectedActivity.trimmed().isEmpty()) {
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Warning, _("Please, choose one of your activities."));
        return;
    }
    if (!m_session.catalog())
        return;
    if (ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation, removeQuestion(m_selectedActivity),
                             ui::Dialogs::Buttons::YesNo)
        != ui::Dialogs::Result::Yes)
        return;
    catalog().removeActivity(m_selectedActivity);
    const ui::WaitCursor wait;
    rebuildCatalogTrees();
}

// ----- Exchange files ----------------------------------------------------------------------------------------

void ActivitiesController::exportOwnActivities()
{
    if (!catalogOpen())
        return;
    const QList<store::ActivityRecord> records = catalog().exportActivities();
    const QString path = ui::Dialogs::saveFileName(m_page, exchange::saveDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Activities));
    if (path.isEmpty())
        return;
    const exchange::ExportResult written = exchange::writeActivityFile(path, records);
    if (const QString note = exchange::exportMessage(written.changedNames); !note.isEmpty())
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Information, note);
}

void ActivitiesController::importOwnActivities()
{
    if (!catalogOpen())
        return;
    const QString path = ui::Dialogs::openFileName(m_page, exchange::openDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Activities));
    if (path.isEmpty())
        return;
    const exchange::ActivityFile file = exchange::readActivityFile(path);
    catalog().importActivities(file.records);
    ui::Dialogs::message(m_page, file.records.isEmpty() ? ui::Dialogs::Kind::Warning : ui::Dialogs::Kind::Information,
                         exchange::importMessage(file));
    rebuildCatalogTrees();
}

} // namespace zv::activities
