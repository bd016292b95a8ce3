#include "app/instancelock.h"

#include <QFile>
#include <QFileSystemWatcher>

#include <fcntl.h>
#include <sys/stat.h>

namespace zv::app {

InstanceLock::InstanceLock(const QString& folder, QObject* parent)
    : QObject(parent), m_path(folder + fileName()), m_lock(m_path)
{
    // The lock is held for as long as the program runs: only a holder that is gone makes it stale, never its age.
    m_lock.setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire()
{
    if (m_lock.isLocked())
        return true;
    if (!m_lock.tryLock(0))
        return m_lock.error() != QLockFile::LockFailedError;
    m_watcher = new QFileSystemWatcher({m_path}, this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // The watch of a file ends when the file is replaced; the lock file is never replaced while it is held,
        // but a watch that lapsed is taken up again.
        if (!m_watcher->files().contains(m_path) && QFile::exists(m_path))
            m_watcher->addPath(m_path);
        emit calledForward();
    });
    return true;
}

void InstanceLock::callForward() const
{
    // Only the file's times change: its contents say who holds the lock and stay as they are.
    ::utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), nullptr, 0);
}

} // namespace zv::app
