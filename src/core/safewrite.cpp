#include "core/safewrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace zv {

namespace {

// Makes sure the rename has reached the disk too, not only the new file's contents.
void syncDirectoryOf(const QString& path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool replaceFileWhole(const QString& path, const QByteArray& bytes)
{
    // QSaveFile's commit() ignores errors of its final flush and sync (a disk that fills up half-way would be
    // committed truncated), so every count is checked and both are done here first.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    syncDirectoryOf(path);
    return true;
}

bool FileReplacement::open()
{
    m_failed = !m_file.open(QIODevice::WriteOnly);
    return !m_failed;
}

bool FileReplacement::write(QByteArrayView bytes)
{
    if (!m_failed && m_file.write(bytes.data(), bytes.size()) != bytes.size()) {
        m_failed = true;
        m_file.cancelWriting();
    }
    return !m_failed;
}

bool FileReplacement::commit()
{
    // As replaceFileWhole: the final flush and sync are checked here, which QSaveFile's commit() does not.
    if (m_failed || !m_file.isOpen() || !m_file.flush() || ::fsync(m_file.handle()) != 0) {
        m_failed = true;
        m_file.cancelWriting();
        return false;
    }
    if (!m_file.commit()) {
        m_failed = true;
        return false;
    }
    syncDirectoryOf(m_file.fileName());
    return true;
}

} // namespace zv
