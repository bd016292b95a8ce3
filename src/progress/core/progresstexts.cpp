/*
 * Builds the user-facing sentences under the Progress chart from the figures that trend.cpp
 * computes: the trend with its weekly rate, the goal outlook, the diary's and the trend's energy
 * balance, and the count of stored rows left out. Each function only formats; it chooses a wording
 * by the sign or state it is given and passes numbers through the locale.
 */
#include "progress/core/progresstexts.h"

#include "core/dates.h"
#include "core/numbers.h"
#include "core/translation.h"
#include "store/weightlog.h"

#include <cmath>

namespace zv::progress {

QString kgText(double kg, const QLocale& locale) { return locale.toString(roundTo(kg, 1), 'f', 1); }

QString trendSentence(double trendKg, double kgPerWeek, const QLocale& locale)
{
    // The rate is written without its sign, so the sign is carried by the word "falling" or
    // "rising", which direction() picks from the unrounded rate.
    const QString rate = locale.toString(std::abs(roundTo(kgPerWeek, 2)), 'f', 2);
    switch (direction(kgPerWeek)) {
    case Direction::Falling:
        return _("Your trend: %1 kg, falling %2 kg a week.").arg(kgText(trendKg, locale), rate);
    case Direction::Rising:
        return _("Your trend: %1 kg, rising %2 kg a week.").arg(kgText(trendKg, locale), rate);
    case Direction::Steady:
        // Steady leaves the switch so that the sentence without a rate is returned after it.
        break;
    }
    return _("Your trend: %1 kg, steady.").arg(kgText(trendKg, locale));
}

QString goalSentence(const GoalOutlook& outlook, double goalKg, const QLocale& locale)
{
    switch (outlook.state) {
    case GoalOutlook::State::Reached:
        return _("You have reached your goal.");
    case GoalOutlook::State::MovingAway:
        return _("At this pace you move away from your goal.");
    case GoalOutlook::State::NotCloser:
        return _("At this pace you do not come closer to your goal of %1 kg.").arg(formatGeneral(goalKg, 15, locale));
    case GoalOutlook::State::Projected:
        // Projected leaves the switch for the only sentence that needs the outlook's date.
        break;
    }
    return _("At this pace you reach your goal of %1 kg around %2.")
        .arg(formatGeneral(goalKg, 15, locale), longDate(outlook.date, locale));
}

QString balanceSentence(const EnergyBalance& balance, const QLocale& locale)
{
    // Both figures are written without their sign; the four sentences below carry the direction in
    // their wording instead.
    const auto whole = [&](double kcal) { return locale.toString(qint64(roundHalfEven(std::abs(kcal)))); };
    const QString diary = whole(balance.diaryKcalPerDay);
    const QString trend = whole(roundTo(balance.trendKcalPerDay, -1));
    // Zero counts as under the budget, for the diary and the trend alike.
    const bool diaryUnder = balance.diaryKcalPerDay >= 0;
    const bool trendUnder = balance.trendKcalPerDay >= 0;
    if (diaryUnder && trendUnder)
        return _("Your diary says you ate %1 kcal a day under your budget over the last %2 days with entries; your "
                 "weight trend says about %3 kcal a day.")
            .arg(diary, QString::number(balance.days), trend);
    if (!diaryUnder && !trendUnder)
        return _("Your diary says you ate %1 kcal a day over your budget over the last %2 days with entries; your "
                 "weight trend says about %3 kcal a day.")
            .arg(diary, QString::number(balance.days), trend);
    // The mixed cases name the trend's side explicitly. For example, a diary of -250 and a trend
    // of 430 give "ate 250 kcal a day over ... about 430 kcal a day under".
    if (diaryUnder)
        return _("Your diary says you ate %1 kcal a day under your budget over the last %2 days with entries; your "
                 "weight trend says about %3 kcal a day over.")
            .arg(diary, QString::number(balance.days), trend);
    return _("Your diary says you ate %1 kcal a day over your budget over the last %2 days with entries; your "
             "weight trend says about %3 kcal a day under.")
        .arg(diary, QString::number(balance.days), trend);
}

QString notEnoughWeightsSentence()
{
    return _("Add your weight on at least two days to see your trend and when you reach your goal.");
}

QString leftOutSentence(qint64 leftOut)
{
    // Zero or a negative count gives an empty string, so the caller can show nothing.
    if (leftOut <= 0)
        return QString();
    // The figures are the log's own rules, so the sentence cannot say other than what was left out.
    return _("Stored rows left out: %1 (not a weight from %2 to %3 kg of a day from %4 to today, or a day's second "
             "weight).")
        .arg(QString::number(leftOut), QString::number(store::kLowestKg), QString::number(store::kHighestKg),
             QString::number(store::kFirstWeighingYear));
}

} // namespace zv::progress
