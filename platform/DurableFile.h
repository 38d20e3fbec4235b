#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform
{

class OpenFolder;

// A file written whole or not at all. The bytes go to a hidden file beside the target
// (".name.<process number>.tmp", so that two programs never share one), which the writer
// keeps locked while it is open: a leftover is told from a live write by its lock. Every
// write is checked, the file is synced to the device and its size on disk compared with the
// bytes written, and only then does it take the target's name, in one rename that replaces
// an older file. Until then the target is untouched, so a full disk, a failing device or a
// killed process never leaves a cut file under the target's name. The folder is kept open
// meanwhile and the files in it are reached by their names alone, so that a folder that
// takes the target's name takes the hidden one too. Failures raise AppError with a
// Portuguese text that names the file and the cause; the hidden file is removed again (a
// killed process may leave it: removeTemporaries).
// Not for concurrent use: calls may come from more than one thread, one at a time, each
// handing the file to the next under a mutex or a join (the SICAP writer opens and commits it
// on the caller's thread and its own thread writes it in between, SicapWriter in XmlWriter.h).
class DurableFile
{
public:
    explicit DurableFile(const QString& path);
    // A file neither committed nor discarded is discarded.
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    const QString& path() const { return m_path; }
    // Bytes written so far.
    qint64 size() const { return m_written; }

    void open();
    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Syncs, checks the size on disk and renames over the target.
    void commit();
    // Removes the unfinished file; the target stays as it was.
    void discard();
    // Removes the unfinished file and the older file found under the target's name when the
    // file was begun, if that one is still there: what stays under the name is no longer
    // the file meant. A file that another program put there since is not touched.
    void discardWithOlder();

private:
    [[noreturn]] void fail(const QString& text, int error);
    // Makes and locks the hidden file; -1 with errno set when it cannot be made.
    int createHidden();
    void close();

    QString m_path;
    QByteArray m_name; // the target's name in its folder
    QByteArray m_hidden; // the hidden file's name in the folder
    std::unique_ptr<OpenFolder> m_folder;
    int m_fd = -1;
    qint64 m_written = 0;
    // The file under the target's name when the file was begun (device and file number).
    unsigned long long m_olderDevice = 0, m_olderFile = 0;
    bool m_older = false;
};

// Writes a whole file at once through DurableFile.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// Whether a folder is held for the caller alone (FolderLock): whatever hidden file of a
// write it holds is then a killed program's, even where the file system keeps no locks.
enum class FolderUse { Shared, Held };

// Removes the hidden files that durable writes of killed programs left in a folder, and the
// earlier files that removeFilesWhole set aside there: those whose lock no live program
// holds (in a held folder, every one). The number removed.
int removeTemporaries(const QString& folder, FolderUse use = FolderUse::Shared);

// Removes every file of the list or none: each is first set aside under a hidden name, and
// when one cannot be (a file in use, protected, on a read-only entry) those already set
// aside take their names again and AppError names the file that stays and why.
void removeFilesWhole(const QStringList& paths);

// Makes a folder inside an existing one, with the permissions of the folder it is made in:
// whoever may write into that folder may write into this one too, whichever user made it.
// True when the folder is there.
bool makeSharedFolder(const QString& path);

// Removes a file; a file that does not exist is no failure. Raises AppError with a
// Portuguese text when the file stays.
void removeFile(const QString& path);

// The cause of a failed file operation in the module's words ("não há espaço suficiente
// no disco"), from the system's error number.
QString systemErrorText(int error);

// The system calls through which durable files reach the disk, replaceable by tests that
// need a device that fails or a file system that keeps no locks. Each behaves as its system
// call: -1 with errno set on failure. A rename names both files in one open folder.
struct DiskCalls {
    std::function<long(int fd, const char* data, unsigned long size)> write;
    std::function<int(int fd)> sync;
    std::function<int(int folder, const char* from, const char* to)> rename;
    // flock(fd, LOCK_EX | LOCK_NB)
    std::function<int(int fd)> lock;
};
// Empty members restore the system's own calls.
void setDiskCalls(DiskCalls calls);
const DiskCalls& diskCalls();

} // namespace platform
