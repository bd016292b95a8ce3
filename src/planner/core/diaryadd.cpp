/*
 * Turns an add's day into a date from the given clock and builds the diary row, refusing an
 * invalid date before any row is made.
 */
#include "planner/core/diaryadd.h"

#include "core/error.h"

namespace zv::planner {

QDate systemToday() { return QDate::currentDate(); }

QDate addDate(AddDay day, const TodayClock& today, const QDate& picked)
{
    switch (day) {
    case AddDay::Today:
        return today();
    case AddDay::Yesterday:
        return today().addDays(-1);
    case AddDay::OtherDate:
        return picked;
    }
    // Only a value outside the three cases gets here; its invalid date makes diaryEntry() throw.
    return QDate();
}

store::DiaryEntry diaryEntry(const DiaryEntryMessage& message, const QDate& date)
{
    if (!date.isValid())
        throw zv::Error(QStringLiteral("No valid date for the diary entry"));
    return message.diaryEntry(date);
}

} // namespace zv::planner
