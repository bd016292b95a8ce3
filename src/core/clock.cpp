/*
 * One function-local static holds the today source; today() reads it, setToday replaces it, and
 * FixedToday swaps it in and restores it.
 */
#include "core/clock.h"

#include <utility>

namespace zv::clock {

namespace {
TodaySource& source()
{
    static TodaySource s;
    return s;
}
} // namespace

QDate today()
{
    const TodaySource& s = source();
    return s ? s() : QDate::currentDate();
}

void setToday(TodaySource s) { source() = std::move(s); }

FixedToday::FixedToday(const QDate& day) : FixedToday(TodaySource([day] { return day; })) { }

// std::exchange installs the new source and keeps the old one for the destructor to put back.
FixedToday::FixedToday(TodaySource s) : m_before(std::exchange(source(), std::move(s))) { }

FixedToday::~FixedToday() { source() = std::move(m_before); }

} // namespace zv::clock
