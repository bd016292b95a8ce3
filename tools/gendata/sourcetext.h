#pragma once

// Small pieces shared by the readers of the text sources.

#include <QByteArray>
#include <QString>

#include <vector>

namespace zv::gendata {

// Splits into lines, dropping a CR before each LF. A final line end does not start another line.
std::vector<QByteArray> splitLines(const QByteArray& data);

// A number as the sources write it: digits with an optional fraction after a point, no sign, no exponent.
bool isDecimal(const QString& text);

// Exactly `count` ASCII digits.
bool isDigits(const QString& text, int count);

// One or more ASCII digits and nothing else.
bool isDigitsOnly(const QString& text);

// The text in double quotes, as messages show input.
QString quoted(const QString& text);

} // namespace zv::gendata
