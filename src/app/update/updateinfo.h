#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace zv::update {

// The update information file that the web site publishes beside the setup program (README.md describes it).
struct UpdateInfo {
    int version = 0;
    // Empty when the file names none; the installation's setup address is used then.
    QUrl setupUrl;
    qint64 size = 0;
    // Lower-case hexadecimal, 64 digits.
    QString sha256;
    // Bracket-tag text, lines joined by a line feed; empty when the file carries no message.
    QString message;

    // Reads the file's bytes. A relative setup address is taken relative to `from`, the address the file came
    // from. Only the version is required here: whether the rest is needed depends on the version.
    static std::optional<UpdateInfo> parse(const QByteArray& bytes, const QUrl& from, QString* error);
    // What a newer version must also carry before its setup program may be downloaded; empty when complete.
    QString missingForDownload() const;
};

// Update addresses must be HTTPS. Plain HTTP is accepted only for this computer's own loopback addresses, which
// never leave the machine (the tests' server).
bool isAllowedAddress(const QUrl& url);

} // namespace zv::update
