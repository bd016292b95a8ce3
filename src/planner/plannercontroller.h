#pragma once

#include "planner/core/latestdaysnutrients.h"
#include "planner/core/nutrientview.h"
#include "store/diary.h"
#include "ui/pagecontroller.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>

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

// The Planner page: the food diary by date, the day's energy against the budget, and the month chart. The budget
// comes from the session's body metrics; the rows from the diary service, whose changes the page follows
// whichever page made them.
class PlannerController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit PlannerController(Session& session, QObject* parent = nullptr);
    ~PlannerController() override;

    QWidget* page() const;
    QList<Page> pages() const override;

    // Today's rows of the open diary (the session's); nothing when it could not be opened.
    void openDiary();
    // Start: today's rows of the open diary, the chart's 3D switch from the settings file.
    void start(const IniFile& ini) override;

    // Every showing of the page shows the day chosen in its calendar.
    void pageShown(QWidget* page) override;

    // The printable month of the calendar's date, its chart included, laid out for a page (the caller owns it).
    QTextDocument* monthReport();
    // Writes the month report as PDF to `path` through a whole-file replace; false when it could not be written,
    // and `cause` then says why.
    bool writeMonthPdf(const QString& path, QString* cause = nullptr);

private:
    void pageBuilt();
    // The calendar's day: its diary rows, the budget line and the month chart.
    void showDay();
    void removeSelected();
    // The chosen food rows handed to whoever makes dishes, as the diary recorded them.
    void saveAsDish();
    void removeAll();
    void removeActivity();
    void exportDiary();
    void exportRange(const QDate& from, const QDate& to);
    void printMonth();
    void saveMonthPdf();
    void chart3DToggled(bool on);
    // The diary changed on the days `from` to `to`: the view follows when it shows any of them.
    void diaryChanged(const QDate& from, const QDate& to);
    void showBudget(const BodyMetrics& metrics);
    void showChart(const QDate& date, const DayTotals& totals);
    // The nutrient panel for `date` and the newest days up to today, from the diary as it is now.
    void showNutrients(const QDate& date);
    // The reference and the own targets as the settings hold them.
    void readNutrientSettings(const IniFile& ini);
    // A setting was written: the panel follows the reference and the own targets.
    void settingsWritten(const QStringList& keys);

    Session& m_session;
    PlannerPage* m_page;
    store::QueryModel* m_diary = nullptr;
    store::QueryModel* m_activities = nullptr;
    ExportRangeDialog* m_exportDialog = nullptr;
    qint64 m_dayBurnt = 0;
    qint64 m_dayTotal = 0; // the total the last day view showed, for a budget change in between
    NutrientReference m_nutrientReference = NutrientReference::UsDailyValues;
    bool m_nutrientsScaled = false;
    NutrientAmounts m_ownTargets{};
    // The newest days' sums do not depend on the day chosen: a calendar click reuses them, a change of the diary
    // reads again only the days it touched, a new today or a diary opened anew all of them.
    LatestDaysNutrients m_latestDays{kAverageDays};
    // The average's rows as last shown, made again only when its sums or the targets changed.
    struct AverageShown {
        store::NutrientTotals totals;
        NutrientTargets targets;
        NutrientView view;
    };
    std::optional<AverageShown> m_average;
};

} // namespace zv::planner
