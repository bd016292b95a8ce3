#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace zv {

// Replaces the file at `path` with `bytes` as one step: the bytes go to a temporary file beside it, which is
// synced and renamed over the old one, and the folder is synced too. A crash or a full disk leaves the old file
// or the new one, never a part of either. False when the system refused any step; nothing is left behind then.
bool replaceFileWhole(const QString& path, const QByteArray& bytes);

// The same replace with the bytes handed over in pieces, so that a large file is never whole in memory: they go
// to the temporary file as they come, and commit() syncs it, renames it over the old one and syncs the folder.
// Ended without a commit() that succeeded (cancelled, or after a step that failed), it leaves nothing behind and
// the old file as it was.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path) : m_file(path) { }

    bool open();
    // False when this or an earlier piece could not be written.
    bool write(QByteArrayView bytes);
    bool commit();

private:
    QSaveFile m_file;
    bool m_failed = false;
};

} // namespace zv
