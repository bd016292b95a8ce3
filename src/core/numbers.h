#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace zv {

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2). NaN gives 0;
// values beyond the range of qint64 saturate at its ends.
qint64 roundHalfEven(double x);

// Rounds x to `decimals` places the way the program has always done it: divide by 10^-decimals (the double
// nearest to it, e.g. 0.01), round half-even, multiply back by the same factor. Because 0.01 is not exact in
// binary, the half cases come out as the doubles dictate (0.125 -> 0.12, 0.135 -> 0.14). A negative count rounds
// to tens, hundreds, ... Non-finite input comes back unchanged.
double roundTo(double x, int decimals);

// General number format: fixed notation unless the exponent calls for scientific, at most `significantDigits`
// significant digits, trailing zeros and a trailing decimal separator dropped, the locale's decimal separator
// and no thousands separator (30.8642 with 4 -> "30.86", 25.0 -> "25", 1860 -> "1860").
// Infinity and NaN give an empty string: the callers that could divide by zero guard against it before they
// format, so an empty text in a panel means a missing guard, never a misleading "inf".
QString formatGeneral(double x, int significantDigits = 15, const QLocale& locale = QLocale::system());

// The general format with 15 significant digits: the shortest text that shows a rounded value as it is meant
// (62.39 -> "62.39", 62.30 -> "62.3").
QString formatShortest(double x, const QLocale& locale = QLocale::system());

// The whole number a digits-only field holds: digits with blanks around them and nothing else. Empty, signs,
// blanks between digits or a value beyond int give nothing.
std::optional<int> wholeNumber(const QString& fieldText);
// The same for a value about to be stored: anything else throws zv::Error, the conversion error the user is shown.
int requireWholeNumber(const QString& fieldText);

// A number written with "." as its decimal point, as the settings file, the catalogs and the partner fields hold
// them, whatever the system's separator: an optional sign, digits with at most one ".", an optional exponent,
// nothing else (so blanks between digits, or only the "." of a field, are no number). Non-finite gives nothing.
std::optional<double> parseDotNumber(const QString& text);
// Whether a field's text, blanks around it aside, holds such a number: an empty or unfinished field (the pound
// field's bare ".") holds nothing to convert yet.
bool holdsDotNumber(const QString& fieldText);

} // namespace zv
