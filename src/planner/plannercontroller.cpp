#include "planner/plannercontroller.h"

#include "core/clock.h"
#include "core/energybalance.h"
#include "core/inifile.h"
#include "core/safewrite.h"
#include "core/translation.h"
#include "planner/chartdocumentobject.h"
#include "planner/core/dayview.h"
#include "planner/core/diarycsv.h"
#include "planner/core/energychart.h"
#include "planner/core/monthreport.h"
#include "planner/exportrangedialog.h"
#include "planner/monthchart.h"
#include "planner/plannerpage.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/pagekit.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProgressDialog>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace zv::planner {

namespace {

// A file the user chose that cannot be written, with the reason the system gave (a read-only folder, a full disk).
QString notWritten(const QString& path, const QString& cause)
{
    return _("The file \"%1\" cannot be written: %2. Nothing was saved.").arg(path, cause);
}

QStringList diaryHeaders()
{
    // The grid keeps its English column headers, like every data grid of the program.
    return {QStringLiteral("Portion (gr)"), QStringLiteral("Foods"), QStringLiteral("kcal"), QStringLiteral("Date"),
            QStringLiteral("ID No.")};
}

QStringList activityHeaders()
{
    // The activities' grid is the program's own, not one of the catalog's: it speaks the interface language, like
    // the weights' and the recent foods' grids.
    return {_("Activity"), _("min"), _("kcal")};
}

// Where the chart goes in the printable month's document.
const QString kChartResource = QStringLiteral("zv-chart://month");

} // namespace

PlannerController::PlannerController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new PlannerPage(session.paths().moduleDir()))
{
    connect(&m_session, &Session::metricsChanged, this, &PlannerController::showBudget);
    // The nutrient settings are saved together: one redraw for the lot.
    connect(&m_session.settings(), &Settings::written, this,
            [this](const QStringList& keys) { ui::guarded(m_page, [&] { settingsWritten(keys); }); });
    connect(&m_session.diary(), &DiaryService::opened, this, [this] {
        m_latestDays.forget();
        openDiary();
    });
    connect(&m_session.diary(), &DiaryService::diaryChanged, this,
            [this](const QDate& from, const QDate& to) { ui::guarded(m_page, [&] { diaryChanged(from, to); }); });
    // The page makes its controls when it is first shown; they get their behaviour at that moment, and the day
    // view that every showing of the page runs fills them.
    ui::onSignal(m_page, &PlannerPage::built, this, m_page, [this] { pageBuilt(); });

    const auto on = [this](auto signal, void (PlannerController::*handler)()) {
        ui::onSignal(m_page, signal, this, m_page, [this, handler] { (this->*handler)(); });
    };
    on(&PlannerPage::dayChosen, &PlannerController::showDay);
    on(&PlannerPage::removeSelectedRequested, &PlannerController::removeSelected);
    on(&PlannerPage::saveAsDishRequested, &PlannerController::saveAsDish);
    on(&PlannerPage::removeAllRequested, &PlannerController::removeAll);
    on(&PlannerPage::removeActivityRequested, &PlannerController::removeActivity);
    on(&PlannerPage::exportRequested, &PlannerController::exportDiary);
    on(&PlannerPage::printRequested, &PlannerController::printMonth);
    on(&PlannerPage::pdfRequested, &PlannerController::saveMonthPdf);
    connect(m_page, &PlannerPage::chart3DToggled, this,
            [this](bool on) { ui::guarded(m_page, [&] { chart3DToggled(on); }); });
}

void PlannerController::pageBuilt()
{
    translateWindow(m_page);
    if (m_diary)
        m_page->setDayModels(m_diary, m_activities);
}

PlannerController::~PlannerController() { delete m_exportDialog; }

