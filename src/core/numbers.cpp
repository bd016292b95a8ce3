/*
 * Rounding, formatting and parsing of numbers for fields and stored values. roundTo scales by a
 * decimal factor and rounds the result through roundHalfEven. formatShortest is formatGeneral
 * fixed at 15 digits, and requireWholeNumber and holdsDotNumber wrap wholeNumber and
 * parseDotNumber, the first turning a failure into a zv::Error.
 */
#include "core/numbers.h"

#include "core/error.h"
#include "core/translation.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace zv {

qint64 roundHalfEven(double x)
{
    if (std::isnan(x))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // The range is checked before the cast below can see a value out of range. The test x < -limit
    // lets -2^63 itself through, since it fits.
    if (x >= limit)
        return std::numeric_limits<qint64>::max();
    if (x < -limit)
        return std::numeric_limits<qint64>::min();

    const double below = std::floor(x);
    const double fraction = x - below; // exact for every finite double
    double result = below;
    // For 2.5, below is 2 and the fraction is 0.5; fmod gives 0, so the result stays 2. For -2.5,
    // below is -3 and fmod gives -1, so the result becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        result = below + 1.0;
    if (result >= limit)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(result);
}

double roundTo(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    // The factor is the double nearest to 10^-decimals, the same value a literal such as 0.01 has, so the
    // binary half cases fall exactly as the recipe "x / 0.01, round, * 0.01" makes them fall.
    const std::string literal = "1e" + std::to_string(-decimals);
    // With decimals 2 the text is "1e-2", which strtod reads as the same double as the literal
    // 0.01. With decimals -2 it reads "1e2", which is 100.
    const double factor = std::strtod(literal.c_str(), nullptr);
    // A count far out of range makes the factor underflow to 0 or overflow to infinity, as with
    // "1e-400". The input then comes back unchanged.
    if (factor == 0.0 || !std::isfinite(factor))
        return x;
    const double scaled = x / factor;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) // 2^52: already an integer
        return x;
    // For roundTo(1234.0, -2), the factor is 100 and scaled is 12.34. That rounds to 12, and 12
    // times 100 gives 1200.
    return static_cast<double>(roundHalfEven(scaled)) * factor;
}

QString formatGeneral(double x, int significantDigits, const QLocale& locale)
{
    if (!std::isfinite(x))
        return QString();
    // The comparison is also true for -0.0, and assigning 0.0 drops the sign.
    if (x == 0.0)
        x = 0.0; // no "-0"
    if (significantDigits < 1)
        significantDigits = 1;
    if (significantDigits > 17)
        significantDigits = 17;
    QLocale plain = locale;
    // The caller's locale options are kept, but grouping is switched off and trailing-zero padding
    // removed, so 25.0 prints as "25".
    plain.setNumberOptions((locale.numberOptions() | QLocale::OmitGroupSeparator)
                           & ~QLocale::IncludeTrailingZeroesAfterDot);
    return plain.toString(x, 'g', significantDigits);
}

QString formatShortest(double x, const QLocale& locale) { return formatGeneral(x, 15, locale); }

std::optional<int> wholeNumber(const QString& fieldText)
{
    const QString t = fieldText.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The digit check refuses "+5" and "-5", which toInt alone would accept.
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    // ok is false here only for digits beyond int, such as "3000000000".
    const int v = t.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

int requireWholeNumber(const QString& fieldText)
{
    if (const std::optional<int> v = wholeNumber(fieldText))
        return *v;
    throw Error(_("'%1' is not a valid integer value").arg(fieldText.trimmed()));
}

std::optional<double> parseDotNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // isDigit checks the bound itself, so each scan can run up to the end of the text.
    auto isDigit = [&](qsizetype at) { return at < n && text.at(at) >= u'0' && text.at(at) <= u'9'; };
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    // Digits are counted on both sides of the point, so ".5" and "5." pass, while "." or "-" alone
    // give nothing.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
            ++i;
        // An exponent mark needs at least one digit, so "1e" and "1e+" give nothing.
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    // Any character left over fails, a trailing blank included; holdsDotNumber trims the text
    // before calling.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool holdsDotNumber(const QString& fieldText) { return parseDotNumber(fieldText.trimmed()).has_value(); }

} // namespace zv
