#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv {

// The user's own data as stored in the settings file; weights in whole kilograms but the current weight, which is
// the weight log's newest (session/currentweight.h); height in whole centimetres.
struct UserProfile {
    QString name;
    bool isFemale = true;
    int age = 18;
    int height = 180;
    int startWeight = 100;
    int goalWeight = 70;
    double currentWeight = 100; // kg, to the weight log's tenth
    int lifeStyle = 0;
    // A daily budget in kcal the user set on My Data in place of the computed one; nothing to use the computed.
    std::optional<int> ownBudget;
};

// What the BMR panel computes and the Planner reads: the Harris-Benedict rate before the lifestyle factor, the
// factor, and their product rounded (half to even) as the computed daily energy budget in kcal. `budget` is the
// budget in force, the user's own when one is set: every reader of the budget takes that one.
struct BodyMetrics {
    double bmr = 0;
    double lifestyleFactor = 1.0;
    qint64 computedBudget = 0;
    qint64 budget = 0;
    bool ownBudget = false;

    // The energy a day may take, unrounded, for a line drawn at it: the own budget when set.
    double dailyNeed() const { return ownBudget ? double(budget) : bmr * lifestyleFactor; }
};

} // namespace zv
