#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zv {

// What is wrong with a compiled message catalog (GNU MO format, either byte order), or nothing when gettext may
// be given it. gettext trusts every offset and length in the file, so a damaged table makes its look-up read
// outside the file: each table, string and hash entry is checked against the file's bytes before use. The
// header entry (the translation of the empty message id) must declare the UTF-8 character set, since the texts
// go straight into QString as UTF-8.
// The text is for the log, in English.
std::optional<QString> moFileProblem(const QByteArray& bytes);

} // namespace zv
