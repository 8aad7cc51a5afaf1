#include "platform/InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using LockedFile = InstanceLock::LockedFile;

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
    LockedFile file;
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

// Opens the lock file `name` in `folder`, making it when there is none (`made`). A lock needs only
// read access on a local disk, but NFS grants an exclusive lock only through a descriptor open for
// writing: write access is asked for where it is given. `vanished`: the file that was there went
// before it could be opened (a holder that ended removed it).
int OpenLockFile(int folder, const char *name, bool &made, bool &vanished)
{
    made = false;
    vanished = false;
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
    vanished = fd < 0 && errno == ENOENT && createError == EEXIST;
    return fd;
}

Attempt TakeLockFile(int folder, const QByteArray &name)
{
    for (int round = 0; round < kRounds; ++round) {
        struct stat there = {};
        if (::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode))
            return {};
        bool made = false;
        bool vanished = false;
        const int fd = OpenLockFile(folder, name.constData(), made, vanished);
        if (fd < 0) {
            if (vanished)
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
            return {held ? Outcome::Held : Outcome::Unusable, {}};
        }
        // The lock counts only on the file that is at the path now: the one this process opened may
        // have been removed by a holder that ended in between.
        struct stat now = {};
        if (::fstatat(folder, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened))
            return {Outcome::Taken, {folder, fd, name, opened, made}};
        ::close(fd);
    }
    // Others take and remove the file faster than this process gets hold of it: they run.
    return {Outcome::Held, {}};
}

// Takes the lock file `name` in `folder` (a descriptor this takes over) into `into`.
Outcome TakeInto(int folder, const QByteArray &name, LockedFile &into)
{
    const Attempt attempt = TakeLockFile(folder, name);
    if (attempt.outcome == Outcome::Taken)
        into = attempt.file;
    else
        ::close(folder);
    return attempt.outcome;
}

// Removes the file when this process made it and it is still the one locked (while it is still
// locked, so that nobody takes the lock on a file that is going; a file put in its place during the
// run stays), then lets the lock go. A file not held is left alone.
void Release(LockedFile &file)
{
    struct stat there = {};
    if (file.made && ::fstatat(file.folder, file.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(there, file.locked))
        ::unlinkat(file.folder, file.name.constData(), 0);
    if (file.file >= 0)
        ::close(file.file);
    if (file.folder >= 0)
        ::close(file.folder);
    file = {};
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

// The user's own folder, as the system names it (TMPDIR's bytes kept as they are): in the folder
// named by TMPDIR where that is an absolute path of a folder, else in /tmp.
QByteArray PrivateFolderPath(const QString &name)
{
    QByteArray folder = qgetenv("TMPDIR");
    struct stat info = {};
    if (!folder.startsWith('/') || ::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        folder = QByteArrayLiteral("/tmp");
    if (!folder.endsWith('/'))
        folder += '/';
    return folder + QFile::encodeName(name) + '-' + QByteArray::number(::geteuid());
}

QByteArray PrivateFileNameOf(const struct stat &programFolder, const QString &name)
{
    return QFile::encodeName(name) + '-' + QByteArray::number(quint64(programFolder.st_dev)) + '-' +
        QByteArray::number(quint64(programFolder.st_ino)) + ".lock";
}

} // namespace

QString InstanceLock::PrivateFolder(const QString &name)
{
    return QFile::decodeName(PrivateFolderPath(name));
}

QString InstanceLock::PrivateFileName(const QString &programFolder, const QString &name)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(programFolder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    return QFile::decodeName(PrivateFileNameOf(info, name));
}

InstanceLock InstanceLock::Acquire(const QString &programFolder, const QString &name)
{
    const int beside = ::open(QFile::encodeName(programFolder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat folder = {};
    if (beside < 0 || ::fstat(beside, &folder) != 0) {
        if (beside >= 0)
            ::close(beside);
        return InstanceLock(State::NoPlace);
    }
    InstanceLock lock(State::NoPlace);
    // The user's own lock first: two starts of the user's that meet there never reach the program
    // folder both, whatever it answers each of them.
    const int own = OpenPrivateFolder(PrivateFolderPath(name));
    if (own >= 0) {
        const Outcome outcome = TakeInto(own, PrivateFileNameOf(folder, name), lock.m_own);
        if (outcome == Outcome::Held) {
            ::close(beside);
            return InstanceLock(State::HeldElsewhere);
        }
        if (outcome == Outcome::Taken)
            lock.m_state = State::InPrivateFolder;
    }
    const Outcome outcome = TakeInto(beside, QFile::encodeName(FileName(name)), lock.m_beside);
    if (outcome == Outcome::Held)
        return InstanceLock(State::HeldElsewhere);
    if (outcome == Outcome::Taken)
        lock.m_state = State::InProgramFolder;
    return lock;
}

InstanceLock::InstanceLock(InstanceLock &&other) noexcept
    : m_state(other.m_state), m_beside(other.m_beside), m_own(other.m_own)
{
    other.m_state = State::NoPlace;
    other.m_beside = {};
    other.m_own = {};
}

InstanceLock::~InstanceLock()
{
    // In the opposite order of taking.
    Release(m_beside);
    Release(m_own);
}