void PlannerController::openDiary()
{
    const store::Database* db = m_session.diary().database();
    if (!db)
        return;
    if (!m_activities)
        m_activities = new store::QueryModel(this);
    if (!m_diary) {
        m_diary = new store::QueryModel(this);
        // Dates read in the interface language, like the calendar above them.
        m_diary->setColumnFormatter(store::Diary::DateColumn, [](const QString& iso) {
            const QDate d = QDate::fromString(iso, Qt::ISODate);
            return d.isValid() ? translation::uiLocale().toString(d, QLocale::ShortFormat) : iso;
        });
    }
    // Before the page is made nothing shows the rows: its first day view reads them.
    if (!m_page->isBuilt())
        return;
    const QDate today = clock::today();
    m_diary->setQuery(*db, store::Diary::dayRows(today), diaryHeaders());
    m_activities->setQuery(*db, store::Diary::activityRows(today), activityHeaders());
    m_page->setDayModels(m_diary, m_activities);
}

QWidget* PlannerController::page() const { return m_page; }

QList<ui::PageController::Page> PlannerController::pages() const { return {{m_page, 2, N_("Planner")}}; }

void PlannerController::start(const IniFile& ini)
{
    openDiary();
    // Only the view follows the stored choice at start; the file already says so.
    if (!ini.read(keys::Chart3D))
        m_page->setChart3D(false);
    readNutrientSettings(ini);
}

void PlannerController::readNutrientSettings(const IniFile& ini)
{
    m_nutrientReference = nutrientReferenceFromSetting(ini.read(keys::NutrientReference), m_session.isSerbian());
    m_nutrientsScaled = ini.read(keys::NutrientReferenceScaled);
    for (std::size_t i = 0; i < m_ownTargets.size(); ++i) {
        const std::optional<int> own = ini.read(keys::OwnNutrientTargets[i]);
        m_ownTargets[i] = own ? std::optional<double>(*own) : std::nullopt;
    }
}

void PlannerController::settingsWritten(const QStringList& written)
{
    const auto isNutrientKey = [](const QString& key) {
        bool nutrientKey = Settings::is(key, keys::NutrientReference)
            || Settings::is(key, keys::NutrientReferenceScaled);
        for (const auto& own : keys::OwnNutrientTargets)
            nutrientKey = nutrientKey || Settings::is(key, own);
        return nutrientKey;
    };
    if (std::none_of(written.cbegin(), written.cend(), isNutrientKey))
        return;
    readNutrientSettings(m_session.settings().snapshot());
    if (m_page->isBuilt())
        showNutrients(m_page->selectedDate());
}

void PlannerController::showBudget(const BodyMetrics& metrics)
{
    // The budget and the bar follow at once; the sentence and the chart wait for the next day view. A page not made
    // yet shows the budget with its first day view.
    if (!m_page->isBuilt())
        return;
    m_page->showBudget(std::max<qint64>(metrics.budget, 0));
    m_page->showBar(budgetBar(m_dayTotal, dayAllowance(metrics.budget, m_dayBurnt)));
    // Targets scaled to the budget move with it.
    if (m_nutrientsScaled)
        showNutrients(m_page->selectedDate());
}

// --- the day view ------------------------------------------------------------------------------------------

void PlannerController::pageShown(QWidget* page)
{
    if (page == m_page)
        showDay();
}

void PlannerController::showDay()
{
    if (!m_page->isBuilt())
        return; // the page's first showing runs the day view

    const QDate date = m_page->selectedDate();
    const BodyMetrics& metrics = m_session.metrics();
    DayTotals totals;
    const store::Database* db = m_session.diary().database();
    if (db && m_diary) {
        const store::Diary diary(*db);
        // The grids, the totals and the chart from one state of the file.
        const store::ReadSnapshot snapshot(*db);
        m_diary->setQuery(*db, store::Diary::dayRows(date), diaryHeaders());
        m_activities->setQuery(*db, store::Diary::activityRows(date), activityHeaders());
        m_page->fitDayColumns();
        totals = readDayTotals(diary, date);
    } else {
        totals.month = QList<qint64>(date.daysInMonth(), 0);
    }
    const DayView view = dayView(totals.day, metrics.budget, date, translation::uiLocale(), totals.burnt);
    m_dayTotal = totals.day;
    m_dayBurnt = totals.burnt;
    m_page->showDay(view);
    m_page->showBar(budgetBar(totals.day, dayAllowance(metrics.budget, totals.burnt)));
    showChart(date, totals);
    showNutrients(date);
}

