/*
 * Drives the Progress page from the weight log. reload() reads the stored weighings into
 * m_entries, oldest first, computes the day-by-day m_trend from them, and then fills the page's
 * list, chart and sentences. Adds and removals go through the diary service, whose weightsChanged
 * signal calls reload() again, so the page refreshes whoever changed the log. Until the lazily
 * made page reports built, only the data is read; pageBuilt() then wires the page's signals. The
 * kg and lb fields convert into each other when left, and refused input is shown in a balloon next
 * to the field concerned.
 */
#include "progress/progresscontroller.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "core/weightunits.h"
#include "progress/core/daystarts.h"
#include "progress/core/progresstexts.h"
#include "progress/progresschart.h"
#include "progress/progresspage.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/weightlog.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::progress {

namespace {

using store::kHighestKg;
using store::kLowestKg;
// How long an error balloon stays up, in milliseconds; every balloon here uses it.
constexpr int kBalloonMs = 3500;

} // namespace

// The page is created here but makes its controls only later; everything touching its widgets
// waits for the built signal.
ProgressController::ProgressController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new ProgressPage(session.paths().moduleDir()))
{
    // pageBuilt() is where the page's own signals get connected, since its controls do not exist
    // before this signal.
    ui::onSignal(m_page, &ProgressPage::built, this, m_page, [this] { pageBuilt(); });
    // A page not made yet reads the log when it is made.
    ui::onSignal(&m_session.diary(), &DiaryService::weightsChanged, this, m_page, [this] {
        if (m_page->isBuilt())
            reload();
    });
    // add() can throw zv::Error, and the handlers that take an argument run their work through
    // ui::guarded with the page.
    connect(&m_session, &Session::profileChanged, this,
            [this](const UserProfile& profile) { ui::guarded(m_page, [&] { profileChanged(profile); }); });
}

ProgressController::~ProgressController() = default;

QWidget* ProgressController::page() const { return m_page; }

// The page is listed at position 5 under the untranslated title, which is marked for translation
// with N_.
QList<ui::PageController::Page> ProgressController::pages() const { return {{m_page, 5, N_("Progress")}}; }

// Runs once, when the page has made its controls; the order matters, because reload() fills
// widgets that only exist now.
void ProgressController::pageBuilt()
{
    ProgressPage* p = m_page;
    translateWindow(p);
    // The entry date starts at today, the latest day add() accepts.
    p->setEntryDate(clock::today());
    // Dates, decimal marks and the list's date column as the interface language writes them.
    p->setInterfaceLocale(translation::uiLocale());
    p->setChartTexts(
        {_("Weight"), _("Trend"), _("Goal"), _("Projection"), _("Date"), _("kg"), translation::uiLocale()});

    ui::onSignal(p, &ProgressPage::chartRangeChanged, this, p, [this] { showChart(); });
    ui::onSignal(p, &ProgressPage::kgLeft, this, p, [this] { kgLeft(); });
    ui::onSignal(p, &ProgressPage::lbLeft, this, p, [this] { lbLeft(); });
    // Connected with connect rather than ui::onSignal because these handlers receive an argument
    // from the signal.
    connect(p, &ProgressPage::addRequested, this,
            [this](bool poundsBeingTyped) { ui::guarded(m_page, [&] { add(poundsBeingTyped); }); });
    connect(p, &ProgressPage::removeRequested, this,
            [this](const QList<QDate>& days) { ui::guarded(m_page, [&] { remove(days); }); });
    // Reads the log as soon as the page exists, so that the first pageShown() that follows can
    // skip a second read.
    reload();
    // Set after reload() so the showing that caused the build does not reload a second time.
    m_justBuilt = true;
}

void ProgressController::pageShown(QWidget* page)
{
    // The controller may be told of other pages being shown; only its own page triggers a reload.
    if (page != m_page)
        return;
    // The first showing has just read everything while making the page.
    if (std::exchange(m_justBuilt, false))
        return;
    if (m_page->isBuilt())
        reload();
}

