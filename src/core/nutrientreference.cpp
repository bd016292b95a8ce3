/*
 * Maps the stored reference setting to the enum and back. Reading trims the value and ignores
 * case; writing always stores "US" or "EU", so a value written here reads back as the same
 * reference in either interface language.
 */
#include "core/nutrientreference.h"

namespace zv {

NutrientReference nutrientReferenceFromSetting(const QString& stored, bool serbianInterface)
{
    const QString value = stored.trimmed();
    if (value.compare(QLatin1String("US"), Qt::CaseInsensitive) == 0)
        return NutrientReference::UsDailyValues;
    if (value.compare(QLatin1String("EU"), Qt::CaseInsensitive) == 0)
        return NutrientReference::EuReferenceIntakes;
    return serbianInterface ? NutrientReference::EuReferenceIntakes : NutrientReference::UsDailyValues;
}

QString nutrientReferenceSetting(NutrientReference reference)
{
    return reference == NutrientReference::EuReferenceIntakes ? QStringLiteral("EU") : QStringLiteral("US");
}

} // namespace zv
