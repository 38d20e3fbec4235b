#include "DurableFile.h"

#include "Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int renameCall(const char* from, const char* to)
{
    return g_calls.rename ? g_calls.rename(from, to) : ::rename(from, to);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The directory entry of a rename reaches the disk with the directory. A failure here is
// not the file's: the file itself is whole on disk, and a power cut that loses the entry
// leaves the older file, never a cut one.
void syncFolder(const QString& folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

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
{
    const QFileInfo info(path);
    // The process number makes the hidden name its own: two programs writing the same
    // target never write through one hidden file.
    m_temporary = info.path() + QLatin1String("/.") + info.fileName() + QLatin1Char('.')
        + QString::number(qint64(::getpid())) + QLatin1String(".tmp");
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

void DurableFile::open()
{
    discard();
    m_written = 0;
    struct stat target {
    };
    const bool exists = ::stat(encoded(m_path).constData(), &target) == 0;
    if (exists && S_ISDIR(target.st_mode))
        fail(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2"), EISDIR);
    // A hidden file left by a killed process is simply written over.
    m_fd = ::open(
        encoded(m_temporary).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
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
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(encoded(m_temporary).constData());
        throw AppError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                           .arg(shown(m_path), systemErrorText(error)));
    }
    if (renameCall(encoded(m_temporary).constData(), encoded(m_path).constData()) != 0) {
        const int error = errno;
        ::unlink(encoded(m_temporary).constData());
        throw AppError(QStringLiteral("Não foi possível substituir o arquivo \"%1\": %2")
                           .arg(shown(m_path), systemErrorText(error)));
    }
    syncFolder(QFileInfo(m_path).path());
}

void DurableFile::discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(encoded(m_temporary).constData());
}

void writeFileWhole(const QString& path, const QByteArray& bytes)
{
    DurableFile file(path);
    file.open();
    file.write(bytes);
    file.commit();
}

int removeTemporaries(const QString& folder)
{
    static const QRegularExpression hidden(QStringLiteral("^\\..+\\.[0-9]+\\.tmp$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (hidden.match(name).hasMatch() && ::unlink(encoded(dir.filePath(name)).constData()) == 0)
            ++removed;
    }
    return removed;
}

void removeFile(const QString& path)
{
    if (::unlink(encoded(path).constData()) == 0 || errno == ENOENT)
        return;
    const int error = errno;
    throw AppError(QStringLiteral("Não foi possível excluir o arquivo \"%1\": %2")
                       .arg(shown(path), systemErrorText(error)));
}

} // namespace platform
