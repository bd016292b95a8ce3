/*
 * Holds the field rules shared by the add dialogs and the import. Numbers must be dot-decimal text
 * within an inclusive range. Names are checked for blanks, line-breaking characters, the delimiter
 * and length, and travellingName rewrites a name so that it fits on one line. Lines are built by
 * joining the fields with Delimiter and read back with SplitText. On reading, the number fields
 * are checked first, then the name is cleaned and checked, and the numbers are kept with only
 * their inner blanks removed.
 */
#include "exchange/records.h"

#include "core/translation.h"
#include "exchange/splittext.h"

namespace zv::exchange {

namespace {

bool inRange(const QString& text, double highest)
{
    // This test comes first because withoutInnerBlanks would otherwise glue "1 0" into 10. "5
    // .994" passes, becomes "5.994", and 5.994 ≤ 99.999 holds.
    if (hasBlankBetweenDigits(text))
        return false;
    const std::optional<double> value = dotNumber(withoutInnerBlanks(text));
    return value && *value >= 0.0 && *value <= highest;
}

// Characters that cannot stand in a one-line name: C0 and C1 controls (CR, LF and tab among them), DEL, and the
// Unicode line and paragraph separators.
bool breaksTheLine(QChar c)
{
    const char16_t u = c.unicode();
    // Below 0x20 are tab, LF and CR; 0x7F to 0x9F are DEL and the C1 controls.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

bool hasLineBreaker(const QString& text)
{
    for (const QChar c : text)
        if (breaksTheLine(c))
            return true;
    return false;
}

qsizetype codePoints(const QString& text)
{
    // Each surrogate pair counts once because its low half is subtracted. Three characters outside
    // the Basic Multilingual Plane have size 6 and give 3.
    qsizetype n = text.size();
    for (const QChar c : text)
        if (c.isLowSurrogate())
            --n;
    return n;
}

} // namespace

bool hasBlankBetweenDigits(const QString& text)
{
    bool afterDigit = false; // the last non-blank character was a digit
    bool blankSince = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            // A blank only arms the check when it follows a digit. In "5 .994" the point then
            // clears it, and leading blanks never set it.
            blankSince = afterDigit;
            continue;
        }
        const bool digit = c >= u'0' && c <= u'9';
        if (digit && blankSince)
            return true;
        afterDigit = digit;
        blankSince = false;
    }
    return false;
}

NameFault nameFault(const QString& name)
{
    // Blank is tested first. trimmed() removes tabs and line breaks, so a name of only tabs is
    // Blank, not ControlCharacter.
    if (name.trimmed().isEmpty())
        return NameFault::Blank;
    if (hasLineBreaker(name))
        return NameFault::ControlCharacter;
    if (name.contains(Delimiter))
        return NameFault::Delimiter;
    // Counted only when the UTF-16 length allows it to be over, so that an import's check stays a comparison.
    if (name.size() > MaxNameLength && codePoints(name) > MaxNameLength)
        return NameFault::TooLong;
    return NameFault::None;
}

QString nameFaultText(NameFault fault)
{
    switch (fault) {
    case NameFault::None:
    case NameFault::Blank:
        return QString();
    case NameFault::ControlCharacter:
        return zv::_("The name must not hold a line break, a tab or another control character.");
    case NameFault::Delimiter:
        return zv::_("The name must not hold the text \"%1\", which separates the fields of exchange files.")
            .arg(Delimiter);
    case NameFault::TooLong:
        return zv::_("The name must not be longer than %1 characters.").arg(MaxNameLength);
    }
    return QString();
}

QString travellingName(const QString& name, bool* changed)
{
    QString result = name;
    bool replaced = false;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (breaksTheLine(result.at(i))) {
            // Each character is replaced one for one, so the length is unchanged and every index
            // stays valid.
            result[i] = u' ';
            replaced = true;
        }
    }
    qsizetype at = 0;
    while ((at = result.indexOf(Delimiter, at)) >= 0) {
        // Only the first and last character of each occurrence become blanks. The search then
        // resumes after the occurrence.
        result[at] = u' ';
        result[at + Delimiter.size() - 1] = u' ';
        at += Delimiter.size();
        replaced = true;
    }
    if (changed)
        *changed = replaced;
    return result;
}

QString withoutInnerBlanks(const QString& text)
{
    qsizetype first = 0;
    // The blanks before the first and after the last non-blank character are kept. For example, "
    // 5 .9 " gives "  5.9 ". A text of only blanks comes back whole.
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    qsizetype end = text.size();
    while (end > first && text.at(end - 1).isSpace())
        --end;
    QString result = text.left(first);
    for (qsizetype i = first; i < end; ++i)
        if (!text.at(i).isSpace())
            result += text.at(i);
    result += text.mid(end);
    return result;
}

std::optional<double> dotNumber(const QString& text)
{
    // "." alone has no digit, a second point and any sign end the scan, and empty text returns
    // nothing.
    const QString t = text.trimmed();
    bool digit = false;
    bool point = false;
    for (const QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit)
        return std::nullopt;
    // Only digits and one point are left, which the C locale reads ("5." and ".5" included).
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Each limit is inclusive, and dotNumber already refuses a sign.
bool isValidCoefficient(const QString& text) { return inRange(text, 99.999); }

bool isValidKcal(const QString& text) { return inRange(text, 999.9); }

bool isValidNutrient(const QString& text) { return inRange(text, 99.9); }

bool isValidName(const QString& name) { return nameFault(name) == NameFault::None; }

// The fields are joined as stored; writeRecords has already passed the name through
// travellingName.
QString activityLine(const store::ActivityRecord& record) { return record.name + Delimiter + record.coefficient; }

QString foodLine(const store::FoodRecord& record)
{
    return QStringList{record.name, record.kcal, record.protein, record.fat, record.carbs}.join(Delimiter);
}

std::optional<store::ActivityRecord> parseActivityLine(const QString& line)
{
    const QStringList fields = SplitText(Delimiter, line, 2);
    // The number field is checked before the name, so a line with too many fields fails here.
    if (fields.size() != 2 || !isValidCoefficient(fields.at(1)))
        return std::nullopt;
    // Cleaning before the check lets a tab from an older file pass as a blank. A name of only a
    // tab becomes " " and is then refused as Blank.
    const QString name = travellingName(fields.at(0));
    if (!isValidName(name))
        return std::nullopt;
    // The stored coefficient keeps its outer blanks and loses only its inner ones.
    return store::ActivityRecord{name, withoutInnerBlanks(fields.at(1))};
}

std::optional<store::FoodRecord> parseFoodLine(const QString& line)
{
    const QStringList fields = SplitText(Delimiter, line, 5);
    if (fields.size() != 5 || !isValidKcal(fields.at(1)) || !isValidNutrient(fields.at(2))
        || !isValidNutrient(fields.at(3)) || !isValidNutrient(fields.at(4)))
        return std::nullopt;
    const QString name = travellingName(fields.at(0));
    if (!isValidName(name))
        return std::nullopt;
    // All four numbers are stored the same way as the coefficient: outer blanks kept, inner blanks
    // removed.
    return store::FoodRecord{name, withoutInnerBlanks(fields.at(1)), withoutInnerBlanks(fields.at(2)),
                             withoutInnerBlanks(fields.at(3)), withoutInnerBlanks(fields.at(4))};
}

} // namespace zv::exchange
