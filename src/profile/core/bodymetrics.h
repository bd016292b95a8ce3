#pragma once

#include "core/bodydata.h"
#include "core/weightunits.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv::profile {

using zv::BodyMetrics;
using zv::UserProfile;

// Weight / (height in metres)^2; nothing when the height is not positive (an empty or zero height field).
std::optional<double> bmi(double weightKg, int heightCm);

// The message id (to be passed through zv::_) of the WHO class of a BMI; each class includes its lower bound.
const char* bmiClassText(double bmi);

// The factor of the lifestyle list's item; any index other than 0-4, "no item chosen" (-1) included, counts as
// the most active way of life.
double lifestyleFactor(int lifestyleIndex);

// The message id (to be passed through zv::_) of the lifestyle list's item; an index outside 0-5 gives the item
// whose factor it takes, the last.
const char* lifestyleText(int lifestyleIndex);

// The coefficients of the Harris-Benedict equations, metric form:
// BMR = weight x perKg + constant + height x perCm - age x perYear.
struct HarrisBenedict {
    double perKg;
    double constant;
    double perCm;
    double perYear;
};
HarrisBenedict harrisBenedict(bool female);

// Harris-Benedict with the current weight, evaluated in the order of the formula above.
double bmr(const UserProfile& profile);

// The computed budget, and the budget in force: the profile's own budget when it has one.
BodyMetrics computeBodyMetrics(const UserProfile& profile, int lifestyleIndex);

// The ideal-weight formula: the ideal BMI rounded to 2 decimals, and the ideal weight computed from the
// unrounded ideal BMI and then rounded to 2 decimals. Nothing without a usable height.
std::optional<double> idealBmi(const UserProfile& profile);
std::optional<double> idealWeight(const UserProfile& profile);

// The partner-field conversions live in core/weightunits.h, shared with the weight log.
using zv::kgToLbText;
using zv::lbToKgText;

// How far the current weight has come from the start towards the goal, in whole per cent 0-100. Losing
// (start above goal) and gaining both work; no progress when start and goal are equal or the current weight
// is at or beyond the start on the wrong side; 100 at or past the goal.
int progressPercent(int startWeight, int goalWeight, double currentWeight);

} // namespace zv::profile
