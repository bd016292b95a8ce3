/*
 * Checks the My Data page's typed fields in a fixed order and returns either the stored profile
 * with the page's values put in or the first field that failed, together with its balloon message.
 * Four number fields share one rule, parsing with wholeNumber and bounding from below, and a table
 * drives them. The own budget is optional but also has an upper bound taken from its settings key,
 * and ownBudgetRangeMessage words that refusal. refusalTitle gives the title to show with any
 * refusal.
 */
#include "profile/core/profilecheck.h"

#include "core/numbers.h"
#include "core/settingskeys.h"
#include "core/translation.h"

namespace zv::profile {

QString refusalTitle(ProfileField field)
{
    return field == ProfileField::Gender ? QStringLiteral("Error") : zv::_("Error");
}

QString ownBudgetRangeMessage()
{
    return zv::_("Enter your own daily budget as a whole number from %1 to %2 kcal, or leave the field empty to use "
                 "the computed budget.")
        .arg(keys::OwnBudget.minimum)
        .arg(keys::OwnBudget.maximum);
}

ProfileCheck checkProfile(const ProfileInput& input, UserProfile stored)
{
    // Every refusal except the own budget's and the gender's uses this one message.
    const auto refuse = [](ProfileField field) { return ProfileRefusal{field, zv::_("Please, enter valid data.")}; };
    if (input.name.trimmed().isEmpty())
        return refuse(ProfileField::Name);

    // The table's order is the order of checking, so an empty height is reported before a bad age.
    // `value` points at the UserProfile member that each text fills.
    const struct {
        ProfileField field;
        const QString& text;
        int UserProfile::*value;
        // The lower bound is 1 only for the height, so 0 cm is refused while an age or a weight of
        // 0 passes.
        int lowest;
    } numbers[] = {
        {ProfileField::Height, input.height, &UserProfile::height, 1},
        {ProfileField::Age, input.age, &UserProfile::age, 0},
        {ProfileField::StartWeight, input.startWeight, &UserProfile::startWeight, 0},
        {ProfileField::GoalWeight, input.goalWeight, &UserProfile::goalWeight, 0},
    };
    for (const auto& number : numbers) {
        const std::optional<int> value = wholeNumber(number.text);
        if (!value || *value < number.lowest)
            return refuse(number.field);
        // `stored` is a copy, so values written here before a later refusal never reach the
        // caller.
        stored.*number.value = *value;
    }
    // Whole kilograms as the field holds them; the weight log keeps tenths.
    const std::optional<int> current = wholeNumber(input.currentWeight);
    if (!current || *current < 0)
        return refuse(ProfileField::CurrentWeight);
    stored.currentWeight = *current;

    std::optional<int> ownBudget;
    // A blank field means no own budget. Any other text must parse and lie within the key's
    // inclusive minimum and maximum.
    if (!input.ownBudget.trimmed().isEmpty()) {
        ownBudget = wholeNumber(input.ownBudget);
        if (!ownBudget || *ownBudget < keys::OwnBudget.minimum || *ownBudget > keys::OwnBudget.maximum)
            return ProfileRefusal{ProfileField::OwnBudget, ownBudgetRangeMessage()};
    }

    // The gender comes last, so a user with a bad number sees that number's balloon before being
    // asked for a gender.
    if (!input.isFemale)
        return ProfileRefusal{ProfileField::Gender, zv::_("Please tell us your gender...")};
    // These are assigned only once every check has passed; the name keeps its blanks as typed.
    stored.isFemale = *input.isFemale;
    stored.ownBudget = ownBudget;
    stored.name = input.name;
    return stored;
}

} // namespace zv::profile
