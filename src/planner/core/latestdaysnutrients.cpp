#include "planner/core/latestdaysnutrients.h"

#include <QList>

namespace zv::planner {

namespace {

// A change of more days than this reads the newest days whole: one grouped statement beats a read per day.
constexpr qint64 kLongestChangeReadByDay = 7;

} // namespace

LatestDaysNutrients::LatestDaysNutrients(int count) : m_count(count) { }

void LatestDaysNutrients::forget()
{
    m_today = QDate();
    m_days.clear();
    m_changed.clear();
}

void LatestDaysNutrients::changed(const QDate& from, const QDate& to)
{
    if (!m_today.isValid())
        return;
    if (!from.isValid() || !to.isValid() || from.daysTo(to) >= kLongestChangeReadByDay) {
        forget();
        return;
    }
    for (QDate day = from; day <= to; day = day.addDays(1))
        m_changed.insert(day, true);
}

void LatestDaysNutrients::readAll(const store::Diary& diary, const QDate& today)
{
    m_days.clear();
    m_changed.clear();
    for (const auto& [day, totals] : diary.latestDailyNutrients(today, m_count))
        m_days.insert(day, totals);
    m_mayHaveOlder = m_days.size() >= m_count;
    m_today = today;
    ++m_reads;
}

store::NutrientTotals LatestDaysNutrients::totals(const store::Diary& diary, const QDate& today, const QDate& knownDay,
                                                  const store::NutrientTotals& known)
{
    m_reads = 0;
    if (m_today != today)
        readAll(diary, today);
    const QList<QDate> changedDays = m_changed.keys();
    m_changed.clear();
    for (const QDate& day : changedDays) {
        // A day after today (a meal planned ahead) is no newest day yet.
        if (day > today)
            continue;
        // A day older than the newest kept, when there are enough of them, cannot enter.
        if (m_mayHaveOlder && m_days.size() >= m_count && day < m_days.firstKey())
            continue;
        store::NutrientTotals dayTotals;
        if (day == knownDay) {
            dayTotals = known;
        } else {
            dayTotals = diary.dayNutrients(day);
            ++m_reads;
        }
        if (dayTotals.foods > 0) {
            dayTotals.days = 1;
            m_days.insert(day, dayTotals);
        } else if (m_days.remove(day) > 0 && m_mayHaveOlder) {
            // A day left the newest: the one before them, which was not kept, takes its place. The whole read
            // holds every other change too.
            readAll(diary, today);
            break;
        }
    }
    // A day added among or after the newest pushes the oldest out.
    while (m_days.size() > m_count) {
        m_days.erase(m_days.begin());
        m_mayHaveOlder = true;
    }

    store::NutrientTotals sum;
    for (const store::NutrientTotals& day : std::as_const(m_days)) {
        for (std::size_t i = 0; i < sum.known.size(); ++i) {
            sum.known[i] += day.known[i];
            sum.missing[i] += day.missing[i];
        }
        sum.foods += day.foods;
        ++sum.days;
    }
    return sum;
}

} // namespace zv::planner
