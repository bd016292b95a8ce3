#pragma once

#include <QColor>

class QPalette;

namespace zv::ui {

// The contrast ratio of two colours as the web content accessibility guidelines define it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// The lightest grey between `text` and `background` that still reads on `background` at 4.5:1 (the least the
// guidelines ask of normal text), so that a hint looks quieter than the text around it and stays readable.
QColor readableGrey(const QColor& background, const QColor& text);

// A palette whose placeholder text (the grey hint in an empty field) reads on its fields at 4.5:1; styles draw
// it as the text at half opacity, which gives about 3.5:1 on white.
void makePlaceholderReadable(QPalette& palette);

} // namespace zv::ui
