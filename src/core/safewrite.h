#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace zv {

// Who may read a file that a write makes; a file that exists keeps its own permissions.
enum class NewFileAccess {
    AsUsual,  // as the user's file-creation mask allows (exports the user may hand on)
    OwnerOnly // readable and writable by its owner alone (the user's settings and personal data)
};

// Replaces the file at `path` with `bytes` as one step: the bytes go to a temporary file beside it, which is
// synced and renamed over the old one, and the folder is synced too. A crash or a full disk leaves the old file
// or the new one, never a part of either. False when the system refused any step; nothing is left behind then,
// and `cause`, when given, says why in the interface's language (writeFailureCause()).
bool replaceFileWhole(const QString& path, const QByteArray& bytes, QString* cause = nullptr,
                      NewFileAccess access = NewFileAccess::AsUsual);

// Why a file could not be written, for the user, from the system's error number (errno): a read-only folder or
// disk, a disk without space, a folder that does not exist, a path through a file, missing permission; the
// system's own text for any other. A clause without a final period ("the disk is full").
QString writeFailureCause(int error);

// The same replace with the bytes handed over in pieces, so that a large file is never whole in memory: they go
// to the temporary file as they come, and commit() syncs it, renames it over the old one and syncs the folder.
// Ended without a commit() that succeeded (cancelled, or after a step that failed), it leaves nothing behind and
// the old file as it was.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path) : m_file(path) { }

    // A file made new gets `access`; one that exists keeps its permissions.
    bool open(NewFileAccess access = NewFileAccess::AsUsual);
    // False when this or an earlier piece could not be written.
    bool write(QByteArrayView bytes);
    bool commit();
    // Why the step that failed failed, for the user (writeFailureCause()); empty while nothing failed.
    const QString& cause() const { return m_cause; }

private:
    void fail();

    QSaveFile m_file;
    bool m_failed = false;
    QString m_cause;
};

} // namespace zv
