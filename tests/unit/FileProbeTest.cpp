#include "platform/FileProbe.h"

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
class LockHolder
{
public:
    LockHolder(const QString &path, LockKind kind)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            const bool write = kind == LockKind::FlockExclusive || kind == LockKind::FcntlWrite;
            const int fd = ::open(QFile::encodeName(path).constData(), write ? O_RDWR : O_RDONLY);
            bool ok = fd >= 0;
            if (ok && (kind == LockKind::FlockExclusive || kind == LockKind::FlockShared)) {
                ok = ::flock(fd, kind == LockKind::FlockExclusive ? LOCK_EX : LOCK_SH) == 0;
            } else if (ok) {
                struct flock lock = {};
                lock.l_type = kind == LockKind::FcntlWrite ? F_WRLCK : F_RDLCK;
                lock.l_whence = SEEK_SET;
                ok = ::fcntl(fd, F_SETLK, &lock) == 0;
            }
            const char answer = ok ? '1' : '0';
            (void)!::write(ready[1], &answer, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char answer = '0';
        m_locked = ::read(ready[0], &answer, 1) == 1 && answer == '1';
        ::close(ready[0]);
    }
    ~LockHolder()
    {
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
    EXPECT_FALSE(IsFileInUse(path, 1));
    EXPECT_EQ(SizeOf(path), 0);

    const QString fresh = QDir(testsupport::tempDir()).filePath("fresh.csv");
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
    EXPECT_TRUE(IsFileInUse(dir, 0));          // a folder
    EXPECT_TRUE(IsFileInUse(dir, 1));
    EXPECT_TRUE(IsFileInUseForReading(dir));
    EXPECT_TRUE(IsFileInUse(QString(), 0));
    EXPECT_TRUE(IsFileInUse(MakeFile("mode.dat"), 2));
}

TEST(FileProbe, ReadOnlyFileIsInUseForWritingButNotForReading)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "mode bits do not stop root from opening a file";
    const QString path = MakeFile("readonly.lang");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
    EXPECT_TRUE(IsFileInUse(path, 0));
    EXPECT_TRUE(IsFileInUse(path, 1));
    EXPECT_EQ(SizeOf(path), 7);
    EXPECT_FALSE(IsFileInUseForReading(path));
}

TEST(FileProbe, LocksHeldByAnotherProcess)
{
    struct Case { LockKind kind; bool inUseForWriting; bool inUseForReading; const char *name; };
    const Case cases[] = {
        {LockKind::FlockExclusive, true, true, "flock exclusive"},
        {LockKind::FlockShared, true, false, "flock shared"},
        {LockKind::FcntlWrite, true, true, "fcntl write"},
        {LockKind::FcntlRead, true, false, "fcntl read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = MakeFile(QString("locked-%1.dat").arg(int(c.kind)));
        {
            LockHolder holder(path, c.kind);
            ASSERT_TRUE(holder.locked());
            EXPECT_EQ(IsFileInUse(path, 0), c.inUseForWriting);
            EXPECT_EQ(IsFileInUse(path, 1), c.inUseForWriting);
            EXPECT_EQ(SizeOf(path), 7); // a file in use is never emptied
            EXPECT_EQ(IsFileInUseForReading(path), c.inUseForReading);
        }
        EXPECT_FALSE(IsFileInUse(path, 0)); // free again once the other process is gone
    }
}
