/*
 * Sends the module's disk system calls through one process-wide DiskCalls set: each wrapper calls
 * the replacement function when it is set and the system call when it is empty, so tests can
 * replace any subset of them. lockWithoutWaiting turns the lock's result and errno into a
 * FileLock.
 */
#include "DiskCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform
{

namespace
{

// Default-constructed with every member empty, so the system calls are used until a test installs
// its own.
DiskCalls g_calls;

} // namespace

void setDiskCalls(DiskCalls calls)
{
    // The whole set is replaced: any member left empty in the new set falls back to its system
    // call.
    g_calls = std::move(calls);
}

long diskWrite(int fd, const char* data, unsigned long size)
{
    return g_calls.write ? g_calls.write(fd, data, size) : long(::write(fd, data, size));
}

int diskSync(int fd)
{
    return g_calls.sync ? g_calls.sync(fd) : ::fsync(fd);
}

int diskRename(int folder, const char* from, const char* to)
{
    // Both names are taken relative to the same folder descriptor.
    return g_calls.rename ? g_calls.rename(folder, from, to) : ::renameat(folder, from, folder, to);
}

int diskRemove(int folder, const char* name)
{
    return g_calls.remove ? g_calls.remove(folder, name) : ::unlinkat(folder, name, 0);
}

FileLock lockWithoutWaiting(int fd)
{
    const int result = g_calls.lock ? g_calls.lock(fd) : ::flock(fd, LOCK_EX | LOCK_NB);
    if (result == 0)
        return FileLock::Taken;
    // errno is read after the call, so a replacement lock function must set it as flock would. A
    // conflicting lock gives HeldElsewhere; any other error gives Unsupported.
    return errno == EWOULDBLOCK || errno == EAGAIN ? FileLock::HeldElsewhere : FileLock::Unsupported;
}

} // namespace platform
