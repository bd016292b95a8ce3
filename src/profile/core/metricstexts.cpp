/*
 * Builds the texts of the profile's body-metric panels and status-bar cells from the numbers that
 * bodymetrics computes: BMI, budget, the Harris-Benedict steps and the ideal weight. Each function
 * joins messages translated through zv::_ with fixed fragments, so the bracket tags and line
 * breaks end up where the panels expect them. Numbers are formatted with the given locale.
 * budgetStepsText calls computeBodyMetrics itself, so its steps end in the same budget the other
 * texts receive.
 */
#include "profile/core/metricstexts.h"

#include "core/numbers.h"
#include "core/translation.h"
#include "profile/core/bodymetrics.h"

namespace zv::profile {

namespace {

// Used by both BMI texts, so the panel and the status cell show the same figure.
QString general4(double value, const QLocale& locale) { return formatGeneral(value, 4, locale); }

} // namespace

QString bmiPanelText(std::optional<double> bmi, const QLocale& locale)
{
    // bmi() gives nothing only for a height at or below zero, so asking for the height is the
    // whole remedy.
    if (!bmi)
        return zv::_("Your BMI cannot be computed: please enter your height.");
    // bmiClassText returns an untranslated id, translated here. The "[]" after "kg/m2" closes the
    // bold opened in the first message, so the bold spans the number and its unit.
    return zv::_("[B]Your BMI is") + u' ' + general4(*bmi, locale) + QStringLiteral(" kg/m2[] ")
        + zv::_("and according to the world health organisation") + u' ' + zv::_(bmiClassText(*bmi))
        + QStringLiteral("\n\n")
        + zv::_("[I]Body mass index (BMI) is a statistical measure of the weight of a person scaled according to "
                "height,")
        + u' ' + zv::_("and it's valid only for adults.");
}

QString bmiStatusText(std::optional<double> bmi, const QLocale& locale)
{
    // The dash keeps the cell filled when no height is entered.
    return zv::_("BMI: ") + (bmi ? general4(*bmi, locale) : QStringLiteral("-"));
}

QString bmrPanelText(qint64 budget)
{
    return zv::_("With the way you live, your [B]Basal Metabolic Rate is") + u' ' + QString::number(budget) + u' '
        + zv::_("KCal[].") + QStringLiteral("\n\n")
        + zv::_("[I]That is the amount of energy your body needs to maintain same weight.[]");
}

QString bmrStatusText(qint64 budget, bool ownBudget)
{
    QString text = QStringLiteral("BMR: ") + QString::number(budget) + QStringLiteral(" kcal");
    if (ownBudget)
        text += u' ' + zv::_("(own)");
    return text;
}

QString budgetStepsText(const UserProfile& profile, int lifestyleIndex, const QLocale& locale)
{
    const BodyMetrics metrics = computeBodyMetrics(profile, lifestyleIndex);
    const HarrisBenedict c = harrisBenedict(profile.isFemale);
    const auto number = [&](double value) { return formatShortest(value, locale); };
    const QString times = QStringLiteral(" \u00D7 ");
    const QString kcal = u' ' + zv::_("kcal");
    // The rate to one decimal: a whole number times the factor could round to a budget one off the one shown.
    const QString rate = number(roundTo(metrics.bmr, 1)) + kcal;

    QString text = profile.isFemale ? zv::_("[B]Basal metabolic rate[] by the Harris-Benedict equation for women:")
                                    : zv::_("[B]Basal metabolic rate[] by the Harris-Benedict equation for men:");
    // The weight is rounded to one decimal only for display; the rate was computed from the full
    // value.
    text += u'\n' + number(c.perKg) + times + number(roundTo(profile.currentWeight, 1)) + u' ' + zv::_("kg")
        + QStringLiteral(" + ") + number(c.constant) + QStringLiteral(" + ") + number(c.perCm) + times
        + QString::number(profile.height) + u' ' + zv::_("cm") + QStringLiteral(" \u2212 ") + number(c.perYear) + times
        + QString::number(profile.age) + u' ' + zv::_("years") + QStringLiteral(" = [B]") + rate + QStringLiteral("[]");

    text += QStringLiteral("\n\n")
        + zv::_("[B]Daily budget[] with the lifestyle factor of \"%1\":").arg(zv::_(lifestyleText(lifestyleIndex)));
    // computedBudget comes from the unrounded rate. For example, a rate of 1500.24 shows as
    // 1500.2, but 1500.24 × 1.2 = 1800.288 gives 1800, the same budget the panels show.
    text += u'\n' + rate + times + number(metrics.lifestyleFactor) + QStringLiteral(" = [B]")
        + zv::_("%1 kcal a day").arg(metrics.computedBudget) + QStringLiteral("[]");
    // This tests the product before clamping, so the note appears exactly when computeBodyMetrics
    // raised a negative result to 0.
    if (metrics.bmr * metrics.lifestyleFactor < 0)
        text += u'\n' + zv::_("No energy need is below zero: the budget is 0 kcal.");

    // metrics.budget is the own budget here, not the computed one shown above.
    if (metrics.ownBudget)
        text += QStringLiteral("\n\n")
            + zv::_("[B]Your own daily budget of %1 kcal[] replaces the computed one: the Planner and the Progress "
                    "page use it.")
                  .arg(metrics.budget);
    return text;
}

QString idealWeightPanelText(std::optional<double> idealBmi, std::optional<double> idealWeight,
                             const QString& authorName, const QLocale& locale)
{
    QString text;
    // Both values come from the same raw ideal BMI, so they are normally present or absent
    // together. A missing one still falls to the height request.
    if (idealBmi && idealWeight) {
        text = zv::_("My ideal BMI is") + QStringLiteral(" [B]") + formatShortest(*idealBmi, locale) + u' '
            + zv::_("kg/m2[], and my ideal body weight is [B]") + formatShortest(*idealWeight, locale)
            + QStringLiteral(" kg.[]");
    } else {
        text = zv::_("Your ideal weight cannot be computed: please enter your height.");
    }
    text += QStringLiteral("\n\n");
    // An empty name leaves only the italic sentence.
    if (!authorName.isEmpty())
        text += QStringLiteral("[BI]") + authorName + QStringLiteral("[] ");
    // One message with its own tags, so a translation can place the italics where its grammar needs them.
    text += zv::_("[I]created this formula in February 2002 to predict the mean body weight that a similar average "
                  "person would say they considered as their \"Ideal\".[]");
    return text;
}

// The stored text is inserted as is, without locale formatting, unlike the current weight.
QString startCellText(const QString& storedText) { return zv::_("Start:") + u' ' + storedText + QStringLiteral(" kg"); }

QString goalCellText(const QString& storedText) { return zv::_("Goal:") + u' ' + storedText + QStringLiteral(" kg"); }

QString currentCellText(double currentWeight, const QLocale& locale)
{
    // The weight is rounded to one decimal before formatting, so 72.46 shows as "72.5".
    return zv::_("Currently ") + formatShortest(roundTo(currentWeight, 1), locale) + QStringLiteral(" kg");
}

} // namespace zv::profile
