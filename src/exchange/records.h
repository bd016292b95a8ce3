#pragma once

#include "store/catalog.h"

#include <QString>

#include <optional>

namespace zv::exchange {

// The two kinds of exchange file: the user's own activities (".morvina") and foods (".morvinn").
enum class FileKind { Activities, Foods };

// ----- Field rules ---------------------------------------------------------------------------------------------
// Numbers are stored and exchanged as text with "." as the decimal point, as the masked fields show them, leading
// and trailing blanks included (" 5.994", "  .5  "). The same rules decide what the add dialogs store and what an
// import accepts, so that whatever is stored exports and imports again.

// The text with the blanks between its first and last non-blank character removed ("5 .994" -> "5.994"); the
// blanks around it stay (" 5.994" stays " 5.994"). A blank between digits is what the masked field leaves when the
// first of two whole-number places is skipped, and no number reader accepts it.
QString withoutInnerBlanks(const QString& text);

// A number written with "." as the decimal point: digits with at most one ".", at least one digit, blanks around
// it allowed and nothing else (no sign, no exponent, no thousands separator). Independent of the system locale.
std::optional<double> dotNumber(const QString& text);

// The ranges the masked fields allow: a coefficient 0-99.999, kcal 0-999.9, protein, fat and carbohydrates 0-99.9.
// Each takes the text as typed or read: blanks around it and next to the point are passed over, a blank between
// two digits makes it invalid (hasBlankBetweenDigits()).
bool isValidCoefficient(const QString& text);
bool isValidKcal(const QString& text);
bool isValidNutrient(const QString& text);

// Whether the text holds a blank between two digits ("1 0", "2 1.0"): a number no reader takes, and no guess at
// what was meant (10, or 1 and 0) is safe. A blank next to the point ("5 .994") is what the masked field leaves.
bool hasBlankBetweenDigits(const QString& text);

// The longest name the add dialogs take and an import accepts, in characters (code points).
inline constexpr int MaxNameLength = 200;

// What keeps a name from travelling in an exchange file, in the order it is looked for.
enum class NameFault {
    None,
    Blank,            // empty, or blanks only
    ControlCharacter, // a line break, a tab or another control character: a line break would end the record
    Delimiter,        // the text "|delimiter|", which would split the name into two fields
    TooLong,          // more than MaxNameLength characters
};
NameFault nameFault(const QString& name);

// The translated text a dialog shows for a fault; empty for None and Blank (each dialog has its own text for a
// blank name).
QString nameFaultText(NameFault fault);

// A name is valid when it holds something besides blanks and has no other fault; it is stored as typed.
bool isValidName(const QString& name);

// The name as an exchange file can hold it: every control character (line breaks and tabs included) and every
// line or paragraph separator replaced by a blank, and each "|delimiter|" turned into " delimiter " so that it no
// longer splits the line. `changed` (when given) tells whether anything was replaced.
QString travellingName(const QString& name, bool* changed = nullptr);

// ----- Lines ---------------------------------------------------------------------------------------------------
// One record per line: the fields joined by "|delimiter|", no quoting. A field that itself holds "|delimiter|"
// cannot be written faithfully: it adds a field, which always ends up in the last (number) field when the line is
// read, so the import skips that line.

// "name|delimiter|coefficient"
QString activityLine(const store::ActivityRecord& record);
// "name|delimiter|kcal|delimiter|protein|delimiter|fat|delimiter|carbs": fat before carbohydrates, as the table.
QString foodLine(const store::FoodRecord& record);

// A record from a line (without its line end), or nothing when the line holds no valid entry: a blank name, a
// name longer than MaxNameLength, a missing field, or a number that does not read, holds a blank between digits
// or lies outside its range. The numbers come back through withoutInnerBlanks(); the name comes back as it
// stands except that control characters (a tab written by an older version) become blanks, as an export writes
// them. An activity line is split into at most 2 fields, a food
// line into at most 5, so a line with more fields than its kind has ends in a field that is no number.
std::optional<store::ActivityRecord> parseActivityLine(const QString& line);
std::optional<store::FoodRecord> parseFoodLine(const QString& line);

} // namespace zv::exchange
