/*
 * Trims the blanks around the text, then hands it to parseDotNumber().
 */
#include "foods/core/selectedfood.h"

#include "core/numbers.h"

namespace zv::foods {

std::optional<double> readDotNumber(const QString& text) { return parseDotNumber(text.trimmed()); }

} // namespace zv::foods
