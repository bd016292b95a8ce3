#pragma once

#include "progress/core/trend.h"
#include "ui/pagecontroller.h"

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace zv {
class Session;
struct UserProfile;
} // namespace zv

namespace zv::progress {

class ProgressPage;
class WeightListModel;

// The Progress page: the weight log of planner.db, its trend, the chart and the sentences. The newest weight is
// the profile's current weight: storing or removing the newest entry sets it through the session, and a current
// weight saved on My Data comes back here as today's entry.
class ProgressController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit ProgressController(Session& session, QObject* parent = nullptr);
    ~ProgressController() override;

    ProgressPage* page() const { return m_page; }

    // The day taken as today; tests hand in their own clock.
    using Clock = std::function<QDate()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Every showing of the page reads the log and the diary's newest days again: the diary changes on the
    // Planner, and a backup of planner.db may have been put in place meanwhile.
    void pageShown(QWidget* page) override;

private:
    void pageBuilt();
    void add();
    void removeSelected();
    void kgLeft();
    void lbLeft();
    // Reads the whole log (one statement) and computes the trend once; then list, chart and sentences.
    void reload();
    void showChart();
    void showSentences();
    void profileChanged(const UserProfile& profile);
    // Makes `kg` the profile's current weight: one settings write, then the session announces it.
    void setCurrentWeight(double kg);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    ProgressPage* m_page;
    WeightListModel* m_model = nullptr;
    Clock m_clock;
    QList<WeightEntry> m_entries; // oldest first
    QList<TrendDay> m_trend;      // one per day from the first entry to the newest
    bool m_justBuilt = false;
    std::optional<int> m_knownCurrentWeight; // the profile's current weight as last announced
};

} // namespace zv::progress
