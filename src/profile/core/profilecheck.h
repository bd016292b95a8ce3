#pragma once

#include "core/bodydata.h"
#include "core/outcome.h"

#include <QString>

#include <optional>

namespace zv::profile {

// What Save on the My Data page checks before it stores the profile.

// The page's fields as they stand: the texts as typed (the number fields right-aligned with leading blanks), and
// the gender radio buttons, none of which is checked before the user's first choice without a settings file.
struct ProfileInput {
    QString name;
    QString height;
    QString age;
    QString startWeight; // the kilogram fields; the pound fields are never read by Save
    QString goalWeight;
    QString currentWeight;
    std::optional<bool> isFemale;
    QString ownBudget; // empty: the computed budget
};

// The fields in the order they are checked.
enum class ProfileField { Name, Height, Age, StartWeight, GoalWeight, CurrentWeight, OwnBudget, Gender };

// Why Save stores nothing: the refusal's kind is the field that failed, its message the balloon's text. A field's
// refusal is a balloon hint at the page's picture frame with _("Please, enter valid data."); the missing gender is
// one at the "Female" button with _("Please tell us your gender..."). An own budget outside the settings key's
// range is one at the own-budget field with a message that names the range. All under refusalTitle(), with the
// error icon, for kProfileBalloonMs.
using ProfileRefusal = zv::Refusal<ProfileField>;
inline constexpr int kProfileBalloonMs = 3500;

// The balloon's title for a refusal at that field: _("Error"), but the untranslated "Error" for the gender.
QString refusalTitle(ProfileField field);

// The refusal of an own budget outside its range, naming the range.
QString ownBudgetRangeMessage();

// Save's result: the profile to store, or why nothing is stored.
using ProfileCheck = zv::Outcome<UserProfile, ProfileField>;

// Checks the fields in the order name, height, age, start, goal and current weight, own budget, then the gender,
// and stops at the first that fails. The name fails when it is only blanks; each number field when it holds no
// whole number (empty, blanks between digits); the height also when it is 0, which would leave every body measure
// undefined. The own budget may be empty (no own budget); otherwise it must be a whole number in the range of its
// settings key. Without a refusal: `stored` with the page's values in place, the name as typed (not trimmed), so
// the values the page does not show (the way of life) stay as they are.
ProfileCheck checkProfile(const ProfileInput& input, UserProfile stored);

} // namespace zv::profile
