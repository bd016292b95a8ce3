/*
 * Splits text into fields by cutting the part before the first delimiter off the front, one field
 * at a time.
 */
#include "exchange/splittext.h"

namespace zv::exchange {

QStringList SplitText(const QString& delimiter, const QString& text, int maxCount)
{
    QStringList fields;
    QString rest = text;
    int number = 0;
    while (!rest.isEmpty()) {
        ++number;
        const qsizetype at = delimiter.isEmpty() ? -1 : rest.indexOf(delimiter, 0, Qt::CaseSensitive);
        // With maxCount 2, the second field takes the whole rest, delimiters included.
        if (at < 0 || (maxCount > 0 && number >= maxCount)) {
            fields.append(rest);
            rest.clear();
        } else {
            fields.append(rest.left(at));
            rest = rest.mid(at + delimiter.size());
        }
    }
    return fields;
}

} // namespace zv::exchange
