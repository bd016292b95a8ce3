#pragma once

// The weight log's arithmetic: the smoothed trend, its weekly rate, the day the goal is reached at that rate, and
// what the trend says about the energy balance next to what the diary says.
//
// The trend is an exponentially smoothed moving average of the daily weights. Each day it moves a tenth of the way
// from yesterday's trend to that day's weight; a day without a weight keeps yesterday's trend:
//
//     T(first day) = W(first day)
//     T(d) = T(d-1) + 0.1 x (W(d) - T(d-1))     on a day with a weight W(d)
//     T(d) = T(d-1)                              on a day without one
//
// A single weighing moves the trend by a tenth of its difference, so the water and salt that swing a scale by a
// kilogram from one morning to the next hardly move it, while a real change shows within two or three weeks.

#include <QDate>
#include <QList>

#include <optional>

namespace zv::progress {

// How far the trend moves towards each day's weight.
inline constexpr double kTrendSmoothing = 0.1;
// The days the weekly rate is measured over, ending at the newest weight.
inline constexpr int kRateWindowDays = 28;
// Below this (kg a week, either way) the trend reads as steady.
inline constexpr double kSteadyRatePerWeek = 0.05;
// The energy in one kilogram of body weight, in kcal: what eating this much under or over the budget changes.
inline constexpr double kKcalPerKg = 7700.0;

struct WeightEntry {
    QDate date;
    double kg = 0;
    friend bool operator==(const WeightEntry&, const WeightEntry&) = default;
};

struct TrendDay {
    QDate date;
    double trend = 0;
};

// One point per day from the first entry's day to `until` (the newest entry's day when invalid or earlier).
// `entries` in any order, one per date: of several entries of one date the first given counts. An empty log gives
// no days.
QList<TrendDay> dailyTrend(const QList<WeightEntry>& entries, QDate until = QDate());

// The least-squares slope of the trend over the last kRateWindowDays days of `days`, in kg a week. Nothing for
// fewer than two days.
std::optional<double> weeklyRate(const QList<TrendDay>& days);

enum class Direction { Falling, Steady, Rising };
Direction direction(double kgPerWeek);

struct GoalOutlook {
    enum class State {
        Reached,    // the trend has come to the goal from the side the log started on
        Projected,  // it moves towards the goal: reached around `date`
        NotCloser,  // it is steady: at this pace the goal is never reached
        MovingAway, // it moves away from the goal
    };
    State state = State::NotCloser;
    QDate date;
};

// Where the goal stands for a trend of `trendKg` on `trendDate`, moving `kgPerWeek`. `firstKg` is the log's first
// weight: the side of the goal the user started on, so a goal passed counts as reached.
GoalOutlook goalOutlook(double trendKg, const QDate& trendDate, double kgPerWeek, double goalKg, double firstKg);

// The diary's and the trend's daily energy balance over the last 14 days with diary entries up to today.
struct EnergyBalance {
    int days = 0;               // diary days in the window (at most 14)
    double diaryKcalPerDay = 0; // budget plus burnt minus eaten, averaged: positive means under the budget
    double trendKcalPerDay = 0; // the trend's fall over the window times kKcalPerKg, per day: positive means a deficit
};
inline constexpr int kBalanceDiaryDays = 14;
inline constexpr int kBalanceMinimumDays = 7;

struct DiaryDay {
    QDate date;
    double kcal = 0;  // eaten
    double burnt = 0; // by the day's activities
};

// Nothing unless the window holds at least kBalanceMinimumDays diary days and as many weighings. `diary` holds the
// days with entries, in any order; `budget` is the daily budget in kcal. A day is measured as the Planner measures
// it (dayBalance() of core/energybalance.h): what it ate against the budget plus what it burnt. Days after `today`
// (meals planned ahead) are left out; an invalid `today` leaves none out.
std::optional<EnergyBalance> energyBalance(const QList<DiaryDay>& diary, double budget,
                                           const QList<WeightEntry>& weights, const QDate& today = QDate());

} // namespace zv::progress
