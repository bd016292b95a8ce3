#pragma once

// The sentences under the Progress chart, in the interface language.

#include "progress/core/trend.h"

#include <QLocale>
#include <QString>

namespace zv::progress {

// "Your trend: 84.3 kg, falling 0.42 kg a week." (rising, or "steady" without a rate).
QString trendSentence(double trendKg, double kgPerWeek, const QLocale& locale);

// "At this pace you reach your goal of 70 kg around 12 March 2027.", or that the goal is reached, not come closer
// to, or moved away from. The date is written in full in `locale`'s language (longDate(): "22. aprila 2027." in
// Serbian, whose sentence ends with the date's period).
QString goalSentence(const GoalOutlook& outlook, double goalKg, const QLocale& locale);

// "Your diary says you ate 380 kcal a day under your budget over the last 14 days with entries; your weight trend
// says about 420 kcal a day." The trend's figure is rounded to tens: a weighed trend is no finer than that.
QString balanceSentence(const EnergyBalance& balance, const QLocale& locale);

// What a log with fewer than two weights needs.
QString notEnoughWeightsSentence();

// A weight as the sentences and the list show it: one decimal ("84.3").
QString kgText(double kg, const QLocale& locale);

// What the log says of the stored rows it did not take for weighings (store::WeightLog::entries()): how many,
// and what a weighing is. Empty for none.
QString leftOutSentence(qint64 leftOut);

} // namespace zv::progress
