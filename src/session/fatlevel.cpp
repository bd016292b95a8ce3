/*
 * Builds a FatLevel from the field's text, keeping the text as typed.
 */
#include "session/fatlevel.h"

#include "core/numbers.h"

namespace zv {

FatLevel FatLevel::fromText(const QString& text) { return {wholeNumber(text), text}; }

} // namespace zv
