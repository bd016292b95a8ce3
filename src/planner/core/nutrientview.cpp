/*
 * Turns the diary's nutrient sums into the texts of the Planner's nutrient panel. nutrientTargets
 * takes each nutrient's daily target from the user's own value or from the chosen reference table,
 * scaled to the budget when asked. averageOf turns sums over several days into a daily average.
 * nutrientView then formats one row per nutrient against those targets, with a percentage and a
 * verdict that follows nutrientAim. referenceLine, dayCaption and averageCaption give the captions
 * around the rows; every function works only from its arguments and the two constant tables.
 */
#include "planner/core/nutrientview.h"

#include "core/numbers.h"
#include "core/translation.h"

#include <QStringList>

namespace zv::planner {

using store::Nutrient;

namespace {

// In kDiaryNutrients order: fat, saturated fat, cholesterol (mg), protein, sodium (mg), carbohydrate, fibre,
// sugars, calcium (mg).
const ReferenceTable kUs{NutrientReference::UsDailyValues,
                         N_("US Daily Values"),
                         N_("FDA, 21 CFR 101.9, 2016 rule"),
                         {78, 20, 300, 50, 2300, 275, 28, std::nullopt, 1300}};
// Salt 6 g is sodium 2.4 g (salt = sodium x 2.5); the regulation sets no fibre and no cholesterol.
const ReferenceTable kEu{NutrientReference::EuReferenceIntakes,
                         N_("EU Reference Intakes"),
                         N_("Regulation (EU) No 1169/2011, Annex XIII"),
                         {70, 20, std::nullopt, 50, 2400, 260, std::nullopt, 90, 800}};

QString amountText(double amount, bool milligrams, const QLocale& locale)
{
    // A tenth of a gram is what a label shows; a milligram needs no decimal.
    return locale.toString(amount, 'f', milligrams ? 0 : 1) + (milligrams ? QLatin1String(" mg") : QLatin1String(" g"));
}

} // namespace

// Any reference other than the EU one gets the US table.
const ReferenceTable& referenceTable(NutrientReference reference)
{
    return reference == NutrientReference::EuReferenceIntakes ? kEu : kUs;
}

// Only the listed cases have another aim; every other nutrient, including any not named here,
// counts as a limit.
NutrientAim nutrientAim(Nutrient nutrient)
{
    switch (nutrient) {
    case Nutrient::Protein:
    case Nutrient::Fiber:
    case Nutrient::Calcium:
        return NutrientAim::Reach;
    case Nutrient::Carbohydrate:
    case Nutrient::Energy:
        return NutrientAim::Neither;
    default:
        return NutrientAim::Limit;
    }
}

NutrientTargets nutrientTargets(NutrientReference reference, bool scaledToBudget, qint64 budgetKcal,
                                const NutrientAmounts& ownTargets)
{
    NutrientTargets targets;
    // Without a budget (no profile yet) there is nothing to scale to: the published values stand.
    targets.scaled = scaledToBudget && budgetKcal > 0;
    // With a budget of 1800 kcal the factor is 1800 / 2000 = 0.9, so a published 78 g becomes 70.2
    // g. With scaling off, or a budget of 0 or below, the factor stays 1.
    targets.factor = targets.scaled ? double(budgetKcal) / kReferenceKcal : 1;
    const NutrientAmounts& published = referenceTable(reference).amounts;
    for (std::size_t i = 0; i < targets.amounts.size(); ++i) {
        // An own target of 0 or below counts as none and falls through to the reference. A
        // nutrient with neither keeps no target, so its row later shows no percentage.
        if (ownTargets[i] && *ownTargets[i] > 0) {
            targets.amounts[i] = ownTargets[i];
            targets.own[i] = true;
        } else if (published[i]) {
            targets.amounts[i] = *published[i] * targets.factor;
        }
    }
    return targets;
}

store::NutrientTotals averageOf(const store::NutrientTotals& totals)
{
    store::NutrientTotals average = totals;
    // Totals over 0 or 1 day are returned unchanged, which also avoids a division by zero. Over 3
    // days, a known 150 g of fat becomes 50 g a day; the missing counts are not divided.
    if (totals.days > 1)
        for (double& known : average.known)
            known /= totals.days;
    return average;
}

NutrientView nutrientView(const store::NutrientTotals& totals, const NutrientTargets& targets, const QLocale& locale)
{
    NutrientView view;
    // With no day at all, each row still gets its name, unit and target text, so the panel can
    // show what it measures against. Only the amount, percentage and verdict are left out.
    view.hasDays = totals.days > 0;
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const store::DiaryNutrientInfo& info = store::kDiaryNutrientInfo[i];
        NutrientRow& row = view.rows[i];
        row.nutrient = store::kDiaryNutrients[i];
        row.role = QLatin1String(info.role);
        row.name = zv::_(info.name);
        row.unit = info.milligrams ? QStringLiteral("mg") : QStringLiteral("g");
        if (const auto& target = targets.amounts[i]) {
            row.targetText = amountText(*target, info.milligrams, locale);
            if (targets.own[i])
                row.targetText += QLatin1Char(' ') + zv::_("(own)");
        }
        if (!view.hasDays) {
            row.amountText = QStringLiteral("–");
            row.toolTip = row.name + QStringLiteral(": ") + zv::_("no entries");
            continue;
        }
        const int missing = totals.missing[i];
        const QString amount = amountText(totals.known[i], info.milligrams, locale);
        // What some foods lack is unknown, not 0: the sum of the others is only a least amount.
        row.amountText = missing > 0 ? zv::_("at least %1").arg(amount) : amount;
        if (missing == 1)
            row.missingText = zv::_("1 food without a value");
        else if (missing > 1)
            row.missingText = zv::_("%1 foods without a value").arg(locale.toString(missing));
        // A target of 0 is skipped along with an absent one, so the share never divides by zero.
        // For example, 7.5 g of protein against 50 g gives 15 %.
        if (const auto& target = targets.amounts[i]; target && *target > 0) {
            const double share = totals.known[i] / *target * 100;
            row.percent = zv::roundHalfEven(share);
            row.percentText = locale.toString(*row.percent) + QStringLiteral(" %");
            const NutrientAim aim = nutrientAim(row.nutrient);
            // A limit is passed by what is known already; an amount is reached by it even if more is unknown.
            if (aim == NutrientAim::Limit && share > 100) {
                // Exactly 100 % of a limit leaves the verdict at None; only a share above it turns
                // Over. An amount to reach, by contrast, counts as Reached at exactly 100 %.
                // Carbohydrate and energy never get a verdict.
                row.verdict = NutrientRow::Verdict::Over;
                row.verdictText = zv::_("over the limit");
            } else if (aim == NutrientAim::Reach && share >= 100) {
                row.verdict = NutrientRow::Verdict::Reached;
                row.verdictText = zv::_("reached");
            }
        }
        // Eighteen rows at every view: one string grown in place.
        QString& tip = row.toolTip;
        tip.reserve(160);
        tip += row.name;
        tip += QLatin1String(": ");
        tip += row.amountText;
        // The tooltip reads like "Protein: 7.5 g, 15 % of 50 g, reached". Empty parts are skipped,
        // so no stray commas appear, and the percent part is built only when a percentage exists.
        for (const QString& part :
             {row.missingText,
              row.percentText.isEmpty() ? QString() : zv::_("%1 of %2").arg(row.percentText, row.targetText),
              row.verdictText})
            if (!part.isEmpty()) {
                tip += QLatin1String(", ");
                tip += part;
            }
    }
    return view;
}

