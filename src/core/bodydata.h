#pragma once

#include <QString>
#include <QtGlobal>

namespace zv {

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

} // namespace zv
