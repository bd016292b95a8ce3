#pragma once

#include <QList>
#include <QString>

#include <limits>

namespace zv {

// The keys of the user's settings file "zv.ini": each key's section, name, type, default and, for numbers, the
// range its field can hold. Every read and write of the file goes through one of these, so a key is spelled
// once and read with the same default everywhere. IniFile reads and writes them typed (IniFile::read(key),
// IniFile::entry(key, value)).
namespace keys {

struct TextKey {
    const char* section;
    const char* name;
    const char* defaultValue;
};

// A number outside minimum..maximum reads as the default, like one that does not convert: the range is what the
// control showing the value can hold.
struct IntegerKey {
    const char* section;
    const char* name;
    int defaultValue;
    int minimum = std::numeric_limits<int>::min();
    int maximum = std::numeric_limits<int>::max();
};

// A number that may be left unset: stored empty (or missing) when unset. A value outside minimum..maximum, or one
// that does not convert, reads as unset, so a hand-edited file never gives a number the field would refuse.
struct OptionalIntegerKey {
    const char* section;
    const char* name;
    int minimum;
    int maximum;
};

// Stored as 1 or 0; any number but 0 reads as true.
struct FlagKey {
    const char* section;
    const char* name;
    bool defaultValue;
};

// --- [Settings] ---
// The interface's language ("en_US" or "sr") and the table prefix of the catalog that goes with it.
inline constexpr TextKey Language{"Settings", "Lang", "en_US"};
inline constexpr TextKey TablePrefix{"Settings", "DB_Prefix", "en"};
// The Activities' duration in minutes, written at quit.
inline constexpr IntegerKey Duration{"Settings", "min", 60, 0, 999};
inline constexpr IntegerKey FatLevel{"Settings", "FatLevel", 30, 0, 99};
inline constexpr FlagKey LoadImages{"Settings", "LoadImages", true};
inline constexpr FlagKey StartMaximized{"Settings", "StartMaximized", false};
// Any number: one the theme list does not know shows no choice and paints the last style.
inline constexpr IntegerKey ColorStyle{"Settings", "ColorStyle", 1};
inline constexpr FlagKey Chart3D{"Settings", "3DChart", true};
// The published daily reference the Planner's nutrients are measured against: "US" (the FDA's Daily Values) or
// "EU" (the Reference Intakes of Regulation (EU) No 1169/2011). Empty or anything else: the interface language's
// own, the EU's in Serbian and the US's in English.
inline constexpr TextKey NutrientReference{"Settings", "NutrientReference", ""};
// The reference's values scaled to the daily budget (each x budget / 2,000 kcal) instead of as published.
inline constexpr FlagKey NutrientReferenceScaled{"Settings", "NutrientReferenceScaled", false};

// --- [Morvin] ---
// The Foods' portion in grams, written at quit.
inline constexpr IntegerKey Portion{"Morvin", "gr", 100, 0, 9999};
inline constexpr TextKey Name{"Morvin", "ime", ""};
inline constexpr FlagKey Female{"Morvin", "Gender", true};
inline constexpr IntegerKey Age{"Morvin", "Age", 18, 0, 999};
inline constexpr IntegerKey Height{"Morvin", "visina", 180, 0, 999};
inline constexpr IntegerKey StartWeight{"Morvin", "tezina-start", 100, 0, 999};
inline constexpr IntegerKey GoalWeight{"Morvin", "tezina-cilj", 70, 0, 999};
inline constexpr IntegerKey CurrentWeight{"Morvin", "tezina-trenutna", 100, 0, 999};
// The index in the lifestyle list, whose six entries have a factor each.
inline constexpr IntegerKey LifeStyle{"Morvin", "LifeStyle", 0, 0, 5};
// The user's own daily budget in kcal, which replaces the computed one; unset, the computed budget counts. The
// range keeps out a slip of the finger (0, a missing digit) and fits the four places of its field.
inline constexpr OptionalIntegerKey OwnBudget{"Morvin", "OwnBudget", 500, 9999};
// The user's own daily targets of the nine nutrients, which replace the reference's; unset, the reference counts.
// Grams, but milligrams for cholesterol, sodium and calcium; the range fits the field's places.
inline constexpr OptionalIntegerKey OwnFat{"Morvin", "OwnFat", 1, 999};
inline constexpr OptionalIntegerKey OwnSaturatedFat{"Morvin", "OwnSaturatedFat", 1, 999};
inline constexpr OptionalIntegerKey OwnCholesterol{"Morvin", "OwnCholesterol", 1, 9999};
inline constexpr OptionalIntegerKey OwnProtein{"Morvin", "OwnProtein", 1, 999};
inline constexpr OptionalIntegerKey OwnSodium{"Morvin", "OwnSodium", 1, 9999};
inline constexpr OptionalIntegerKey OwnCarbohydrate{"Morvin", "OwnCarbohydrate", 1, 999};
inline constexpr OptionalIntegerKey OwnFiber{"Morvin", "OwnFiber", 1, 999};
inline constexpr OptionalIntegerKey OwnSugars{"Morvin", "OwnSugars", 1, 999};
inline constexpr OptionalIntegerKey OwnCalcium{"Morvin", "OwnCalcium", 1, 9999};
// The nine in the order of the diary's nutrient columns: fat, saturated fat, cholesterol, protein, sodium,
// carbohydrate, fibre, sugars, calcium.
inline constexpr OptionalIntegerKey OwnNutrientTargets[] = {
    OwnFat, OwnSaturatedFat, OwnCholesterol, OwnProtein, OwnSodium, OwnCarbohydrate, OwnFiber, OwnSugars, OwnCalcium};

// One row of the table, whatever the key's type, for code that goes over all keys.
struct KeyInfo {
    enum class Type { Text, Integer, OptionalInteger, Flag };
    QString section;
    QString name;
    Type type;
    QString defaultValue; // as the file would hold it; empty for an optional integer
    int minimum = 0;      // Integer and OptionalInteger only
    int maximum = 0;
};

// Every key above, in the order of this file.
const QList<KeyInfo>& table();

} // namespace keys

} // namespace zv
