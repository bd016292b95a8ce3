/*
 * Formats a diagnostic as its location and message, and records each error before handing that
 * same entry to the sink.
 */
#include "diagnostics.h"

namespace zv::gendata {

QString Diagnostic::toString() const
{
    const QString where = line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
    return where + QStringLiteral(": ") + what;
}

void Diagnostics::error(const QString& file, int line, const QString& what)
{
    m_errors.push_back({file, line, what});
    if (m_sink)
        m_sink(m_errors.back());
}

} // namespace zv::gendata
