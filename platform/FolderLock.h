#pragma once

#include <QString>

namespace platform
{

// Holds a folder for one writer: an operating-system lock on a hidden lock file in the
// folder. The lock belongs to the open file, so it ends with the process however the
// process ends (a killed program never blocks the next writer), and a second holder, in
// this process or another (on a network share too, where the file system passes the lock
// on), is refused. The lock file is removed again when the lock is released.
class FolderLock
{
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Result { Held, HeldByAnother, Failed };
    // Takes the folder's lock without waiting. Failed when the lock file cannot be made
    // (errorNumber() then gives the system's error number).
    Result tryLock(const QString& folder);
    void release();
    bool held() const { return m_fd >= 0; }
    int errorNumber() const { return m_error; }

    // The name of the lock file in a held folder.
    static QString fileName();

private:
    QString m_path;
    int m_fd = -1;
    int m_error = 0;
};

} // namespace platform
