#include "DurableFile.h"

#include "DiskCalls.h"
#include "Errors.h"
#include "OpenFolder.h"
#include "SystemErrors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

namespace
{

const QString kNaoCriado = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2");
const QString kNaoGravado = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2");

QByteArray processNumber()
{
    return QByteArray::number(qint64(::getpid()));
}

} // namespace

DurableFile::DurableFile(const QString& path)
    : m_path(QDir::toNativeSeparators(path))
    , m_name(entryName(QFileInfo(path).fileName()))
{
}

DurableFile::DurableFile(const OpenFolder& folder, const QString& name)
    : m_in(&folder)
    , m_path(folder.pathOf(name))
    , m_name(entryName(name))
{
}

DurableFile::~DurableFile()
{
    discard();
}

QString DurableFile::causeOf(int error) const
{
    if (error == ENOENT && m_folder && m_folder->isOpen()) {
        if (m_folder->removed())
            return QStringLiteral("a pasta foi excluída durante a gravação");
        if (!m_hidden.isEmpty())
            return QStringLiteral("o arquivo em gravação foi excluído por outro programa");
    }
    return systemErrorText(error);
}

void DurableFile::fail(const QString& text, int error)
{
    const QString cause = causeOf(error);
    discard();
    throw AppError(text.arg(m_path, cause));
}

int DurableFile::createHidden()
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The process number makes the name this program's own: two programs writing the
        // same target never write through one hidden file. A program of another computer
        // sharing the folder may have the same number: its live file is left to it.
        m_hidden = '.' + m_name + '.' + processNumber()
            + (attempt > 0 ? '.' + QByteArray::number(attempt) : QByteArray()) + ".tmp";
        const int fd = ::openat(
            m_folder->fd(), m_hidden.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return -1;
        // A leftover of this name may be removed by another program between the opening
        // and the lock: the file locked must still be the one under the name.
        if (lockWithoutWaiting(fd) == FileLock::HeldElsewhere || !m_folder->holdsAs(fd, m_hidden)) {
            ::close(fd);
            continue;
        }
        // A killed program's leftover of the same name is written over from its start.
        if (::ftruncate(fd, 0) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }
    errno = EBUSY;
    return -1;
}

void DurableFile::open()
{
    discard();
    m_written = 0;
    m_older = false;
    m_hidden.clear();
    m_folder = std::make_unique<OpenFolder>();
    const bool opened = m_in ? m_folder->openSame(*m_in) : m_folder->open(QFileInfo(m_path).path());
    if (!opened)
        fail(kNaoCriado, m_folder->error());
    struct stat target {
    };
    const bool exists = ::fstatat(m_folder->fd(), m_name.constData(), &target, 0) == 0;
    if (exists && S_ISDIR(target.st_mode))
        fail(kNaoCriado, EISDIR);
    m_older = exists;
    m_olderDevice = target.st_dev;
    m_olderFile = target.st_ino;
    m_fd = createHidden();
    if (m_fd < 0) {
        const int error = errno;
        m_hidden.clear();
        fail(kNaoCriado, error);
    }
    // The replacement keeps the permissions of the file it replaces.
    if (exists)
        ::fchmod(m_fd, target.st_mode & 07777);
}

void DurableFile::write(const char* data, qint64 size)
{
    if (m_fd < 0)
        fail(kNaoGravado, EBADF);
    while (size > 0) {
        const long n = diskWrite(m_fd, data, static_cast<unsigned long>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || n > size)
            fail(kNaoGravado, n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
        m_written += n;
    }
}

void DurableFile::commit()
{
    if (m_fd < 0)
        fail(kNaoGravado, EBADF);
    if (diskSync(m_fd) != 0)
        fail(kNaoGravado, errno);
    // What the device holds, not what the writes reported.
    struct stat written {
    };
    if (::fstat(m_fd, &written) != 0)
        fail(kNaoGravado, errno);
    if (qint64(written.st_size) != m_written) {
        const QString text = QStringLiteral("O arquivo \"%1\" não foi gravado por inteiro: %2 de %3 bytes")
                                 .arg(m_path)
                                 .arg(qint64(written.st_size))
                                 .arg(m_written);
        discard();
        throw AppError(text);
    }
    // Renamed while still open, and so still locked: no other program takes it for a
    // leftover on its way to the target's name.
    if (diskRename(m_folder->fd(), m_hidden.constData(), m_name.constData()) != 0)
        fail(QStringLiteral("Não foi possível substituir o arquivo \"%1\": %2"), errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        // The device reported a failure of the synced bytes only now: the file is not
        // trusted under the target's name.
        const int error = errno;
        ::unlinkat(m_folder->fd(), m_name.constData(), 0);
        m_folder.reset();
        throw AppError(kNaoGravado.arg(m_path, systemErrorText(error)));
    }
    m_folder->sync();
    m_folder.reset();
}

void DurableFile::discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlinkat(m_folder->fd(), m_hidden.constData(), 0);
}

void DurableFile::discardWithOlder()
{
    struct stat named {
    };
    discard();
    if (m_older && m_folder && ::fstatat(m_folder->fd(), m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
        && named.st_dev == m_olderDevice && named.st_ino == m_olderFile)
        ::unlinkat(m_folder->fd(), m_name.constData(), 0);
    m_older = false;
}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    DurableFile file(path);
    file.open();
    file.write(bytes);
    file.commit();
}

} // namespace platform
