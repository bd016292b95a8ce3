#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QtGlobal>

namespace zv::progress {

// The starts of days in local time, in milliseconds since the epoch, as the chart's date axis counts them, for
// days asked for in order. QDate::startOfDay asks the C library, which reads the time zone file on every call:
// for the thousands of points of a long log that was most of the chart's cost. Days are a whole 24 hours apart
// except across a change of the zone's offset, so only the first day and each day after a change are asked for.
// Every answer equals QDate::startOfDay()'s, in every zone, a day whose midnight the clock skipped included.
class DayStarts {
public:
    // The days to be asked for lie from `from` to `to`.
    DayStarts(const QDate& from, const QDate& to);

    qint64 operator()(const QDate& date);

    // One day's start, asked of the library: for a day or two outside any run of days.
    static qint64 startOf(const QDate& date) { return date.startOfDay().toMSecsSinceEpoch(); }

private:
    static constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;
    bool m_exact = true;     // no offset changes known: every day is asked for
    QList<qint64> m_changes; // the offset changes, oldest first
    QDate m_known;           // the last day asked of the library that began at midnight
    qint64 m_knownMs = 0;
};

} // namespace zv::progress
