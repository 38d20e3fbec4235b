#pragma once

#include <QByteArray>
#include <QString>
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
// killed process may leave it: removeTemporaries, FolderFiles.h).
// Not for concurrent use: calls may come from more than one thread, one at a time, each
// handing the file to the next under a mutex or a join (the SICAP writer opens and commits it
// on the caller's thread and its own thread writes it in between, SicapWriter in XmlWriter.h).
class DurableFile
{
public:
    // The file at `path`; its folder is opened when the file is begun.
    explicit DurableFile(const QString& path);
    // The file `name` in a folder the caller has open: it goes where that folder is, even
    // moved or renamed since it was opened, never to another folder of the same path.
    DurableFile(const OpenFolder& folder, const QString& name);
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
    // The failure's cause: where the name that is not there is the folder itself or the
    // hidden file, says which was removed under the write.
    QString causeOf(int error) const;

    const OpenFolder* m_in = nullptr; // the caller's folder, when the file was given one
    QString m_path; // as messages show it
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

} // namespace platform