// A value a unit's field cannot hold whole is refused rather than cut to its first digits. Said in a balloon: the
// conversion runs as the focus moves on, and a box there would stop a keyboard user at every step.
void ProgressController::kgLeft()
{
    // A kg field holding no number also empties the lb field, so the two fields never disagree.
    if (!holdsDotNumber(m_page->kgText()))
        return m_page->clearLb();
    // For example, 80 kg yields about 176.4 lb, which fits the field's three whole digits; 500 kg
    // would yield about 1102.3 lb, which has four, and is refused.
    const QString lb = kgToLbText(m_page->kgText());
    if (!m_page->setLbText(lb))
        m_page->showBalloon(ProgressPage::BalloonAnchor::Lb, _("Error"),
                            _("The value %1 is too large for this field.").arg(lb), ui::BalloonHint::Icon::Error,
                            kBalloonMs);
}

void ProgressController::lbLeft()
{
    // Unlike kgLeft(), a lb field holding no number leaves the kg field alone.
    if (!holdsDotNumber(m_page->lbText()))
        return;
    // The text is in kilograms, matching the kg field's single decimal place.
    const QString kg = lbToKgTenthsText(m_page->lbText());
    if (!m_page->setKgText(kg))
        m_page->showBalloon(ProgressPage::BalloonAnchor::Kg, _("Error"),
                            _("The value %1 is too large for this field.").arg(kg), ui::BalloonHint::Icon::Error,
                            kBalloonMs);
}

void ProgressController::add(bool poundsBeingTyped)
{
    ProgressPage* p = m_page;
    // Enter in the lb field comes before that field's exit handler has run, so the conversion is
    // done here first; otherwise the kg value from before would be stored.
    if (poundsBeingTyped)
        lbLeft();
    const QDate date = p->entryDate();
    // The field accepts dates up to the year 9999, so a day after today is refused here.
    if (date > clock::today()) {
        p->showBalloon(ProgressPage::BalloonAnchor::Date, _("Error"),
                       _("A weight cannot be entered for a day in the future."), ui::BalloonHint::Icon::Error,
                       kBalloonMs);
        return;
    }
    // Blanks left by the field's mask are trimmed off before parsing; an empty or unparseable text
    // gives no value and takes the same balloon as a weight outside the log's range.
    const std::optional<double> kg = parseDotNumber(p->kgText().trimmed());
    if (!kg || !store::WeightLog::isWeight(*kg)) {
        p->showBalloon(ProgressPage::BalloonAnchor::Kg, _("Error"),
                       _("Enter a weight from %1 to %2 kg.").arg(kLowestKg).arg(kHighestKg),
                       ui::BalloonHint::Icon::Error, kBalloonMs);
        return;
    }
    // Without the database there is nowhere to store the weighing, so the user is told through an
    // error rather than a balloon.
    const store::Database* db = m_session.diary().database();
    if (!db)
        throw zv::Error(_("The weight log cannot be used: planner.db could not be opened."));
    // The log keeps one weight per day; an existing one is replaced only after the user answers
    // Yes.
    if (const std::optional<double> stored = store::WeightLog(*db).weightOn(date)) {
        const QLocale locale = translation::uiLocale();
        const auto answer = ui::Dialogs::message(
            p, ui::Dialogs::Kind::Confirmation,
            _("There is already a weight of %1 kg for %2. Replace it with %3 kg?")
                .arg(kgText(*stored, locale), locale.toString(date, QLocale::ShortFormat), kgText(*kg, locale)),
            ui::Dialogs::Buttons::YesNo);
        if (answer != ui::Dialogs::Result::Yes)
            return;
    }
    // The log then changes and weightsChanged reloads the page, so nothing is refreshed here.
    m_session.diary().putWeight({date, *kg});
}

