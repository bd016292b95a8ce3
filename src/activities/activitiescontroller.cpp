/*
 * Runs the Activities page and its add-activity dialog over the session's catalog and diary. The
 * constructor wires the page's intents and the session's signals to private handlers. A tree click
 * goes through categoryPicked or activityPicked into picked, which records the caption and
 * coefficient that calculateEnergy reads. A successful calculation is kept with the input texts it
 * came from, and addToDiary compares those texts with the current fields before it writes to the
 * diary. Adding, removing and importing the user's own activities go through catalog() and end in
 * rebuildCatalogTrees, whose announcement comes back through catalogChanged to rebuild this tree.
 */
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
#include "ui/pickdatedialog.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QApplication>
#include <QHash>

namespace zv::activities {

ActivitiesController::ActivitiesController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new ActivitiesPage),
      m_pictures(std::make_unique<ui::PictureCache>(session.paths()))
{
    connect(&m_session, &Session::profileChanged, this, [this](const UserProfile& profile) {
        // The field holds whole kilograms.
        m_page->setWeight(QString::number(roundHalfEven(profile.currentWeight)));
    });
    // Every announced change rebuilds this tree, whichever feature made it.
    ui::onSignal(&m_session, &Session::catalogChanged, this, m_page,
                 [this] { rebuildActivityTree(m_session.picturesInTrees()); });

    ActivitiesPage* p = m_page;
    // Binds one parameterless page signal to one member function of this controller, so each of
    // the six lines below wires an intent to its handler through ui::onSignal in the same way.
    const auto on = [this, p](void (ActivitiesPage::*intent)(), void (ActivitiesController::*handler)()) {
        ui::onSignal(p, intent, this, p, [this, handler] { (this->*handler)(); });
    };
    on(&ActivitiesPage::nothingPicked, &ActivitiesController::nothingPicked);
    on(&ActivitiesPage::calculateRequested, &ActivitiesController::calculateEnergy);
    on(&ActivitiesPage::addOwnActivityRequested, &ActivitiesController::addOwnActivity);
    on(&ActivitiesPage::removeOwnActivityRequested, &ActivitiesController::removeOwnActivity);
    on(&ActivitiesPage::exportRequested, &ActivitiesController::exportOwnActivities);
    on(&ActivitiesPage::importRequested, &ActivitiesController::importOwnActivities);
    // Signals that carry arguments are connected directly. The inner lambda captures the argument
    // by reference, which holds because ui::guarded calls it within the slot.
    connect(p, &ActivitiesPage::categoryPicked, this,
            [this](const QString& category) { ui::guarded(m_page, [&] { categoryPicked(category); }); });
    connect(p, &ActivitiesPage::activityPicked, this, [this](const QString& activity, const QString& category) {
        ui::guarded(m_page, [&] { activityPicked(activity, category); });
    });
    connect(p, &ActivitiesPage::addToDiaryRequested, this,
            [this](AddDay day) { ui::guarded(m_page, [&] { addToDiary(day); }); });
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
    // The duration field is filled from the settings file here and read back from the same field
    // by entriesToSaveAtQuit.
    m_page->setDuration(QString::number(ini.read(keys::Duration)));
    const bool pictures = ini.read(keys::LoadImages);
    // The tree gets the picture switch before the first rebuild, which passes the same value on.
    m_page->startTree(pictures);
    rebuildActivityTree(pictures);
}

AddActivityDialog* ActivitiesController::addDialog()
{
    // Made at its first use: a start has no use for it.
    if (!m_addDialog) {
        m_addDialog = new AddActivityDialog();
        translateWindow(m_addDialog);
        // Connected only when the dialog is made, so opening it again adds no second connection.
        ui::onSignal(m_addDialog, &AddActivityDialog::addRequested, this, m_addDialog,
                     [this] { addDialogConfirmed(); });
    }
    return m_addDialog;
}

QList<IniFile::Entry> ActivitiesController::entriesToSaveAtQuit() const
{
    // Only the duration is saved; the weight field is filled from the profile instead.
    return {IniFile::entry(keys::Duration, requireWholeNumber(m_page->durationText()))};
}

