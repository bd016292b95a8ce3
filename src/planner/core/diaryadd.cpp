#include "planner/core/diaryadd.h"

#include "core/error.h"
#include "core/numbers.h"
#include "core/translation.h"

#include <optional>

namespace zv::planner {

QDate systemToday()
{
    return QDate::currentDate();
}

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
    return QDate();
}

store::DiaryEntry diaryEntry(const PendingEntryFields& fields, const QDate& date)
{
    // An invalid date would be stored as empty text and belong to no day, out of the user's reach.
    if (!date.isValid())
        throw zv::Error(QStringLiteral("No valid date for the diary entry"));
    const std::optional<int> grams = zv::wholeNumber(fields.portionText);
    if (!grams)
        throw zv::Error(_("'%1' is not a valid integer value").arg(fields.portionText.trimmed()));
    return {*grams, fields.foodTitle, fields.kcal, date, fields.ndbNo};
}

} // namespace zv::planner
