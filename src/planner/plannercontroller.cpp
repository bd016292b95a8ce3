#include "planner/plannercontroller.h"

#include "core/inifile.h"
#include "core/safewrite.h"
#include "core/translation.h"
#include "planner/core/dayview.h"
#include "planner/core/diarycsv.h"
#include "planner/core/energychart.h"
#include "planner/core/monthreport.h"
#include "planner/exportrangedialog.h"
#include "planner/form_pickdate.h"
#include "planner/monthchart.h"
#include "planner/plannerpage.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/querymodel.h"
#include "store/schema.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QAction>
#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace zv::planner {

namespace {

QStringList diaryHeaders()
{
    // The grid keeps its English column headers, like every data grid of the program.
    return {QStringLiteral("Portion (gr)"), QStringLiteral("Foods"), QStringLiteral("kcal"), QStringLiteral("Date"),
            QStringLiteral("ID No.")};
}

QStringList activityHeaders()
{
    // English like the food grid's.
    return {QStringLiteral("Activity"), QStringLiteral("min"), QStringLiteral("kcal")};
}

// The chart's picture inside the printable month's document.
const QString kChartResource = QStringLiteral("zv-chart://month.png");

} // namespace

PlannerController::PlannerController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new PlannerPage(session.paths().moduleDir()))
{
    connect(&m_session, &Session::metricsChanged, this, &PlannerController::showBudget);
    // The page makes its controls when it is first shown; they get their behaviour at that moment, and the day
    // view that every showing of the page runs fills them.
    ui::onSignal(m_page, &PlannerPage::built, this, m_page, [this] { pageBuilt(); });
}

void PlannerController::pageBuilt()
{
    PlannerPage* p = m_page;
    translateWindow(p);
    p->calendar->setLocale(translation::uiLocale());

    const auto on = [this, p](auto* sender, auto signal, void (PlannerController::*handler)()) {
        ui::onSignal(sender, signal, this, p, [this, handler] { (this->*handler)(); });
    };
    // A click and a keyboard move of the calendar both show the day. A click on a new day changes the selection
    // first; the view is then shown once, not twice.
    ui::onSignal(p->calendar, &QCalendarWidget::selectionChanged, this, p, [this] {
        showDay();
        m_selectionShown = true;
        QTimer::singleShot(0, this, [this] { m_selectionShown = false; });
    });
    ui::onSignal(p->calendar, &QCalendarWidget::clicked, this, p, [this] {
        if (!m_selectionShown)
            showDay();
    });
    // The month arrows and the month and year pickers page the calendar without choosing a day; the day view
    // would go on showing a day of another month. Paging chooses the same day number in the new month (or its
    // last day), and the selection change shows it as a click would.
    ui::onSignal(p->calendar, &QCalendarWidget::currentPageChanged, this, p, [p] {
        const QDate selected = p->calendar->selectedDate();
        const QDate first(p->calendar->yearShown(), p->calendar->monthShown(), 1);
        if (selected.year() == first.year() && selected.month() == first.month())
            return; // the page followed a chosen day
        p->calendar->setSelectedDate(first.addDays(std::min(selected.day(), first.daysInMonth()) - 1));
    });
    on(p->removeSelectedAction, &QAction::triggered, &PlannerController::removeSelected);
    on(p->removeAllAction, &QAction::triggered, &PlannerController::removeAll);
    on(p->chart3DBox, &QCheckBox::clicked, &PlannerController::chart3DClicked);
    on(p->removeActivityButton, &QPushButton::clicked, &PlannerController::removeActivity);
    on(p->exportAction, &QAction::triggered, &PlannerController::exportDiary);
    on(p->printAction, &QAction::triggered, &PlannerController::printMonth);
    on(p->pdfAction, &QAction::triggered, &PlannerController::saveMonthPdf);
    if (m_diary)
        attachDiary();
}

void PlannerController::attachDiary()
{
    m_page->diaryGrid->setModel(m_diary);
    m_page->diaryGrid->setColumnHidden(store::Diary::RowIdColumn, true);
    m_page->applyDiaryColumnWidths();
    m_page->activityGrid->setModel(m_activities);
    m_page->activityGrid->setColumnHidden(store::Diary::ActivityRowIdColumn, true);
    m_page->applyActivityColumnWidths();
}

PlannerController::~PlannerController()
{
    delete m_dateDialog;
    delete m_exportDialog;
}

