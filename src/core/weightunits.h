#pragma once

#include <QString>

namespace zv {

// The kilogram and pound partner fields, "." as the decimal mark on both sides: kilograms to pounds rounds to 1
// decimal ("100" -> "220.5"); pounds to kilograms to whole kilograms ("220.5" -> "100"), what a kilogram field
// holds. Both throw zv::Error("'<trimmed text>' is not a valid floating point value") when the text holds no
// number. My Data and the weight log convert with these, so a weight reads the same on both pages.
QString kgToLbText(const QString& kgText);
QString lbToKgText(const QString& lbText);

// The same conversion as a number: kilograms to pounds rounded to 1 decimal.
double kgToLb(double kg);

} // namespace zv
