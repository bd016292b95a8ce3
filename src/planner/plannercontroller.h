#pragma once

#include "planner/core/diaryadd.h"
#include "store/diary.h"
#include "ui/pagecontroller.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

class TForm_PickDate;
class QTextDocument;

namespace zv {
class IniFile;
class Session;
struct BodyMetrics;
} // namespace zv
namespace zv::store {
class QueryModel;
}

namespace zv::planner {

class PlannerPage;
class ExportRangeDialog;
struct DayTotals;

// The Planner page and the date dialog: the food diary by date, the day's energy against the budget, and the
// month chart. The budget comes from the session's body metrics; the row to add comes from the Foods page, as
// the frame passes it on.
class PlannerController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit PlannerController(Session& session, QObject* parent = nullptr);
    ~PlannerController() override;

    PlannerPage* page() const { return m_page; }
    // The date dialog of "Add for other date", made at its first use.
    TForm_PickDate* dateDialog();

    // Today's rows of the open diary (the session's); nothing when it could not be opened.
    void openDiary();
    // Start-up: the chart's 3D switch from the settings file.
    void load(const IniFile& ini);

    // The day the adds take as today; tests hand in their own clock.
    void setClock(TodayClock clock) { m_clock = std::move(clock); }

    // Every showing of the page shows the day chosen in its calendar.
    void pageShown(QWidget* page) override;

public slots:
    // An add command of the Foods page: stores `entry` for today or yesterday at once, or for the day picked in
    // the date dialog, which this opens; then entryStored().
    void addToDiary(const zv::DiaryEntryMessage& entry, zv::AddDay day);

    // An add command of the Activities page for the activity its calculator shows: 0 for today, 1 for yesterday,
    // 2 for a day picked in the date dialog. Balloons point at `anchor`.
    void addActivityRequested(int day, const QString& title, qint64 minutes, qint64 kcal, QWidget* anchor);

public:
    // The printable month of the calendar's date, its chart included, laid out for a page (the caller owns it).
    QTextDocument* monthReport();
    // Writes the month report as PDF to `path` through a whole-file replace; false when it could not be written,
    // and `cause` then says why.
    bool writeMonthPdf(const QString& path, QString* cause = nullptr);

signals:
    // An entry of addToDiary() is in the diary.
    void entryStored(zv::AddDay day);

private:
    void pageBuilt();
    // The calendar's day: its diary rows, the budget line and the month chart.
    void showDay();
    void removeSelected();
    void removeAll();
    void removeActivity();
    void exportDiary();
    void exportRange(const QDate& from, const QDate& to);
    void printMonth();
    void saveMonthPdf();
    void chart3DClicked();
    // The date dialog's OK: adds the entry waiting for it for the day picked there.
    void addForPickedDate(const QDate& date);
    void attachDiary();
    void showBudget(const BodyMetrics& metrics);
    // Stores `entry` for `date` in one transaction and announces the day; throws with the file and the cause.
    void store(const DiaryEntryMessage& entry, const QDate& date);
    // The diary, opened again when it could not be opened at start, so the error names the cause.
    const store::Database& diaryDatabase();
    void showChart(const QDate& date, const DayTotals& totals);
    void setBar(qint64 total, qint64 budget);
    void storeActivity(const QDate& date);

    Session& m_session;
    PlannerPage* m_page;
    store::QueryModel* m_diary = nullptr;
    TForm_PickDate* m_dateDialog = nullptr;
    // The activity the Activities page asked to add; the date dialog's OK adds it when it was opened for one.
    std::optional<store::ActivityEntry> m_pendingActivity;
    bool m_dateForActivity = false;
    store::QueryModel* m_activities = nullptr;
    ExportRangeDialog* m_exportDialog = nullptr;
    qint64 m_dayBurnt = 0;
    // The entry of "Add for other date" while the date dialog is open.
    std::optional<DiaryEntryMessage> m_waitingForDate;
    TodayClock m_clock = systemToday;
    qint64 m_dayTotal = 0;         // the total the last day view showed, for a budget change in between
    bool m_selectionShown = false; // the calendar's selection change has just refreshed the view
    QString m_barColor;
};

} // namespace zv::planner
