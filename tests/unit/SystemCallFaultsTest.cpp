// The faults that other tests make system calls answer: each reaches exactly its place, and only
// while it lives.
#include "SystemCallFaults.h"

#include "HeldLock.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::CallLog;
using testsupport::FailingCall;
using testsupport::LocksRefusedAsOnAShare;
using testsupport::Reach;
using testsupport::SystemCall;

namespace {

// Owns one descriptor and closes it once on destruction; copying is deleted so no two objects
// close the same number. The descriptor is -1 when open fails, so each test asserts it before use.
class Descriptor {
public:
    // O_CLOEXEC is always added to the caller's flags, and a created file gets mode 0644, which
    // the fchmod checks below compare against.
    explicit Descriptor(const QString &path, int flags = O_RDWR | O_CREAT)
        : m_fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644))
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// The error a call answers, 0 when it succeeds.
int ErrorOf(int result)
{
    // errno is read only when the call returned nonzero, so a stale errno from an earlier call
    // never shows as a failure.
    return result == 0 ? 0 : errno;
}

mode_t Permissions(int fd)
{
    struct stat info = {};
    // The 07777 mask keeps the permission and special bits and drops the file type, so a regular
    // file opened as 0644 compares equal to 0644; a failed fstat answers 0.
    return ::fstat(fd, &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(SystemCallFaults, ACallFailsOnTheFilesAtItsPlaceAndOnlyWhileItsFaultLives)
{
    // "place/", a file in it and in a folder under it, an unnamed file in it; beside it "place2/" (a
    // name that starts alike) and a link to the place.
    const QString root = testsupport::tempDir();
    ASSERT_TRUE(QDir().mkpath(root + "place/sub"));
    ASSERT_TRUE(QDir().mkpath(root + "place2"));
    ASSERT_TRUE(QFile::link(root + "place", root + "link"));
    const Descriptor inPlace(root + "place/file");
    const Descriptor below(root + "place/sub/file");
    const Descriptor folder(root + "place", O_RDONLY | O_DIRECTORY);
    // With O_TMPFILE the path names a directory, and the file has no name in it, so the fault must
    // find its place from the descriptor rather than from a path.
    const Descriptor unnamed(root + "place", O_TMPFILE | O_RDWR);
    const Descriptor beside(root + "place2/file");
    for (const Descriptor *d : {&inPlace, &below, &folder, &unnamed, &beside}) ASSERT_GE(d->fd(), 0);

    {
        // Named through the link: the place is where the link leads.
        const FailingCall fault(SystemCall::Fchmod, ENOSYS, root + "link");
        // The file in the place, the one in the subfolder, the folder itself and the unnamed file
        // all fail; only the file in "place2" passes, so a shared name prefix does not count as
        // inside.
        EXPECT_EQ(ErrorOf(::fchmod(inPlace.fd(), 0600)), ENOSYS);
        EXPECT_EQ(Permissions(inPlace.fd()), mode_t(0644)) << "a refused call does nothing";
        EXPECT_EQ(ErrorOf(::fchmod(below.fd(), 0600)), ENOSYS);
        EXPECT_EQ(ErrorOf(::fchmod(folder.fd(), 0700)), ENOSYS);
        EXPECT_EQ(ErrorOf(::fchmod(unnamed.fd(), 0600)), ENOSYS);
        EXPECT_EQ(ErrorOf(::fchmod(beside.fd(), 0600)), 0);
        // The fault covers fchmod alone, so fsync on the same file still succeeds.
        EXPECT_EQ(ErrorOf(::fsync(inPlace.fd())), 0) << "another call";
    }
    // The fault's scope has ended, so the same call now succeeds and the mode really changes.
    EXPECT_EQ(ErrorOf(::fchmod(inPlace.fd(), 0600)), 0);
    EXPECT_EQ(Permissions(inPlace.fd()), mode_t(0600));

    // A fault on the folder alone leaves its files be.
    const FailingCall folderOnly(SystemCall::Fsync, EIO, root + "place", Reach::Exactly);
    EXPECT_EQ(ErrorOf(::fsync(folder.fd())), EIO);
    EXPECT_EQ(ErrorOf(::fsync(inPlace.fd())), 0);
    EXPECT_EQ(ErrorOf(::fsync(unnamed.fd())), 0);
    // A different call on the faulted folder is untouched.
    EXPECT_EQ(ErrorOf(::flock(folder.fd(), LOCK_EX | LOCK_NB)), 0);
}

TEST(SystemCallFaults, ALockHeldByAnotherOpenFileIsRefusedAsOnAShare)
{
    const QString folder = testsupport::tempDir();
    const Descriptor held(folder + "held.lock");
    const HeldLock other(folder + "held.lock");
    ASSERT_TRUE(other.held());
    const Descriptor free(folder + "free.lock");
    // HeldLock holds the lock through another open file, so a plain non-blocking flock reports
    // EWOULDBLOCK.
    EXPECT_EQ(ErrorOf(::flock(held.fd(), LOCK_EX | LOCK_NB)), EWOULDBLOCK);
    {
        const LocksRefusedAsOnAShare share(folder);
        // Inside the scope the same conflict answers EACCES instead, while a lock nobody holds is
        // still granted.
        EXPECT_EQ(ErrorOf(::flock(held.fd(), LOCK_EX | LOCK_NB)), EACCES);
        EXPECT_EQ(ErrorOf(::flock(free.fd(), LOCK_EX | LOCK_NB)), 0);
    }
    EXPECT_EQ(ErrorOf(::flock(held.fd(), LOCK_EX | LOCK_NB)), EWOULDBLOCK);
}

TEST(SystemCallFaults, ACallLogListsTheCallsAtItsPlaceInTheirOrder)
{
    const QString root = testsupport::tempDir();
    ASSERT_TRUE(QDir().mkpath(root + "place"));
    const Descriptor file(root + "place/a");
    const Descriptor folder(root + "place", O_RDONLY | O_DIRECTORY);
    const Descriptor elsewhere(root + "b");
    const CallLog log(root + "place");
    ASSERT_EQ(::fsync(file.fd()), 0);
    ASSERT_EQ(::fsync(elsewhere.fd()), 0);
    // The rename fails, yet it is still logged, so the log records attempts as well as successes.
    ASSERT_EQ(::rename(QFile::encodeName(root + "place/a").constData(), "/proc/nowhere/c"), -1);
    ASSERT_EQ(
        std::rename(QFile::encodeName(root + "place/a").constData(), QFile::encodeName(root + "place/c").constData()),
        0);
    ASSERT_EQ(::fsync(folder.fd()), 0);
    ASSERT_EQ(::fchmod(file.fd(), 0600), 0);
    // Names are relative to the place, the folder shows as ".", the file outside is absent, and
    // after the rename the file is logged under its new name.
    EXPECT_EQ(log.calls(), (QStringList{"fsync a", "rename a /proc/nowhere/c", "rename a c", "fsync .", "fchmod c"}));
}

TEST(SystemCallFaults, AFailingCloseStillLetsTheDescriptorGo)
{
    const QString root = testsupport::tempDir();
    ASSERT_TRUE(QDir().mkpath(root + "place"));
    const FailingCall fault(SystemCall::Close, EIO, root + "place");
    // Raw descriptors are used here because a Descriptor would close them a second time.
    const int inPlace = ::open(QFile::encodeName(root + "place/a").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int beside = ::open(QFile::encodeName(root + "b").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(inPlace, 0);
    ASSERT_GE(beside, 0);
    EXPECT_EQ(ErrorOf(::close(inPlace)), EIO);
    // Even though close answered EIO, the number is released, so fcntl on it fails with EBADF.
    EXPECT_EQ(::fcntl(inPlace, F_GETFD), -1) << "the descriptor is gone all the same";
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(ErrorOf(::close(beside)), 0);
}
