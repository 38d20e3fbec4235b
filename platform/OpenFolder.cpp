#include "OpenFolder.h"

#include <QDir>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

// A folder's path without its closing separator, which the system would take for part of
// the name and count against the longest path it takes.
QString withoutClosingSeparator(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Opens a folder to read its entries; one that lets files be made but not its list be read
// is still reached by names, through a descriptor that only finds them.
int openFolderAt(int at, const QByteArray& name, bool& listable)
{
    int fd = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    listable = fd >= 0;
    if (fd < 0 && errno == EACCES)
        fd = ::openat(at, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return fd;
}

} // namespace

bool OpenFolder::opened(int fd, const QString& path, int error)
{
    m_fd = fd;
    m_error = fd < 0 ? error : 0;
    m_path = path;
    return fd >= 0;
}

bool OpenFolder::open(const QString& path)
{
    close();
    const QString folder = withoutClosingSeparator(path);
    const int fd = openFolderAt(AT_FDCWD, QFile::encodeName(folder), m_listable);
    const int error = errno;
    return opened(fd, folder, error);
}

bool OpenFolder::openIn(const OpenFolder& parent, const QString& name)
{
    close();
    const int fd = parent.isOpen() ? openFolderAt(parent.fd(), entryName(name), m_listable) : -1;
    const int error = parent.isOpen() ? errno : EBADF;
    return opened(fd, parent.pathOf(name), error);
}

bool OpenFolder::openSame(const OpenFolder& other)
{
    close();
    const int fd = other.isOpen() ? ::fcntl(other.fd(), F_DUPFD_CLOEXEC, 0) : -1;
    const int error = other.isOpen() ? errno : EBADF;
    m_listable = other.m_listable;
    return opened(fd, other.path(), error);
}

void OpenFolder::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString OpenFolder::pathOf(const QString& name) const
{
    return QDir::toNativeSeparators(m_path.endsWith(QLatin1Char('/')) ? m_path + name : m_path + '/' + name);
}

QStringList OpenFolder::entries() const
{
    QStringList names;
    if (m_fd < 0 || !m_listable)
        return names;
    // A descriptor of its own: reading the list moves the position of the one it reads.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

QString OpenFolder::findFile(const QString& name) const
{
    const auto isFile = [this](const QString& entry) {
        struct stat st {
        };
        return m_fd >= 0 && ::fstatat(m_fd, entryName(entry).constData(), &st, 0) == 0 && S_ISREG(st.st_mode);
    };
    if (isFile(name))
        return name;
    for (const QString& entry : entries()) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && isFile(entry))
            return entry;
    }
    return {};
}

bool OpenFolder::holdsAs(int fd, const QByteArray& name) const
{
    struct stat opened {
    }, named {};
    return ::fstat(fd, &opened) == 0 && ::fstatat(m_fd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool OpenFolder::removed() const
{
    struct stat st {
    };
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && st.st_nlink == 0;
}

QString OpenFolder::currentPath() const
{
    if (m_fd < 0)
        return {};
    const QString link = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    return QFile::symLinkTarget(link);
}

void OpenFolder::sync() const
{
    if (m_listable)
        ::fsync(m_fd);
}

} // namespace platform
