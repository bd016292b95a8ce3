/*
 * Computes the weight log's trend, its weekly rate, the goal outlook and the energy balance.
 * dailyTrend turns weighings into one smoothed value per day. weeklyRate fits a line to that
 * series, and goalOutlook and the sentences use the rate. energyBalance sets the diary's window
 * against the same daily trend.
 */
#include "progress/core/trend.h"

#include "core/energybalance.h"

#include <algorithm>
#include <cmath>

namespace zv::progress {

namespace {

QList<WeightEntry> byDate(QList<WeightEntry> entries)
{
    const auto earlier = [](const WeightEntry& a, const WeightEntry& b) { return a.date < b.date; };
    // The sort is stable, so of several entries of one date the first given stays first and is the
    // one dailyTrend uses.
    if (!std::is_sorted(entries.cbegin(), entries.cend(), earlier))
        std::stable_sort(entries.begin(), entries.end(), earlier);
    return entries;
}

} // namespace

QList<TrendDay> dailyTrend(const QList<WeightEntry>& entries, QDate until)
{
    const QList<WeightEntry> sorted = byDate(entries);
    if (sorted.isEmpty())
        return {};
    if (!until.isValid() || until < sorted.last().date)
        until = sorted.last().date;
    QList<TrendDay> days;
    days.reserve(sorted.first().date.daysTo(until) + 1);
    // Starting at the first weight makes the first day's step move it by nothing. For example, 80
    // kg on day 1 and 79 kg on day 3 give 80, 80 and 79.9.
    double trend = sorted.first().kg;
    auto next = sorted.cbegin();
    for (QDate d = sorted.first().date; d <= until; d = d.addDays(1)) {
        if (next != sorted.cend() && next->date == d) {
            trend += kTrendSmoothing * (next->kg - trend);
            // A second entry of the day is passed over: left standing, it would hold back every later day's.
            while (next != sorted.cend() && next->date == d)
                ++next;
        }
        days.append({d, trend});
    }
    return days;
}

std::optional<double> weeklyRate(const QList<TrendDay>& days)
{
    const qsizetype n = std::min<qsizetype>(days.size(), kRateWindowDays);
    if (n < 2)
        return std::nullopt;
    // x is the day number within the window; the days are consecutive, so x is 0 .. n-1.
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = double(i);
        const double y = days.at(days.size() - n + i).trend;
        sumX += x;
        sumY += y;
        sumXY += x * y;
        sumXX += x * x;
    }
    // With n ≥ 2 the denominator is positive. For example, trends 80 and 79.9 give (159.8 − 159.9)
    // / 1 = −0.1 kg a day, which is −0.7 a week.
    const double slopePerDay = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
    return slopePerDay * 7.0;
}

Direction direction(double kgPerWeek)
{
    // Exactly 0.05 is already falling or rising.
    if (std::abs(kgPerWeek) < kSteadyRatePerWeek)
        return Direction::Steady;
    return kgPerWeek < 0 ? Direction::Falling : Direction::Rising;
}

GoalOutlook goalOutlook(double trendKg, const QDate& trendDate, double kgPerWeek, double goalKg, double firstKg)
{
    // A first weight equal to the goal counts as losing.
    const bool losing = firstKg >= goalKg;
    if ((losing && trendKg <= goalKg) || (!losing && trendKg >= goalKg))
        return {GoalOutlook::State::Reached, {}};
    if (direction(kgPerWeek) == Direction::Steady)
        return {GoalOutlook::State::NotCloser, {}};
    const double needed = goalKg - trendKg;
    if ((needed < 0) != (kgPerWeek < 0))
        return {GoalOutlook::State::MovingAway, {}};
    // The result is rounded up to whole days. For example, a trend of 84 kg, a goal of 80 kg and
    // −0.7 kg a week give −4 / −0.1, which is 40 days.
    const double days = std::ceil(needed / (kgPerWeek / 7.0));
    return {GoalOutlook::State::Projected, trendDate.addDays(qint64(days))};
}

std::optional<EnergyBalance> energyBalance(const QList<DiaryDay>& diary, double budget,
                                           const QList<WeightEntry>& weights, const QDate& today)
{
    QList<DiaryDay> days = diary;
    if (today.isValid())
        days.removeIf([&](const DiaryDay& d) { return d.date > today; });
    // Sorted newest first, so truncation keeps the latest 14 days, and `last()` is the window's
    // oldest day.
    std::sort(days.begin(), days.end(), [](const DiaryDay& a, const DiaryDay& b) { return a.date > b.date; });
    if (days.size() > kBalanceDiaryDays)
        days.resize(kBalanceDiaryDays);
    if (days.size() < kBalanceMinimumDays)
        return std::nullopt;
    const QDate from = days.last().date;
    const QDate to = days.first().date;

    // Several weighings on one date each count here.
    const qsizetype weighings = std::count_if(weights.cbegin(), weights.cend(),
                                              [&](const WeightEntry& w) { return w.date >= from && w.date <= to; });
    if (weighings < kBalanceMinimumDays)
        return std::nullopt;

    EnergyBalance balance;
    balance.days = int(days.size());
    double under = 0;
    for (const DiaryDay& d : days)
        under += double(dayBalance(std::llround(d.kcal), std::llround(budget), std::llround(d.burnt)));
    balance.diaryKcalPerDay = under / double(days.size());

    // At least seven weighings lie in the window, so `trend` is not empty. It reaches at least
    // `to`, and days before the first weight take index 0.
    const QList<TrendDay> trend = dailyTrend(weights, to);
    const QDate first = trend.first().date;
    const auto trendOn = [&](const QDate& d) { return trend.at(std::max<qint64>(0, first.daysTo(d))).trend; };
    const qint64 span = std::max<qint64>(1, from.daysTo(to));
    // For example, a trend of 80.0 kg at `from` and 79.5 kg at `to`, 13 days apart, gives 0.5 ×
    // 7700 / 13 ≈ 296 kcal a day.
    balance.trendKcalPerDay = (trendOn(from) - trendOn(to)) * kKcalPerKg / double(span);
    return balance;
}

} // namespace zv::progress
