#include "platform/InstanceLock.h"

#include "FolderByBytes.h"
#include "HeldLock.h"
#include "LockHolder.h"
#include "MountNamespace.h"
#include "SystemCallFaults.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <functional>
#include <memory>
#include <optional>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;
using State = InstanceLock::State;

// Failures name the state.
void PrintTo(InstanceLock::State state, std::ostream *out)
{
    constexpr const char *kNames[] = {"InProgramFolder", "InPrivateFolder", "HeldElsewhere", "NoPlace"};
    *out << kNames[int(state)];
}

namespace {

const QString kName = QStringLiteral("VELTRASCAN Waveform Analyzer");
constexpr uid_t kNobody = 65534;

// Runs `child` in a process of its own and waits for it; true when the child was ended by `signal`
// (0: when it returned).
template <typename Child>
bool InChildProcess(Child child, int signal)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return false;
    return signal ? WIFSIGNALED(status) && WTERMSIG(status) == signal : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Everything the system tells of what is at `path` (not followed) that a change would touch: kind and
// mode, owner, links, size, last change and the bytes of a file. Empty when nothing is there.
std::string Described(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QStringLiteral("mode %1 owner %2 links %3 size %4 changed %5.%6 bytes %7")
        .arg(info.st_mode, 0, 8)
        .arg(info.st_uid)
        .arg(info.st_nlink)
        .arg(info.st_size)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec)
        .arg(S_ISREG(info.st_mode) ? QString::fromLatin1(fileBytes(path).toHex()) : QString())
        .toStdString();
}

// The names in a folder, hidden ones too, as one text.
std::string Entries(const QString &folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .join(QLatin1Char('/'))
        .toStdString();
}

// Removes what is at `path`: a folder with what it holds, anything else (a link too) by its name.
bool RemoveEntry(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) ? QDir(path).removeRecursively() : ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool Chown(const QString &path, uid_t user)
{
    return ::lchown(QFile::encodeName(path).constData(), user, user) == 0;
}

// A program folder that keeps no lock: a folder stands at the lock's path.
QString FolderKeepingNoLock()
{
    const QString folder = tempDir();
    QDir().mkpath(folder + InstanceLock::FileName(kName));
    return folder;
}

// A program folder and a temporary folder (TMPDIR) of the test's own.
class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shared = QDir::tempPath();
        m_hadTemporary = qEnvironmentVariableIsSet("TMPDIR");
        m_previousTemporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary));
    }
    void TearDown() override
    {
        if (m_hadTemporary)
            qputenv("TMPDIR", m_previousTemporary);
        else
            qunsetenv("TMPDIR");
    }

    InstanceLock Acquire() const { return InstanceLock::Acquire(programFolder, kName); }
    QString LockPath() const { return programFolder + InstanceLock::FileName(kName); }
    QString PrivateFolder() const { return InstanceLock::PrivateFolder(kName); }
    // The user's own lock for `folder`.
    QString OwnLockPath(const QString &folder) const
    {
        return PrivateFolder() + QLatin1Char('/') + InstanceLock::PrivateFileName(folder, kName);
    }
    QString OwnLockPath() const { return OwnLockPath(programFolder); }

    // What a start from `folder` by another user (nobody, run by root), with a temporary folder of
    // that user's own, finds; nullopt where the other user cannot be made.
    std::optional<State> StateForAnotherUser(const QString &folder) const
    {
        QTemporaryDir theirTemporary(shared + QStringLiteral("/temporary-XXXXXX"));
        if (::chmod(QFile::encodeName(theirTemporary.path()).constData(), 01777) != 0)
            return std::nullopt;
        const pid_t child = ::fork();
        if (child == 0) {
            qputenv("TMPDIR", QFile::encodeName(theirTemporary.path()));
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(100);
            ::_exit(int(InstanceLock::Acquire(folder, kName).state()));
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 3)
            return std::nullopt;
        return State(WEXITSTATUS(status));
    }

    const QString programFolder = tempDir();
    const QString temporary = tempDir();
    QString shared; // the temporary folder every user may enter, as the test found it

private:
    bool m_hadTemporary = false;
    QByteArray m_previousTemporary;
};

} // namespace

