#include "platform/InstanceLock.h"

#include "LockHolder.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;
using Outcome = InstanceLock::Outcome;

namespace {

QString LockPath()
{
    return tempDir() + "VELTRASCAN Waveform Analyzer.lock";
}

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

} // namespace

TEST(InstanceLock, ALockFileThatNobodyHoldsIsTakenWhateverItSays)
{
    struct Case {
        const char *name;
        QByteArray bytes; // the file's bytes; none: no file
        bool made;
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
        if (c.made) {
            ASSERT_TRUE(writeFileBytes(path, c.bytes));
            ASSERT_TRUE(makeOld(path));
        }
        Outcome outcome = Outcome::Unusable;
        std::unique_ptr<InstanceLock> lock = InstanceLock::Take(path, outcome);
        ASSERT_EQ(outcome, Outcome::Taken);
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->HoldsFile());
        EXPECT_EQ(flockHolder(path), ::getpid());
        // Held, it refuses every other taker; the file's bytes are not what says so.
        Outcome second = Outcome::Taken;
        EXPECT_EQ(InstanceLock::Take(path, second), nullptr);
        EXPECT_EQ(second, Outcome::Held);
        EXPECT_EQ(fileBytes(path), c.bytes);
        lock.reset();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_NE(InstanceLock::Take(path, second), nullptr);
        EXPECT_EQ(second, Outcome::Taken);
    }
}

TEST(InstanceLock, ReleaseRemovesOnlyTheFileItLocked)
{
    // During the run, a file of the user's has been put where the lock file was.
    const QString path = LockPath();
    Outcome outcome = Outcome::Unusable;
    std::unique_ptr<InstanceLock> lock = InstanceLock::Take(path, outcome);
    ASSERT_EQ(outcome, Outcome::Taken);
    const QString users = tempDir() + "notes.txt";
    ASSERT_TRUE(writeFileBytes(users, "the user's"));
    ASSERT_EQ(::rename(QFile::encodeName(users).constData(), QFile::encodeName(path).constData()), 0);
    lock.reset();
    EXPECT_EQ(fileBytes(path), QByteArray("the user's"));
}

TEST(InstanceLock, WhatIsNoFileIsNeitherFollowedNorWaitedOn)
{
    for (const OddFile kind :
         {OddFile::Folder, OddFile::Pipe, OddFile::DeviceLink, OddFile::BrokenLink, OddFile::LinkLoop}) {
        SCOPED_TRACE(oddFileName(kind));
        const QString path = LockPath();
        ASSERT_TRUE(makeOddFile(path, kind));
        const Watchdog watchdog(oddFileName(kind));
        Outcome outcome = Outcome::Taken;
        EXPECT_EQ(InstanceLock::Take(path, outcome), nullptr);
        EXPECT_EQ(outcome, Outcome::Unusable);
        EXPECT_TRUE(isOddFile(path, kind));
    }
    // A link to a lock file is not followed either: the file it points at is not the lock's.
    const QString target = tempDir() + "target.lock";
    ASSERT_TRUE(writeFileBytes(target, {}));
    const QString link = LockPath();
    ASSERT_TRUE(QFile::link(target, link));
    Outcome outcome = Outcome::Taken;
    EXPECT_EQ(InstanceLock::Take(link, outcome), nullptr);
    EXPECT_EQ(outcome, Outcome::Unusable);
    EXPECT_EQ(flockHolder(target), 0);
    // Nor can a lock be kept where no file can be made.
    EXPECT_EQ(InstanceLock::Take(tempDir() + "absent/x.lock", outcome), nullptr);
    EXPECT_EQ(outcome, Outcome::Unusable);
}

TEST(InstanceLock, OtherUsersOfTheFolderSeeTheLockWhateverTheMask)
{
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("VELTRASCAN Waveform Analyzer.lock");
    const mode_t mask = ::umask(077);
    Outcome outcome = Outcome::Unusable;
    const std::unique_ptr<InstanceLock> lock = InstanceLock::Take(path, outcome);
    ::umask(mask);
    ASSERT_EQ(outcome, Outcome::Taken);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0644));
    // Another user who starts the program from the folder is refused (only root can be another user).
    if (::geteuid() == 0) {
        EXPECT_TRUE(InChildProcess(
            [&] {
                Outcome theirs = Outcome::Taken;
                const bool refused = ::setgid(65534) == 0 && ::setuid(65534) == 0 &&
                    InstanceLock::Take(path, theirs) == nullptr && theirs == Outcome::Held;
                if (!refused)
                    ::_exit(1);
            },
            0));
    }
}

TEST(InstanceLock, TheLockGoesWithItsProcessHoweverItEnds)
{
    const QString path = LockPath();
    // Killed while it holds the lock: the file stays, the lock does not.
    ASSERT_TRUE(InChildProcess(
        [&] {
            Outcome outcome = Outcome::Unusable;
            const std::unique_ptr<InstanceLock> lock = InstanceLock::Take(path, outcome);
            if (outcome == Outcome::Taken)
                ::raise(SIGKILL);
        },
        SIGKILL));
    ASSERT_TRUE(QFileInfo::exists(path));
    Outcome outcome = Outcome::Unusable;
    EXPECT_NE(InstanceLock::Take(path, outcome), nullptr);
    EXPECT_EQ(outcome, Outcome::Taken);
}

TEST(InstanceLock, CopiesStartingAndEndingAtOnceNeverHoldItTogether)
{
    // Each process takes the lock, holds it for a moment and lets it go, over and over: while one
    // holds it, the others end their tries with "held", and a lock file removed at an end never lets
    // two hold it at once.
    struct Shared {
        std::atomic<int> holders;
        std::atomic<int> together;
        std::atomic<int> taken;
    };
    void *memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto *shared = new (memory) Shared{{0}, {0}, {0}};
    const QString path = LockPath();
    constexpr int kProcesses = 6;
    constexpr int kTries = 400;
    pid_t children[kProcesses] = {};
    for (pid_t &child : children) {
        child = ::fork();
        if (child == 0) {
            for (int i = 0; i < kTries; ++i) {
                Outcome outcome = Outcome::Unusable;
                std::unique_ptr<InstanceLock> lock = InstanceLock::Take(path, outcome);
                if (!lock)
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
    EXPECT_GT(shared->taken.load(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
    ::munmap(memory, sizeof(Shared));
}
