#pragma once

#include "store/diary.h"

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv {

// Which day an add command stores its entry for.
enum class AddDay {
    Today,     // the day the add happens, not the day of the calculation
    Yesterday, // the day before the add
    OtherDate, // the day picked in the date dialog
};

// A portion to record in the diary, exactly as the portion result panel shows it: the Foods page hands it to the
// diary service with the day it is for.
struct DiaryEntryMessage {
    qint64 grams = 0;
    QString foodTitle;           // the food's full name (an official description is not cut as in the panel)
    qint64 kcal = 0;             // the portion's energy, rounded half to even (52.5 -> 52, 53.5 -> 54)
    std::optional<qint64> ndbNo; // the official list's number; none for a local food (the Serbian or the user's own)
    // What the portion held, unrounded: an official food's values per 100 g from the nutrient database, a local or
    // own food's protein, fat and carbohydrate from the catalog, each x grams / 100; none where the food has none.
    store::Nutrients nutrients{};

    // The diary row for `date`.
    store::DiaryEntry diaryEntry(const QDate& date) const { return {grams, foodTitle, kcal, date, ndbNo, nutrients}; }
};

// An activity to record, exactly as the activity calculator shows it: the Activities page hands it to the diary
// service with the day it is for.
struct ActivityEntryMessage {
    QString title;
    qint64 minutes = 0;
    qint64 kcal = 0; // burnt, rounded as shown

    store::ActivityEntry activityEntry(const QDate& date) const { return {date, title, minutes, kcal}; }
};

} // namespace zv

Q_DECLARE_METATYPE(zv::AddDay)
Q_DECLARE_METATYPE(zv::DiaryEntryMessage)
