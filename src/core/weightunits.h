#pragma once

#include <QString>

namespace zv {

// The kilogram and pound partner fields, "." as the decimal mark on both sides: kilograms to pounds rounds to 1
// decimal ("100" -> "220.5"); pounds to kilograms to what the kilogram field holds: whole kilograms on My Data
// ("220.5" -> "100"), tenths in the weight log ("190.5" -> "86.4", "44.1" -> "20.0"). All throw zv::Error("'<trimmed text>' is not a valid floating point value") when the text holds no
// number. My Data and the weight log convert with these, so a weight reads the same on both pages.
QString kgToLbText(const QString& kgText);
QString lbToKgText(const QString& lbText);
QString lbToKgTenthsText(const QString& lbText);

// The same conversion as a number: kilograms to pounds rounded to 1 decimal.
double kgToLb(double kg);

} // namespace zv
