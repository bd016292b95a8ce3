#include "progress/progresscontroller.h"

#include "core/error.h"
#include "core/inifile.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "core/weightunits.h"
#include "progress/core/daystarts.h"
#include "progress/core/progresstexts.h"
#include "progress/progresschart.h"
#include "progress/progresspage.h"
#include "progress/weightlistmodel.h"
#include "session/session.h"
#include "store/diary.h"
#include "store/weightlog.h"
#include "ui/balloonhint.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/maskededit.h"
#include "ui/translatewindow.h"
#include "ui/wiring.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zv::progress {

namespace {

// What a scale can sensibly show for a person; anything else is a typing slip.
constexpr double kLowestKg = 20;
constexpr double kHighestKg = 400;
constexpr int kBalloonMs = 3500;

qint64 dayMs(const QDate& date) { return date.startOfDay().toMSecsSinceEpoch(); }

void putInto(ui::MaskedEdit* field, const QString& value)
{
    // A field would otherwise keep only the first digits of a value too large for it.
    const int wholeDigits = int(value.section(QLatin1Char('.'), 0, 0).size());
    if (wholeDigits > field->integerPlaces())
        throw zv::Error(_("The value %1 is too large for this field.").arg(value));
    field->setValue(value);
}

// An empty field of a mask with a point still holds the point (" . ").
bool holdsNoDigit(const ui::MaskedEdit* field)
{
    return std::none_of(field->text().cbegin(), field->text().cend(), [](QChar c) { return c.isDigit(); });
}

} // namespace

ProgressController::ProgressController(Session& session, QObject* parent)
    : QObject(parent), m_session(session), m_page(new ProgressPage(session.paths().moduleDir())),
      m_clock([] { return QDate::currentDate(); })
{
    ui::onSignal(m_page, &ProgressPage::built, this, m_page, [this] { pageBuilt(); });
    connect(&m_session, &Session::profileChanged, this,
            [this](const UserProfile& profile) { ui::guarded(m_page, [&] { profileChanged(profile); }); });
}

ProgressController::~ProgressController() = default;

void ProgressController::pageBuilt()
{
    ProgressPage* p = m_page;
    translateWindow(p);
    p->dateField->setLocale(translation::uiLocale());
    p->dateField->setMaximumDate(QDate(9999, 12, 31));
    p->dateField->setDate(m_clock());
    m_model = new WeightListModel(p->weightList);
    p->weightList->setModel(m_model);
    {
        // The numbers share what the dates leave; a date keeps the room of the widest the language writes, measured
        // on the twelve months rather than on every row of a long log.
        QHeaderView* header = p->weightList->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Stretch);
        const QLocale locale = translation::uiLocale();
        const QFontMetrics metrics(p->weightList->font());
        int widest = header->fontMetrics().horizontalAdvance(
            m_model->headerData(WeightListModel::DateColumn, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int month = 1; month <= 12; ++month)
            widest = std::max(widest,
                              metrics.horizontalAdvance(locale.toString(QDate(2028, month, 28), QLocale::ShortFormat)));
        header->setSectionResizeMode(WeightListModel::DateColumn, QHeaderView::Fixed);
        header->resizeSection(WeightListModel::DateColumn, widest + 16);
    }
    // The weight fields write decimals as the interface language does.
    for (ui::MaskedEdit* field : {p->kgField, p->lbField})
        field->setDecimalMark(translation::uiLocale().decimalPoint().front());
    if (ProgressChart* chart = p->chart())
        chart->setTexts(
            {_("Weight"), _("Trend"), _("Goal"), _("Projection"), _("Date"), _("kg"), translation::uiLocale()});

    const auto on = [this, p](auto* sender, auto signal, void (ProgressController::*handler)()) {
        ui::onSignal(sender, signal, this, p, [this, handler] { (this->*handler)(); });
    };
    on(p->addButton, &QPushButton::clicked, &ProgressController::add);
    on(p->removeButton, &QPushButton::clicked, &ProgressController::removeSelected);
    on(p->rangeList, &QComboBox::currentIndexChanged, &ProgressController::showChart);
    ui::onFieldExit(p->kgField, this, [this] { kgLeft(); });
    ui::onFieldExit(p->lbField, this, [this] { lbLeft(); });
    connect(p->weightList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [p] { p->removeButton->setEnabled(p->weightList->selectionModel()->hasSelection()); });
    // Enter in the entry row adds, Delete in the list removes.
    for (QWidget* w : {static_cast<QWidget*>(p->dateField), static_cast<QWidget*>(p->kgField),
                       static_cast<QWidget*>(p->lbField), static_cast<QWidget*>(p->weightList)})
        w->installEventFilter(this);
    reload();
    m_justBuilt = true;
}

