#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform
{

// A file written whole or not at all. The bytes go to a hidden file beside the target
// (".name.<process number>.tmp", so that two programs never share one); every write is checked, the file is
// synced to the device and its size on disk compared with the bytes written, and only then does it take the
// target's name, in one rename that replaces an older file. Until then the target is untouched, so a full
// disk, a failing device or a killed process never leaves a cut file under the target's
// name. Failures raise AppError with a Portuguese text that names the file and the cause;
// the hidden file is removed again (a killed process may leave it: removeTemporaries).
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

private:
    [[noreturn]] void fail(const QString& text, int error);

    QString m_path;
    QString m_temporary;
    int m_fd = -1;
    qint64 m_written = 0;
};

// Writes a whole file at once through DurableFile.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// Removes the hidden files that durable writes of killed processes left in a folder; only
// for a folder no one else writes into (one held by FolderLock). The number removed.
int removeTemporaries(const QString& folder);

// Removes a file; a file that does not exist is no failure. Raises AppError with a
// Portuguese text when the file stays.
void removeFile(const QString& path);

// The cause of a failed file operation in the module's words ("não há espaço suficiente
// no disco"), from the system's error number.
QString systemErrorText(int error);

// The system calls through which durable files reach the disk, replaceable by tests that
// need a device that fails. Each behaves as its system call: -1 with errno set on failure.
struct DiskCalls {
    std::function<long(int fd, const char* data, unsigned long size)> write;
    std::function<int(int fd)> sync;
    std::function<int(const char* from, const char* to)> rename;
};
// Empty members restore the system's own calls.
void setDiskCalls(DiskCalls calls);

} // namespace platform
