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
// second holder, in this process or another, is refused. Where no lock can be taken on the
// folder (a file system that keeps none, as some network shares; a folder one may write
// into but not list), the hold is a marker file made only where none is, naming the
// computer and the process that holds the folder: a marker whose process no longer runs on
// this computer is taken over (written over in place where the folder forbids removing
// another user's files), one of another computer is refused with its name, since only that
// computer can tell whether it still runs. Such a marker can be deleted under its holder,
// which stillHeld() tells.
class FolderLock
{
public:
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Held, HeldByAnother, Failed };
    // Takes the hold of an open folder without waiting (the hold keeps the folder open of its
    // own). Failed when the folder is not open or the marker cannot be made or taken over
    // (errorNumber() then gives the system's error number).
    Result tryLock(const OpenFolder& folder);
    void release();
    // The system's error number of a failed hold.
    int errorNumber() const { return m_error; }
    // Whether the hold was the marker's: refused by another holder's marker, or failed
    // while the marker was made or taken over.
    bool byMarker() const { return m_byMarker; }
    // The computer another holder's marker names when it is not this one.
    const QString& otherComputer() const { return m_otherComputer; }
    // False once a hold by marker was broken: the marker removed, or taken by another.
    bool stillHeld() const;

    // The name of the marker file in a folder held by marker.
    static QString markerName();

private:
    Result tryMarker();
    Result takeOverInPlace(const QByteArray& content);

    std::unique_ptr<OpenFolder> m_folder;
    QByteArray m_marker; // the marker's content while the folder is held by it
    int m_error = 0;
    bool m_byMarker = false;
    QString m_otherComputer;
};

} // namespace platform
