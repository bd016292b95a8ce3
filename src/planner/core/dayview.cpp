/*
 * Helpers for the planner's day that take their data as arguments and touch no widgets.
 * readDayTotals reads a month's eaten and burnt totals from the diary, with some days before the
 * month. budgetBar, budgetSentence and dayView turn a day's eaten and burnt calories into the bar,
 * its colour and the sentence, using dayAllowance and dayOverBudget for the limit. The remaining
 * functions read the selected diary or activity rows into selections and build the confirmation
 * questions for removing them.
 */
#include "planner/core/dayview.h"

#include "core/translation.h"
#include "store/querymodel.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace zv::planner {

namespace {

// Keeps the low 24 bits as six zero-padded hex digits, e.g. 0xff is "#0000ff" and any top byte is
// dropped.
QString colorName(quint32 rgb) { return QStringLiteral("#%1").arg(rgb & 0xffffffu, 6, 16, QLatin1Char('0')); }

// Clamps into [0, INT_MAX]: a negative value gives 0 and an oversized one INT_MAX.
int toInt(qint64 v) { return static_cast<int>(std::clamp<qint64>(v, 0, std::numeric_limits<int>::max())); }

} // namespace

DayTotals readDayTotals(const store::Diary& diary, const QDate& date)
{
    DayTotals totals;
    // An invalid date returns default totals without querying the diary.
    if (!date.isValid())
        return totals;
    const QDate first(date.year(), date.month(), 1);
    // The range runs from kDaysBefore days before the 1st to the month's last day; the code takes
    // the first kDaysBefore entries as the earlier days and the rest as the month.
    auto [eaten, burnt] = diary.eatenAndBurntBetween(first.addDays(-kDaysBefore),
                                                     first.addDays(first.daysInMonth() - 1));
    totals.daysBefore = eaten.mid(0, kDaysBefore);
    totals.month = eaten.mid(kDaysBefore);
    totals.monthBurnt = burnt.mid(kDaysBefore);
    // value() gives a default when the list holds no entry for the day, e.g. one shorter than the
    // month.
    totals.day = totals.month.value(date.day() - 1);
    totals.burnt = totals.monthBurnt.value(date.day() - 1);
    return totals;
}

BudgetBar budgetBar(qint64 total, qint64 budget)
{
    BudgetBar bar;
    bar.rgb = kBudgetGreen;
    // A budget of zero or less leaves the bar green with its default maximum and value.
    if (budget > 0) {
        bar.maximum = toInt(budget);
        // The value is capped at the maximum, so a total above budget fills the bar exactly.
        bar.value = std::min(toInt(total), bar.maximum);
        // Whole-number comparisons, so exactly 90 % and 98 % fall into the upper band.
        const qint64 used = qint64(bar.value) * 100;
        // With a maximum of 2000, a total of 1960 gives 196000 ≥ 196000, so deep orange; 1800
        // gives 180000 ≥ 180000, so orange; 1799 stays green.
        if (used >= qint64(bar.maximum) * 98)
            bar.rgb = kBudgetDeepOrange;
        else if (used >= qint64(bar.maximum) * 90)
            bar.rgb = kBudgetOrange;
    }
    bar.colorName = colorName(bar.rgb);
    return bar;
}

QString budgetSentence(qint64 total, qint64 budget, const QDate& date, const QLocale& locale, qint64 burnt)
{
    // A negative budget is shown as 0, while dayAllowance still gets the budget as passed.
    const qint64 m = std::max<qint64>(budget, 0);
    const qint64 all = dayAllowance(budget, burnt);
    const QString blank = QStringLiteral(" ");
    // The excess is measured against the allowance from dayAllowance, not against the bare budget.
    if (dayOverBudget(total, budget, burnt))
        return _("You have exceeded your budget for today by") + QStringLiteral("\n ") + QString::number(total - all)
            + blank + _("cals.");
    // An activity of 0 kcal is still an activity of the day, but adds nothing to say.
    const QString budgetText = burnt > 0 ? _("%1 + %2 burnt").arg(m).arg(burnt) : QString::number(m);
    return _("You have used up") + blank + QString::number(total) + blank + _("cals out of your budget of")
        + QStringLiteral("\n ") + budgetText + QStringLiteral("; ") + QString::number(all - total) + blank
        + _("cals left today") + QStringLiteral(" (") + locale.toString(date, QLocale::ShortFormat)
        + QStringLiteral(")");
}

DayView dayView(qint64 total, qint64 budget, const QDate& date, const QLocale& locale, qint64 burnt)
{
    // The bar is drawn against the allowance, so calories burnt can move it out of the orange
    // bands.
    return {QString::number(total), QString::number(std::max<qint64>(budget, 0)),
            budgetBar(total, dayAllowance(budget, burnt)), budgetSentence(total, budget, date, locale, burnt)};
}

ActivitySelection activitySelection(const store::QueryModel& model, int row)
{
    // An out-of-range row gives an empty selection; a row id that does not parse leaves the id
    // empty.
    if (row < 0 || row >= model.rowCount())
        return {};
    bool ok = false;
    const qint64 rowId = model.cellText(row, store::Diary::ActivityRowIdColumn).toLongLong(&ok);
    return {model.cellText(row, store::Diary::ActivityTitleColumn),
            model.cellText(row, store::Diary::ActivityMinutesColumn), ok ? std::optional<qint64>(rowId) : std::nullopt};
}

QString removeActivityQuestion(const QString& title, const QString& minutes)
{
    return _("You are about to remove this activity from planner:") + QStringLiteral("\n\n") + title
        + QStringLiteral(" (") + minutes + QStringLiteral(" min)");
}

DiarySelection diarySelection(const store::QueryModel& model, int row)
{
    if (row < 0 || row >= model.rowCount())
        return {};
    bool ok = false;
    const qint64 rowId = model.cellText(row, store::Diary::RowIdColumn).toLongLong(&ok);
    return {model.cellText(row, store::Diary::FoodTitleColumn), model.cellText(row, store::Diary::VolumeGrColumn),
            ok ? std::optional<qint64>(rowId) : std::nullopt};
}

QString removeSelectedQuestion(const QString& foodTitle, const QString& grams)
{
    return _("You are about to remove this item from planner:") + QStringLiteral("\n\n") + foodTitle
        + QStringLiteral(" (") + grams + QStringLiteral(" gr)");
}

QString removeSelectedQuestion(const QList<DiarySelection>& rows)
{
    // One row keeps the single-item wording; several rows get a plural heading with one food per
    // line.
    if (rows.size() == 1)
        return removeSelectedQuestion(rows.first().foodTitle, rows.first().grams);
    QStringList lines;
    for (const DiarySelection& row : rows)
        lines.append(row.foodTitle + QStringLiteral(" (") + row.grams + QStringLiteral(" gr)"));
    return _("You are about to remove these items from planner:") + QStringLiteral("\n\n")
        + lines.join(QLatin1Char('\n'));
}

QString removeAllQuestion(const QDate& date, const QLocale& locale)
{
    // The date uses the locale's short format, as the budget sentence does.
    return _("You are about to remove all items from planner for date:") + QStringLiteral("\n\n")
        + locale.toString(date, QLocale::ShortFormat);
}

} // namespace zv::planner
