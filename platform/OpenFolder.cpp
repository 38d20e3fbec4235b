#include "OpenFolder.h"

#include "DurableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

bool OpenFolder::open(const QString& path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    m_fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_syncable = m_fd >= 0;
    // A folder that lets files be made but not its list be read is still reached by names.
    if (m_fd < 0 && errno == EACCES)
        m_fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    m_error = m_fd < 0 ? errno : 0;
    return m_fd >= 0;
}

void OpenFolder::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool OpenFolder::holdsAs(int fd, const QByteArray& name) const
{
    struct stat opened {
    }, named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(m_fd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

void OpenFolder::sync() const
{
    if (m_syncable)
        ::fsync(m_fd);
}

FileLock lockWithoutWaiting(int fd)
{
    const DiskCalls& calls = diskCalls();
    const int result = calls.lock ? calls.lock(fd) : ::flock(fd, LOCK_EX | LOCK_NB);
    if (result == 0)
        return FileLock::Taken;
    return errno == EWOULDBLOCK || errno == EAGAIN ? FileLock::HeldElsewhere : FileLock::Unsupported;
}

} // namespace platform
