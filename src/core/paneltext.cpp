/*
 * Returns the text with the 0x1B escape put before each "[" and any escape already present turned
 * into a blank. Text holding neither comes back unchanged.
 */
#include "core/paneltext.h"

namespace zv {

namespace {

constexpr char16_t Escape = 0x1B;

} // namespace

QString panelLiteral(const QString& text)
{
    if (!text.contains(u'[') && !text.contains(QChar(Escape)))
        return text;
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == QChar(Escape)) {
            escaped += u' ';
            continue;
        }
        if (c == u'[')
            escaped += QChar(Escape);
        escaped += c;
    }
    return escaped;
}

} // namespace zv
