#include "FolderLock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

bool heldByAnother(int error)
{
    return error == EAGAIN || error == EACCES || error == EWOULDBLOCK;
}

// A lock on the whole file, owned by the open file description (not by the process, so
// that closing another descriptor of the same file never drops it). A file system that
// knows no such lock gets a whole-file lock of the older kind; one that knows neither
// (some network shares) cannot hold the folder, and the run is not refused for that.
// 0 when taken, else the system's error number.
int lockWhole(int fd)
{
    struct flock whole {
    };
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0)
        return 0;
    int error = errno;
    if (heldByAnother(error))
        return error;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return 0;
    error = errno;
    if (heldByAnother(error))
        return error;
    return 0;
}

} // namespace

FolderLock::~FolderLock()
{
    release();
}

QString FolderLock::fileName()
{
    return QStringLiteral(".colvane.lock");
}

FolderLock::Result FolderLock::tryLock(const QString& folder)
{
    release();
    m_error = 0;
    m_path = folder.endsWith(QLatin1Char('/')) ? folder + fileName() : folder + QLatin1Char('/') + fileName();
    const QByteArray path = QFile::encodeName(m_path);
    // The file a holder removes on release may be opened here just before: the lock taken
    // on it would be on a file no longer in the folder, so the name is checked again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            m_error = errno;
            return Result::Failed;
        }
        if (lockWhole(fd) != 0) {
            ::close(fd);
            return Result::HeldByAnother;
        }
        struct stat opened {
        }, named {};
        if (::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0
            && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            m_fd = fd;
            return Result::Held;
        }
        ::close(fd);
    }
    m_error = EBUSY;
    return Result::Failed;
}

void FolderLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no one takes a lock on a file on its way out.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

} // namespace platform
