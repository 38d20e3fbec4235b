#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace platform
{

// A folder kept open while files in it are made, replaced or removed, so that each file is
// reached by its name alone: a folder whose path leaves just room for a file's own name
// also takes the longer hidden names the module writes beside it.
class OpenFolder
{
public:
    OpenFolder() = default;
    explicit OpenFolder(const QString& path) { open(path); }
    ~OpenFolder() { close(); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    // False with error() set to the system's error number when the folder cannot be opened.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int error() const { return m_error; }
    // Whether the open file `fd` is the file that stands under `name` in this folder now.
    bool holdsAs(int fd, const QByteArray& name) const;
    // Writes the folder's entries (a rename, a removal) to the device; a failure is not the
    // files': they are whole, and a lost entry leaves the older file.
    void sync() const;

private:
    int m_fd = -1;
    int m_error = 0;
    bool m_syncable = false;
};

// A name of a folder's entry as the system takes it.
inline QByteArray entryName(const QString& name)
{
    return QFile::encodeName(name);
}

// A lock on a whole open file, taken without waiting. It belongs to the open file and so
// ends with the process however the process ends.
enum class FileLock {
    Taken,
    HeldElsewhere, // another open file (this process or another) holds it
    Unsupported, // the file system keeps no such locks
};
FileLock lockWithoutWaiting(int fd);

} // namespace platform
