#pragma once

// The three Add commands of the Foods page ("Add for Today", "Add for Yesterday", "Add for other date...") as
// data: which day an entry is for and the diary row it becomes. The controller checks first that a portion has
// been calculated (otherwise the "Announcement" balloon, nothing stored), then:
//
//     const QDate date = addDate(AddDay::Yesterday, clock);   // Today / Yesterday / OtherDate with the picked day
//     const store::DiaryEntry entry = diaryEntry(fields, date);   // throws zv::Error for a portion that is no number
//     diary.insert(entry);                                     // throws store::DatabaseError
//
// and keeps `fields` with `date` as the new pending entry.

#include "store/diary.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace zv::planner {

// The prepared diary row of the Foods page, as its fields are at the moment of an add.
struct PendingEntryFields {
    QString portionText; // the portion field's text, blanks allowed around the digits (" 150")
    QString foodTitle;   // the description of the official list's current row
    qint64 ndbNo = 0;    // the number of that row (leading zeros are only how the list shows it)
    // The portion's energy as a whole number: the last calculation's kcal, i.e. PortionKcal rounded half to even
    // (zv::roundHalfEven); the adds for yesterday and for another date round the current PortionKcal again.
    qint64 kcal = 0;
};

enum class AddDay {
    Today,     // the day the add happens, not the day of the calculation
    Yesterday, // the day before the add
    OtherDate, // the day picked in the date dialog
};

// Today's date as the adds see it. The program uses systemToday(); tests hand in a clock of their own.
using TodayClock = std::function<QDate()>;
QDate systemToday();

// The day an add stores its entry for. The clock is read at the moment of the call, so an add made after midnight
// stores the new day even when the portion was calculated the day before. `picked` is used only for OtherDate.
QDate addDate(AddDay day, const TodayClock& today = systemToday, const QDate& picked = QDate());

// The diary row of an add: the portion as a whole number of grams (" 0250" gives 250), the food, the energy and
// the number as they are, and `date`. Throws zv::Error("'<trimmed text>' is not a valid integer value") when the
// portion field holds no whole number (empty, or a blank between digits): nothing may then be stored. An invalid
// date (OtherDate without a picked day) throws zv::Error too.
store::DiaryEntry diaryEntry(const PendingEntryFields& fields, const QDate& date);

} // namespace zv::planner
