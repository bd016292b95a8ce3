#pragma once

// The My Data page's daily nutrient settings: which published reference the Planner measures the diary's
// nutrients against, as published or scaled to the user's budget, and an optional own target per nutrient. No
// widgets here: the page shows a NutrientSettingsForm and hands back what the user saved.

#include "core/inifile.h"
#include "core/nutrientreference.h"
#include "core/outcome.h"

#include <QList>
#include <QString>

#include <array>

namespace zv::profile {

inline constexpr int kNutrientTargetCount = 9;

// One own-target field, in the order of the diary's nutrient columns: fat, saturated fat, cholesterol, protein,
// sodium, carbohydrate, fibre, sugars, calcium.
struct NutrientTargetField {
    const char* role;  // its objectName after "OwnTarget_"
    const char* label; // for _()
    const char* unit;  // "g" or "mg"
};
const std::array<NutrientTargetField, kNutrientTargetCount>& nutrientTargetFields();

// The two references, in the order of the page's list.
using ReferenceChoice = zv::NutrientReference;

struct NutrientSettingsForm {
    ReferenceChoice reference = ReferenceChoice::UsDailyValues;
    bool scaledToBudget = false;
    std::array<QString, kNutrientTargetCount> ownTargets; // digits as the fields show them; empty for none

    bool operator==(const NutrientSettingsForm&) const = default;
};

// What the settings file holds, for the page: an unset or unknown reference is the interface language's own (the
// EU's in Serbian, the US's in English).
NutrientSettingsForm nutrientSettingsForm(const IniFile& ini, bool serbianInterface);

enum class NutrientSettingsRefusal { TargetOutOfRange };
using NutrientSettingsOutcome = zv::Outcome<QList<IniFile::Entry>, NutrientSettingsRefusal>;

// The entries to write for a saved form, all in one replace of the file. An own target must be a whole number
// the key's range holds (1 to 999 g, 1 to 9999 mg); anything else is refused naming the nutrient, and nothing is
// written. `refusedField` receives the index of the field refused.
NutrientSettingsOutcome nutrientSettingsEntries(const NutrientSettingsForm& form, int* refusedField = nullptr);

} // namespace zv::profile
