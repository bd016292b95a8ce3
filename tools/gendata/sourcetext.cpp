/*
 * Line splitting and the simple text checks that the source readers apply to single fields.
 */
#include "sourcetext.h"

#include <QRegularExpression>

#include <algorithm>

namespace zv::gendata {

// Empty input gives no lines. "a\n\nb" gives "a", "", "b", keeping the empty middle line so that
// readers can report it at its own line number.
std::vector<QByteArray> splitLines(const QByteArray& data)
{
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArray line = data.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool isDecimal(const QString& text)
{
    // Accepts "7.30" and "0"; rejects ".5", "7,3", "+7.3" and "1e1".
    static const QRegularExpression re(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return re.match(text).hasMatch();
}

// The size is checked first, so isDigits("0100", 4) holds but isDigits("100", 4) fails.
bool isDigits(const QString& text, int count) { return text.size() == count && isDigitsOnly(text); }

bool isDigitsOnly(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace zv::gendata
