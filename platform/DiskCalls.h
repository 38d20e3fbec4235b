#pragma once

#include <functional>

namespace platform
{

// The system calls through which the module's files reach the disk, replaceable by tests that
// need a device that fails, a file system that keeps no locks or a program stopped at one
// step. Each behaves as its system call: -1 with errno set on failure. Names are of entries
// in one open folder (its descriptor first).
struct DiskCalls {
    std::function<long(int fd, const char* data, unsigned long size)> write;
    std::function<int(int fd)> sync;
    std::function<int(int folder, const char* from, const char* to)> rename;
    // unlinkat(folder, name, 0)
    std::function<int(int folder, const char* name)> remove;
    // flock(fd, LOCK_EX | LOCK_NB)
    std::function<int(int fd)> lock;
};
// Empty members restore the system's own calls.
void setDiskCalls(DiskCalls calls);

long diskWrite(int fd, const char* data, unsigned long size);
int diskSync(int fd);
int diskRename(int folder, const char* from, const char* to);
int diskRemove(int folder, const char* name);

// A lock on a whole open file, taken without waiting. It belongs to the open file and so
// ends with the process however the process ends.
enum class FileLock {
    Taken,
    HeldElsewhere, // another open file (this process or another) holds it
    Unsupported, // no such lock could be taken: the file system keeps none, or the file was
                 // opened in a way that takes none (a folder one may not list)
};
FileLock lockWithoutWaiting(int fd);

} // namespace platform
