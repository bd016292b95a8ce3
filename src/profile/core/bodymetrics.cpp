#include "profile/core/bodymetrics.h"

#include "core/error.h"
#include "core/numbers.h"
#include "core/translation.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace zv::profile {

std::optional<double> bmi(double weightKg, int heightCm)
{
    if (heightCm <= 0)
        return std::nullopt;
    const double m = heightCm / 100.0;
    return weightKg / (m * m);
}

const char* bmiClassText(double bmi)
{
    if (bmi < 18.5)
        return N_("[BU]you are underweight[].");
    if (bmi < 25)
        return N_("[BU]your weight is normal[].");
    if (bmi < 30)
        return N_("[BU]you are overweight[].");
    return N_("[BU]you are obese[].");
}

double lifestyleFactor(int lifestyleIndex)
{
    switch (lifestyleIndex) {
    case 0:
        return 1.0;
    case 1:
        return 1.2;
    case 2:
        return 1.375;
    case 3:
        return 1.55;
    case 4:
        return 1.725;
    default:
        return 1.9;
    }
}

const char* lifestyleText(int lifestyleIndex)
{
    switch (lifestyleIndex) {
    case 0:
        return N_("Lying in bed (BMR)");
    case 1:
        return N_("No physical activity during the day");
    case 2:
        return N_("Gentle, light exercise during the day");
    case 3:
        return N_("Moderate exercise");
    case 4:
        return N_("Hard exercise or rigorous training");
    default:
        return N_("Very intensive physical activity");
    }
}

HarrisBenedict harrisBenedict(bool female)
{
    if (female)
        return {9.5634, 655.0955, 1.8496, 4.6756};
    return {13.7516, 66.473, 5.0033, 6.755};
}

double bmr(const UserProfile& profile)
{
    const HarrisBenedict c = harrisBenedict(profile.isFemale);
    const double w = profile.currentWeight;
    const double h = profile.height;
    const double a = profile.age;
    // Left to right, as the equations are usually written; the budget's rounding depends on the last bits.
    return w * c.perKg + c.constant + h * c.perCm - a * c.perYear;
}

BodyMetrics computeBodyMetrics(const UserProfile& profile, int lifestyleIndex)
{
    BodyMetrics metrics;
    metrics.bmr = bmr(profile);
    metrics.lifestyleFactor = lifestyleFactor(lifestyleIndex);
    // An old age in a short body drives the equations below zero; nobody's energy need is negative, and a
    // negative budget would show as a nonsense sentence and an unusable bar range in the Planner.
    metrics.computedBudget = std::max<qint64>(0, roundHalfEven(metrics.bmr * metrics.lifestyleFactor));
    metrics.ownBudget = profile.ownBudget.has_value();
    metrics.budget = profile.ownBudget.value_or(metrics.computedBudget);
    return metrics;
}

namespace {

// The ideal BMI before rounding; the ideal weight is computed from this value, not from the rounded one.
std::optional<double> rawIdealBmi(const UserProfile& profile)
{
    const std::optional<double> actual = bmi(profile.currentWeight, profile.height);
    if (!actual)
        return std::nullopt;
    if (profile.isFemale)
        return *actual * 0.4 + profile.age * 0.03 + 11;
    return *actual * 0.5 + 11.5;
}

} // namespace

std::optional<double> idealBmi(const UserProfile& profile)
{
    const std::optional<double> v = rawIdealBmi(profile);
    if (!v)
        return std::nullopt;
    return roundTo(*v, 2);
}

std::optional<double> idealWeight(const UserProfile& profile)
{
    const std::optional<double> v = rawIdealBmi(profile);
    if (!v)
        return std::nullopt;
    const double m = profile.height / 100.0;
    return roundTo((m * m) * *v, 2);
}

int progressPercent(int startWeight, int goalWeight, double currentWeight)
{
    if (startWeight == goalWeight)
        return 0;
    const double done = currentWeight - startWeight;
    const double whole = static_cast<double>(qint64(goalWeight) - startWeight);
    const double fraction = done / whole;
    if (fraction <= 0)
        return 0;
    if (fraction >= 1)
        return 100;
    return static_cast<int>(roundHalfEven(fraction * 100.0));
}

} // namespace zv::profile