void PlannerController::openDiary()
{
    if (!m_session.planner)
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
    m_diary->setQuery(*m_session.planner, store::Diary::dayRows(QDate::currentDate()), diaryHeaders());
    m_activities->setQuery(*m_session.planner, store::Diary::activityRows(QDate::currentDate()), activityHeaders());
    attachDiary();
}

void PlannerController::load(const IniFile& ini)
{
    // Only the view follows the stored choice at start; the file already says so.
    if (!ini.read(keys::Chart3D))
        m_page->setChart3D(false);
}

TForm_PickDate* PlannerController::dateDialog()
{
    // Most runs never add for another date, and the dialog's calendar costs a start more than the rest of it.
    if (!m_dateDialog) {
        m_dateDialog = new TForm_PickDate();
        translateWindow(m_dateDialog);
        m_dateDialog->setCalendarLocale(translation::uiLocale());
        ui::onSignal(m_dateDialog, &TForm_PickDate::datePicked, this, m_dateDialog,
                     [this] { addForPickedDate(m_dateDialog->input()); });
    }
    return m_dateDialog;
}

void PlannerController::showBudget(const BodyMetrics& metrics)
{
    // The budget and the bar follow at once; the sentence and the chart wait for the next day view. A page not made
    // yet shows the budget with its first day view.
    if (!m_page->isBuilt())
        return;
    m_page->budgetValue->setText(QString::number(std::max<qint64>(metrics.budget, 0)));
    setBar(m_dayTotal, allowance(metrics.budget, m_dayBurnt));
}

void PlannerController::setBar(qint64 total, qint64 budget)
{
    const BudgetBar bar = budgetBar(total, budget);
    QProgressBar* progress = m_page->intakeBar;
    progress->setRange(0, bar.maximum);
    progress->setValue(bar.value);
    // A style sheet is costly to apply: only when the band changes.
    if (bar.colorName != m_barColor) {
        m_barColor = bar.colorName;
        progress->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(m_barColor));
    }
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

    const QDate date = m_page->calendar->selectedDate();
    const BodyMetrics& metrics = m_session.metrics();
    DayTotals totals;
    if (m_session.planner && m_diary) {
        const store::Diary diary(*m_session.planner);
        // The grids, the totals and the chart from one state of the file.
        const store::ReadSnapshot snapshot(*m_session.planner);
        m_diary->setQuery(*m_session.planner, store::Diary::dayRows(date), diaryHeaders());
        // The grid may have been given the model before it had any column: the widths follow the columns.
        m_page->diaryGrid->setColumnHidden(store::Diary::RowIdColumn, true);
        m_activities->setQuery(*m_session.planner, store::Diary::activityRows(date), activityHeaders());
        m_page->activityGrid->setColumnHidden(store::Diary::ActivityRowIdColumn, true);
        // A model that had no statement yet had no columns to size.
        if (m_page->activityGrid->horizontalHeader()->sectionResizeMode(0) != QHeaderView::Stretch)
            m_page->applyActivityColumnWidths();
        m_page->applyDiaryColumnWidths();
        totals = readDayTotals(diary, date);
    } else {
        totals.month = QList<qint64>(date.daysInMonth(), 0);
    }
    const DayView view = dayView(totals.day, metrics.budget, date, translation::uiLocale(), totals.burnt);
    m_dayTotal = totals.day;
    m_dayBurnt = totals.burnt;
    m_page->intakeValue->setText(view.intakeText);
    m_page->budgetValue->setText(view.budgetText);
    m_page->budgetSentence->setText(view.sentence);
    setBar(totals.day, allowance(metrics.budget, totals.burnt));
    showChart(date, totals);
}

void PlannerController::showChart(const QDate& date, const DayTotals& totals)
{
    const BodyMetrics& metrics = m_session.metrics();
    // The line stands at the day's need: the rate times the factor, or the user's own budget in its place.
    m_page->showEnergyChart(energyChart(date, totals.month, metrics.dailyNeed(), 1.0, translation::uiLocale(),
                                        {metrics.budget, totals.daysBefore, totals.monthBurnt}));
}

void PlannerController::chart3DClicked()
{
    const bool on = m_page->chart3DBox->isChecked();
    IniFile(m_session.settingsPath()).write(keys::Chart3D, on);
    m_page->setChart3D(on);
}

// --- removing ----------------------------------------------------------------------------------------------

