#pragma once

// What the Planner's day view shows for the calendar date, computed from the diary and the daily budget, and the
// texts of the two remove questions. No widgets here: the controller puts these values into the page.
//
// A day view refresh (page shown, calendar click, after a removal, after an add for another date), with the
// calendar date d, the diary `diary`, the grid's model `model` and the budget of the body metrics:
//
//     model.setQuery(db, store::Diary::dayRows(d), headers);   // grid; hide store::Diary::RowIdColumn
//     const DayTotals totals = readDayTotals(diary, d);         // the day's total and the month's, one statement
//     const DayView view = dayView(totals.day, budget, d);
//     intake label <- view.intakeText; budget label <- view.budgetText; budget sentence <- view.sentence;
//     intake bar <- setRange(0, view.bar.maximum), setValue(view.bar.value), colour view.bar.colorName
//     chart <- energyChart(d, totals.month, metrics.dailyNeed(), 1.0, uiLocale,
//                          {budget, totals.daysBefore, burnt})   (see energychart.h)

#include "core/energybalance.h"
#include "store/diary.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv::store {
class QueryModel;
}

namespace zv::planner {

// The diary totals the day view needs, read together.
struct DayTotals {
    qint64 day = 0;           // the calendar date's total kcal, 0 for a day without rows
    QList<qint64> month;      // the totals of every day of its month, element d - 1 for day d
    qint64 burnt = 0;         // what the day's activities burnt, 0 for a day without activities
    QList<qint64> monthBurnt; // as `month`, for the activities
    QList<qint64> daysBefore; // the totals of the six days before the month's 1st, the nearest last
};

// The days before the 1st that the chart's 7-day average of the first days needs.
inline constexpr int kDaysBefore = 6;

// Reads the month's day totals and what they burnt, with the six days before the month, in one grouped statement,
// and takes the day's from them. Throws DatabaseError.
DayTotals readDayTotals(const store::Diary& diary, const QDate& date);

// The progress bar of the day's total against the budget, in the bar's int range. The colour follows how much
// of the budget is used: green below 90 %, orange from 90 %, a deeper orange from 98 % (so a full or
// overrun budget shows the deep orange).
struct BudgetBar {
    int maximum = 1;
    int value = 0;
    quint32 rgb = 0;   // 0xffRRGGBB, the layout of QRgb: QColor::fromRgb(bar.rgb)
    QString colorName; // the same colour as "#rrggbb", for a style sheet

    bool operator==(const BudgetBar&) const = default;
};

// `budget` is what the day may eat: the daily budget plus what the day burnt (dayAllowance() of core/energybalance.h).
// The value is the total held to the budget, since a progress bar ignores a value beyond its maximum. A budget
// of 0 or less (no profile yet) gives an empty bar, range 0-1 at 0: a 0-0 range would show a busy animation.
BudgetBar budgetBar(qint64 total, qint64 budget);

// The colours of the three bands, for the page's legend or tests.
inline constexpr quint32 kBudgetGreen = 0xff3cb043u;
inline constexpr quint32 kBudgetOrange = 0xffffa500u;
inline constexpr quint32 kBudgetDeepOrange = 0xffff6a00u;

// The budget sentence for the day's total against the budget, in two lines:
//   total < budget:  "You have used up <total> cals out of your budget of\n <budget>; <left> cals left today (<date>)"
//   otherwise:       "You have exceeded your budget for today by\n <over> cals."
// A day with activities names what they burnt after the budget ("... budget of\n 1860 + 420 burnt; 1040 cals left
// today ..."), and what is left or over counts against both; a day without reads as above.
// A total equal to the allowance counts as exceeded. The date is in the locale's short date format; the numbers
// are plain integers. A budget below 0 counts as 0, so no text shows a negative budget.
QString budgetSentence(qint64 total, qint64 budget, const QDate& date, const QLocale& locale = QLocale::system(),
                       qint64 burnt = 0);

// Everything the budget line of the page shows for a day.
struct DayView {
    QString intakeText; // the day's total, plain integer ("0" for an empty day)
    QString budgetText; // the budget, plain integer, never negative
    BudgetBar bar;
    QString sentence;
};

// The bar measures the total against dayAllowance(budget, burnt).
DayView dayView(qint64 total, qint64 budget, const QDate& date, const QLocale& locale = QLocale::system(),
                qint64 burnt = 0);

// The grid row chosen for "Remove selected": its food and portion as the grid shows them, and its identity for
// store::Diary::deleteRow(). With no row chosen (an empty day) the texts are empty and there is no row to remove,
// though the question is still asked.
struct DiarySelection {
    QString foodTitle;
    QString grams;
    std::optional<qint64> rowId;
};

// The activity row chosen for its Remove, from a model set with store::Diary::activityRows().
struct ActivitySelection {
    QString title;
    QString minutes;
    std::optional<qint64> rowId;
};
ActivitySelection activitySelection(const store::QueryModel& model, int row);

// The OK/Cancel question of the activity's Remove:
// "You are about to remove this activity from planner:\n\n<activity> (<minutes> min)".
QString removeActivityQuestion(const QString& title, const QString& minutes);

// Reads row `row` of a model set with store::Diary::dayRows(); a row outside the model gives the empty selection.
DiarySelection diarySelection(const store::QueryModel& model, int row);

// The OK/Cancel question of "Remove selected":
// "You are about to remove this item from planner:\n\n<food> (<grams> gr)".
QString removeSelectedQuestion(const QString& foodTitle, const QString& grams);
// The same question for the rows chosen, which may be several: then each on a line of its own under
// "You are about to remove these items from planner:".
QString removeSelectedQuestion(const QList<DiarySelection>& rows);

// The OK/Cancel question of "Remove all":
// "You are about to remove all items from planner for date:\n\n<date in the locale's short date format>".
QString removeAllQuestion(const QDate& date, const QLocale& locale = QLocale::system());

} // namespace zv::planner
