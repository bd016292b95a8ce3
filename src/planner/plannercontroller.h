#pragma once

#include "planner/core/diaryadd.h"
#include "store/diary.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;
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

// The Planner page and the date dialog: the food diary by date, the day's energy against the budget, and the
// month chart. The budget comes from the session's body metrics; the row to add comes from the Foods page, as
// the frame passes it on.
class PlannerController : public QObject {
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
    void pageShown();

public slots:
    // The last portion calculated on the Foods page: what every add stores, with the add's own date.
    void setPendingEntry(const QString& portionText, const QString& foodTitle, qint64 ndbNo, qint64 kcal);
    // An add command of the Foods page: 0 for today, 1 for yesterday, 2 for a day picked in the date dialog.
    // Balloons point at `anchor`.
    void addRequested(int day, QWidget* anchor);
    // An add command of the Activities page for the activity its calculator shows: the day as addRequested().
    void addActivityRequested(int day, const QString& title, qint64 minutes, qint64 kcal, QWidget* anchor);

public:
    // The printable month of the calendar's date, its chart included, laid out for a page (the caller owns it).
    QTextDocument* monthReport();
    // Writes the month report as PDF to `path` through a whole-file replace; false when it could not be written.
    bool writeMonthPdf(const QString& path);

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
    void addForToday(QWidget* anchor);
    void addForYesterday(QWidget* anchor);
    // Opens the date dialog; its OK adds for the day picked there.
    void askForDate(QWidget* anchor);
    void addForPickedDate(const QDate& date);
    void attachDiary();
    void showBudget(const BodyMetrics& metrics);
    // False (after the "Announcement" balloon) when no portion has been calculated yet.
    bool hasPendingEntry(QWidget* anchor) const;
    // Stores the pending entry for `date` in one transaction; throws with the file and the cause.
    void store(const QDate& date);
    // The diary, opened again when it could not be opened at start, so the error names the cause.
    const store::Database& diaryDatabase();
    void showChart(const QDate& date, const QList<qint64>& monthTotals);
    void setBar(qint64 total, qint64 budget);
    void storeActivity(const QDate& date);

    Session& m_session;
    PlannerPage* m_page;
    store::QueryModel* m_diary = nullptr;
    TForm_PickDate* m_dateDialog = nullptr;
    std::optional<PendingEntryFields> m_pending;
    // The activity the Activities page asked to add; the date dialog's OK adds it when it was opened for one.
    std::optional<store::ActivityEntry> m_pendingActivity;
    bool m_dateForActivity = false;
    store::QueryModel* m_activities = nullptr;
    ExportRangeDialog* m_exportDialog = nullptr;
    qint64 m_dayBurnt = 0;
    TodayClock m_clock = systemToday;
    qint64 m_dayTotal = 0;       // the total the last day view showed, for a budget change in between
    bool m_selectionShown = false; // the calendar's selection change has just refreshed the view
    QString m_barColor;
};

} // namespace zv::planner
