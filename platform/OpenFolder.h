#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform
{

// A folder kept open while files in it are made, replaced or removed, so that each file is
// reached by its name alone: a folder whose path leaves just room for a file's own name also
// takes the longer hidden names the module writes beside it, a folder opened inside another
// may lie deeper than a path the system takes, and a folder moved or renamed meanwhile still
// receives its files where it went.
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
    // The folder `name` inside `parent`, reached through the parent's descriptor.
    bool openIn(const OpenFolder& parent, const QString& name);
    // A descriptor of its own on the folder `other` has open, wherever that folder is now.
    bool openSame(const OpenFolder& other);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int error() const { return m_error; }

    // The path the folder was opened by, without a closing separator: what messages show.
    const QString& path() const { return m_path; }
    // The path of one of its entries, as messages show it.
    QString pathOf(const QString& name) const;
    // Whether its entries can be read: a folder one may write into but not list cannot, and
    // its files are then reached by their exact names only.
    bool listable() const { return m_listable; }
    // The names of its entries, hidden ones too; none when it cannot be listed.
    QStringList entries() const;
    // The name of the file called `name` without regard to letter case, the exact name
    // first; empty when there is none (a folder of that name is no file).
    QString findFile(const QString& name) const;
    // Whether the open file `fd` is the file that stands under `name` in this folder now.
    bool holdsAs(int fd, const QByteArray& name) const;
    // Whether the folder was deleted since it was opened: nothing can be made in it again.
    bool removed() const;
    // Where the folder stands now, as the system finds it from the open folder; empty when
    // the system cannot tell.
    QString currentPath() const;
    // Writes the folder's entries (a rename, a removal) to the device; a failure is not the
    // files': they are whole, and a lost entry leaves the older file.
    void sync() const;

private:
    bool opened(int fd, const QString& path, int error);

    int m_fd = -1;
    int m_error = 0;
    bool m_listable = false;
    QString m_path;
};

// A name of a folder's entry as the system takes it.
inline QByteArray entryName(const QString& name)
{
    return QFile::encodeName(name);
}

} // namespace platform
