#include "core/translation.h"

#include "core/mofile.h"
#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

#include <clocale>
#include <cstring>
#include <libintl.h>
#include <optional>

// glibc's catalog generation counter: cached look-ups are dropped when it changes. Setting LANGUAGE alone does
// not change it, so a second useLanguage() in one process would otherwise keep answering from the first one.
extern "C" int _nl_msg_cat_cntr;

namespace zv {

namespace {

struct State {
    bool enabled = false;
    QString language;
    // The program folder's catalogs are "default.mo"; an installed program's lie among the system's and carry
    // its name.
    QByteArray domain = "default";
};

State& state()
{
    static State s;
    return s;
}

// A language code names a folder and becomes a LANGUAGE entry: no path separators, no list separator ':',
// nothing that climbs out of the locale folder.
bool isPlainCode(const QString& code)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_.@-]*$"));
    return pattern.match(code).hasMatch();
}

// gettext may open more catalogs of the folder than the one chosen: for a text that one lacks it goes on to
// those of the less specific names ("sr" after "sr_RS", "sr" after "sr@latin"), and it first replaces a name
// that the system lists as a locale alias. None of them may reach it unchecked, so every catalog of the folder
// is checked. Returns the first problem, with the catalog's path.
std::optional<translation::CatalogRefusal> catalogProblem(const QString& localeDir)
{
    const QString domain = QString::fromLatin1(state().domain);
    const QStringList folders = QDir(localeDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        const QString path = localeDir + folder + QStringLiteral("/LC_MESSAGES/") + domain + QStringLiteral(".mo");
        if (!QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return translation::CatalogRefusal{path, {MoFileProblem::Fault::Unreadable, file.errorString()}};
        if (std::optional<MoFileProblem> problem = moFileProblem(file.readAll()))
            return translation::CatalogRefusal{path, std::move(*problem)};
    }
    return std::nullopt;
}

// glibc ignores LANGUAGE while the messages category is the plain "C" locale (LANG unset, LC_ALL=C). C.UTF-8
// is built into glibc and differs from "C" only in its character set, so switching to it lets the chosen
// catalog through without changing anything the user would notice. Other categories stay as they are: Qt
// expects LC_NUMERIC to stay "C".
void ensureMessagesLocale()
{
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (current == nullptr || std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
}

QString translated(const char* msgid)
{
    const char* result = dgettext(state().domain.constData(), msgid);
    return result == msgid ? QString() : QString::fromUtf8(result);
}

class GettextBridge final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(context);
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (sourceText == nullptr || *sourceText == '\0' || !state().enabled)
            return {};
        return translated(sourceText);
    }

    bool isEmpty() const override { return false; }
};

} // namespace

QString _(const char* msgid)
{
    if (msgid == nullptr)
        return {};
    if (*msgid == '\0' || !state().enabled)
        return QString::fromUtf8(msgid);
    const char* result = dgettext(state().domain.constData(), msgid);
    return QString::fromUtf8(result);
}

QString _(const QString& msgid)
{
    // The empty id is the catalog's header, never a text to show.
    if (msgid.isEmpty() || !state().enabled)
        return msgid;
    const QByteArray utf8 = msgid.toUtf8();
    const char* result = dgettext(state().domain.constData(), utf8.constData());
    return result == utf8.constData() ? msgid : QString::fromUtf8(result);
}

namespace translation {

bool useLanguage(const QString& appDir, const QString& code, CatalogRefusal* refusal)
{
    return useLanguage(Paths::programFolder(appDir), code, refusal);
}

bool useLanguage(const Paths& paths, const QString& code, CatalogRefusal* refusal)
{
    return useCatalog(paths.localeDir(), paths.messageDomain(), code, refusal);
}

bool useCatalog(const QString& localeDir, const QString& domainName, const QString& code, CatalogRefusal* refusal)
{
    State& s = state();
    s.enabled = false;
    s.language.clear();
    s.domain = domainName.toLatin1();
    const char* domain = s.domain.constData();

    if (!isPlainCode(code))
        return true;

    QString base = localeDir;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');

    auto catalogOf = [&](const QString& folder) {
        return base + folder + QStringLiteral("/LC_MESSAGES/") + QLatin1String(domain) + QStringLiteral(".mo");
    };
    QString folder = code;
    if (!QFileInfo(catalogOf(folder)).isFile()) {
        folder = code.left(2);
        if (!QFileInfo(catalogOf(folder)).isFile())
            return true; // no catalog: English, and that is no error
    }

    if (std::optional<CatalogRefusal> problem = catalogProblem(base)) {
        qWarning("Catalog refused, texts stay English: %s: %s", qPrintable(problem->path),
                 qPrintable(problem->problem.detail));
        if (refusal)
            *refusal = std::move(*problem);
        return false;
    }

    ensureMessagesLocale();
    const QByteArray dir = QFile::encodeName(QDir(base).absolutePath());
    bindtextdomain(domain, dir.constData());
    bind_textdomain_codeset(domain, "UTF-8");
    textdomain(domain);
    // The folder was resolved above, fallback included, so LANGUAGE names that one folder: the system's language
    // cannot bring in a catalog of another language.
    qputenv("LANGUAGE", QFile::encodeName(folder));
    ++_nl_msg_cat_cntr;

    // The header is the translation of the empty id: when gettext cannot see it, the catalog is not in force
    // and the texts stay English rather than half translated.
    static const char empty[] = "";
    if (dgettext(state().domain.constData(), empty) == empty) {
        qWarning("Catalog %s could not be loaded; texts stay English", qPrintable(catalogOf(folder)));
        return true;
    }

    s.enabled = true;
    s.language = folder;
    return true;
}

QString refusalMessage(const CatalogRefusal& refusal)
{
    return _("The message catalog %1 cannot be used: %2. The program goes on in English.")
        .arg(QDir::toNativeSeparators(refusal.path), moFaultText(refusal.problem.fault));
}

QString languageInForce() { return state().enabled ? state().language : QString(); }

void installQtBridge(QCoreApplication* app)
{
    static QPointer<QCoreApplication> installedOn;
    if (app == nullptr || installedOn == app)
        return;
    QCoreApplication::installTranslator(new GettextBridge(app));
    installedOn = app;
}

QLocale uiLocale()
{
    if (languageInForce().left(2).compare(QLatin1String("sr"), Qt::CaseInsensitive) == 0)
        return QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    return QLocale::system();
}

} // namespace translation
} // namespace zv
