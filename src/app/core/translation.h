#pragma once

#include <QString>

// Marks a text for extraction without translating it where it stands (static tables, layout captions that the
// window translation replaces later).
#define N_(text) text

namespace zv {

// The translation of an English text (its own message id) in the catalog in force; the text itself when the
// catalog has no entry or no catalog is loaded.
QString _(const char* msgid);
QString _(const QString& msgid);

namespace translation {

// Makes the catalog of `code` the one in force: appDir + "locale/<code>/LC_MESSAGES/default.mo", or the folder
// of its first two letters when that file is missing. A missing catalog is no error (English). Returns false
// and turns translation off when the catalog does not declare UTF-8; the caller then shows the
// "Localization problem" box.
bool useLanguage(const QString& appDir, const QString& code);
QString languageInForce();

} // namespace translation
} // namespace zv
