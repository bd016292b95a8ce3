#pragma once

#include <QString>

namespace zv::store {

// True for a non-empty run of ASCII letters, digits and '_' that does not start with a digit: a name that can be
// joined into a statement's table names without changing what the statement does.
bool isPlainIdentifier(const QString& text);

// The table prefix to use for a prefix read from the settings file: the text itself when it is a plain
// identifier, otherwise "en". The file is user-editable, so nothing else may reach a statement's text.
QString safeTablePrefix(const QString& prefix);

} // namespace zv::store
