#include "exchange/records.h"

#include "exchange/splittext.h"

namespace zv::exchange {

namespace {

bool inRange(const QString& text, double highest)
{
    const std::optional<double> value = dotNumber(withoutInnerBlanks(text));
    return value && *value >= 0.0 && *value <= highest;
}

} // namespace

QString withoutInnerBlanks(const QString& text)
{
    qsizetype first = 0;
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

bool isValidCoefficient(const QString& text)
{
    return inRange(text, 99.999);
}

bool isValidKcal(const QString& text)
{
    return inRange(text, 999.9);
}

bool isValidNutrient(const QString& text)
{
    return inRange(text, 99.9);
}

bool isValidName(const QString& name)
{
    return !name.trimmed().isEmpty();
}

QString activityLine(const store::ActivityRecord& record)
{
    return record.name + Delimiter + record.coefficient;
}

QString foodLine(const store::FoodRecord& record)
{
    return QStringList{record.name, record.kcal, record.protein, record.fat, record.carbs}.join(Delimiter);
}

std::optional<store::ActivityRecord> parseActivityLine(const QString& line)
{
    const QStringList fields = SplitText(Delimiter, line, 2);
    if (fields.size() != 2 || !isValidName(fields.at(0)) || !isValidCoefficient(fields.at(1)))
        return std::nullopt;
    return store::ActivityRecord{fields.at(0), withoutInnerBlanks(fields.at(1))};
}

std::optional<store::FoodRecord> parseFoodLine(const QString& line)
{
    const QStringList fields = SplitText(Delimiter, line, 5);
    if (fields.size() != 5 || !isValidName(fields.at(0)) || !isValidKcal(fields.at(1))
        || !isValidNutrient(fields.at(2)) || !isValidNutrient(fields.at(3)) || !isValidNutrient(fields.at(4)))
        return std::nullopt;
    return store::FoodRecord{fields.at(0), withoutInnerBlanks(fields.at(1)), withoutInnerBlanks(fields.at(2)),
                             withoutInnerBlanks(fields.at(3)), withoutInnerBlanks(fields.at(4))};
}

} // namespace zv::exchange
