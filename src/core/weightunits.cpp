/*
 * Converts the kilogram and pound field texts both ways. Each input is trimmed, read with
 * parseDotNumber, and turned into a zv::Error when it does not read. The three text conversions
 * share one factor and differ only in how they round and format the result.
 */
#include "core/weightunits.h"

#include "core/error.h"
#include "core/numbers.h"
#include "core/translation.h"

#include <QLocale>

#include <optional>

namespace zv {

namespace {

// The international pound in kilograms, used as the factor in both directions.
constexpr double kgPerPound = 0.45359237;

// The masked weight fields hold digits with "." as the decimal mark, whatever the system's separator is.
double numberOrThrow(const QString& text)
{
    const QString trimmed = text.trimmed();
    const std::optional<double> value = parseDotNumber(trimmed);
    if (!value)
        throw zv::Error(zv::_("'%1' is not a valid floating point value").arg(trimmed));
    return *value;
}

} // namespace

double kgToLb(double kg) { return roundTo(kg / kgPerPound, 1); }

QString kgToLbText(const QString& kgText) { return formatShortest(kgToLb(numberOrThrow(kgText)), QLocale::c()); }

QString lbToKgText(const QString& lbText)
{
    const double lb = numberOrThrow(lbText);
    // For example, "220.5" becomes 220.5 × 0.45359237 = 100.017…, which is rounded to the whole
    // "100".
    return QString::number(roundHalfEven(lb * kgPerPound));
}

QString lbToKgTenthsText(const QString& lbText)
{
    // The 'f' format with one place always writes a tenth: "44.1" gives 20.0034…, which is written
    // as "20.0".
    return QString::number(roundTo(numberOrThrow(lbText) * kgPerPound, 1), 'f', 1);
}

} // namespace zv
