/*
 * Turns the update information file into an UpdateInfo and checks the addresses and file names it
 * offers. parse() writes the bytes to a temporary copy so that the settings file's INI reader can
 * read them. It then takes the version, the Package and Archive downloads and the numbered message
 * lines, and stops at the first fault with a translated cause. missingForDownload() reports what a
 * chosen download still lacks. isAllowedAddress(), downloadFileName() and isPlainDownloadName()
 * judge an address, and the name it would be saved under, before anything is fetched.
 */
#include "app/update/updateinfo.h"

#include "core/inifile.h"
#include "core/translation.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <utility>

namespace zv::update {

namespace {

const QString Update = QStringLiteral("Update");
const QString Message = QStringLiteral("Message");
// A message longer than this is not a message the web site meant to show.
constexpr int MaxMessageLines = 100;

} // namespace

std::optional<UpdateInfo> UpdateInfo::parse(const QByteArray& bytes, const QUrl& from, QString* error)
{
    // Sets the cause only when the caller passed somewhere to put it, and returns nullopt so that
    // each check can end parse() with one statement.
    const auto fail = [error](const QString& cause) {
        if (error)
            *error = cause;
        return std::nullopt;
    };

    // The file is read by the same INI reader as the settings file, so both follow one set of rules
    // (sections and keys without regard to case, values trimmed, UTF-8, CR LF or LF).
    QTemporaryFile copy;
    if (!copy.open())
        return fail(_("a temporary copy could not be made (%1)").arg(copy.errorString()));
    copy.write(bytes);
    copy.close();
    // The copy is closed before it is read, and it is deleted only when parse() returns, after
    // every read.
    const IniFile ini(copy.fileName());

    UpdateInfo info;
    // Reading the text first tells an absent key ("names no version") from one that is there but
    // unusable, such as "0" or "abc".
    const QString versionText = ini.readString(Update, QStringLiteral("Version"), QString());
    if (versionText.isEmpty())
        return fail(_("it names no version number"));
    info.version = ini.readInteger(Update, QStringLiteral("Version"), -1);
    if (info.version <= 0)
        return fail(_("its version number \"%1\" is not a positive whole number").arg(versionText));

    const auto readDownload = [&ini, &from](const QString& key, Download* d) -> QString {
        const QString sizeKey = key + QStringLiteral("Size");
        const QString sizeText = ini.readString(Update, sizeKey, QString());
        if (!sizeText.isEmpty()) {
            bool ok = false;
            d->size = sizeText.toLongLong(&ok);
            // A size of "0", "-5" or "12kb" is refused. An absent size leaves 0, which only
            // missingForDownload() reports, because parse() requires nothing but the version.
            if (!ok || d->size <= 0)
                return _("its %1 \"%2\" is not a positive whole number of bytes").arg(sizeKey, sizeText);
        }
        const QString digestKey = key + QStringLiteral("SHA256");
        // Lower-casing lets an upper-case digest pass the check, and it is stored in the
        // lower-case form that a hex digest is compared in.
        const QString digest = ini.readString(Update, digestKey, QString()).toLower();
        if (!digest.isEmpty()) {
            static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
            if (!hex64.match(digest).hasMatch())
                return _("its %1 is not 64 hexadecimal digits").arg(digestKey);
            d->sha256 = digest;
        }
        const QString address = ini.readString(Update, key, QString());
        if (!address.isEmpty()) {
            // A value of "pkg.deb" in a file fetched from ".../u/info.ini" becomes
            // ".../u/pkg.deb". The result must be absolute, so a `from` that is itself relative
            // fails here.
            d->url = from.resolved(QUrl(address, QUrl::StrictMode));
            if (!d->url.isValid() || d->url.isRelative())
                return _("its %1 address \"%2\" is not a valid address").arg(key, address);
        }
        return QString();
    };
    for (const auto& [key, download] :
         {std::pair{QStringLiteral("Package"), &info.package}, std::pair{QStringLiteral("Archive"), &info.archive}}) {
        const QString wrong = readDownload(key, download);
        if (!wrong.isEmpty())
            return fail(wrong);
    }

    // Lines are numbered keys because an INI value holds one line; an empty value keeps an empty line.
    const QString missing(QChar(0));
    QStringList lines;
    for (int n = 1; n <= MaxMessageLines; ++n) {
        const QString line = ini.readString(Message, QStringLiteral("Line%1").arg(n), missing);
        if (line == missing)
            break;
        lines << line;
    }
    info.message = lines.join(u'\n');
    return info;
}

QString UpdateInfo::missingForDownload(InstallKind kind) const
{
    // The address, size and digest are checked in that order, and only the first one absent is
    // named.
    const QString key = kind == InstallKind::Installed ? QStringLiteral("Package") : QStringLiteral("Archive");
    const Download& d = downloadFor(kind);
    if (d.url.isEmpty())
        return _("it names no %1 to download").arg(key);
    if (d.size <= 0)
        return _("it names no %1").arg(key + QStringLiteral("Size"));
    if (d.sha256.isEmpty())
        return _("it names no %1").arg(key + QStringLiteral("SHA256"));
    return QString();
}

bool isAllowedAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // QUrl gives the host lower-cased and without the brackets of an IPv6 address.
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

QString downloadFileName(const QUrl& url)
{
    // Full decoding turns "%2F" into "/", which the loop then replaces, so "a%2Fb.deb" is saved as
    // "a_b.deb".
    QString name = url.fileName(QUrl::FullyDecoded);
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    name = name.trimmed();
    // A leading dot would hide the file, and "." or ".." would name a folder.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    // Stripping every leading dot turns ".." into an empty name, so it falls back to the fixed
    // name.
    return name.isEmpty() ? QStringLiteral("zelvora-update") : name;
}

bool isPlainDownloadName(const QString& name, InstallKind kind)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+~-]*$"));
    if (!plain.match(name).hasMatch())
        return false;
    static const QStringList packages = {QStringLiteral(".deb"), QStringLiteral(".rpm")};
    static const QStringList archives = {
        QStringLiteral(".tar.gz"),  QStringLiteral(".tgz"),     QStringLiteral(".tar.xz"), QStringLiteral(".txz"),
        QStringLiteral(".tar.bz2"), QStringLiteral(".tar.zst"), QStringLiteral(".zip")};
    // Requiring the name to be longer than the suffix refuses a bare ".deb"; the suffix is matched
    // without regard to case, so "X.DEB" passes.
    for (const QString& suffix : kind == InstallKind::Installed ? packages : archives)
        if (name.size() > suffix.size() && name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace zv::update
