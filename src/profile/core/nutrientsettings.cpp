/*
 * Builds the own-target fields from the diary's nutrient table, reads the nutrient settings into a
 * form the page can show, and turns a saved form back into settings entries. The form travels as
 * text: reading turns each stored integer into digits, and saving trims, parses and range-checks
 * them against the same keys, so an empty field is read and written as no value. Saving stops at
 * the first bad field and returns a refusal in place of entries.
 */
#include "profile/core/nutrientsettings.h"

#include "core/numbers.h"
#include "core/settingskeys.h"
#include "core/translation.h"
#include "store/diary.h"

namespace zv::profile {

const std::array<NutrientTargetField, kNutrientTargetCount>& nutrientTargetFields()
{
    // Built once, on the first call. Field i takes its role and label from the diary's entry i and
    // is saved under keys::OwnNutrientTargets[i], so the two tables must keep the same order.
    static const std::array<NutrientTargetField, kNutrientTargetCount> fields = [] {
        std::array<NutrientTargetField, kNutrientTargetCount> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            const store::DiaryNutrientInfo& info = store::kDiaryNutrientInfo[i];
            // The unit follows the diary's milligrams flag: "mg" when it is set, otherwise "g".
            made[i] = {info.role, info.name, info.milligrams ? "mg" : "g"};
        }
        return made;
    }();
    return fields;
}

NutrientSettingsForm nutrientSettingsForm(const IniFile& ini, bool serbianInterface)
{
    NutrientSettingsForm form;
    form.reference = nutrientReferenceFromSetting(ini.read(keys::NutrientReference), serbianInterface);
    form.scaledToBudget = ini.read(keys::NutrientReferenceScaled);
    // A key with no value leaves its field empty; a stored 65 shows as "65".
    for (std::size_t i = 0; i < form.ownTargets.size(); ++i)
        if (const std::optional<int> own = ini.read(keys::OwnNutrientTargets[i]))
            form.ownTargets[i] = QString::number(*own);
    return form;
}

NutrientSettingsOutcome nutrientSettingsEntries(const NutrientSettingsForm& form, int* refusedField)
{
    // The reference and its scaling are never refused; only the own targets below can fail.
    QList<IniFile::Entry> entries{IniFile::entry(keys::NutrientReference, nutrientReferenceSetting(form.reference)),
                                  IniFile::entry(keys::NutrientReferenceScaled, form.scaledToBudget)};
    for (std::size_t i = 0; i < form.ownTargets.size(); ++i) {
        const keys::OptionalIntegerKey& key = keys::OwnNutrientTargets[i];
        const QString typed = form.ownTargets[i].trimmed();
        std::optional<int> value;
        // A blank field keeps `value` empty, and the key still goes into the entries, holding no
        // value.
        if (!typed.isEmpty()) {
            value = zv::wholeNumber(typed);
            // Bounds are inclusive: with a range of 1 to 999, "0" and "1000" are refused and "999"
            // passes.
            if (!value || *value < key.minimum || *value > key.maximum) {
                // The index is written only on a refusal; after a success the caller's int keeps
                // whatever it held.
                if (refusedField)
                    *refusedField = int(i);
                const NutrientTargetField& field = nutrientTargetFields()[i];
                // Returning here drops the entries gathered so far, so a refused save leaves
                // nothing to write.
                return zv::Refusal<NutrientSettingsRefusal>{
                    NutrientSettingsRefusal::TargetOutOfRange,
                    zv::_("The own target of %1 must be a whole number from %2 to %3 %4, or empty for the "
                          "reference's value.")
                        .arg(zv::_(field.label).toLower())
                        .arg(key.minimum)
                        .arg(key.maximum)
                        .arg(QLatin1String(field.unit))};
            }
        }
        entries.append(IniFile::entry(key, value));
    }
    return entries;
}

} // namespace zv::profile