void ActivitiesController::firstShow()
{
    // Either count is 0 when its database is not open, so the hint still shows. The "[B]" and "[]"
    // pieces wrap each number, and the sentence is joined from separately translated pieces.
    const qint64 groceries = m_session.nutrition() ? store::officialFoodCount(*m_session.nutrition()) : 0;
    const qint64 activities = m_session.catalog() ? catalog().selectableTotal() : 0;
    m_page->showHint(_("Zelvora currently contains") + QStringLiteral(" [B]") + QString::number(groceries)
                     + QStringLiteral("[] ") + _("groceries, and") + QStringLiteral("[B] ")
                     + QString::number(activities) + QStringLiteral("[] ") + _("activities."));
}

store::Catalog ActivitiesController::catalog() const
{
    // Serbian sessions order names with serbianLatin, all others with the binary order; a new
    // Catalog is made on each call.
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
    m_page->showCatalog(branches, *m_pictures, withPictures);
}

// Nothing is rebuilt here directly: the announcement reaches the catalogChanged connection made in
// the constructor.
void ActivitiesController::rebuildCatalogTrees() { m_session.announceCatalogChanged(); }

// ----- The calculator ----------------------------------------------------------------------------------------

void ActivitiesController::nothingPicked() { m_selectedActivity.clear(); }

void ActivitiesController::categoryPicked(const QString& category)
{
    // Cleared first, so a click while no catalog is open leaves no activity for Remove to act on.
    m_selectedActivity.clear();
    if (!m_session.catalog())
        return;
    QString coefficient;
    // A category that is not found keeps the coefficient empty, and picked then shows no
    // calculated activity.
    if (const std::optional<store::ActivityCategory> row = catalog().categoryByName(category))
        coefficient = row->coefficient;
    picked(category, coefficient, false);
}

void ActivitiesController::activityPicked(const QString& activity, const QString& category)
{
    m_selectedActivity.clear();
    if (!m_session.catalog())
        return;
    const store::Catalog c = catalog();
    QList<store::Activity> rows = c.activitiesByName(activity);
    // A user's own activity may carry the name of a catalog one: the rows filed under the node's own category
    // decide, so each node calculates with its own coefficient and only the user's own one can be removed.
    if (const std::optional<store::ActivityCategory> row = c.categoryByName(category)) {
        QList<store::Activity> own;
        for (const store::Activity& r : rows)
            if (r.categoryId == row->id)
                own.append(r);
        if (!own.isEmpty())
            rows = own;
    }
    // The first row says whether it is the user's own; the last row's coefficient counts.
    QString coefficient;
    // With rows holding coefficients "8" and "9.5", the loop leaves "9.5". With no rows, the
    // coefficient stays empty.
    for (const store::Activity& r : rows)
        coefficient = r.coefficient;
    picked(activity, coefficient, !rows.isEmpty() && rows.first().custom);
}

void ActivitiesController::picked(const QString& caption, const QString& coefficient, bool custom)
{
    // Every tree click ends here. An empty coefficient gives an empty shown title, and calculate
    // then receives that empty title.
    m_selectedCoefficient = coefficient;
    m_page->allowRemove(custom);
    m_selectedActivity = caption;
    m_page->showCalculatedActivity(m_selectedCoefficient.isEmpty() ? QString() : caption);
}

void ActivitiesController::calculateEnergy()
{
    ActivitiesPage* p = m_page;
    // calculate receives the texts exactly as typed, the picked coefficient and the title the page
    // shows.
    const CalculatorOutcome outcome = calculate(p->weightText(), p->durationText(), m_selectedCoefficient,
                                                p->calculatedActivity());
    // Only a success can go into the diary, and only the latest: a failed calculation leaves nothing to add.
    m_calculated.reset();
    if (!outcome.ok()) {
        const zv::Refusal<CalculatorRefusal>& refusal = outcome.refusal();
        // A missing input only raises a balloon at the calculator and leaves the result panel as
        // it was. Any other refusal replaces the result with its message and clears the comparison
        // text.
        if (refusal.kind == CalculatorRefusal::MissingInput) {
            p->showBalloonAtCalculator(refusalTitle(refusal.kind), refusal.message, ui::BalloonHint::Icon::Error,
                                       kCalculatorBalloonMs);
            return;
        }
        p->showResult(refusal.message, QString());
        return;
    }
    // The minutes come from the duration text, or 0 when it is not a whole number. The three input
    // texts are kept so addToDiary can tell whether the fields still match this result.
    m_calculated = Calculated{p->calculatedActivity(),   wholeNumber(p->durationText()).value_or(0),
                              outcome->energy.kcalShown, p->weightText(),
                              p->durationText(),         m_selectedCoefficient};
    p->showResult(outcome->resultText, outcome->comparisonText);
}