void PlannerController::showNutrients(const QDate& date)
{
    const QLocale locale = translation::uiLocale();
    const qint64 budget = std::max<qint64>(m_session.metrics().budget, 0);
    const NutrientTargets targets = nutrientTargets(m_nutrientReference, m_nutrientsScaled, budget, m_ownTargets);
    NutrientPanelData data;
    data.referenceLine = referenceLine(m_nutrientReference, targets, budget, locale);
    data.dayCaption = dayCaption(date, locale);
    store::NutrientTotals day;
    day.days = 1;
    store::NutrientTotals latest;
    if (const store::Database* db = m_session.diary().database()) {
        const store::Diary diary(*db);
        const store::ReadSnapshot snapshot(*db);
        day = diary.dayNutrients(date);
        // The day shown is the day an add went to, most often: its sums serve both.
        latest = m_latestDays.totals(diary, clock::today(), date, day);
    }
    if (!m_average || !(m_average->totals == latest) || !(m_average->targets == targets))
        m_average = AverageShown{latest, targets, nutrientView(averageOf(latest), targets, locale)};
    data.day = nutrientView(day, targets, locale);
    data.averageCaption = averageCaption(m_average->totals.days);
    data.average = m_average->view;
    m_page->showNutrients(data);
}

void PlannerController::showChart(const QDate& date, const DayTotals& totals)
{
    const BodyMetrics& metrics = m_session.metrics();
    // The line stands at the day's need: the rate times the factor, or the user's own budget in its place.
    m_page->showEnergyChart(energyChart(date, totals.month, metrics.dailyNeed(), 1.0, translation::uiLocale(),
                                        {metrics.budget, totals.daysBefore, totals.monthBurnt}));
}

void PlannerController::diaryChanged(const QDate& from, const QDate& to)
{
    // The newest days' sums read those days again at the next showing.
    m_latestDays.changed(from, to);
    if (!m_page->isBuilt())
        return; // the page's next showing reads the diary
    // The month chart shows the whole month of the chosen day.
    const QDate shown = m_page->selectedDate();
    const QDate monthStart(shown.year(), shown.month(), 1);
    if (to >= monthStart && from <= monthStart.addDays(shown.daysInMonth() - 1))
        showDay();
    else if (from <= clock::today())
        showNutrients(shown); // the average of the newest days may hold the days changed
}

void PlannerController::chart3DToggled(bool on)
{
    m_session.settings().write(keys::Chart3D, on);
    m_page->setChart3D(on);
}

// --- a dish from the day's foods ---------------------------------------------------------------------------

void PlannerController::saveAsDish()
{
    if (!m_diary)
        return;
    DishProposal proposal;
    for (const int row : m_page->selectedDiaryRows()) {
        if (row < 0 || row >= m_diary->rowCount())
            continue;
        ProposedIngredient ingredient;
        ingredient.foodTitle = m_diary->cellText(row, store::Diary::FoodTitleColumn);
        // A local or own food has no number (none or 0): the foods feature finds it by its name.
        bool numbered = false;
        const qint64 ndbNo = m_diary->cellText(row, store::Diary::NdbNoColumn).toLongLong(&numbered);
        if (numbered && ndbNo > 0)
            ingredient.ndbNo = ndbNo;
        ingredient.grams = m_diary->cellText(row, store::Diary::VolumeGrColumn).toLongLong();
        proposal.append(ingredient);
    }
    if (!proposal.isEmpty())
        m_session.proposeDish(proposal);
}

// --- removing ----------------------------------------------------------------------------------------------