QString referenceLine(NutrientReference reference, const NutrientTargets& targets, qint64 budgetKcal,
                      const QLocale& locale)
{
    const ReferenceTable& table = referenceTable(reference);
    QString line = zv::_(table.name) + QStringLiteral(" (") + zv::_(table.source) + QLatin1Char(')');
    // The wording follows targets.scaled, not the wish to scale: when scaling was asked for but
    // there is no budget, the line says the values are as published.
    if (targets.scaled)
        line += QStringLiteral(", ") + zv::_("scaled to %1 kcal").arg(locale.toString(budgetKcal));
    else
        line += QStringLiteral(", ") + zv::_("as published for 2,000 kcal");
    return line;
}

QString dayCaption(const QDate& date, const QLocale& locale)
{
    return zv::_("On %1").arg(locale.toString(date, QLocale::ShortFormat));
}

// The count is the number of days the average actually covers. 0, 1 and 2 to 6 each get their own
// wording, so 3 days read "only 3 days so far". Seven or more get the plain caption, since the
// count is not capped here.
QString averageCaption(int days)
{
    if (days <= 0)
        return zv::_("Average of the last 7 days with entries: no days with entries yet");
    if (days == 1)
        return zv::_("Average of the last 7 days with entries: only 1 day so far");
    if (days < kAverageDays)
        return zv::_("Average of the last 7 days with entries: only %1 days so far").arg(days);
    return zv::_("Average of the last 7 days with entries");
}

} // namespace zv::planner
