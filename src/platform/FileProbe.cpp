/*
 * Tells whether a file can be used right now by opening it with POSIX calls, checking that what
 * opened is a regular file, and probing for conflicting locks of both kinds, flock and fcntl.
 * Descriptor closes each probe's descriptor on every return path.
 */
#include "platform/FileProbe.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Retries an open cut short by a signal. O_NONBLOCK keeps the open of a pipe from waiting for a
// writer. The 0666 mode, narrowed by the creation mask, applies only when O_CREAT makes the file.
int OpenRetrying(const QByteArray &path, int flags)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// True when another open file (of any process) holds a lock that conflicts with `write` access.
bool LockedByOther(int fd, bool write)
{
    // flock-style locks: try to take one and give it back at once.
    if (::flock(fd, (write ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
        return true;
    ::flock(fd, LOCK_UN);

    // fcntl-style record locks (also reports open-file-description locks).
    struct flock query = {};
    query.l_type = write ? F_WRLCK : F_RDLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0;
    // F_GETLK reports a lock held by another process that would conflict with this one; a query
    // that fails is counted as in use.
    if (::fcntl(fd, F_GETLK, &query) != 0)
        return true;
    return query.l_type != F_UNLCK;
}

bool IsRegularFile(int fd)
{
    struct stat info = {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

bool IsFileInUse(const QString &path, int mode)
{
    if (path.isEmpty() || (mode != 0 && mode != 1))
        return true;
    const QByteArray native = QFile::encodeName(path);
    // Mode 1 opens with O_CREAT, so probing a missing file in mode 1 leaves an empty one behind.
    const int flags = mode == 0 ? O_RDWR : (O_WRONLY | O_CREAT);
    Descriptor fd(OpenRetrying(native, flags));
    if (fd.get() < 0 || !IsRegularFile(fd.get()))
        return true;
    if (LockedByOther(fd.get(), true))
        return true;
    // Emptying comes only after the lock check, so a file locked by another process keeps its
    // contents.
    if (mode == 1 && ::ftruncate(fd.get(), 0) != 0)
        return true;
    return false;
}

namespace {

// With anyLock an exclusive lock is tried, which any lock of another process blocks; otherwise a
// shared one, which only write locks block.
bool IsInUseOpenedReadOnly(const QString &path, bool anyLock)
{
    if (path.isEmpty())
        return true;
    Descriptor fd(OpenRetrying(QFile::encodeName(path), O_RDONLY));
    if (fd.get() < 0 || !IsRegularFile(fd.get()))
        return true;
    return LockedByOther(fd.get(), anyLock);
}

} // namespace

bool IsFileInUseForReading(const QString &path)
{
    return IsInUseOpenedReadOnly(path, false);
}

bool IsFileInUseForSoleReading(const QString &path)
{
    return IsInUseOpenedReadOnly(path, true);
}
