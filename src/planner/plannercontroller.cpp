#include "planner/plannercontroller.h"

#include "core/inifile.h"
#include "core/translation.h"
#include "planner/core/dayview.h"
#include "planner/core/energychart.h"
#include "planner/form_pickdate.h"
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
#include <QCalendarWidget>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace zv::planner {

namespace {

QStringList diaryHeaders()
{
    // The grid keeps its English column headers, like every data grid of the program.
    return {QStringLiteral("Portion (gr)"), QStringLiteral("Foods"), QStringLiteral("kcal"), QStringLiteral("Date"),
            QStringLiteral("ID No.")};
}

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
    if (m_diary)
        attachDiary();
}

void PlannerController::attachDiary()
{
    m_page->diaryGrid->setModel(m_diary);
    m_page->diaryGrid->setColumnHidden(store::Diary::RowIdColumn, true);
    m_page->applyDiaryColumnWidths();
}

PlannerController::~PlannerController()
{
    delete m_dateDialog;
}

void PlannerController::openDiary()
{
    if (!m_session.planner)
        return;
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
    setBar(m_dayTotal, metrics.budget);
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
        m_diary->setQuery(*m_session.planner, store::Diary::dayRows(date), diaryHeaders());
        // The grid may have been given the model before it had any column: the widths follow the columns.
        m_page->diaryGrid->setColumnHidden(store::Diary::RowIdColumn, true);
        m_page->applyDiaryColumnWidths();
        totals = readDayTotals(diary, date);
    } else {
        totals.month = QList<qint64>(date.daysInMonth(), 0);
    }
    const DayView view = dayView(totals.day, metrics.budget, date, translation::uiLocale());
    m_dayTotal = totals.day;
    m_page->intakeValue->setText(view.intakeText);
    m_page->budgetValue->setText(view.budgetText);
    m_page->budgetSentence->setText(view.sentence);
    setBar(totals.day, metrics.budget);
    showChart(date, totals);
}

void PlannerController::showChart(const QDate& date, const DayTotals& totals)
{
    const BodyMetrics& metrics = m_session.metrics();
    m_page->showEnergyChart(energyChart(date, totals.month, metrics.bmr, metrics.lifestyleFactor,
                                        translation::uiLocale(), {metrics.budget, totals.daysBefore, {}}));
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

// --- adding ------------------------------------------------------------------------------------------------

void PlannerController::addToDiary(const DiaryEntryMessage& entry, AddDay day)
{
    ui::guarded(m_page->window(), [&] {
        if (day == AddDay::OtherDate) {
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
                                                         /*readOnly=*/false, /*create=*/false,
                                                         &store::diarySchema()}));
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
    if (!m_waitingForDate)
        return;
    store(*m_waitingForDate, addDate(AddDay::OtherDate, m_clock, date));
    emit entryStored(AddDay::OtherDate);
    showDay();
    m_dateDialog->close();
}

} // namespace zv::planner
