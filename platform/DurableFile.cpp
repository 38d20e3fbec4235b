#include "DurableFile.h"

#include "Errors.h"
#include "OpenFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform
{

namespace
{

DiskCalls g_calls;

long writeCall(int fd, const char* data, unsigned long size)
{
    return g_calls.write ? g_calls.write(fd, data, size) : long(::write(fd, data, size));
}

int syncCall(int fd)
{
    return g_calls.sync ? g_calls.sync(fd) : ::fsync(fd);
}

int renameCall(int folder, const char* from, const char* to)
{
    return g_calls.rename ? g_calls.rename(folder, from, to) : ::renameat(folder, from, folder, to);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray processNumber()
{
    return QByteArray::number(qint64(::getpid()));
}

// The hidden files the module leaves in a folder only when it is killed: a write's
// ".name.<process>.tmp" (".name.<process>.<n>.tmp" when that name is another live
// write's), and an earlier file set aside for removal, ".name.<process>.old".
const QRegularExpression& leftoverName()
{
    static const QRegularExpression name(QStringLiteral("^\\..+\\.[0-9]+\\.(tmp|old)$"));
    return name;
}

// Opens a file of the folder to take its lock: for writing where allowed, since some
// network file systems lock only files open for writing.
int openToLock(const OpenFolder& folder, const QByteArray& name)
{
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::openat(folder.fd(), name.constData(), O_RDWR | flags);
    return fd >= 0 ? fd : ::openat(folder.fd(), name.constData(), O_RDONLY | flags);
}

// The text of a file that could not be removed.
QString notRemoved(const QString& path, int error)
{
    return QStringLiteral("Não foi possível excluir o arquivo \"%1\": %2")
        .arg(shown(path), systemErrorText(error));
}

} // namespace

const DiskCalls& diskCalls()
{
    return g_calls;
}

QString systemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("não há espaço suficiente no disco");
    case EDQUOT:
        return QStringLiteral("a cota de disco do usuário foi excedida");
    case EACCES:
    case EPERM:
        return QStringLiteral("acesso negado");
    case EROFS:
        return QStringLiteral("a pasta só permite leitura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    case EISDIR:
        return QStringLiteral("existe uma pasta com este nome");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no dispositivo");
    case EFBIG:
        return QStringLiteral("o arquivo excede o tamanho permitido");
    case ENAMETOOLONG:
        return QStringLiteral("o nome do arquivo é longo demais");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("há arquivos abertos demais");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("o arquivo está em uso");
    case ENOMEM:
        return QStringLiteral("não há memória suficiente");
    case EAGAIN:
        return QStringLiteral("não há recursos do sistema suficientes");
    default:
        return QStringLiteral("erro %1 do sistema (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

void setDiskCalls(DiskCalls calls)
{
    g_calls = std::move(calls);
}

DurableFile::DurableFile(const QString& path)
    : m_path(path)
    , m_name(entryName(QFileInfo(path).fileName()))
{
}

DurableFile::~DurableFile()
{
    discard();
}

void DurableFile::fail(const QString& text, int error)
{
    discard();
    throw AppError(text.arg(shown(m_path), systemErrorText(error)));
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
        // A killed program's leftover of the same name is simply written over.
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
    m_folder = std::make_unique<OpenFolder>();
    if (!m_folder->open(QFileInfo(m_path).path()))
        fail(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2"), m_folder->error());
    struct stat target {
    };
    const bool exists = ::fstatat(m_folder->fd(), m_name.constData(), &target, 0) == 0;
    if (exists && S_ISDIR(target.st_mode))
        fail(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2"), EISDIR);
    m_older = exists;
    m_olderDevice = target.st_dev;
    m_olderFile = target.st_ino;
    m_fd = createHidden();
    if (m_fd < 0)
        fail(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2"), errno);
    // The replacement keeps the permissions of the file it replaces.
    if (exists)
        ::fchmod(m_fd, target.st_mode & 07777);
}

void DurableFile::write(const char* data, qint64 size)
{
    if (m_fd < 0)
        fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2"), EBADF);
    while (size > 0) {
        const long n = writeCall(m_fd, data, static_cast<unsigned long>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || n > size)
            fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2"), n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
        m_written += n;
    }
}

void DurableFile::commit()
{
    if (m_fd < 0)
        fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2"), EBADF);
    if (syncCall(m_fd) != 0)
        fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2"), errno);
    // What the device holds, not what the writes reported.
    struct stat written {
    };
    if (::fstat(m_fd, &written) != 0)
        fail(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2"), errno);
    if (qint64(written.st_size) != m_written) {
        const QString text = QStringLiteral("O arquivo \"%1\" não foi gravado por inteiro: %2 de %3 bytes")
                                 .arg(shown(m_path))
                                 .arg(qint64(written.st_size))
                                 .arg(m_written);
        discard();
        throw AppError(text);
    }
    // Renamed while still open, and so still locked: no other program takes it for a
    // leftover on its way to the target's name.
    if (renameCall(m_folder->fd(), m_hidden.constData(), m_name.constData()) != 0) {
        const int error = errno;
        discard();
        throw AppError(QStringLiteral("Não foi possível substituir o arquivo \"%1\": %2")
                           .arg(shown(m_path), systemErrorText(error)));
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        // The device reported a failure of the synced bytes only now: the file is not
        // trusted under the target's name.
        const int error = errno;
        ::unlinkat(m_folder->fd(), m_name.constData(), 0);
        m_folder.reset();
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                           .arg(shown(m_path), systemErrorText(error)));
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

int removeTemporaries(const QString& folder, FolderUse use)
{
    OpenFolder open(folder);
    if (!open.isOpen())
        return 0;
    int removed = 0;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftoverName().match(entry).hasMatch())
            continue;
        const QByteArray name = entryName(entry);
        const int fd = openToLock(open, name);
        if (fd < 0)
            continue;
        struct stat st {
        };
        const FileLock lock
            = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? lockWithoutWaiting(fd) : FileLock::HeldElsewhere;
        // No live program holds it; where the file system keeps no locks, only the holder
        // of the folder can tell.
        const bool leftover
            = lock == FileLock::Taken || (lock == FileLock::Unsupported && use == FolderUse::Held);
        if (leftover && open.holdsAs(fd, name) && ::unlinkat(open.fd(), name.constData(), 0) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

namespace
{

// An earlier file set aside under a hidden name, locked meanwhile so that no other program
// takes it for a leftover before it is removed or takes its name again.
struct SetAside {
    QString path;
    std::unique_ptr<OpenFolder> folder;
    QByteArray name;
    QByteArray hidden;
    int fd = -1;

    ~SetAside()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void removeFilesWhole(const QStringList& paths)
{
    std::vector<std::unique_ptr<SetAside>> aside;
    const auto putBack = [&](QString text) {
        for (auto it = aside.rbegin(); it != aside.rend(); ++it) {
            const SetAside& file = **it;
            if (::renameat(
                    file.folder->fd(), file.hidden.constData(), file.folder->fd(), file.name.constData())
                != 0) {
                text += QStringLiteral("\rO arquivo \"%1\" ficou guardado como \"%2\".")
                            .arg(shown(file.path), QFile::decodeName(file.hidden));
            }
        }
        throw AppError(text);
    };
    for (const QString& path : paths) {
        auto file = std::make_unique<SetAside>();
        file->path = path;
        file->folder = std::make_unique<OpenFolder>();
        if (!file->folder->open(QFileInfo(path).path()))
            putBack(notRemoved(path, file->folder->error()));
        file->name = entryName(QFileInfo(path).fileName());
        file->hidden = '.' + file->name + '.' + processNumber() + ".old";
        file->fd = openToLock(*file->folder, file->name);
        if (file->fd >= 0)
            lockWithoutWaiting(file->fd);
        if (renameCall(file->folder->fd(), file->name.constData(), file->hidden.constData()) != 0) {
            if (errno == ENOENT)
                continue; // gone already
            putBack(notRemoved(path, errno));
        }
        aside.push_back(std::move(file));
    }
    for (const auto& file : aside)
        ::unlinkat(file->folder->fd(), file->hidden.constData(), 0);
}

bool makeSharedFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(path));
    struct stat parent {
    };
    if (::stat(QFile::encodeName(QFileInfo(QDir::cleanPath(path)).path()).constData(), &parent) != 0)
        return false;
    if (::mkdir(folder.constData(), 0777) == 0) {
        ::chmod(folder.constData(), parent.st_mode & 07777);
        return true;
    }
    return errno == EEXIST && QFileInfo(path).isDir();
}

void removeFile(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return;
    throw AppError(notRemoved(path, errno));
}

} // namespace platform
