#include "platform/InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A holder that ends removes the file while other processes may have it open: those take the new
// file instead. Far more rounds than starts at one instant.
constexpr int kRounds = 64;

// The file of the lock is readable by everyone, so that other users of the same program folder see
// the lock as well.
constexpr mode_t kLockFileMode = 0644;

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

InstanceLock::InstanceLock(int fd, const QString &path, const struct stat &file) : m_fd(fd), m_path(path), m_file(file)
{}

std::unique_ptr<InstanceLock> InstanceLock::None()
{
    return std::unique_ptr<InstanceLock>(new InstanceLock(-1, QString(), {}));
}

std::unique_ptr<InstanceLock> InstanceLock::Take(const QString &path, Outcome &outcome)
{
    const QByteArray native = QFile::encodeName(path);
    for (int round = 0; round < kRounds; ++round) {
        struct stat there = {};
        if (::lstat(native.constData(), &there) == 0 && !S_ISREG(there.st_mode)) {
            outcome = Outcome::Unusable;
            return nullptr;
        }
        // Read access is all a lock needs on a local disk; on a network share the lock is written
        // for the other machines to see. A pipe or device that took the place of the file since the
        // look above is neither waited on nor kept.
        constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::open(native.constData(), O_RDWR | kFlags, kLockFileMode);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
            fd = ::open(native.constData(), O_RDONLY | kFlags, kLockFileMode);
        if (fd < 0) {
            outcome = Outcome::Unusable;
            return nullptr;
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            outcome = Outcome::Unusable;
            return nullptr;
        }
        // Whatever the user's file-creation mask, other users of the folder must be able to see it.
        if (opened.st_uid == ::geteuid() && (opened.st_mode & 0777) != kLockFileMode)
            ::fchmod(fd, kLockFileMode);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            outcome = held ? Outcome::Held : Outcome::Unusable;
            return nullptr;
        }
        // The lock counts only on the file that is at the path now: the one this process opened may
        // have been removed by a holder that ended in between.
        struct stat now = {};
        if (::lstat(native.constData(), &now) == 0 && SameFile(now, opened)) {
            outcome = Outcome::Taken;
            return std::unique_ptr<InstanceLock>(new InstanceLock(fd, path, opened));
        }
        ::close(fd);
    }
    // Others take and remove the file faster than this process gets hold of it: they run.
    outcome = Outcome::Held;
    return nullptr;
}

InstanceLock::~InstanceLock()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so that nobody takes the lock on a file that is going.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat there = {};
    if (::lstat(native.constData(), &there) == 0 && SameFile(there, m_file))
        ::unlink(native.constData());
    ::close(m_fd);
}
