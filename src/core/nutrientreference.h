#pragma once

#include <QString>

namespace zv {

// The published daily references the nutrients are measured against, both for an adult's 2,000 kcal day, in the
// order My Data lists them. One reading of the setting for every page that shows or sets it.
enum class NutrientReference {
    UsDailyValues = 0,      // FDA, 21 CFR 101.9 as amended by the 2016 rule
    EuReferenceIntakes = 1, // Regulation (EU) No 1169/2011, Annex XIII, Part B
};

// The reference the settings hold ("US" or "EU", case and blanks aside); anything else, an empty value among them,
// means the language's own: the EU's in the Serbian interface, the US's in the English one.
NutrientReference nutrientReferenceFromSetting(const QString& stored, bool serbianInterface);
// What the settings store for it.
QString nutrientReferenceSetting(NutrientReference reference);

} // namespace zv
