/*
 * Turns the calculator's field texts and a stored coefficient into burnt energy and two panel
 * texts. calculate checks its inputs in a fixed order, reads the coefficient through storedNumber,
 * computes with burntEnergy and formats with resultPanelText and comparisonPanelText. All number
 * reading ends in convert, which trims the text, refuses group separators and drops non-finite
 * values.
 */
#include "activities/core/calculator.h"

#include "core/numbers.h"
#include "core/paneltext.h"
#include "core/translation.h"

#include <cmath>

namespace zv::activities {

namespace {

// The system's conversion: blanks around the number ignored, no thousands separator.
std::optional<double> convert(const QString& text, const QLocale& locale)
{
    // The copy leaves the caller's locale untouched while adding RejectGroupSeparator, so a
    // grouped text such as "1,234" on an English locale fails instead of reading as 1234.
    QLocale strict = locale;
    strict.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text.trimmed(), &ok);
    // A false ok covers text that does not parse, and isfinite drops infinities and NaN.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Energy factors: kJ per kcal, kJ a car at 80 km/h uses per second, kJ a 60 W bulb uses per minute.
constexpr double kjPerKcal = 4.18887;
constexpr qint64 carKjPerSecond = 45;
constexpr double bulbKjPerMinute = 3.5;

} // namespace

std::optional<double> StrToFloatDot(const QString& text, const QLocale& locale)
{
    QString commaText = text;
    // Every dot is replaced, so " 5.994" becomes " 5,994" and reads as 5.994, while "1.2.3"
    // becomes "1,2,3", which does not convert.
    commaText.replace(u'.', u',');
    return convert(commaText, locale);
}

std::optional<double> storedNumber(const QString& text, const QLocale& locale)
{
    // Only a locale whose decimal point is "," takes the replacing path; on any other locale the
    // text is converted as it is.
    if (locale.decimalPoint() == QStringLiteral(","))
        return StrToFloatDot(text, locale);
    return convert(text, locale);
}

BurntEnergy burntEnergy(double weightKg, double coefficient, double minutes)
{
    BurntEnergy e;
    // The coefficient is per 60 minutes: divided first, then times the weight, then times the minutes.
    e.kcal = weightKg * (coefficient / 60.0) * minutes;
    // Worked through for 70 kg, coefficient 6 and 60 min: kcal = 70 x 0.1 x 60 = 420, kcalShown
    // 420, kj = round(1759.3254) = 1759, carSeconds = 1759 / 45 = 39, bulbMinutes = round(502.57)
    // = 503.
    e.kcalShown = roundHalfEven(e.kcal);
    e.kj = roundHalfEven(e.kcal * kjPerKcal);
    e.carSeconds = e.kj / carKjPerSecond;
    e.bulbMinutes = roundHalfEven(static_cast<double>(e.kj) / bulbKjPerMinute);
    return e;
}

QString resultPanelText(const QString& activityCaption, int minutes, const BurntEnergy& energy)
{
    // kcalShown is formatted once and used twice. For example, Jogging, 60 min, 420 kcal and 1759
    // kJ gives "[B]Jogging, 60 min[]\n\nYou have burnt [B]420 kcal[]\n420 kcal = [B]1759 KJ[]".
    const QString kcal = QString::number(energy.kcalShown);
    return QStringLiteral("[B]") + zv::panelLiteral(activityCaption) + QStringLiteral(", ") + QString::number(minutes)
        + QStringLiteral(" min[]\n\n") + zv::_("You have burnt") + QStringLiteral(" [B]") + kcal
        + QStringLiteral(" kcal[]\n") + kcal + QStringLiteral(" kcal = [B]") + QString::number(energy.kj)
        + QStringLiteral(" KJ[]");
}

QString comparisonPanelText(const BurntEnergy& energy)
{
    return zv::_("Did you know...") + u'\n' + QString::number(energy.kj) + u' ' + zv::_("KJ of energy can:") + u'\n'
        + zv::_("- run a car for") + u' ' + QString::number(energy.carSeconds) + u' ' + zv::_("seconds at 80 Km/h")
        + u'\n' + zv::_("- drive a light bulb of 60W for") + u' ' + QString::number(energy.bulbMinutes) + u' '
        + zv::_("minutes");
}

// The kind is ignored, so every refusal gets the same title.
QString refusalTitle(CalculatorRefusal) { return zv::_("Error"); }

CalculatorOutcome calculate(const QString& weightText, const QString& durationText, const QString& coefficientText,
                            const QString& activityCaption, const QLocale& locale)
{
    using Refusal = zv::Refusal<CalculatorRefusal>;
    const std::optional<int> weight = wholeNumber(weightText);
    const std::optional<int> minutes = wholeNumber(durationText);
    // Weight and duration are checked before the coefficient, so a missing field is reported even
    // when no activity is selected.
    if (!weight || !minutes)
        return Refusal{CalculatorRefusal::MissingInput, zv::_("Enter valid data into fields.")};
    if (coefficientText.isEmpty())
        return Refusal{CalculatorRefusal::NoActivity, zv::_("Please, select an activity.")};
    const std::optional<double> coefficient = storedNumber(coefficientText, locale);
    if (!coefficient)
        return Refusal{
            CalculatorRefusal::CoefficientNotANumber,
            zv::_("The coefficient of this activity is not a number: \"%1\"").arg(zv::panelLiteral(coefficientText))};
    const BurntEnergy energy = burntEnergy(*weight, *coefficient, *minutes);
    return BurntResult{energy, resultPanelText(activityCaption, *minutes, energy), comparisonPanelText(energy)};
}

} // namespace zv::activities