bool ProgressController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_page->isBuilt()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_page->weightList && key == Qt::Key_Delete) {
            ui::guarded(m_page, [this] { removeSelected(); });
            return true;
        }
        if (watched != m_page->weightList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ui::guarded(m_page, [this] {
                // The field being typed in is read as its exit would read it.
                if (m_page->lbField->hasFocus())
                    lbLeft();
                add();
            });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ProgressController::pageShown(QWidget* page)
{
    if (page != m_page)
        return;
    // The first showing has just read everything while making the page.
    if (std::exchange(m_justBuilt, false))
        return;
    if (m_page->isBuilt())
        reload();
}

void ProgressController::kgLeft()
{
    if (holdsNoDigit(m_page->kgField))
        return m_page->lbField->clearValue();
    putInto(m_page->lbField, kgToLbText(m_page->kgField->text()));
}

void ProgressController::lbLeft()
{
    if (holdsNoDigit(m_page->lbField))
        return;
    putInto(m_page->kgField, lbToKgTenthsText(m_page->lbField->text()));
}

void ProgressController::add()
{
    ProgressPage* p = m_page;
    const QDate date = p->dateField->date();
    if (date > m_clock()) {
        ui::BalloonHint::show(p->dateField, _("Error"), _("A weight cannot be entered for a day in the future."),
                              ui::BalloonHint::Icon::Error, kBalloonMs);
        return;
    }
    const std::optional<double> kg = parseDotNumber(p->kgField->text().trimmed());
    if (!kg || *kg < kLowestKg || *kg > kHighestKg) {
        ui::BalloonHint::show(p->kgField, _("Error"),
                              _("Enter a weight from %1 to %2 kg.").arg(kLowestKg).arg(kHighestKg),
                              ui::BalloonHint::Icon::Error, kBalloonMs);
        return;
    }
    if (!m_session.planner)
        throw zv::Error(_("The weight log cannot be used: planner.db could not be opened."));
    const store::WeightLog log(*m_session.planner);
    if (const std::optional<double> stored = log.weightOn(date)) {
        const QLocale locale = translation::uiLocale();
        const auto answer = ui::Dialogs::message(
            p, ui::Dialogs::Kind::Confirmation,
            _("There is already a weight of %1 kg for %2. Replace it with %3 kg?")
                .arg(kgText(*stored, locale), locale.toString(date, QLocale::ShortFormat), kgText(*kg, locale)),
            ui::Dialogs::Buttons::YesNo);
        if (answer != ui::Dialogs::Result::Yes)
            return;
    }
    const bool newest = m_entries.isEmpty() || date >= m_entries.last().date;
    log.put({date, *kg});
    reload();
    if (newest)
        setCurrentWeight(*kg);
}

void ProgressController::removeSelected()
{
    ProgressPage* p = m_page;
    const QModelIndexList rows = p->weightList->selectionModel()->selectedRows();
    if (rows.isEmpty() || !m_session.planner)
        return;
    QList<QDate> dates;
    for (const QModelIndex& index : rows)
        dates.append(m_model->row(index.row()).date);
    const QString question = dates.size() == 1
        ? _("Remove the weight of %1?").arg(translation::uiLocale().toString(dates.first(), QLocale::ShortFormat))
        : _("Remove the selected weights (%1)?").arg(dates.size());
    if (ui::Dialogs::message(p, ui::Dialogs::Kind::Confirmation, question, ui::Dialogs::Buttons::YesNo)
        != ui::Dialogs::Result::Yes)
        return;
    const QDate newestBefore = m_entries.last().date;
    store::WeightLog(*m_session.planner).remove(dates);
    reload();
    if (dates.contains(newestBefore) && !m_entries.isEmpty()) {
        const WeightEntry& now = m_entries.last();
        setCurrentWeight(now.kg);
        const QLocale locale = translation::uiLocale();
        ui::BalloonHint::show(p->weightList, _("Current weight"),
                              _("Your current weight is now %1 kg, the weight of %2.")
                                  .arg(kgText(now.kg, locale), locale.toString(now.date, QLocale::ShortFormat)),
                              ui::BalloonHint::Icon::Information, kBalloonMs);
    }
}

void ProgressController::reload()
{
    m_entries.clear();
    if (m_session.planner)
        for (const store::WeightRow& row : store::WeightLog(*m_session.planner).entries())
            m_entries.append({row.date, row.kg});
    m_trend = dailyTrend(m_entries);
    if (!m_page->isBuilt())
        return;
    QList<WeightListModel::Row> rows;
    rows.reserve(m_entries.size());
    const QDate first = m_trend.isEmpty() ? QDate() : m_trend.first().date;
    for (auto e = m_entries.crbegin(); e != m_entries.crend(); ++e)
        rows.append({e->date, e->kg, m_trend.at(first.daysTo(e->date)).trend});
    m_model->setRows(std::move(rows));
    m_page->removeButton->setEnabled(false);
    showChart();
    showSentences();
}

void ProgressController::showChart()
{
    ProgressChart* chart = m_page->chart();
    if (!chart)
        return;
    const QDate today = m_clock();
    const QDate last = m_entries.isEmpty() ? today : std::max(today, m_entries.last().date);
    QDate from;
    switch (m_page->rangeList->currentIndex()) {
    case 0:
        from = last.addMonths(-1);
        break;
    case 1:
        from = last.addMonths(-3);
        break;
    case 2:
        from = last.addYears(-1);
        break;
    default:
        from = m_entries.isEmpty() ? last.addMonths(-1) : std::min(m_entries.first().date, last.addDays(-7));
        break;
    }
    ProgressChartData data;
    data.from = from;
    data.to = last;
    double low = 1e9, high = -1e9;
    const auto take = [&](double kg) {
        low = std::min(low, kg);
        high = std::max(high, kg);
    };
    // Only the range's points: the chart would otherwise lay out every day of the log off its edge.
    const auto shownEntries = std::lower_bound(m_entries.cbegin(), m_entries.cend(), from,
                                               [](const WeightEntry& e, const QDate& d) { return e.date < d; });
    data.weights.reserve(m_entries.cend() - shownEntries);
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
        data.goalKg = goal;
        take(goal);
        const TrendDay& now = m_trend.last();
        if (const std::optional<double> rate = weeklyRate(m_trend)) {
            const GoalOutlook outlook = goalOutlook(now.trend, now.date, *rate, goal, m_entries.first().kg);
            if (outlook.state == GoalOutlook::State::Projected) {
                data.projection = {QPointF(dayMs(now.date), now.trend), QPointF(dayMs(outlook.date), goal)};
                // The goal's day is shown when it is near; a far one leaves the line running off the edge.
                data.to = std::max(data.to, std::min(outlook.date, last.addDays(from.daysTo(last) / 2)));
            }
        }
    }
    if (low > high)
        low = high = m_session.profile().currentWeight;
    data.lowKg = low;
    data.highKg = high;
    chart->show(data);
}

