#pragma once

#include "core/outcome.h"

#include <QString>

namespace zv::activities {

// The check the add-activity dialog (AddActivityDialog) makes when its Add button is pressed, and what it
// stores. The dialog calls checkNewActivity() with the texts of ImeAktivnosti and Koeficijent; when the check
// refuses, it shows the refusal's message in a balloon at the field its kind names (refusalTitle(), error icon,
// kActivityBalloonMs) and focuses that field; when it passes it hands the NewActivity's name and coefficient to
// Catalog::addActivity unchanged.
enum class ActivityField {
    Name,        // ImeAktivnosti
    Coefficient, // Koeficijent
};

// What to store.
struct NewActivity {
    QString name;
    QString coefficient;
};

using ActivityEntryCheck = zv::Outcome<NewActivity, ActivityField>;
inline constexpr int kActivityBalloonMs = 2000;

// The balloon's title for a refusal at either field.
QString refusalTitle(ActivityField field);

// In this order:
//  1. a name that is empty after trimming blanks: "You must enter the type of the activity."; a name that could
//     not travel in an exchange file (a line break, a tab or another control character, the text "|delimiter|",
//     more than exchange::MaxNameLength characters): exchange::nameFaultText();
//  2. a coefficient without a digit (the field holds only its "."), or one that does not read as a number from 0
//     to 99.999, which the mask "!99.999" never produces: "You  must enter the coefficient.".
// The name is stored as typed, blanks included. The coefficient is stored as the field shows it, with the blanks
// around it (" 5.994", "  .5  "), except that blanks between its characters are removed ("5 .994" -> "5.994"):
// every number reader ignores the blanks around a number, none accepts one inside it. So whatever the dialog
// stores, the calculator converts and an export imports again.
ActivityEntryCheck checkNewActivity(const QString& nameText, const QString& coefficientText);

// The confirmation asked before the user's activity of that name is removed: "Are you sure you want to delete"
// + " " + name + "?".
QString removeQuestion(const QString& name);

} // namespace zv::activities
