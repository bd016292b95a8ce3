/*
 * Checks a table-name prefix read from settings against a strict ASCII identifier rule, falling
 * back to "en" when it fails.
 */
#include "store/tableprefix.h"

namespace zv::store {

bool isPlainIdentifier(const QString& text)
{
    // A leading digit is rejected before the loop: "1en" fails, "en1" passes.
    if (text.isEmpty() || (text.front() >= u'0' && text.front() <= u'9'))
        return false;
    for (const QChar c : text) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    }
    return true;
}

QString safeTablePrefix(const QString& prefix) { return isPlainIdentifier(prefix) ? prefix : QStringLiteral("en"); }

} // namespace zv::store