void ProgressController::remove(const QList<QDate>& days)
{
    ProgressPage* p = m_page;
    // An empty selection, as sent by Delete or Remove with nothing selected, does nothing.
    if (days.isEmpty() || !m_session.diary().database())
        return;
    // One day is named by its date; several are given as a count.
    const QString question = days.size() == 1
        ? _("Remove the weight of %1?").arg(translation::uiLocale().toString(days.first(), QLocale::ShortFormat))
        : _("Remove the selected weights (%1)?").arg(days.size());
    if (ui::Dialogs::message(p, ui::Dialogs::Kind::Confirmation, question, ui::Dialogs::Buttons::YesNo)
        != ui::Dialogs::Result::Yes)
        return;
    // The newest day is taken before the removal, to tell afterwards whether it was among the days
    // removed.
    const QDate newestBefore = m_entries.last().date;
    m_session.diary().removeWeights(days);
    // m_entries is read again after removeWeights(); it reflects the removal only once the
    // weightsChanged handler has run reload(). The balloon names the weighing that became the
    // newest, and it is skipped when the log is now empty.
    if (days.contains(newestBefore) && !m_entries.isEmpty()) {
        const WeightEntry& now = m_entries.last();
        const QLocale locale = translation::uiLocale();
        p->showBalloon(ProgressPage::BalloonAnchor::List, _("Current weight"),
                       _("Your current weight is now %1 kg, the weight of %2.")
                           .arg(kgText(now.kg, locale), locale.toString(now.date, QLocale::ShortFormat)),
                       ui::BalloonHint::Icon::Information, kBalloonMs);
    }
}

void ProgressController::reload()
{
    // Cleared first, so that without a database the list, chart and sentences show an empty log.
    m_entries.clear();
    qint64 leftOut = 0;
    if (const store::Database* db = m_session.diary().database()) {
        // Only weighings: a row that is none never becomes a point, the trend or the current weight.
        const store::WeightLogContents log = store::WeightLog(*db).entries(clock::today());
        for (const store::WeightRow& row : log.rows)
            m_entries.append({row.date, row.kg});
        leftOut = log.leftOut;
    }
    // The trend is computed even before the page is built, and it always matches m_entries.
    m_trend = dailyTrend(m_entries);
    if (!m_page->isBuilt())
        return;
    // leftOut counts the stored rows the read did not return; a count of zero hides the note.
    m_page->showLeftOut(leftOut > 0 ? leftOutSentence(leftOut) : QString());
    QList<WeightListModel::Row> rows;
    rows.reserve(m_entries.size());
    // Trend index 0 is the day of the first weighing, so an entry 3 days after it reads
    // m_trend[3]. The list is filled newest first, walking m_entries backwards.
    const QDate first = m_trend.isEmpty() ? QDate() : m_trend.first().date;
    for (auto e = m_entries.crbegin(); e != m_entries.crend(); ++e)
        rows.append({e->date, e->kg, m_trend.at(first.daysTo(e->date)).trend});
    m_page->setRows(std::move(rows));
    showChart();
    showSentences();
}