void PlannerController::removeSelected()
{
    if (!m_diary)
        return;
    const QModelIndexList rows = m_page->diaryGrid->selectionModel()
        ? m_page->diaryGrid->selectionModel()->selectedRows()
        : QModelIndexList();
    if (rows.isEmpty())
        return;
    const DiarySelection selection = diarySelection(*m_diary, rows.first().row());
    if (!selection.rowId)
        return;
    const auto answer = ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation,
                                             removeSelectedQuestion(selection.foodTitle, selection.grams),
                                             ui::Dialogs::Buttons::OkCancel);
    if (answer != ui::Dialogs::Result::Ok)
        return;
    const QDate day = m_page->calendar->selectedDate();
    if (store::Diary(diaryDatabase()).deleteRow(*selection.rowId))
        m_session.announceDiaryChanged(day, day);
    showDay();
}

void PlannerController::removeAll()
{
    const QDate date = m_page->calendar->selectedDate();
    const auto answer = ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation,
                                             removeAllQuestion(date, translation::uiLocale()),
                                             ui::Dialogs::Buttons::OkCancel);
    if (answer != ui::Dialogs::Result::Ok)
        return;
    if (store::Diary(diaryDatabase()).deleteDay(date) > 0)
        m_session.announceDiaryChanged(date, date);
    showDay();
}

void PlannerController::removeActivity()
{
    if (!m_activities)
        return;
    const QModelIndexList rows = m_page->activityGrid->selectionModel()
        ? m_page->activityGrid->selectionModel()->selectedRows()
        : QModelIndexList();
    // Without a choice the day's only activity is meant; with several, one must be picked.
    const int row = !rows.isEmpty() ? rows.first().row() : (m_activities->rowCount() == 1 ? 0 : -1);
    const ActivitySelection selection = activitySelection(*m_activities, row);
    if (!selection.rowId) {
        ui::BalloonHint::show(m_page->removeActivityButton, _("Announcement"),
                              _("Choose the activity to remove in the list."), ui::BalloonHint::Icon::Warning, 2500);
        return;
    }
    const auto answer = ui::Dialogs::message(m_page, ui::Dialogs::Kind::Confirmation,
                                             removeActivityQuestion(selection.title, selection.minutes),
                                             ui::Dialogs::Buttons::OkCancel);
    if (answer != ui::Dialogs::Result::Ok)
        return;
    const QDate day = m_page->calendar->selectedDate();
    if (store::Diary(diaryDatabase()).deleteActivity(*selection.rowId))
        m_session.announceDiaryChanged(day, day);
    showDay();
}

// --- export and the printable month ----------------------------------------------------------------------

void PlannerController::exportDiary()
{
    if (!m_exportDialog) {
        m_exportDialog = new ExportRangeDialog(m_page->window());
        translateWindow(m_exportDialog);
        ui::onSignal(m_exportDialog, &QDialog::accepted, this, m_exportDialog, [this] {
            const auto [from, to] = m_exportDialog->range();
            exportRange(from, to);
        });
    }
    // The month shown is the usual wish.
    const QDate shown = m_page->calendar->selectedDate();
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
    const store::Diary diary(diaryDatabase());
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
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error,
                             _("The file \"%1\" cannot be written; nothing was saved.").arg(path));
        return;
    }
    const QLocale locale = QLocale::system();
    if (rows == 0)
        ui::Dialogs::message(
            m_page, ui::Dialogs::Kind::Information,
            _("The diary has no entries from %1 to %2; the file holds only its header line.")
                .arg(locale.toString(from, QLocale::ShortFormat), locale.toString(to, QLocale::ShortFormat)));
    else
        ui::BalloonHint::show(m_page->diaryMenuButton, _("Success"), _("Successfully completed."),
                              ui::BalloonHint::Icon::Information, 1500);
}

QTextDocument* PlannerController::monthReport()
{
    const QDate date = m_page->calendar->selectedDate();
    QList<ReportDay> days;
    if (m_session.planner) {
        const QDate first(date.year(), date.month(), 1);
        const auto [eaten, burnt] =
            store::Diary(*m_session.planner).eatenAndBurntBetween(first, first.addDays(first.daysInMonth() - 1));
        for (qsizetype i = 0; i < eaten.size(); ++i)
            if (eaten.at(i) || (i < burnt.size() && burnt.at(i)))
                days.append(
                    {QDate(date.year(), date.month(), int(i) + 1), eaten.at(i), i < burnt.size() ? burnt.at(i) : 0});
    }
    auto* doc = new QTextDocument;
    // The chart as the page shows it (it is drawn for the calendar's month already), without the 3D switch that
    // lies on it: a switch means nothing on paper.
    const bool switchShown = m_page->chart3DBox->isVisible();
    m_page->chart3DBox->hide();
    const QImage chart = m_page->chartView->grab().toImage();
    m_page->chart3DBox->setVisible(switchShown);
    QString chartName;
    if (!chart.isNull()) {
        doc->addResource(QTextDocument::ImageResource, QUrl(kChartResource), chart);
        chartName = kChartResource;
    }
    doc->setHtml(monthReportHtml(date, days, std::max<qint64>(m_session.metrics().budget, 0), translation::uiLocale(),
                                 chartName));
    return doc;
}

