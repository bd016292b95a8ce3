#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv::profile {

// The user's own data as stored in the settings file; weights in whole kilograms, height in whole centimetres.
struct UserProfile {
    QString name;
    bool isFemale = true;
    int age = 18;
    int height = 180;
    int startWeight = 100;
    int goalWeight = 70;
    int currentWeight = 100;
    int lifeStyle = 0;
};

// What the BMR panel computes and the Planner reads: the Harris-Benedict rate before the lifestyle factor, the
// factor, and their product rounded (half to even) as the daily energy budget in kcal.
struct BodyMetrics {
    double bmr = 0;
    double lifestyleFactor = 1.0;
    qint64 budget = 0;
};

// Weight / (height in metres)^2; nothing when the height is not positive (an empty or zero height field).
std::optional<double> bmi(int weightKg, int heightCm);

// The message id (to be passed through zv::_) of the WHO class of a BMI; each class includes its lower bound.
const char* bmiClassText(double bmi);

// The factor of the lifestyle list's item; any index other than 0-4, "no item chosen" (-1) included, counts as
// the most active way of life.
double lifestyleFactor(int lifestyleIndex);

// Harris-Benedict, metric form, with the current weight.
double bmr(const UserProfile& profile);

BodyMetrics computeBodyMetrics(const UserProfile& profile, int lifestyleIndex);

// The ideal-weight formula: the ideal BMI rounded to 2 decimals, and the ideal weight computed from the
// unrounded ideal BMI and then rounded to 2 decimals. Nothing without a usable height.
std::optional<double> idealBmi(const UserProfile& profile);
std::optional<double> idealWeight(const UserProfile& profile);

// Partner-field conversions of the My Data page, "." as the decimal mark on both sides. Kilograms to pounds
// rounds to 1 decimal ("100" -> "220.5"); pounds to kilograms to whole kilograms ("220.5" -> "100").
// Both throw zv::Error("'<trimmed text>' is not a valid floating point value") when the text holds no number.
QString kgToLbText(const QString& kgText);
QString lbToKgText(const QString& lbText);

// How far the current weight has come from the start towards the goal, in whole per cent 0-100. Losing
// (start above goal) and gaining both work; no progress when start and goal are equal or the current weight
// is at or beyond the start on the wrong side; 100 at or past the goal.
int progressPercent(int startWeight, int goalWeight, int currentWeight);

} // namespace zv::profile
