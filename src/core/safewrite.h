#pragma once

#include <QByteArray>
#include <QString>

namespace zv {

// Replaces the file at `path` with `bytes` as one step: the bytes go to a temporary file beside it, which is
// synced and renamed over the old one, and the folder is synced too. A crash or a full disk leaves the old file
// or the new one, never a part of either. False when the system refused any step; nothing is left behind then.
bool replaceFileWhole(const QString& path, const QByteArray& bytes);

} // namespace zv