void ActivitiesController::addToDiary(AddDay day)
{
    ActivitiesPage* p = m_page;
    // What the result panel shows is what goes in; once an input has moved away from it, the panel no longer
    // tells what those inputs give.
    const bool current = m_calculated && m_calculated->weightText == p->weightText()
        && m_calculated->durationText == p->durationText() && m_calculated->coefficient == m_selectedCoefficient
        && m_calculated->title == p->calculatedActivity();
    if (!current) {
        // The wording depends on whether any calculation has succeeded: a stale one asks for a
        // recalculation, a missing one for a first calculation.
        p->showBalloonAtAdd(_("Announcement"),
                            m_calculated ? _("The fields have changed since the last calculation. Press Calculate "
                                             "first, then add the activity.")
                                         : _("To add an activity into planner, first calculate it."),
                            ui::BalloonHint::Icon::Warning, 4000);
        return;
    }
    // Built from the stored calculation. The check above has already shown that its inputs equal
    // the current fields.
    const ActivityEntryMessage entry{m_calculated->title, m_calculated->minutes, m_calculated->kcal};
    if (day == AddDay::OtherDate) {
        // The entry is copied into the callback and added only once a date is picked. This path
        // shows no success balloon.
        ui::PickDateDialog::ask(p->window(), [this, entry](const QDate& picked) {
            m_session.diary().addActivity(entry, AddDay::OtherDate, picked);
        });
        return;
    }
    m_session.diary().addActivity(entry, day);
    p->showBalloonAtAdd(_("Success"), _("Successfully completed."), ui::BalloonHint::Icon::Information, 1500);
}

// ----- The user's own activities -------------------------------------------------------------------------------

bool ActivitiesController::catalogOpen() { return ui::catalogOpen(m_session, m_page); }

void ActivitiesController::addOwnActivity()
{
    if (!catalogOpen())
        return;
    AddActivityDialog* dialog = addDialog();
    // raise and activateWindow bring back to the front a dialog that is already open from an
    // earlier click.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ActivitiesController::addDialogConfirmed()
{
    AddActivityDialog* d = addDialog();
    const AddActivityDialog::Input input = d->input();
    const ActivityEntryCheck check = checkNewActivity(input.name, input.coefficient);
    // The check is made first. If the catalog is not open, nothing is reported and the dialog
    // stays open with its input.
    if (!m_session.catalog())
        return;
    if (!check.ok()) {
        d->showRefusal(check.refusal());
        return;
    }
    {
        // The wait cursor spans the hide, the insert and the rebuild, and the dialog is hidden
        // before the work starts.
        const ui::WaitCursor wait;
        d->hide();
        // A refused insert is not reported: the tree shows what the database holds.
        catalog().addActivity(check->name, check->coefficient);
        rebuildCatalogTrees();
    }
    // An empty text clears the hint panel once the new activity is in the tree.
    m_page->showHint(QString());
    d->close();
}

void ActivitiesController::removeOwnActivity()
{
    // A selection made only of spaces counts as none.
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
    // Removed by the selected name once the user answers Yes; the wait cursor covers only the
    // rebuild after it.
    catalog().removeActivity(m_selectedActivity);
    const ui::WaitCursor wait;
    rebuildCatalogTrees();
}

// ----- Exchange files ----------------------------------------------------------------------------------------

void ActivitiesController::exportOwnActivities()
{
    if (!catalogOpen())
        return;
    // The records are read before the save dialog opens. An empty path, as from a cancelled
    // dialog, writes nothing.
    const QList<store::ActivityRecord> records = catalog().exportActivities();
    const QString path = ui::Dialogs::saveFileName(m_page, exchange::saveDialogTitle(),
                                                   exchange::filterText(exchange::FileKind::Activities));
    if (path.isEmpty())
        return;
    const exchange::ExportResult written = exchange::writeActivityFile(path, records);
    // A note about renamed entries appears only when exportMessage returns some text.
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
    // The read records are passed on even when empty. The message is a warning when the file gave
    // no records, and the trees are rebuilt in either case.
    catalog().importActivities(file.records);
    ui::Dialogs::message(m_page, file.records.isEmpty() ? ui::Dialogs::Kind::Warning : ui::Dialogs::Kind::Information,
                         exchange::importMessage(file));
    rebuildCatalogTrees();
}

} // namespace zv::activities
