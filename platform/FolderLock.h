#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace platform
{

class OpenFolder;

// Holds a folder for one writer. The hold is a lock on the folder itself: nothing in the
// folder can be deleted, made unreadable or left behind to break it, it ends with the
// process however the process ends (a killed program never blocks the next writer), and a
// second holder, in this process or another, is refused. Where the file system keeps no
// locks on folders (some network shares), the hold is a marker file made only when none is
// there, naming the computer and the process that holds the folder: a marker whose process
// no longer runs on this computer is taken over, one of another computer is refused with its
// name, since only that computer can tell whether it still runs. Such a marker can be
// deleted under its holder, which stillHeld() tells.
class FolderLock
{
public:
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Held, HeldByAnother, Failed };
    // Takes the folder's hold without waiting. Failed when the folder cannot be opened or
    // the marker cannot be made (errorNumber() then gives the system's error number).
    Result tryLock(const QString& folder);
    void release();
    int errorNumber() const { return m_error; }
    // Whether the hold was refused by another holder's marker (a folder without locks),
    // and the computer that marker names when it is not this one.
    bool refusedByMarker() const { return m_refusedByMarker; }
    const QString& otherComputer() const { return m_otherComputer; }
    // False once a hold by marker was broken: the marker removed, or taken by another.
    bool stillHeld() const;

    // The name of the marker file in a folder held by marker.
    static QString markerName();

private:
    Result tryMarker();

    std::unique_ptr<OpenFolder> m_folder;
    QByteArray m_marker; // the marker's content while the folder is held by it
    int m_error = 0;
    bool m_refusedByMarker = false;
    QString m_otherComputer;
};

} // namespace platform
