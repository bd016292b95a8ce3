#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace zv::update {

// How this copy of the program was put on the computer, which decides what an update downloads: an installed
// program is updated by the system's package, a program folder by the archive it was unpacked from.
enum class InstallKind { ProgramFolder, Installed };

// One file the update information offers for download.
struct Download {
    // Empty when the file names none.
    QUrl url;
    qint64 size = 0;
    // Lower-case hexadecimal, 64 digits.
    QString sha256;
};

// The update information file that the web site publishes beside its downloads (README.md describes it).
struct UpdateInfo {
    int version = 0;
    // The package for an installed program (keys Package, PackageSize, PackageSHA256).
    Download package;
    // The archive for a program folder (keys Archive, ArchiveSize, ArchiveSHA256).
    Download archive;
    // Bracket-tag text, lines joined by a line feed; empty when the file carries no message.
    QString message;

    // Reads the file's bytes. Relative download addresses are taken relative to `from`, the address the file came
    // from. Only the version is required here: whether the rest is needed depends on the version.
    static std::optional<UpdateInfo> parse(const QByteArray& bytes, const QUrl& from, QString* error);
    const Download& downloadFor(InstallKind kind) const { return kind == InstallKind::Installed ? package : archive; }
    // What a newer version must also carry before the download for `kind` may be made; empty when complete.
    QString missingForDownload(InstallKind kind) const;
};

// Update addresses must be HTTPS. Plain HTTP is accepted only for this computer's own loopback addresses, which
// never leave the machine (the tests' server).
bool isAllowedAddress(const QUrl& url);

// The name a download is saved under: the last segment of its address's path, made safe to use as a file name
// in the download folder (no folder separators, no leading dot, no control characters). Never empty.
QString downloadFileName(const QUrl& url);

// Whether `name` is a plain name of what `kind` downloads: a package (.deb, .rpm) for an installed program, an
// archive (.tar.gz, .tgz, .tar.xz, .txz, .tar.bz2, .tar.zst, .zip) for a program folder, made of letters, digits
// and . _ + ~ - only and starting with a letter or digit. Anything else ("planner.db", "zelvora", "zv.ini") is
// refused before a download: saved and handed to the desktop, it could stand for a file of the program or the user.
bool isPlainDownloadName(const QString& name, InstallKind kind);

} // namespace zv::update
