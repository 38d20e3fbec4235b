#include "FolderFiles.h"

#include "DiskCalls.h"
#include "Errors.h"
#include "OpenFolder.h"
#include "SystemErrors.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform
{

namespace
{

QByteArray processNumber()
{
    return QByteArray::number(qint64(::getpid()));
}

// A durable write's hidden file: ".name.<process>.tmp" (".name.<process>.<n>.tmp" when that
// name is another live write's).
const QRegularExpression& temporaryName()
{
    static const QRegularExpression name(QStringLiteral("^\\..+\\.[0-9]+\\.tmp$"));
    return name;
}

// A file set aside for a removal whole: ".name.<process>.old".
const QRegularExpression& setAsideName()
{
    static const QRegularExpression name(QStringLiteral("^\\.(.+)\\.([0-9]+)\\.old$"));
    return name;
}

// The record that the files a process set aside are given up.
const QRegularExpression& removalRecordName()
{
    static const QRegularExpression name(QStringLiteral("^\\.colvane\\.([0-9]+)\\.removing$"));
    return name;
}

QByteArray removalRecord(const QByteArray& process)
{
    return ".colvane." + process + ".removing";
}

// An open file of the folder, closed with it.
struct OpenEntry {
    int fd = -1;
    OpenEntry() = default;
    OpenEntry(OpenEntry&& other) noexcept
        : fd(std::exchange(other.fd, -1))
    {
    }
    OpenEntry(const OpenEntry&) = delete;
    ~OpenEntry()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens a file of the folder to take its lock: for writing where allowed, since some
// network file systems lock only files open for writing. -1 when it cannot be opened.
int openToLock(const OpenFolder& folder, const QByteArray& name)
{
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::openat(folder.fd(), name.constData(), O_RDWR | flags);
    return fd >= 0 ? fd : ::openat(folder.fd(), name.constData(), O_RDONLY | flags);
}

// Whether a hidden file of the folder belongs to no live program: its lock could be taken,
// or, in a folder the caller holds, no lock tells (none kept, or a file it may not open).
// The file stays locked by `entry` while the caller acts on it.
bool isLeftover(const OpenFolder& folder, const QByteArray& name, FolderUse use, OpenEntry& entry)
{
    entry.fd = openToLock(folder, name);
    if (entry.fd < 0)
        return use == FolderUse::Held && errno != ENOENT;
    struct stat st {
    };
    if (::fstat(entry.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    const FileLock lock = lockWithoutWaiting(entry.fd);
    return (lock == FileLock::Taken || (lock == FileLock::Unsupported && use == FolderUse::Held))
        && folder.holdsAs(entry.fd, name);
}

// The text of a file that could not be removed.
QString notRemoved(const QString& path, int error)
{
    return QStringLiteral("Não foi possível excluir o arquivo \"%1\": %2").arg(path, systemErrorText(error));
}

bool exists(const OpenFolder& folder, const QByteArray& name)
{
    struct stat st {
    };
    return ::fstatat(folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

int removeTemporaries(const OpenFolder& folder, FolderUse use)
{
    int removed = 0;
    for (const QString& entry : folder.entries()) {
        if (!temporaryName().match(entry).hasMatch())
            continue;
        const QByteArray name = entryName(entry);
        OpenEntry file;
        if (isLeftover(folder, name, use, file) && diskRemove(folder.fd(), name.constData()) == 0)
            ++removed;
    }
    return removed;
}

int removeTemporaries(const QString& folder, FolderUse use)
{
    const OpenFolder open(folder);
    return open.isOpen() ? removeTemporaries(open, use) : 0;
}

void removeFilesWhole(const OpenFolder& folder, const QStringList& names)
{
    struct SetAside {
        QString name;
        QByteArray entry, hidden;
        OpenEntry file; // locked, so that no other program takes it for a killed one's
    };
    std::vector<SetAside> aside;
    const QByteArray process = processNumber();
    const auto putBack = [&](QString text) {
        for (auto it = aside.rbegin(); it != aside.rend(); ++it) {
            if (diskRename(folder.fd(), it->hidden.constData(), it->entry.constData()) != 0) {
                text += QStringLiteral("\rO arquivo \"%1\" ficou guardado como \"%2\".")
                            .arg(folder.pathOf(it->name), QFile::decodeName(it->hidden));
            }
        }
        folder.sync();
        throw AppError(text);
    };
    for (const QString& name : names) {
        SetAside file;
        file.name = name;
        file.entry = entryName(name);
        file.hidden = '.' + file.entry + '.' + process + ".old";
        file.file.fd = openToLock(folder, file.entry);
        if (file.file.fd >= 0)
            lockWithoutWaiting(file.file.fd);
        if (diskRename(folder.fd(), file.entry.constData(), file.hidden.constData()) != 0) {
            if (errno == ENOENT)
                continue; // gone already
            putBack(notRemoved(folder.pathOf(name), errno));
        }
        aside.push_back(std::move(file));
    }
    if (aside.empty())
        return;
    // The decision, on the device before the first removal: from here a killed program's
    // files are removed at the next start, never put back in part.
    const QByteArray record = removalRecord(process);
    const int fd = ::openat(
        folder.fd(), record.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        putBack(notRemoved(folder.pathOf(aside.front().name), errno));
    ::close(fd);
    folder.sync();
    for (const SetAside& file : aside)
        diskRemove(folder.fd(), file.hidden.constData());
    diskRemove(folder.fd(), record.constData());
    folder.sync();
}

int recoverSetAside(const OpenFolder& folder)
{
    struct Found {
        QVector<QByteArray> hidden, names;
        bool given = false; // the record of the decision is there
    };
    QMap<QByteArray, Found> byProcess;
    for (const QString& entry : folder.entries()) {
        const QRegularExpressionMatch old = setAsideName().match(entry);
        if (old.hasMatch()) {
            Found& found = byProcess[entryName(old.captured(2))];
            found.hidden.append(entryName(entry));
            found.names.append(entryName(old.captured(1)));
            continue;
        }
        const QRegularExpressionMatch record = removalRecordName().match(entry);
        if (record.hasMatch())
            byProcess[entryName(record.captured(1))].given = true;
    }
    int handled = 0;
    for (auto it = byProcess.cbegin(); it != byProcess.cend(); ++it) {
        const Found& found = it.value();
        // Every file of the process is locked before any is touched: one that another
        // program holds is a live removal's, and so are the others.
        std::vector<OpenEntry> locked(size_t(found.hidden.size()));
        bool live = false;
        for (qsizetype i = 0; i < found.hidden.size() && !live; ++i)
            live = !isLeftover(folder, found.hidden[i], FolderUse::Held, locked[size_t(i)]);
        if (live)
            continue;
        for (qsizetype i = 0; i < found.hidden.size(); ++i) {
            const QByteArray& hidden = found.hidden[i];
            // A file put under the name since is newer than the one set aside.
            const bool restore = !found.given && !exists(folder, found.names[i]);
            const int done = restore ? diskRename(folder.fd(), hidden.constData(), found.names[i].constData())
                                     : diskRemove(folder.fd(), hidden.constData());
            if (done == 0)
                ++handled;
        }
        if (found.given)
            diskRemove(folder.fd(), removalRecord(it.key()).constData());
    }
    if (!byProcess.isEmpty())
        folder.sync();
    return handled;
}

bool makeSharedFolder(const OpenFolder& parent, const QString& name)
{
    const QByteArray entry = entryName(name);
    struct stat st {
    };
    if (::fstat(parent.fd(), &st) != 0)
        return false;
    const mode_t mode = st.st_mode & 07777;
    if (::mkdirat(parent.fd(), entry.constData(), 0777) == 0) {
        ::fchmodat(parent.fd(), entry.constData(), mode, 0);
        return true;
    }
    if (errno != EEXIST)
        return false;
    if (::fstatat(parent.fd(), entry.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode))
        return true;
    errno = ENOTDIR;
    return false;
}

void removeFile(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return;
    throw AppError(notRemoved(QDir::toNativeSeparators(path), errno));
}

void removeFile(const OpenFolder& folder, const QString& name)
{
    if (diskRemove(folder.fd(), entryName(name).constData()) == 0 || errno == ENOENT)
        return;
    throw AppError(notRemoved(folder.pathOf(name), errno));
}

} // namespace platform