void PlannerController::removeSelected()
{
    if (!m_diary)
        return;
    // Every chosen row, as the grid lets the user choose several (for a dish, too).
    QList<DiarySelection> chosen;
    QList<qint64> rowIds;
    for (const int row : m_page->selectedDiaryRows())
        if (const DiarySelection selection = diarySelection(*m_diary, row); selection.rowId) {
            chosen.append(selection);
            rowIds.append(*selection.rowId);
        }
    if (chosen.isEmpty())
        return;
    const auto answer = ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation, removeSelectedQuestion(chosen),
                                             ui::Dialogs::Buttons::OkCancel);
    if (answer != ui::Dialogs::Result::Ok)
        return;
    // A row another window took away meanwhile changes nothing, and the view is read again.
    if (m_session.diary().removeFoods(rowIds, m_page->selectedDate()) < rowIds.size())
        showDay();
}

void PlannerController::removeAll()
{
    const QDate date = m_page->selectedDate();
    const auto answer = ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation,
                                             removeAllQuestion(date, translation::uiLocale()),
                                             ui::Dialogs::Buttons::OkCancel);
    if (answer != ui::Dialogs::Result::Ok)
        return;
    if (m_session.diary().removeDay(date) == 0)
        showDay();
}

void PlannerController::removeActivity()
{
    if (!m_activities)
        return;
    const int chosen = m_page->selectedActivityRow();
    // Without a choice the day's only activity is meant; with several, one must be picked.
    const int row = chosen >= 0 ? chosen : (m_activities->rowCount() == 1 ? 0 : -1);
    const ActivitySelection selection = activitySelection(*m_activities, row);
    if (!selection.rowId) {
        m_page->showBalloonAtRemoveActivity(_("Announcement"), _("Choose the activity to remove in the list."),
                                            ui::BalloonHint::Icon::Warning, 2500);
        return;
    }
    const auto answer = ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation,
                                             removeActivityQuestion(selection.title, selection.minutes),
                                             ui::Dialogs::Buttons::OkCancel);
    if (answer != ui::Dialogs::Result::Ok)
        return;
    if (!m_session.diary().removeActivity(*selection.rowId, m_page->selectedDate()))
        showDay();
}

// --- export and the printable month ----------------------------------------------------------------------

void PlannerController::exportDiary()
{
    if (!m_exportDialog) {
        m_exportDialog = new ExportRangeDialog(m_page->window());
        translateWindow(m_exportDialog);
        m_exportDialog->setDateLocale(translation::uiLocale());
        connect(m_exportDialog, &ExportRangeDialog::rangeChosen, this, [this](const QDate& from, const QDate& to) {
            ui::guarded(m_exportDialog, [&] { exportRange(from, to); });
        });
    }
    // The month shown is the usual wish.
    const QDate shown = m_page->selectedDate();
    const QDate first(shown.year(), shown.month(), 1);
    m_exportDialog->setRange(first, first.addDays(first.daysInMonth() - 1));
    m_exportDialog->open();
}

