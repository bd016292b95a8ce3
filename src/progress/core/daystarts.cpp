#include "progress/core/daystarts.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace zv::progress {

DayStarts::DayStarts(const QDate& from, const QDate& to)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    m_exact = !zone.isValid() || !zone.hasTransitions();
    if (!m_exact)
        for (const QTimeZone::OffsetData& change :
             zone.transitions(from.addDays(-1).startOfDay(), to.addDays(2).startOfDay()))
            m_changes.append(change.atUtc.toMSecsSinceEpoch());
}

qint64 DayStarts::operator()(const QDate& date)
{
    if (!m_exact && m_known.isValid() && date >= m_known) {
        const qint64 guess = m_knownMs + m_known.daysTo(date) * kDayMs;
        const auto change = std::upper_bound(m_changes.cbegin(), m_changes.cend(), m_knownMs);
        if (change == m_changes.cend() || *change > guess)
            return guess;
    }
    const QDateTime start = date.startOfDay();
    // A day whose midnight the clock skipped (a change at 00:00) starts later: the days after it, which begin at
    // midnight again, cannot be counted from it.
    m_known = start.time() == QTime(0, 0) ? date : QDate();
    m_knownMs = start.toMSecsSinceEpoch();
    return m_knownMs;
}

} // namespace zv::progress
