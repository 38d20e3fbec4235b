#include "FolderLock.h"

#include "DiskCalls.h"
#include "OpenFolder.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

QByteArray readSmallFile(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

// This boot of this computer: a process number names the same process only within it.
QByteArray bootId()
{
    return readSmallFile("/proc/sys/kernel/random/boot_id").trimmed();
}

// When a process started, in clock ticks since the boot; tells a process from a later one
// that took its number. Empty when it cannot be read.
QByteArray startTime(const QByteArray& pid)
{
    const QByteArray stat = readSmallFile("/proc/" + pid + "/stat");
    const qsizetype name = stat.lastIndexOf(')');
    if (name < 0)
        return {};
    // The fields after the command name begin with the third, the state; the start time is
    // the twenty-second.
    const QList<QByteArray> fields = stat.mid(name + 2).split(' ');
    return fields.size() > 19 ? fields.at(19) : QByteArray();
}

QByteArray thisComputer()
{
    return QSysInfo::machineHostName().toUtf8();
}

QByteArray thisProcess()
{
    return QByteArray::number(qint64(::getpid()));
}

// What a marker says of its holder: one "key=value" a line after the first, "colvane"; or
// "free", the marker of a hold released where the folder forbade removing it.
struct MarkerContent {
    bool readable = false;
    bool free = false;
    QByteArray host, boot, pid, start;

    // A hold's own marker: its holder, and a number of the hold alone, so that a later
    // marker (even of the same process, even on a file number used again) is never taken
    // for it.
    static QByteArray ofThisProcess()
    {
        return "colvane\nhost=" + thisComputer() + "\nboot=" + bootId() + "\npid=" + thisProcess()
            + "\nstart=" + startTime(thisProcess())
            + "\nhold=" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) + '\n';
    }

    static MarkerContent parse(const QByteArray& text)
    {
        MarkerContent marker;
        const QList<QByteArray> lines = text.split('\n');
        if (lines.isEmpty() || lines.first() != "colvane")
            return marker;
        if (lines.size() > 1 && lines.at(1) == "free") {
            marker.readable = marker.free = true;
            return marker;
        }
        for (const QByteArray& line : lines) {
            const qsizetype eq = line.indexOf('=');
            const QByteArray key = line.left(eq), value = line.mid(eq + 1);
            if (key == "host")
                marker.host = value;
            else if (key == "boot")
                marker.boot = value;
            else if (key == "pid")
                marker.pid = value;
            else if (key == "start")
                marker.start = value;
        }
        bool number = false;
        marker.pid.toLongLong(&number);
        marker.readable = !marker.host.isEmpty() && number;
        return marker;
    }
};

bool processRuns(const QByteArray& pid, const QByteArray& start)
{
    if (::kill(pid_t(pid.toLongLong()), 0) != 0 && errno == ESRCH)
        return false;
    const QByteArray now = startTime(pid);
    return start.isEmpty() || now.isEmpty() || now == start;
}

// Whether a marker's holder is gone: a process of this computer that no longer runs (or ran
// before the computer last started). A marker that says nothing (one being made right now)
// or one of another computer is taken for a live holder's.
bool isStale(const MarkerContent& marker)
{
    if (marker.free)
        return true;
    if (!marker.readable || marker.host != thisComputer())
        return false;
    return marker.boot != bootId() || !processRuns(marker.pid, marker.start);
}

QByteArray readMarker(int fd)
{
    char bytes[1024];
    const ssize_t n = ::read(fd, bytes, sizeof bytes);
    return QByteArray(bytes, n > 0 ? int(n) : 0);
}

// Writes the marker's whole content from its start.
bool writeWhole(int fd, const QByteArray& bytes)
{
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return ::fsync(fd) == 0;
}

} // namespace

FolderLock::FolderLock()
    : m_folder(std::make_unique<OpenFolder>())
{
}

FolderLock::~FolderLock()
{
    release();
}

QString FolderLock::markerName()
{
    return QStringLiteral(".colvane.lock");
}

