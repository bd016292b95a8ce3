#pragma once

#include "core/mofile.h"

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace zv {
class Paths;
}

// Marks a text for extraction without translating it where it stands (static tables, layout captions that the
// window translation replaces later).
#define N_(text) text

namespace zv {

// The translation of an English text (its own message id) in the catalog in force; the text itself when the
// catalog has no entry or no catalog is loaded.
QString _(const char* msgid);
QString _(const QString& msgid);

namespace translation {

// A catalog that was refused: which file, and what is wrong with it.
struct CatalogRefusal {
    QString path;
    MoFileProblem problem;
};

// Makes the catalog of `code` the one in force: appDir + "locale/<code>/LC_MESSAGES/default.mo", or the folder
// of its first two letters when that file is missing. A missing catalog is no error (English). Returns false
// and turns translation off when a catalog of the locale folder cannot be read, is damaged or does not declare
// UTF-8 (each one is checked whole before gettext sees it), and then fills `refusal` (when given); the caller
// shows the "Localization problem" box with refusalMessage().
// Call it after the QCoreApplication exists: the application object re-reads the system locale when it is
// made, which would undo the message locale set here. Only the messages category of the C locale is touched;
// numbers keep the system's form.
bool useLanguage(const QString& appDir, const QString& code, CatalogRefusal* refusal = nullptr);
// The same for the catalogs where `paths` puts them: "<localeDir>/<code>/LC_MESSAGES/<domain>.mo".
bool useLanguage(const Paths& paths, const QString& code, CatalogRefusal* refusal = nullptr);
bool useCatalog(const QString& localeDir, const QString& domain, const QString& code,
                CatalogRefusal* refusal = nullptr);

// The text of the "Localization problem" box: the catalog's path and what is wrong with it ("... cannot be used:
// the file is cut short. The program goes on in English.").
QString refusalMessage(const CatalogRefusal& refusal);

// The folder name of the catalog in force ("sr" for the code "sr_RS" when only "sr" exists); empty while the
// texts are the English message ids.
QString languageInForce();

// Installs, once, a translator that gives Qt's own texts (context menus, message box buttons, file dialogs,
// calendar tool tips) from the catalog in force, since the system ships no Qt translation for every language
// the program offers. Qt's texts that the catalog lacks stay as Qt has them.
void installQtBridge(QCoreApplication* app);

// The locale for widgets that spell out month and day names (calendars): the language of the catalog in force,
// else the system's. Widgets call setLocale with it; the default locale is left alone so that numbers keep the
// system's form.
QLocale uiLocale();

} // namespace translation
} // namespace zv
