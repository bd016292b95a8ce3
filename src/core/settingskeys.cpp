/*
 * Builds one uniform table of the settings keys. Each info() overload turns a key of one type into
 * a KeyInfo row, converting its default to the text the file would hold. table() gathers the rows
 * once and hands the same list to every caller.
 */
#include "core/settingskeys.h"

namespace zv::keys {
namespace {

// The default is read as UTF-8, while section and name are taken as Latin-1. Minimum and maximum
// keep KeyInfo's 0.
KeyInfo info(const TextKey& key)
{
    return {QLatin1String(key.section), QLatin1String(key.name), KeyInfo::Type::Text,
            QString::fromUtf8(key.defaultValue)};
}

// The default becomes decimal text, as the file holds it (Duration's 60 becomes "60"), and the
// key's range is carried over.
KeyInfo info(const IntegerKey& key)
{
    return {QLatin1String(key.section),
            QLatin1String(key.name),
            KeyInfo::Type::Integer,
            QString::number(key.defaultValue),
            key.minimum,
            key.maximum};
}

// There is no default because an unset value is stored empty, so defaultValue stays an empty
// string and only the range is carried.
KeyInfo info(const OptionalIntegerKey& key)
{
    return {QLatin1String(key.section),
            QLatin1String(key.name),
            KeyInfo::Type::OptionalInteger,
            QString(),
            key.minimum,
            key.maximum};
}

// The default becomes "1" or "0", the form the file stores; minimum and maximum stay 0.
KeyInfo info(const FlagKey& key)
{
    return {QLatin1String(key.section), QLatin1String(key.name), KeyInfo::Type::Flag,
            key.defaultValue ? QStringLiteral("1") : QStringLiteral("0")};
}

} // namespace

const QList<KeyInfo>& table()
{
    // A function-local static is initialised once, on the first call, so the returned reference
    // stays valid for the rest of the program.
    static const QList<KeyInfo> rows{info(Language),
                                     info(TablePrefix),
                                     info(Duration),
                                     info(FatLevel),
                                     info(LoadImages),
                                     info(StartMaximized),
                                     info(ColorStyle),
                                     info(Chart3D),
                                     info(Portion),
                                     info(Name),
                                     info(Female),
                                     info(Age),
                                     info(Height),
                                     info(StartWeight),
                                     info(GoalWeight),
                                     info(CurrentWeight),
                                     info(LifeStyle),
                                     info(OwnBudget),
                                     info(NutrientReference),
                                     info(NutrientReferenceScaled),
                                     info(OwnFat),
                                     info(OwnSaturatedFat),
                                     info(OwnCholesterol),
                                     info(OwnProtein),
                                     info(OwnSodium),
                                     info(OwnCarbohydrate),
                                     info(OwnFiber),
                                     info(OwnSugars),
                                     info(OwnCalcium)};
    return rows;
}

} // namespace zv::keys
