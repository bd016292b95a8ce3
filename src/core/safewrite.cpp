#include "core/safewrite.h"

#include "core/translation.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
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

// The cause of the step that just failed: the system's error number when it left one, else Qt's text.
void tellCause(QString* cause, int error, const QSaveFile& file)
{
    if (!cause)
        return;
    *cause = error != 0 ? writeFailureCause(error) : file.errorString();
}

} // namespace

QString writeFailureCause(int error)
{
    switch (error) {
    case EROFS:
        return _("the disk or folder is read-only");
    case ENOSPC:
    case EDQUOT:
        return _("there is no space left on the disk");
    case EACCES:
    case EPERM:
        return _("you have no permission to write into this folder");
    case ENOENT:
        return _("the folder does not exist");
    case ENOTDIR:
        return _("a part of the path is a file, not a folder");
    case EISDIR:
        return _("a folder has this name");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

bool replaceFileWhole(const QString& path, const QByteArray& bytes, QString* cause, NewFileAccess access)
{
    FileReplacement out(path);
    if (out.open(access) && out.write(bytes) && out.commit())
        return true;
    if (cause)
        *cause = out.cause();
    return false;
}

void FileReplacement::fail()
{
    // Read before anything else can change the system's error number.
    tellCause(&m_cause, errno, m_file);
    m_failed = true;
}

bool FileReplacement::open(NewFileAccess access)
{
    const QFileInfo target(m_file.fileName());
    // QSaveFile refuses a folder by itself, without a system error to tell the user.
    if (target.isDir()) {
        m_cause = writeFailureCause(EISDIR);
        m_failed = true;
        return false;
    }
    const bool existed = target.exists();
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly)) {
        fail();
        return false;
    }
    if (!existed && access == NewFileAccess::OwnerOnly)
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool FileReplacement::write(QByteArrayView bytes)
{
    errno = 0;
    if (!m_failed && m_file.write(bytes.data(), bytes.size()) != bytes.size()) {
        fail();
        m_file.cancelWriting();
    }
    return !m_failed;
}

bool FileReplacement::commit()
{
    // QSaveFile's commit() ignores errors of its final flush and sync (a disk that fills up half-way would be
    // committed truncated), so both are done and checked here first. The system's error number is read right
    // after the step that failed, before anything else can change it.
    errno = 0;
    if (m_failed || !m_file.isOpen() || !m_file.flush() || ::fsync(m_file.handle()) != 0) {
        if (!m_failed)
            fail();
        m_file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!m_file.commit()) {
        fail();
        return false;
    }
    syncDirectoryOf(m_file.fileName());
    return true;
}

} // namespace zv
