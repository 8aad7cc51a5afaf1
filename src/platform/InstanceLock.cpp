#include "platform/InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A holder that ends removes the file it made while other processes may have it open: those take the
// new file instead. Far more rounds than starts at one instant.
constexpr int kRounds = 64;

// The lock file this process makes is readable by everyone, so that other users of the same program
// folder see the lock as well.
constexpr mode_t kLockFileMode = 0644;
constexpr mode_t kPrivateFolderMode = 0700;

// A pipe or device that took the place of the file since it was looked at is neither waited on nor
// kept; a link is not followed.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

enum class Outcome { Taken, Held, Unusable };

struct Attempt {
    Outcome outcome = Outcome::Unusable;
    int file = -1;
    struct stat locked = {};
    bool made = false;
};

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A lock refused because another process holds it: a local disk answers EWOULDBLOCK, an SMB share
// EACCES. Anything else means that no lock can be kept on this file.
bool HeldByAnother(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN || error == EACCES;
}

// Opens the lock file `name` in `folder`, making it when there is none (`made`). Read access is all a
// lock needs on a local disk; on a network share the lock is written for the other machines to see,
// so write access is asked for where it is given. -1 with errno ENOENT: the file went in between.
int OpenLockFile(int folder, const char *name, bool &made)
{
    made = false;
    int fd = ::openat(folder, name, O_RDWR | O_CREAT | O_EXCL | kOpenFlags, kLockFileMode);
    if (fd >= 0) {
        made = true;
        return fd;
    }
    // A folder that takes no new file may still hold the lock file.
    const int createError = errno;
    fd = ::openat(folder, name, O_RDWR | kOpenFlags);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::openat(folder, name, O_RDONLY | kOpenFlags);
    if (fd < 0 && errno == ENOENT && createError != EEXIST)
        errno = createError; // none there and none can be made: no lock here
    return fd;
}

Attempt TakeLockFile(int folder, const char *name)
{
    for (int round = 0; round < kRounds; ++round) {
        struct stat there = {};
        if (::fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode))
            return {};
        bool made = false;
        const int fd = OpenLockFile(folder, name, made);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;
            return {};
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return {};
        }
        // Whatever the user's file-creation mask, other users of the folder must be able to see the
        // lock; a file system without modes keeps none.
        if (made && (opened.st_mode & 0777) != kLockFileMode)
            ::fchmod(fd, kLockFileMode);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = HeldByAnother(errno);
            ::close(fd);
            return {held ? Outcome::Held : Outcome::Unusable};
        }
        // The lock counts only on the file that is at the path now: the one this process opened may
        // have been removed by a holder that ended in between.
        struct stat now = {};
        if (::fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened))
            return {Outcome::Taken, fd, opened, made};
        ::close(fd);
    }
    // Others take and remove the file faster than this process gets hold of it: they run.
    return {Outcome::Held};
}

// The user's own folder, made where there is none: a folder (no link) of this user that nobody else
// may enter or change. -1 where what is there is anything else.
int OpenPrivateFolder(const QByteArray &path)
{
    const bool made = ::mkdir(path.constData(), kPrivateFolderMode) == 0;
    if (!made && errno != EEXIST)
        return -1;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | kOpenFlags);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()) {
        // The user's file-creation mask may have narrowed the mode of the folder just made.
        if (made && (info.st_mode & 0777) != kPrivateFolderMode && ::fchmod(fd, kPrivateFolderMode) == 0)
            info.st_mode = (info.st_mode & ~mode_t(0777)) | kPrivateFolderMode;
        if ((info.st_mode & 0077) == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}

// The folder named by TMPDIR where that is an absolute path of a folder, else /tmp.
QByteArray TemporaryFolder()
{
    const QByteArray named = qgetenv("TMPDIR");
    struct stat info = {};
    if (named.startsWith('/') && ::stat(named.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return named;
    return QByteArrayLiteral("/tmp");
}

} // namespace

QString InstanceLock::PrivateFolder(const QString &name)
{
    QByteArray folder = TemporaryFolder();
    if (!folder.endsWith('/'))
        folder += '/';
    return QFile::decodeName(folder) + name + QStringLiteral("-%1").arg(::geteuid());
}

InstanceLock InstanceLock::Acquire(const QString &programFolder, const QString &name)
{
    const QByteArray fileName = QFile::encodeName(FileName(name));
    const int folder = ::open(QFile::encodeName(programFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    InstanceLock beside = TakeIn(State::InProgramFolder, folder, fileName);
    if (beside.state() != State::NoPlace)
        return beside;
    return TakeIn(State::InPrivateFolder, OpenPrivateFolder(QFile::encodeName(PrivateFolder(name))), fileName);
}

InstanceLock InstanceLock::TakeIn(State place, int folder, const QByteArray &fileName)
{
    if (folder < 0)
        return InstanceLock(State::NoPlace);
    const Attempt attempt = TakeLockFile(folder, fileName.constData());
    if (attempt.outcome != Outcome::Taken) {
        ::close(folder);
        return InstanceLock(attempt.outcome == Outcome::Held ? State::HeldElsewhere : State::NoPlace);
    }
    InstanceLock lock(place);
    lock.m_folder = folder;
    lock.m_file = attempt.file;
    lock.m_fileName = fileName;
    lock.m_locked = attempt.locked;
    lock.m_made = attempt.made;
    return lock;
}

InstanceLock::InstanceLock(InstanceLock &&other) noexcept
    : m_state(other.m_state), m_folder(other.m_folder), m_file(other.m_file), m_fileName(other.m_fileName),
      m_locked(other.m_locked), m_made(other.m_made)
{
    other.m_state = State::NoPlace;
    other.m_folder = -1;
    other.m_file = -1;
    other.m_made = false;
}

InstanceLock::~InstanceLock()
{
    // Removed while still locked, so that nobody takes the lock on a file that is going; a file put
    // in its place during the run, or one that was there before, stays.
    struct stat there = {};
    if (m_made && ::fstatat(m_folder, m_fileName.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(there, m_locked))
        ::unlinkat(m_folder, m_fileName.constData(), 0);
    if (m_file >= 0)
        ::close(m_file);
    if (m_folder >= 0)
        ::close(m_folder);
}