TEST_F(InstanceLockTest, ALockFileThatNobodyHoldsIsTakenWhateverItSays)
{
    struct Case {
        const char *name;
        QByteArray bytes; // the file's bytes; none: no file
        bool there;
    };
    const Case cases[] = {
        {"no file", {}, false},
        {"an empty file (a power loss soon after a start)", {}, true},
        {"another machine's lock", "4242\nveltrascan\nworkshop-pc\n", true},
        {"a lock of this machine's own, years old", QByteArray::number(::getpid()) + "\nveltrascan\n\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = LockPath();
        QFile::remove(path);
        if (c.there) {
            ASSERT_TRUE(writeFileBytes(path, c.bytes));
            ASSERT_TRUE(makeOld(path));
        }
        const std::string before = Described(path);
        {
            const InstanceLock lock = Acquire();
            ASSERT_EQ(lock.state(), State::InProgramFolder);
            EXPECT_EQ(flockHolder(path), ::getpid());
            EXPECT_EQ(flockHolder(OwnLockPath()), ::getpid());
            // Held, it refuses every other taker; the file's bytes are not what says so.
            EXPECT_EQ(Acquire().state(), State::HeldElsewhere);
            if (c.there) {
                EXPECT_EQ(Described(path), before);
            }
        }
        // The file it made goes with it; one that was there stays as it was.
        EXPECT_EQ(Described(path), before);
        EXPECT_EQ(flockHolder(path), 0);
        EXPECT_EQ(Acquire().state(), State::InProgramFolder);
        EXPECT_EQ(Entries(PrivateFolder()), "");
    }
}

TEST_F(InstanceLockTest, AFileItDidNotMakeIsLockedAsItIsAndKept)
{
    // What may stand at the lock's path: a second name of a private file of the user's, a file of
    // another user that this user may write.
    struct Case {
        const char *name;
        mode_t mode;
        bool otherUsers;
    };
    const Case cases[] = {
        {"a second name of the user's private file", 0600, false},
        {"the user's file, read-only", 0400, false},
        {"another user's file", 0666, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherUsers && ::geteuid() != 0)
            continue; // only root can make another user's file
        const QString original = tempDir() + "diary.txt";
        ASSERT_TRUE(writeFileBytes(original, "private notes\n"));
        ASSERT_EQ(::chmod(QFile::encodeName(original).constData(), c.mode), 0);
        if (c.otherUsers) {
            ASSERT_TRUE(Chown(original, kNobody));
        }
        ASSERT_TRUE(makeOld(original));
        const QString path = LockPath();
        QFile::remove(path);
        ASSERT_EQ(::link(QFile::encodeName(original).constData(), QFile::encodeName(path).constData()), 0);
        const std::string before = Described(original);
        {
            const mode_t mask = ::umask(077);
            const InstanceLock lock = Acquire();
            ::umask(mask);
            ASSERT_EQ(lock.state(), State::InProgramFolder);
            EXPECT_EQ(flockHolder(path), ::getpid());
            EXPECT_EQ(Described(original), before);
        }
        EXPECT_EQ(Described(original), before);
        EXPECT_EQ(Described(path), before);
    }
}

TEST_F(InstanceLockTest, ReleaseRemovesOnlyTheFileItLocked)
{
    // During the run, a file of the user's has been put where the lock file was.
    const QString path = LockPath();
    {
        const InstanceLock lock = Acquire();
        ASSERT_EQ(lock.state(), State::InProgramFolder);
        const QString users = tempDir() + "notes.txt";
        ASSERT_TRUE(writeFileBytes(users, "the user's"));
        ASSERT_EQ(::rename(QFile::encodeName(users).constData(), QFile::encodeName(path).constData()), 0);
    }
    EXPECT_EQ(fileBytes(path), QByteArray("the user's"));
}

TEST_F(InstanceLockTest, WhatIsNoFileIsNeitherFollowedNorWaitedOn)
{
    // The lock goes to the user's own folder; what is at the program folder's lock path stays.
    for (const OddFile kind :
         {OddFile::Folder, OddFile::Pipe, OddFile::DeviceLink, OddFile::BrokenLink, OddFile::LinkLoop}) {
        SCOPED_TRACE(oddFileName(kind));
        const QString path = LockPath();
        ASSERT_TRUE(makeOddFile(path, kind));
        const Watchdog watchdog(oddFileName(kind));
        {
            const InstanceLock lock = Acquire();
            EXPECT_EQ(lock.state(), State::InPrivateFolder);
            EXPECT_EQ(flockHolder(OwnLockPath()), ::getpid());
            EXPECT_TRUE(isOddFile(path, kind));
        }
        EXPECT_TRUE(isOddFile(path, kind));
        ASSERT_TRUE(RemoveEntry(path));
    }
    // A link to a lock file is not followed either: the file it points at is not the lock's.
    const QString target = tempDir() + "target.lock";
    ASSERT_TRUE(writeFileBytes(target, {}));
    ASSERT_TRUE(QFile::link(target, LockPath()));
    {
        const InstanceLock lock = Acquire();
        EXPECT_EQ(lock.state(), State::InPrivateFolder);
        EXPECT_EQ(flockHolder(target), 0);
    }
    // A program folder that is gone has no lock to keep.
    EXPECT_EQ(InstanceLock::Acquire(tempDir() + "absent/", kName).state(), State::NoPlace);
}

TEST_F(InstanceLockTest, OtherUsersOfTheFolderSeeTheLockWhateverTheMask)
{
    QTemporaryDir dir(shared + QStringLiteral("/program-XXXXXX"));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString folder = dir.path() + QLatin1Char('/');
    const QString path = folder + InstanceLock::FileName(kName);
    const mode_t mask = ::umask(077);
    const InstanceLock lock = InstanceLock::Acquire(folder, kName);
    ::umask(mask);
    ASSERT_EQ(lock.state(), State::InProgramFolder);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0644));
    // Another user who starts the program from the folder is refused (only root can be another user).
    if (::geteuid() == 0) {
        EXPECT_EQ(StateForAnotherUser(folder), State::HeldElsewhere);
    }
}

