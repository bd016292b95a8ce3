#pragma once

#include <QString>

namespace zv {

// Panel texts are written with bracket tags ("[B]" bold, "[]" plain, a colour name...). A text that the user or a
// file supplies (an activity's or a food's name) goes in through panelLiteral(), so that it shows as typed:
// "Chili [B] hot" stays "Chili [B] hot" instead of turning the rest bold. Each "[" gets the escape character
// U+001B before it, which the panel reads as "show the next character as it stands"; an escape character of the
// text itself (no name can hold one now, an older catalog might) becomes a blank.
QString panelLiteral(const QString& text);

} // namespace zv
