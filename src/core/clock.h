#pragma once

#include <QDate>

#include <functional>

namespace zv::clock {

// Today's date as the whole program sees it: the day an add is stored for, the day a weighing is refused after,
// the day the Planner opens on. One clock for all, so a test that sets a day sees every feature agree on it.
QDate today();

// A test sets a day of its own (or a function that moves); an empty function goes back to the system's date.
using TodaySource = std::function<QDate()>;
void setToday(TodaySource source);

// While it lives, the clock reads `day`; the system's date (or whatever was set before) comes back after it.
class FixedToday {
public:
    explicit FixedToday(const QDate& day);
    explicit FixedToday(TodaySource source);
    ~FixedToday();
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    TodaySource m_before;
};

} // namespace zv::clock