TEST_F(InstanceLockTest, ALockRefusedTheWayAShareRefusesItMeansAnotherCopyRuns)
{
    // The kernel's SMB client answers a lock that another process holds with EACCES.
    const QString path = LockPath();
    ASSERT_TRUE(writeFileBytes(path, {}));
    {
        const HeldLock running(path);
        ASSERT_TRUE(running.held());
        const LocksRefusedAsOnAShare share(programFolder);
        EXPECT_EQ(Acquire().state(), State::HeldElsewhere);
    }
    EXPECT_EQ(Entries(PrivateFolder()), "");

    // What each answer of the lock call means: another copy runs, or no lock can be kept beside the
    // settings and the user's own folder keeps it.
    struct Case {
        const char *name;
        int error;
        State state;
    };
    const Case cases[] = {
        {"held, on a local disk", EWOULDBLOCK, State::HeldElsewhere},
        {"held, on an SMB share", EACCES, State::HeldElsewhere},
        {"no locks on this file system", ENOLCK, State::InPrivateFolder},
        {"a file the file system will not lock", EINVAL, State::InPrivateFolder},
        {"locks not supported", EOPNOTSUPP, State::InPrivateFolder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FailingCall refused(SystemCall::Flock, c.error, programFolder);
        const InstanceLock lock = Acquire();
        EXPECT_EQ(lock.state(), c.state);
        EXPECT_EQ(flockHolder(OwnLockPath()), c.state == State::InPrivateFolder ? ::getpid() : 0);
    }
}

TEST_F(InstanceLockTest, EveryStartFromAProgramFolderMeetsInTheUsersOwnFolder)
{
    // A copy started while the program folder kept no lock (a pipe stood at its path)...
    const QString path = LockPath();
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    const InstanceLock first = Acquire();
    ASSERT_EQ(first.state(), State::InPrivateFolder);
    // ...refuses the next start of the user's, though the program folder keeps a lock by then.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(Acquire().state(), State::HeldElsewhere);
    EXPECT_EQ(Described(path), "");
    // Another program folder of the user's that keeps no lock is not this one's.
    const QString other = FolderKeepingNoLock();
    EXPECT_EQ(InstanceLock::Acquire(other, kName).state(), State::InPrivateFolder);
}

TEST_F(InstanceLockTest, AProgramFolderThatTakesNoFileNeverRefusesAStart)
{
    // A program folder removed while the program starts from it.
    {
        const QString gone = tempDir() + "gone";
        ASSERT_TRUE(QDir().mkpath(gone));
        const int folder = ::open(QFile::encodeName(gone).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        ASSERT_TRUE(QDir().rmdir(gone));
        const Watchdog watchdog("a program folder that is gone");
        EXPECT_EQ(InstanceLock::Acquire(QStringLiteral("/proc/self/fd/%1").arg(folder), kName).state(),
                  State::InPrivateFolder);
        ::close(folder);
    }
    // A program folder the user may read but not write, with no lock file in it: an installed program
    // (only root can make a folder that root may not write: the start is made by another user).
    QTemporaryDir installed(shared + QStringLiteral("/installed-XXXXXX"));
    const QString folder = installed.path() + QLatin1Char('/');
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(InstanceLock::Acquire(folder, kName).state(), State::InPrivateFolder);
    } else {
        EXPECT_EQ(StateForAnotherUser(folder), State::InPrivateFolder);
    }
    EXPECT_EQ(Entries(folder), "");
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST_F(InstanceLockTest, ALockTakenOnAFileThatWentIsTakenAgainOnTheFileThere)
{
    // Only the lock beside the settings counts here: something else stands where the user's own folder
    // goes.
    ASSERT_TRUE(writeFileBytes(PrivateFolder(), "another's"));
    std::optional<InstanceLock> running(Acquire());
    ASSERT_EQ(running->state(), State::InProgramFolder);
    // The start opens the running copy's lock file; that copy ends, removing it, before the start locks
    // what it opened.
    const BeforeCall ends(SystemCall::Flock, programFolder, [&] { running.reset(); });
    const InstanceLock next = Acquire();
    EXPECT_EQ(next.state(), State::InProgramFolder);
    // It holds the file that is there, which every later start finds held.
    EXPECT_EQ(flockHolder(LockPath()), ::getpid());
    EXPECT_EQ(Acquire().state(), State::HeldElsewhere);
}

TEST_F(InstanceLockTest, TheFallbackIsAFolderOfTheUsersOwn)
{
    // The program's folder keeps no lock. Whatever the user's mask, nobody else may enter the folder
    // the lock goes to, and nothing else is made.
    const QString keepsNone = FolderKeepingNoLock();
    for (const mode_t mask : {mode_t(0), mode_t(077), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        {
            const mode_t previous = ::umask(mask);
            const InstanceLock lock = InstanceLock::Acquire(keepsNone, kName);
            ::umask(previous);
            ASSERT_EQ(lock.state(), State::InPrivateFolder);
            EXPECT_EQ(flockHolder(OwnLockPath(keepsNone)), ::getpid());
            struct stat folder = {};
            ASSERT_EQ(::lstat(QFile::encodeName(PrivateFolder()).constData(), &folder), 0);
            EXPECT_TRUE(S_ISDIR(folder.st_mode));
            EXPECT_EQ(folder.st_mode & 0777, mode_t(0700));
            EXPECT_EQ(folder.st_uid, ::geteuid());
            EXPECT_EQ(Entries(temporary), QFileInfo(PrivateFolder()).fileName().toStdString());
            EXPECT_EQ(Entries(PrivateFolder()), InstanceLock::PrivateFileName(keepsNone, kName).toStdString());
            // Every start of the user's finds it there.
            EXPECT_EQ(InstanceLock::Acquire(keepsNone, kName).state(), State::HeldElsewhere);
        }
        // The folder stays for the next start; the lock file this process made goes.
        EXPECT_EQ(Entries(PrivateFolder()), "");
        ASSERT_TRUE(RemoveEntry(PrivateFolder()));
    }
}

TEST_F(InstanceLockTest, WhatOthersPutWhereThePrivateFolderGoesNeverRefusesAStart)
{
    // The program's folder keeps no lock; what stands where the user's own folder would be is not
    // this user's alone. The start goes on without a lock and nothing there changes.
    const bool root = ::geteuid() == 0;
    const QString keepsNone = FolderKeepingNoLock();
    struct Case {
        const char *name;
        bool needsRoot;
        std::function<bool(const QString &)> make;
    };
    const QString held = InstanceLock::PrivateFileName(keepsNone, kName);
    const Case cases[] = {
        {"another user's folder, with a lock held in it", true,
         [&](const QString &path) {
             return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0755) == 0 &&
                 writeFileBytes(path + "/" + held, {}) && Chown(path + "/" + held, kNobody) && Chown(path, kNobody);
         }},
        {"another user's folder closed to others", true,
         [&](const QString &path) {
             return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0700) == 0 &&
                 Chown(path, kNobody);
         }},
        {"another user's file", true,
         [&](const QString &path) { return writeFileBytes(path, "theirs") && Chown(path, kNobody); }},
        {"another user's pipe", true,
         [&](const QString &path) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0 && Chown(path, kNobody);
         }},
        {"the user's folder, open to everyone", false,
         [&](const QString &path) {
             return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0777) == 0;
         }},
        {"the user's folder, open to the group", false,
         [&](const QString &path) {
             return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0770) == 0;
         }},
        {"a link to a folder of the user's own", false,
         [&](const QString &path) {
             const QString target = tempDir() + "own";
             return QDir().mkpath(target) && ::chmod(QFile::encodeName(target).constData(), 0700) == 0 &&
                 QFile::link(target, path);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root)
            continue;
        const QString path = PrivateFolder();
        ASSERT_TRUE(c.make(path));
        const std::string inside = Entries(path);
        const std::string before = Described(path);
        std::unique_ptr<HeldLock> theirs;
        if (!inside.empty())
            theirs = std::make_unique<HeldLock>(path + "/" + held);
        {
            const Watchdog watchdog(c.name);
            const InstanceLock lock = InstanceLock::Acquire(keepsNone, kName);
            EXPECT_EQ(lock.state(), State::NoPlace);
        }
        EXPECT_EQ(Described(path), before);
        EXPECT_EQ(Entries(path), inside);
        EXPECT_EQ(Entries(temporary), QFileInfo(path).fileName().toStdString());
        theirs.reset();
        ASSERT_TRUE(RemoveEntry(path));
    }
}