void ProgressController::showChart()
{
    // Without the chart's module there is nothing to draw; the sentences are still shown.
    if (!m_page->hasChart())
        return;
    const QDate today = clock::today();
    // The chart ends at today, or at the newest weighing when that is later.
    const QDate last = m_entries.isEmpty() ? today : std::max(today, m_entries.last().date);
    QDate from;
    switch (m_page->chartRange()) {
    case ProgressPage::ChartRange::Month:
        from = last.addMonths(-1);
        break;
    case ProgressPage::ChartRange::ThreeMonths:
        from = last.addMonths(-3);
        break;
    case ProgressPage::ChartRange::Year:
        from = last.addYears(-1);
        break;
    case ProgressPage::ChartRange::All:
        // All starts at the first weighing, but always at least 7 days before the end, so a short
        // log is not squeezed into a point; an empty log shows one month.
        from = m_entries.isEmpty() ? last.addMonths(-1) : std::min(m_entries.first().date, last.addDays(-7));
        break;
    }
    ProgressChartData data;
    data.from = from;
    data.to = last;
    // The starting values lie beyond any weight, so the first value taken sets both limits; if
    // nothing is taken, low stays above high.
    double low = 1e9, high = -1e9;
    const auto take = [&](double kg) {
        low = std::min(low, kg);
        high = std::max(high, kg);
    };
    // Only the range's points: the chart would otherwise lay out every day of the log off its edge.
    const auto shownEntries = std::lower_bound(m_entries.cbegin(), m_entries.cend(), from,
                                               [](const WeightEntry& e, const QDate& d) { return e.date < d; });
    // lower_bound needs m_entries sorted by date, oldest first; the points kept are those from the
    // range's first day on.
    data.weights.reserve(m_entries.cend() - shownEntries);
    // The points' x values are computed by DayStarts for the range from..last.
    DayStarts starts(from, last);
    for (auto e = shownEntries; e != m_entries.cend(); ++e) {
        data.weights.append(QPointF(starts(e->date), e->kg));
        take(e->kg);
    }
    if (m_entries.size() >= 2) {
        // The trend has a day for every day from the first weight on.
        const qsizetype firstShown = std::max<qint64>(0, m_trend.first().date.daysTo(from));
        data.trend.reserve(std::max<qsizetype>(0, m_trend.size() - firstShown));
        for (qsizetype i = firstShown; i < m_trend.size(); ++i) {
            const TrendDay& d = m_trend.at(i);
            data.trend.append(QPointF(starts(d.date), d.trend));
            take(d.trend);
        }
        const double goal = m_session.profile().goalWeight;
        // Remembered so that profileChanged() redraws only when the goal differs from what was
        // drawn.
        m_shownGoal = m_session.profile().goalWeight;
        data.goalKg = goal;
        take(goal);
        const TrendDay& now = m_trend.last();
        // The projection is drawn only when a weekly rate exists and the outlook says the goal is
        // reached on a day.
        if (const std::optional<double> rate = weeklyRate(m_trend)) {
            const GoalOutlook outlook = goalOutlook(now.trend, now.date, *rate, goal, m_entries.first().kg);
            if (outlook.state == GoalOutlook::State::Projected) {
                // The projection runs from the trend's latest value to the goal, on the day the
                // outlook gives.
                data.projection = {QPointF(DayStarts::startOf(now.date), now.trend),
                                   QPointF(DayStarts::startOf(outlook.date), goal)};
                // The goal's day is shown when it is near; a far one leaves the line running off the edge.
                data.to = std::max(data.to, std::min(outlook.date, last.addDays(from.daysTo(last) / 2)));
            }
        }
    }
    // With no points, the vertical range collapses on the profile's current weight.
    if (low > high)
        low = high = m_session.profile().currentWeight;
    data.lowKg = low;
    data.highKg = high;
    m_page->showChart(data);
}

void ProgressController::showSentences()
{
    const QLocale locale = translation::uiLocale();
    // With fewer than two weighings there is no trend to describe, and the goal and diary
    // sentences stay empty.
    if (m_entries.size() < 2) {
        m_page->showSentences(notEnoughWeightsSentence(), QString(), QString());
        return;
    }
    const TrendDay& now = m_trend.last();
    // Without a weekly rate, the rate is taken as 0 for both the trend and goal sentences.
    const double rate = weeklyRate(m_trend).value_or(0);
    const double goal = m_session.profile().goalWeight;
    // Set here as well as in showChart(), because without the chart module showChart() returns
    // before setting it.
    m_shownGoal = m_session.profile().goalWeight;

    std::optional<EnergyBalance> balance;
    // The diary sentence needs the database; without it, it stays empty.
    if (const store::Database* db = m_session.diary().database()) {
        const QDate today = clock::today();
        QList<DiaryDay> days;
        for (const store::DayEnergy& day : store::Diary(*db).latestDayTotals(kBalanceDiaryDays, today))
            days.append({day.date, double(day.eaten), double(day.burnt)});
        // The energy balance combines the diary's latest kBalanceDiaryDays days with the daily
        // budget and the weighings.
        balance = energyBalance(days, double(m_session.metrics().budget), m_entries, today);
    }
    m_page->showSentences(
        trendSentence(now.trend, rate, locale),
        goalSentence(goalOutlook(now.trend, now.date, rate, goal, m_entries.first().kg), goal, locale),
        balance ? balanceSentence(*balance, locale) : QString());
}

void ProgressController::profileChanged(const UserProfile& profile)
{
    // A change of the current weight alone came from the log, which the page follows already.
    if (profile.goalWeight == m_shownGoal || !m_page->isBuilt())
        return;
    // Only the chart and the sentences depend on the goal; the list does not, so no reload is
    // needed.
    showChart();
    showSentences();
}

} // namespace zv::progress
