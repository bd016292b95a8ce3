#pragma once

// The one rule of a day's energy against its budget, for every place that judges a day: the Planner's sentence
// and bar, the month chart's warning colour (on screen and on paper) and the Progress page's diary balance. What a
// day may eat is the daily budget plus what its activities burnt; a day that ate as much or more has used up its
// budget. Inline and free of the program's other code, so that the chart modules apply it without linking it.

#include <QtGlobal>

#include <algorithm>

namespace zv {

// What a day may eat: the budget (never below 0) plus what its activities burnt (never below 0).
inline qint64 dayAllowance(qint64 budget, qint64 burnt)
{
    return std::max<qint64>(budget, 0) + std::max<qint64>(burnt, 0);
}

// What is left of the day's allowance after what it ate: positive under it, negative over it.
inline qint64 dayBalance(qint64 eaten, qint64 budget, qint64 burnt) { return dayAllowance(budget, burnt) - eaten; }

// Whether the day has used up its allowance: it ate as much as it may or more. A total equal to the allowance
// counts as used up, as the budget sentence says "exceeded by 0".
inline bool dayOverBudget(qint64 eaten, qint64 budget, qint64 burnt) { return dayBalance(eaten, budget, burnt) <= 0; }

} // namespace zv