void PlannerController::exportRange(const QDate& from, const QDate& to)
{
    const QString path = ui::Dialogs::saveFileName(m_page, _("Export the diary"),
                                                   _("CSV files (*.csv)") + QStringLiteral("|*.csv"));
    if (path.isEmpty())
        return;
    const store::Diary diary(m_session.diary().require());
    // Years of a diary take a second or more: the window keeps answering, and the export can be cancelled. The
    // box shows itself only when the export lasts.
    QProgressDialog progress(_("Exporting the diary..."), _("Cancel"), 0, int(std::max<qint64>(1, from.daysTo(to))),
                             m_page->window());
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowTitle(_("Export the diary"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const CsvExport result = writeDiaryCsv(diary, from, to, path, [&](const QDate& reached) {
        if (reached.isValid())
            progress.setValue(int(std::clamp<qint64>(from.daysTo(reached), 0, progress.maximum())));
        // The window paints and answers meanwhile; the box keeps its clicks to itself.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.close();
    const qint64 rows = result.rows;
    if (result.end == CsvExport::End::Cancelled)
        return;
    if (result.end == CsvExport::End::NotWritten) {
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error, notWritten(path, result.cause));
        return;
    }
    // The dates as the Planner writes them, in the interface language.
    const QLocale locale = translation::uiLocale();
    if (rows == 0)
        ui::Dialogs::message(
            m_page, ui::Dialogs::Kind::Information,
            _("The diary has no entries from %1 to %2; the file holds only its header line.")
                .arg(locale.toString(from, QLocale::ShortFormat), locale.toString(to, QLocale::ShortFormat)));
    else
        m_page->showBalloonAtDiaryMenu(_("Success"), _("Successfully completed."), ui::BalloonHint::Icon::Information,
                                       1500);
}

QTextDocument* PlannerController::monthReport()
{
    const QDate date = m_page->selectedDate();
    QList<ReportDay> days;
    if (const store::Database* db = m_session.diary().database()) {
        const QDate first(date.year(), date.month(), 1);
        const QDate last = first.addDays(first.daysInMonth() - 1);
        const store::Diary diary(*db);
        const store::ReadSnapshot snapshot(*db);
        const auto [eaten, burnt] = diary.eatenAndBurntBetween(first, last);
        const auto nutrients = diary.dailyNutrientsBetween(first, last);
        for (qsizetype i = 0; i < eaten.size(); ++i) {
            const QDate day(date.year(), date.month(), int(i) + 1);
            if (!eaten.at(i) && !(i < burnt.size() && burnt.at(i)))
                continue;
            ReportDay reportDay{day, eaten.at(i), i < burnt.size() ? burnt.at(i) : 0};
            for (const auto& [nutrientDay, totals] : nutrients)
                if (nutrientDay == day)
                    reportDay.nutrients = totals;
            days.append(reportDay);
        }
    }
    auto* doc = new QTextDocument;
    // The chart as the page shows it (it is drawn for the calendar's month already), drawn from its scene onto the
    // page when the document is drawn: lines and text at the printer's resolution. The 3D switch that lies on it
    // is a widget, not part of the scene, and stays off the paper.
    auto* chart = qobject_cast<QGraphicsView*>(m_page->chartWidget());
    doc->setHtml(monthReportHtml(date, days, std::max<qint64>(m_session.metrics().budget, 0), translation::uiLocale(),
                                 chart ? kChartResource : QString()));
    if (chart)
        (new ChartDocumentObject(chart, doc))->replaceImage(kChartResource);
    return doc;
}

bool PlannerController::writeMonthPdf(const QString& path, QString* cause)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setTitle(monthTitle(m_page->selectedDate(), translation::uiLocale()));
        const std::unique_ptr<QTextDocument> doc(monthReport());
        doc->print(&pdf);
    }
    return replaceFileWhole(path, bytes.data(), cause);
}

void PlannerController::saveMonthPdf()
{
    const QString path = ui::Dialogs::saveFileName(m_page, _("Save the month as PDF"),
                                                   _("PDF files (*.pdf)") + QStringLiteral("|*.pdf"));
    if (path.isEmpty())
        return;
    bool written = false;
    QString cause;
    {
        const ui::WaitCursor wait;
        written = writeMonthPdf(path, &cause);
    }
    if (!written)
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error, notWritten(path, cause));
    else
        m_page->showBalloonAtDiaryMenu(_("Success"), _("Successfully completed."), ui::BalloonHint::Icon::Information,
                                       1500);
}

void PlannerController::printMonth()
{
    const std::unique_ptr<QTextDocument> doc(monthReport());
    QString error;
    if (!printDocument(m_session.paths().moduleDir(), doc.get(),
                       monthTitle(m_page->selectedDate(), translation::uiLocale()), m_page->window(), &error))
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error, _("The month cannot be printed: %1").arg(error));
}

} // namespace zv::planner
