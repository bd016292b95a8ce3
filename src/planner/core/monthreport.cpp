/*
 * Builds the printable month report as one HTML string: a title, an optional chart image, an
 * energy table with a row per listed day and an average row, and a nutrient table for the days
 * that had foods. monthTitle gives the heading. monthReportHtml HTML-escapes every text it
 * inserts, through the cell and head helpers. Each day's figures go through dayAllowance and
 * dayBalance and are summed for the average row. The nutrient rows are gathered separately, and
 * their section is left out when no day had foods.
 */
#include "planner/core/monthreport.h"

#include "core/energybalance.h"
#include "core/numbers.h"
#include "core/translation.h"

#include <iterator>

namespace zv::planner {

// Uses the standalone month name, the form a locale gives for a month shown on its own rather than
// inside a date. The year follows as a plain number, not in locale digits.
QString monthTitle(const QDate& anyDayOfMonth, const QLocale& locale)
{
    return locale.standaloneMonthName(anyDayOfMonth.month(), QLocale::LongFormat) + u' '
        + QString::number(anyDayOfMonth.year());
}

QString monthReportHtml(const QDate& anyDayOfMonth, const QList<ReportDay>& days, qint64 budget, const QLocale& locale,
                        const QString& chartImage)
{
    // Every text is escaped before it goes into a cell. Cells are right-aligned by default; dates
    // and the average label pass false to sit on the left.
    const auto cell = [](const QString& text, bool right = true) {
        return QStringLiteral("<td align=\"%1\">%2</td>").arg(right ? u"right" : u"left", text.toHtmlEscaped());
    };
    const auto head = [](const QString& text) { return QStringLiteral("<th>%1</th>").arg(text.toHtmlEscaped()); };

    QString html = QStringLiteral("<html><body><h1>%1</h1>").arg(monthTitle(anyDayOfMonth, locale).toHtmlEscaped());
    if (!chartImage.isEmpty())
        html += QStringLiteral("<p><img src=\"%1\" width=\"640\"></p>").arg(chartImage.toHtmlEscaped());
    // Returning here keeps the averages below from dividing by a count of zero. The page then
    // holds only the title, the chart if any, and this note.
    if (days.isEmpty())
        return html
            + QStringLiteral("<p>%1</p></body></html>")
                  .arg(_("The diary has no entries in this month.").toHtmlEscaped());

    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr>") + head(_("Date"))
        + head(_("Eaten (kcal)")) + head(_("Burnt (kcal)")) + head(_("Budget (kcal)")) + head(_("Over / under (kcal)"))
        + QStringLiteral("</tr>");
    qint64 eaten = 0;
    qint64 burnt = 0;
    qint64 over = 0;
    for (const ReportDay& d : days) {
        const qint64 allowance = dayAllowance(budget, d.burnt);
        // The balance is dayBalance negated, and its sign decides the prefix: a positive value is
        // written as "+250", while zero and negatives are written as they come.
        const qint64 balance = -dayBalance(d.eaten, budget, d.burnt);
        html += QStringLiteral("<tr>") + cell(locale.toString(d.date, QLocale::ShortFormat), false)
            + cell(QString::number(d.eaten)) + cell(QString::number(d.burnt)) + cell(QString::number(allowance))
            + cell(balance > 0 ? u'+' + QString::number(balance) : QString::number(balance)) + QStringLiteral("</tr>");
        eaten += d.eaten;
        burnt += d.burnt;
        over += balance;
    }
    // Each average is over the listed days only, not over the days of the month. Three days eating
    // 6001 kcal in all give 6001 / 3 = 2000.33, which roundHalfEven makes 2000. The allowance cell
    // of this row is the budget plus the average burnt.
    const double n = double(days.size());
    const qint64 averageEaten = roundHalfEven(double(eaten) / n);
    const qint64 averageBurnt = roundHalfEven(double(burnt) / n);
    const qint64 averageBalance = roundHalfEven(double(over) / n);
    html += QStringLiteral("<tr>") + cell(_("Average of %1 days").arg(days.size()), false)
        + cell(QString::number(averageEaten)) + cell(QString::number(averageBurnt))
        + cell(QString::number(budget + averageBurnt))
        + cell(averageBalance > 0 ? u'+' + QString::number(averageBalance) : QString::number(averageBalance))
        + QStringLiteral("</tr></table>");

    // The nutrients under the energy: nine more columns would not fit beside it on a page.
    const char* const nutrientHeads[] = {N_("Fat (g)"),     N_("Saturated fat (g)"), N_("Cholesterol (mg)"),
                                         N_("Protein (g)"), N_("Sodium (mg)"),       N_("Carbohydrate (g)"),
                                         N_("Fibre (g)"),   N_("Sugars (g)"),        N_("Calcium (mg)")};
    // Keeps the heading list and the store's nutrient count the same length, so a nutrient added
    // to the store fails the build until it has a heading here.
    static_assert(std::size(nutrientHeads) == store::kDiaryNutrientCount);
    QString nutrients;
    for (const ReportDay& d : days) {
        // A day with no foods has nothing to show and gets no row; if no day had foods,
        // `nutrients` stays empty and the whole section below is skipped.
        if (d.nutrients.foods == 0)
            continue;
        nutrients += QStringLiteral("<tr>") + cell(locale.toString(d.date, QLocale::ShortFormat), false);
        for (std::size_t i = 0; i < store::kDiaryNutrientCount; ++i) {
            const int missing = d.nutrients.missing[i];
            const bool milligrams = store::kDiaryNutrientInfo[i].milligrams;
            QString text;
            // A cell is filled only when at least one food had a value. With 4 foods and 1 lacking
            // fibre, the sum of the other 3 reads "≥ 7.3"; with all 4 lacking, the cell stays
            // empty. Grams keep one decimal, milligrams none.
            if (missing < d.nutrients.foods)
                text = (missing > 0 ? QStringLiteral("≥ ") : QString())
                    + locale.toString(d.nutrients.known[i], 'f', milligrams ? 0 : 1);
            nutrients += cell(text);
        }
        nutrients += QStringLiteral("</tr>");
    }
    if (!nutrients.isEmpty()) {
        html += QStringLiteral("<h2>%1</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                    .arg(_("Nutrients").toHtmlEscaped())
            + head(_("Date"));
        // The headings are only marked with N_ above and are translated here, when the page is
        // built.
        for (const char* h : nutrientHeads)
            html += head(_(h));
        html += QStringLiteral("</tr>") + nutrients
            + QStringLiteral("</table><p>%1</p>")
                  .arg(_("%1: at least; some foods of the day have no value "
                         "for this nutrient. Empty: none has.")
                           .arg(QStringLiteral("≥"))
                           .toHtmlEscaped());
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace zv::planner