FolderLock::Result FolderLock::tryLock(const OpenFolder& folder)
{
    release();
    const bool opened = m_folder->openSame(folder);
    m_error = opened ? 0 : m_folder->error();
    m_otherComputer.clear();
    m_byMarker = false;
    if (!opened)
        return Result::Failed;
    Result result = Result::Held;
    switch (lockWithoutWaiting(m_folder->fd())) {
    case FileLock::Taken:
        return Result::Held;
    case FileLock::HeldElsewhere:
        result = Result::HeldByAnother;
        break;
    case FileLock::Unsupported:
        m_byMarker = true;
        result = tryMarker();
        break;
    }
    if (result != Result::Held)
        m_folder->close();
    return result;
}

FolderLock::Result FolderLock::tryMarker()
{
    const QByteArray name = entryName(markerName());
    const QByteArray content = MarkerContent::ofThisProcess();
    // A stale marker removed here may be taken by another program first: the marker is
    // made only where none is, and each turn looks again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::openat(
            m_folder->fd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            // Any user of the folder may take over the marker of a program that was killed.
            ::fchmod(fd, 0666);
            const bool written = writeWhole(fd, content);
            const int error = errno;
            ::close(fd);
            if (!written) {
                ::unlinkat(m_folder->fd(), name.constData(), 0);
                m_error = error;
                return Result::Failed;
            }
            m_marker = content;
            return Result::Held;
        }
        if (errno != EEXIST) {
            m_error = errno;
            return Result::Failed;
        }
        const int existing = ::openat(m_folder->fd(), name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (existing < 0) {
            if (errno == ENOENT)
                continue; // its holder released it meanwhile
            // A marker that cannot be read is taken for a live holder's.
            return Result::HeldByAnother;
        }
        const MarkerContent marker = MarkerContent::parse(readMarker(existing));
        const bool stale = isStale(marker) && m_folder->holdsAs(existing, name);
        ::close(existing);
        if (!stale) {
            if (marker.readable && !marker.free && marker.host != thisComputer())
                m_otherComputer = QString::fromUtf8(marker.host);
            return Result::HeldByAnother;
        }
        // A folder that lets only a file's owner remove it (the sticky bit) keeps another
        // user's marker: a killed holder's is then written over where it stands.
        if (::unlinkat(m_folder->fd(), name.constData(), 0) != 0 && (errno == EPERM || errno == EACCES))
            return takeOverInPlace(content);
    }
    m_error = EBUSY;
    return Result::Failed;
}

FolderLock::Result FolderLock::takeOverInPlace(const QByteArray& content)
{
    const QByteArray name = entryName(markerName());
    const int fd = ::openat(m_folder->fd(), name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return Result::Failed;
    }
    const bool written = writeWhole(fd, content);
    const int error = errno;
    ::close(fd);
    if (!written) {
        m_error = error;
        return Result::Failed;
    }
    // Another program taking it over in the same instant may have written after this one:
    // the hold is the one whose content the marker keeps.
    m_marker = content;
    if (stillHeld())
        return Result::Held;
    m_marker.clear();
    return Result::HeldByAnother;
}

bool FolderLock::stillHeld() const
{
    if (!m_folder->isOpen())
        return false;
    if (m_marker.isEmpty())
        return true;
    const int fd
        = ::openat(m_folder->fd(), entryName(markerName()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool own = readMarker(fd) == m_marker;
    ::close(fd);
    return own;
}

void FolderLock::release()
{
    if (!m_marker.isEmpty() && stillHeld()) {
        const QByteArray name = entryName(markerName());
        if (::unlinkat(m_folder->fd(), name.constData(), 0) != 0) {
            // Where it cannot be removed, it says the folder is free.
            const int fd = ::openat(m_folder->fd(), name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd >= 0) {
                writeWhole(fd, "colvane\nfree\n");
                ::close(fd);
            }
        }
    }
    m_marker.clear();
    m_folder->close();
}

} // namespace platform
