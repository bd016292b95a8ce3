#pragma once

#include "progress/core/trend.h"
#include "ui/pagecontroller.h"

#include <QDate>
#include <QObject>

class QWidget;

namespace zv {
class Session;
struct UserProfile;
} // namespace zv

namespace zv::progress {

class ProgressPage;

// The Progress page: the weight log of planner.db, its trend, the chart and the sentences. Weighings are stored
// and removed through the diary service, and the page follows its weightsChanged() whoever changed the log (a
// current weight saved on My Data is today's weighing); the current weight service makes the newest weighing the
// profile's current weight.
class ProgressController : public QObject, public ui::PageController {
    Q_OBJECT

public:
    explicit ProgressController(Session& session, QObject* parent = nullptr);
    ~ProgressController() override;

    QWidget* page() const;
    QList<Page> pages() const override;

    // Every showing of the page reads the log and the diary's newest days again: the diary changes on the
    // Planner, and a backup of planner.db may have been put in place meanwhile.
    void pageShown(QWidget* page) override;

private:
    void pageBuilt();
    // poundsBeingTyped: the lb field's value is carried over to kg first, as leaving the field would.
    void add(bool poundsBeingTyped);
    void remove(const QList<QDate>& days);
    void kgLeft();
    void lbLeft();
    // Reads the whole log (one statement) and computes the trend once; then list, chart and sentences.
    void reload();
    void showChart();
    void showSentences();
    // The goal line and sentence follow the profile's goal.
    void profileChanged(const UserProfile& profile);

    Session& m_session;
    ProgressPage* m_page;
    QList<WeightEntry> m_entries; // oldest first
    QList<TrendDay> m_trend;      // one per day from the first entry to the newest
    bool m_justBuilt = false;
    int m_shownGoal = 0; // the goal the chart and the sentences were drawn with
};

} // namespace zv::progress
