/*
 * Checks the probes that tell whether a file is in use. IsFileInUse with mode 0 leaves the content
 * alone, while mode 1 also creates or empties the file. The two reading probes differ in whether
 * another process's shared lock stops them. Any open that fails counts as in use. LockHolder forks
 * a process that holds a lock until the holder is destroyed, so the probes meet a lock from
 * another process.
 */
#include "platform/FileProbe.h"

#include "FileModeGuard.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes the bytes, seven for the default, and returns the path; the QFile closes, and so flushes,
// when the function returns.
QString MakeFile(const QString &name, const QByteArray &bytes = "content")
{
    const QString path = QDir(testsupport::tempDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

qint64 SizeOf(const QString &path)
{
    return QFileInfo(path).size();
}

enum class LockKind { FlockExclusive, FlockShared, FcntlWrite, FcntlRead };

// Another process that holds a lock on the file until it is stopped.
class LockHolder {
public:
    // The child opens the file, takes the lock and sends '1' or '0' before it waits. The parent's
    // blocking read makes sure the lock is held when the constructor returns. A failed pipe or
    // fork leaves locked() false.
    LockHolder(const QString &path, LockKind kind)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            // Exclusive and write locks get a descriptor open for writing, which F_WRLCK needs;
            // the shared kinds open read-only, as F_RDLCK allows.
            const bool write = kind == LockKind::FlockExclusive || kind == LockKind::FcntlWrite;
            const int fd = ::open(QFile::encodeName(path).constData(), write ? O_RDWR : O_RDONLY);
            bool ok = fd >= 0;
            if (ok && (kind == LockKind::FlockExclusive || kind == LockKind::FlockShared)) {
                ok = ::flock(fd, kind == LockKind::FlockExclusive ? LOCK_EX : LOCK_SH) == 0;
            } else if (ok) {
                // Zeroed l_start and l_len lock the whole file; F_SETLK fails at once instead of
                // waiting.
                struct flock lock = {};
                lock.l_type = kind == LockKind::FcntlWrite ? F_WRLCK : F_RDLCK;
                lock.l_whence = SEEK_SET;
                ok = ::fcntl(fd, F_SETLK, &lock) == 0;
            }
            const char answer = ok ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            // The child never returns to the test code; only SIGKILL from the destructor ends it,
            // and its lock with it.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char answer = '0';
        // If the child dies before writing, its end closes, the read returns 0 and locked() is
        // false.
        m_locked = ::read(ready[0], &answer, 1) == 1 && answer == '1';
        ::close(ready[0]);
    }
    ~LockHolder()
    {
        // Waiting for the killed child makes sure its locks are gone before the next probe.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool locked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

} // namespace

TEST(FileProbe, FreeFileIsNotInUseAndCreateEmptiesIt)
{
    const QString path = MakeFile("free.dat");
    EXPECT_FALSE(IsFileInUse(path, 0));
    EXPECT_EQ(SizeOf(path), 7); // the read-write probe leaves the file alone
    EXPECT_FALSE(IsFileInUseForReading(path));
    EXPECT_FALSE(IsFileInUseForSoleReading(path));
    // Mode 1 empties the file it probes.
    EXPECT_FALSE(IsFileInUse(path, 1));
    EXPECT_EQ(SizeOf(path), 0);

    const QString fresh = QDir(testsupport::tempDir()).filePath("fresh.csv");
    // Mode 1 creates a file that is not there.
    EXPECT_FALSE(IsFileInUse(fresh, 1));
    EXPECT_TRUE(QFile::exists(fresh));
}

TEST(FileProbe, FailedOpensCountAsInUse)
{
    const QString dir = testsupport::tempDir();
    const QString missing = QDir(dir).filePath("missing.dat");
    EXPECT_TRUE(IsFileInUse(missing, 0));
    EXPECT_TRUE(IsFileInUseForReading(missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(IsFileInUse(QDir(dir).filePath("no/folder/x.csv"), 1));
    // A folder counts as in use for every probe.
    EXPECT_TRUE(IsFileInUse(dir, 0)); // a folder
    EXPECT_TRUE(IsFileInUse(dir, 1));
    EXPECT_TRUE(IsFileInUseForReading(dir));
    EXPECT_TRUE(IsFileInUseForSoleReading(dir));
    EXPECT_TRUE(IsFileInUseForSoleReading(missing));
    EXPECT_TRUE(IsFileInUse(QString(), 0));
    // A mode of 2 also reports in use.
    EXPECT_TRUE(IsFileInUse(MakeFile("mode.dat"), 2));
}

TEST(FileProbe, ReadOnlyFileIsInUseForWritingButNotForReading)
{
    testsupport::FileModesRespected modes;
    if (!modes.active())
        GTEST_SKIP() << "file modes cannot be made binding for this test process";
    const QString path = MakeFile("readonly.lang");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(IsFileInUse(path, 0));
    EXPECT_TRUE(IsFileInUse(path, 1));
    // A file that cannot be opened for writing is not emptied by mode 1.
    EXPECT_EQ(SizeOf(path), 7);
    EXPECT_FALSE(IsFileInUseForReading(path));
    EXPECT_FALSE(IsFileInUseForSoleReading(path));

    // Unreadable is in use for every kind of probe.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    EXPECT_TRUE(IsFileInUseForReading(path));
    EXPECT_TRUE(IsFileInUseForSoleReading(path));
}

TEST(FileProbe, LocksHeldByAnotherProcess)
{
    // A sole reader wants the file to itself: any lock of another process stops it.
    struct Case {
        LockKind kind;
        bool inUseForWriting;
        bool inUseForReading;
        bool inUseForSoleReading;
        const char *name;
    };
    // Shared locks stop only the writing and sole-reading probes; exclusive and write locks stop
    // every probe.
    const Case cases[] = {
        {LockKind::FlockExclusive, true, true, true, "flock exclusive"},
        {LockKind::FlockShared, true, false, true, "flock shared"},
        {LockKind::FcntlWrite, true, true, true, "fcntl write"},
        {LockKind::FcntlRead, true, false, true, "fcntl read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One file per kind, so no case reuses an earlier case's file.
        const QString path = MakeFile(QString("locked-%1.dat").arg(int(c.kind)));
        {
            LockHolder holder(path, c.kind);
            ASSERT_TRUE(holder.locked());
            EXPECT_EQ(IsFileInUse(path, 0), c.inUseForWriting);
            EXPECT_EQ(IsFileInUse(path, 1), c.inUseForWriting);
            EXPECT_EQ(SizeOf(path), 7); // a file in use is never emptied
            EXPECT_EQ(IsFileInUseForReading(path), c.inUseForReading);
            EXPECT_EQ(IsFileInUseForSoleReading(path), c.inUseForSoleReading);
        }
        EXPECT_FALSE(IsFileInUse(path, 0)); // free again once the other process is gone
        EXPECT_FALSE(IsFileInUseForSoleReading(path));
    }
}