void ProgressController::showSentences()
{
    ProgressPage* p = m_page;
    const QLocale locale = translation::uiLocale();
    if (m_entries.size() < 2) {
        p->trendText->setText(notEnoughWeightsSentence());
        p->goalText->clear();
        p->diaryText->clear();
        return;
    }
    const TrendDay& now = m_trend.last();
    const double rate = weeklyRate(m_trend).value_or(0);
    p->trendText->setText(trendSentence(now.trend, rate, locale));
    const double goal = m_session.profile().goalWeight;
    p->goalText->setText(
        goalSentence(goalOutlook(now.trend, now.date, rate, goal, m_entries.first().kg), goal, locale));

    std::optional<EnergyBalance> balance;
    if (m_session.planner) {
        const QDate today = m_clock();
        QList<DiaryDay> days;
        for (const store::DayEnergy& day : store::Diary(*m_session.planner).latestDayTotals(kBalanceDiaryDays, today))
            days.append({day.date, double(day.eaten), double(day.burnt)});
        balance = energyBalance(days, double(m_session.metrics().budget), m_entries, today);
    }
    p->diaryText->setText(balance ? balanceSentence(*balance, locale) : QString());
}

void ProgressController::setCurrentWeight(double kg)
{
    const int whole = int(roundHalfEven(kg));
    UserProfile profile = m_session.profile();
    if (profile.currentWeight == whole)
        return;
    IniFile(m_session.settingsPath()).write(keys::CurrentWeight, whole);
    profile.currentWeight = whole;
    m_knownCurrentWeight = whole;
    m_session.setProfile(profile);
}

void ProgressController::profileChanged(const UserProfile& profile)
{
    const std::optional<int> before = m_knownCurrentWeight;
    m_knownCurrentWeight = profile.currentWeight;
    // The first announcement is the profile read at start; a later change of the current weight that did not
    // come from the log (a Save on My Data) is today's weighing.
    if (before && *before != profile.currentWeight && m_session.planner) {
        store::WeightLog(*m_session.planner).put({m_clock(), double(profile.currentWeight)});
        reload();
    }
    if (m_page->isBuilt()) {
        // The goal line and sentence follow the profile.
        showChart();
        showSentences();
    }
}

} // namespace zv::progress