TEST_F(InstanceLockTest, ALockFileOfOthersInTheTemporaryFolderIsNotTheUsers)
{
    // A file in the shared temporary folder, made and held by anyone, under the name the lock once had
    // there.
    const QString planted = temporary + kName + QStringLiteral("-%1.lock").arg(::geteuid());
    ASSERT_TRUE(writeFileBytes(planted, {}));
    const HeldLock theirs(planted);
    ASSERT_TRUE(theirs.held());
    const std::string before = Described(planted);
    {
        const InstanceLock lock = InstanceLock::Acquire(FolderKeepingNoLock(), kName);
        EXPECT_EQ(lock.state(), State::InPrivateFolder);
    }
    EXPECT_EQ(Described(planted), before);
}

TEST(InstanceLockPlace, ThePrivateFolderIsInTheFolderTmpdirNamesElseInTmp)
{
    const QString existing = tempDir();
    const QString file = existing + "a-file";
    ASSERT_TRUE(writeFileBytes(file, {}));
    const QString user = QStringLiteral("/VELTRASCAN Waveform Analyzer-%1").arg(::geteuid());
    struct Case {
        const char *name;
        std::optional<QString> tmpdir;
        QString folder;
    };
    const Case cases[] = {
        {"not set", std::nullopt, "/tmp" + user},
        {"a folder", existing, QDir::cleanPath(existing) + user},
        {"a folder that is not there", existing + "absent", "/tmp" + user},
        {"a file", file, "/tmp" + user},
        {"a relative path", QStringLiteral("."), "/tmp" + user},
        {"empty", QString(), "/tmp" + user},
    };
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray previous = qgetenv("TMPDIR");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tmpdir)
            qputenv("TMPDIR", QFile::encodeName(*c.tmpdir));
        else
            qunsetenv("TMPDIR");
        EXPECT_EQ(QDir::cleanPath(InstanceLock::PrivateFolder(kName)).toStdString(), c.folder.toStdString());
    }
    if (had)
        qputenv("TMPDIR", previous);
    else
        qunsetenv("TMPDIR");
}

