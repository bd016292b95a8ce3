#pragma once

#include <QObject>

class TForm_PickDate;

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

// The Planner page and the date dialog: the food diary by date, the day's energy against the budget, and the
// month chart. The budget comes from the session's body metrics.
class PlannerController : public QObject {
    Q_OBJECT

public:
    explicit PlannerController(Session& session, QObject* parent = nullptr);
    ~PlannerController() override;

    PlannerPage* page() const { return m_page; }
    TForm_PickDate* dateDialog() const { return m_dateDialog; }

    // Today's rows of the open diary (the session's); nothing when it could not be opened.
    void openDiary();
    // Start-up: the chart's 3D switch from the settings file.
    void load(const IniFile& ini);
    void createDialogs();
    // First show: the calendar on today.
    void showToday();

private:
    void showBudget(const BodyMetrics& metrics);

    Session& m_session;
    PlannerPage* m_page;
    store::QueryModel* m_diary = nullptr;
    TForm_PickDate* m_dateDialog = nullptr;
};

} // namespace zv::planner