bool PlannerController::writeMonthPdf(const QString& path)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        pdf.setTitle(monthTitle(m_page->calendar->selectedDate(), translation::uiLocale()));
        const std::unique_ptr<QTextDocument> doc(monthReport());
        doc->print(&pdf);
    }
    return replaceFileWhole(path, bytes.data());
}

void PlannerController::saveMonthPdf()
{
    const QString path = ui::Dialogs::saveFileName(m_page, _("Save the month as PDF"),
                                                   _("PDF files (*.pdf)") + QStringLiteral("|*.pdf"));
    if (path.isEmpty())
        return;
    bool written = false;
    {
        const ui::WaitCursor wait;
        written = writeMonthPdf(path);
    }
    if (!written)
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error,
                             _("The file \"%1\" cannot be written; nothing was saved.").arg(path));
    else
        ui::BalloonHint::show(m_page->diaryMenuButton, _("Success"), _("Successfully completed."),
                              ui::BalloonHint::Icon::Information, 1500);
}

void PlannerController::printMonth()
{
    const std::unique_ptr<QTextDocument> doc(monthReport());
    QString error;
    if (!printDocument(m_session.paths().moduleDir(), doc.get(),
                       monthTitle(m_page->calendar->selectedDate(), translation::uiLocale()), m_page->window(), &error))
        ui::Dialogs::message(m_page, ui::Dialogs::Kind::Error, _("The month cannot be printed: %1").arg(error));
}

// --- adding ------------------------------------------------------------------------------------------------

void PlannerController::addToDiary(const DiaryEntryMessage& entry, AddDay day)
{
    ui::guarded(m_page->window(), [&] {
        if (day == AddDay::OtherDate) {
            m_dateForActivity = false;
            m_waitingForDate = entry;
            dateDialog()->showOver(m_page->window());
            return;
        }
        store(entry, addDate(day, m_clock));
        emit entryStored(day);
    });
}

const store::Database& PlannerController::diaryDatabase()
{
    if (!m_session.planner) {
        // Opening again names the cause (a missing, damaged or foreign file) instead of a bare "not open"; a
        // file put right meanwhile simply works.
        m_session.planner.emplace(store::Database::open({m_session.paths().plannerDatabase(), QString(),
                                                         /*readOnly=*/false, /*create=*/false, &store::diarySchema()}));
        openDiary();
    }
    return *m_session.planner;
}

void PlannerController::store(const DiaryEntryMessage& entry, const QDate& date)
{
    store::Diary(diaryDatabase()).insert(diaryEntry(entry, date));
    m_session.announceDiaryChanged(date, date);
}

void PlannerController::addForPickedDate(const QDate& date)
{
    if (m_dateForActivity) {
        if (!m_pendingActivity)
            return;
        storeActivity(addDate(AddDay::OtherDate, m_clock, date));
    } else {
        if (!m_waitingForDate)
            return;
        store(*m_waitingForDate, addDate(AddDay::OtherDate, m_clock, date));
        emit entryStored(AddDay::OtherDate);
    }
    showDay();
    m_dateDialog->close();
}

void PlannerController::storeActivity(const QDate& date)
{
    store::ActivityEntry entry = *m_pendingActivity;
    entry.date = date;
    store::Diary(diaryDatabase()).insertActivity(entry);
    m_session.announceDiaryChanged(date, date);
}

void PlannerController::addActivityRequested(int day, const QString& title, qint64 minutes, qint64 kcal,
                                             QWidget* anchor)
{
    ui::guarded(anchor ? anchor->window() : m_page->window(), [=, this] {
        m_pendingActivity = store::ActivityEntry{QDate(), title, minutes, kcal};
        if (day >= 2) {
            m_dateForActivity = true;
            dateDialog()->showOver(m_page->window());
            return;
        }
        storeActivity(addDate(day == 0 ? AddDay::Today : AddDay::Yesterday, m_clock));
        // The Planner follows at once when it is the page in view elsewhere (a second window never is): cheap.
        showDay();
        ui::BalloonHint::show(anchor, _("Success"), _("Successfully completed."), ui::BalloonHint::Icon::Information,
                              1500);
    });
}

} // namespace zv::planner
