#pragma once

// The three Add commands of the Foods page ("Add for Today", "Add for Yesterday", "Add for other date...") arrive
// as a zv::DiaryEntryMessage with the day it is for. The Planner turns the day into a date and stores the row:
//
//     const QDate date = addDate(AddDay::Yesterday, clock);   // Today / Yesterday / OtherDate with the picked day
//     diary.insert(diaryEntry(message, date));                 // throws store::DatabaseError

#include "session/diaryentrymessage.h"
#include "store/diary.h"

#include <QDate>

#include <functional>

namespace zv::planner {

using zv::AddDay;

// Today's date as the adds see it. The program uses systemToday(); tests hand in a clock of their own.
using TodayClock = std::function<QDate()>;
QDate systemToday();

// The day an add stores its entry for. The clock is read at the moment of the call, so an add made after midnight
// stores the new day even when the portion was calculated the day before. `picked` is used only for OtherDate.
QDate addDate(AddDay day, const TodayClock& today = systemToday, const QDate& picked = QDate());

// The diary row of an add: the message's portion, food, energy and number, and `date`. An invalid date (OtherDate
// without a picked day) throws zv::Error: it would be stored as empty text and belong to no day.
store::DiaryEntry diaryEntry(const DiaryEntryMessage& message, const QDate& date);

} // namespace zv::planner