TEST(InstanceLockPlace, NoFileIsMadeInTheWorkingFolderWhenTmpdirNamesNoFolder)
{
    // In a mount namespace of its own with a /tmp of its own: the real /tmp is not touched.
    const QString work = tempDir();
    // Started from a folder of the user's, with a program folder that keeps no lock, both of which the
    // new /tmp does not hide from it.
    const int workFolder = ::open(QFile::encodeName(work).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(workFolder, 0);
    const QString keepsNone = FolderKeepingNoLock();
    const int programFolder = ::open(QFile::encodeName(keepsNone).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(programFolder, 0);
    const QString ownLock = InstanceLock::PrivateFileName(keepsNone, kName);
    const int started = childWithFolderReplaced("/tmp", [&] {
        if (::fchdir(workFolder) != 0)
            return 4;
        qputenv("TMPDIR", "/nonexistent-temporary");
        const InstanceLock lock = InstanceLock::Acquire(QStringLiteral("/proc/self/fd/%1").arg(programFolder), kName);
        const QString folder = QStringLiteral("/tmp/VELTRASCAN Waveform Analyzer-%1").arg(::geteuid());
        const bool inTmp = lock.state() == State::InPrivateFolder && flockHolder(folder + "/" + ownLock) == ::getpid();
        return inTmp ? 0 : 1;
    });
    ::close(workFolder);
    ::close(programFolder);
    if (started == kNoMountNamespace)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(started, 0);
    EXPECT_EQ(Entries(work), "");
}

TEST_F(InstanceLockTest, TheLockGoesWithItsProcessHoweverItEnds)
{
    const QString path = LockPath();
    // Killed while it holds the lock: the file stays, the lock does not.
    ASSERT_TRUE(InChildProcess(
        [&] {
            const InstanceLock lock = Acquire();
            if (lock.state() == State::InProgramFolder)
                ::raise(SIGKILL);
        },
        SIGKILL));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Acquire().state(), State::InProgramFolder);
}

TEST_F(InstanceLockTest, CopiesStartingAndEndingAtOnceNeverHoldItTogether)
{
    // Each process takes the lock, holds it for a moment and lets it go, over and over: while one
    // holds it, the others end their tries with "held", and a lock file removed at an end never lets
    // two hold it at once.
    struct Shared {
        std::atomic<int> holders;
        std::atomic<int> together;
        std::atomic<int> taken;
        std::atomic<int> elsewhere;
    };
    void *memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto *shared = new (memory) Shared{{0}, {0}, {0}, {0}};
    constexpr int kProcesses = 6;
    constexpr int kTries = 400;
    pid_t children[kProcesses] = {};
    for (pid_t &child : children) {
        child = ::fork();
        if (child == 0) {
            for (int i = 0; i < kTries; ++i) {
                const InstanceLock lock = Acquire();
                if (lock.state() == State::InPrivateFolder || lock.state() == State::NoPlace)
                    shared->elsewhere.fetch_add(1);
                if (!lock.Holds())
                    continue;
                shared->taken.fetch_add(1);
                if (shared->holders.fetch_add(1) != 0)
                    shared->together.fetch_add(1);
                ::usleep(20);
                shared->holders.fetch_sub(1);
            }
            ::_exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(shared->together.load(), 0);
    EXPECT_EQ(shared->elsewhere.load(), 0);
    EXPECT_GT(shared->taken.load(), 0);
    EXPECT_EQ(flockHolder(LockPath()), 0);
    ::munmap(memory, sizeof(Shared));
}

TEST_F(InstanceLockTest, AFolderReachedThroughADescriptorIsLockedAsTheFolderItIs)
{
    // A program folder whose name is no text is reached as /proc/self/fd/<n>/: its locks are those of
    // the folder itself, however it is named.
    const FolderByBytes folder(programFolder, "a\xff");
    ASSERT_TRUE(folder.made());
    const QString named = programFolder + QStringLiteral("named/");
    ASSERT_EQ(::symlink("a\xff", QFile::encodeName(QDir::cleanPath(named)).constData()), 0);

    const InstanceLock lock = InstanceLock::Acquire(folder.dir(), kName);
    EXPECT_EQ(lock.state(), State::InProgramFolder);
    EXPECT_EQ(InstanceLock::PrivateFileName(folder.dir(), kName), InstanceLock::PrivateFileName(named, kName));
    EXPECT_EQ(flockHolder(named + InstanceLock::FileName(kName)), ::getpid());
    EXPECT_EQ(flockHolder(OwnLockPath(named)), ::getpid());
    EXPECT_EQ(InstanceLock::Acquire(named, kName).state(), State::HeldElsewhere);
}
