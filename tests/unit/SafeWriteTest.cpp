#include "platform/SafeWrite.h"

#include "FolderByBytes.h"
#include "MountNamespace.h"
#include "SystemCallFaults.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::CallLog;
using testsupport::FailingCall;
using testsupport::makeOld;
using testsupport::Reach;
using testsupport::SystemCall;

namespace {

const QStringList kSettingsFiles{"param.qzr", "ex_param.qzr"};

const QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool MakeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("Japanese\r\n0\r\n") > 0;
}

// Something is there, be it a file, a folder, a pipe or a link (broken or not).
bool Present(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

mode_t Permissions(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

enum class Kind { File, OtherUsersFile, Link, Folder, Pipe };

bool Make(const QString &path, Kind kind)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::File:
        return MakeFile(path);
    case Kind::OtherUsersFile:
        return MakeFile(path) && ::chown(native.constData(), 65534, 65534) == 0;
    case Kind::Link: {
        const QString target = testsupport::tempDir() + "elsewhere";
        return MakeFile(target) && makeOld(target) && QFile::link(target, path);
    }
    case Kind::Folder:
        return QDir().mkpath(path);
    case Kind::Pipe:
        return ::mkfifo(native.constData(), 0600) == 0;
    }
    return false;
}

// The names that files in `folder` had when they were renamed, while `write` ran.
template <typename Write>
QStringList NamesRenamedDuring(const QString &folder, Write write)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, QFile::encodeName(folder).constData(), IN_MOVED_FROM) < 0)
        return {QStringLiteral("(no inotify)")};
    write();
    QStringList names;
    alignas(inotify_event) char buffer[8192];
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0)
                names << QFile::decodeName(event->name);
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
    ::close(watch);
    return names;
}

// A FAT file system in an image file, mounted through FUSE (fusefat) while this object lives: no
// modes, no unnamed files. Not mounted where the tools or FUSE are missing.
class FatMount {
public:
    FatMount()
    {
        const QString fusefat = Tool("fusefat");
        const QString mkfs = Tool("mkfs.vfat");
        m_unmount = Tool("fusermount");
        if (!QFile::exists("/dev/fuse") || fusefat.isEmpty() || mkfs.isEmpty() || m_unmount.isEmpty()) {
            m_reason = "fusefat, mkfs.vfat, fusermount or /dev/fuse is missing";
            return;
        }
        const QString image = m_dir.filePath("fat.img");
        m_path = m_dir.filePath("mounted");
        if (!QDir().mkpath(m_path) || !Run(mkfs, {"-C", image, "4096"}) || !Run(fusefat, {"-o", "rw+", image, m_path}))
            return;
        struct statfs info = {};
        constexpr long kFuseMagic = 0x65735546;
        m_mounted = true;
        if (::statfs(QFile::encodeName(m_path).constData(), &info) != 0 || info.f_type != kFuseMagic)
            m_reason = "the image was not mounted through FUSE";
    }
    ~FatMount()
    {
        if (m_mounted)
            Run(m_unmount, {"-u", m_path});
    }
    FatMount(const FatMount &) = delete;
    FatMount &operator=(const FatMount &) = delete;
    bool mounted() const { return m_mounted && m_reason.isEmpty(); }
    QString reason() const { return m_reason; }
    QString folder() const { return m_path + '/'; }

private:
    static QString Tool(const QString &name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"}) : found;
    }
    bool Run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
            return true;
        m_reason = QFileInfo(program).fileName() + ": " + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }

    QTemporaryDir m_dir;
    QString m_path;
    QString m_unmount;
    QString m_reason;
    bool m_mounted = false;
};

} // namespace

TEST(SafeWrite, StartRemovesTheWritersLeftoversAndNeverTheUsersCopies)
{
    struct Case {
        const char *name;
        Kind kind;
        bool old; // last changed before this program started
        bool removed;
    };
    const Case cases[] = {
        // What the writer leaves when it is killed before its rename.
        {".param.qzr.veltrascan-AbC123", Kind::File, true, true},
        {".ex_param.qzr.veltrascan-zzZZ99", Kind::File, true, true},
        // Copies a user makes of the settings.
        {"param.qzr.backup", Kind::File, true, false},
        {"param.qzr.before", Kind::File, true, false},
        {"param.qzr.bak", Kind::File, true, false},
        {"param.qzr~", Kind::File, true, false},
        {"ex_param.qzr.mycopy", Kind::File, true, false},
        {"param.qzr.AbCdEf", Kind::File, true, false}, // as other programs name their temporary files
        {"param.qzr", Kind::File, true, false},
        // Near the writer's names, but not theirs.
        {".param.qzr.veltrascan-AbC12", Kind::File, true, false}, // five characters
        {".param.qzr.veltrascan-AbC1234", Kind::File, true, false}, // seven
        {".param.qzr.veltrascan-AbC1\xC3\xA9", Kind::File, true, false}, // a letter beyond ASCII
        {".param.qzr.veltrascan-AbC_23", Kind::File, true, false},
        {"param.qzr.veltrascan-AbC123", Kind::File, true, false}, // not hidden
        {".param.qzr.VELTRASCAN-AbC123", Kind::File, true, false},
        {".Param.qzr.veltrascan-AbC123", Kind::File, true, false}, // another file's name
        {".other.qzr.veltrascan-AbC123", Kind::File, true, false},
        // The writer's names, but not what a cut-off write of this program leaves.
        {".param.qzr.veltrascan-NewOne", Kind::File, false, false}, // a write that may still be going on
        {".param.qzr.veltrascan-Others", Kind::OtherUsersFile, true, false},
        {".param.qzr.veltrascan-LinkTo", Kind::Link, true, false},
        {".param.qzr.veltrascan-Folder", Kind::Folder, true, false},
        {".param.qzr.veltrascan-PipeAb", Kind::Pipe, true, false},
    };
    const QString folder = testsupport::tempDir();
    const bool root = ::geteuid() == 0; // only root can give a file to another user
    int expectedRemoved = 0;
    for (const Case &c : cases) {
        if (c.kind == Kind::OtherUsersFile && !root)
            continue;
        const QString path = folder + QString::fromUtf8(c.name);
        ASSERT_TRUE(Make(path, c.kind)) << c.name;
        if (c.old) {
            ASSERT_TRUE(makeOld(path)) << c.name;
        }
        expectedRemoved += c.removed;
    }
    EXPECT_EQ(RemoveWriteLeftovers(folder, kSettingsFiles), expectedRemoved);
    for (const Case &c : cases) {
        if (c.kind != Kind::OtherUsersFile || root) {
            EXPECT_EQ(Present(folder + QString::fromUtf8(c.name)), !c.removed) << c.name;
        }
    }
    // What is kept is kept as it was, and the link's target is not touched either.
    EXPECT_EQ(testsupport::fileBytes(folder + "param.qzr.backup"), QByteArray("Japanese\r\n0\r\n"));
    EXPECT_TRUE(QFileInfo(QFileInfo(folder + ".param.qzr.veltrascan-LinkTo").symLinkTarget()).isFile());
    // Nothing is left to remove the second time; a missing folder is no error.
    EXPECT_EQ(RemoveWriteLeftovers(folder, kSettingsFiles), 0);
    EXPECT_EQ(RemoveWriteLeftovers(folder + "missing", kSettingsFiles), 0);
}

TEST(SafeWrite, TheNamesTheWriterGivesItsTemporaryFilesAreTheOnesRemoved)
{
    const QString folder = testsupport::tempDir();
    for (const QString &name : kSettingsFiles) {
        SCOPED_TRACE(name.toStdString());
        // A write, and another over the file it made: each time its temporary file is renamed over it.
        for (int write = 0; write < 2; ++write) {
            const QStringList renamed =
                NamesRenamedDuring(folder, [&] { ASSERT_TRUE(WriteFileWhole(folder + name, "English\r\n")); });
            ASSERT_EQ(renamed.size(), 1) << renamed.join(' ').toStdString();
            const QString temporary = renamed.first();
            EXPECT_TRUE(temporary.startsWith('.' + name + '.')) << temporary.toStdString();
            // Had the write been cut off before its rename, the next start would remove that file.
            ASSERT_TRUE(MakeFile(folder + temporary));
            ASSERT_TRUE(makeOld(folder + temporary));
            EXPECT_EQ(RemoveWriteLeftovers(folder, kSettingsFiles), 1);
            EXPECT_FALSE(Present(folder + temporary));
        }
    }
    // Whole writes leave only the files themselves.
    EXPECT_EQ(QDir(folder).entryList(kEverything, QDir::Name), (QStringList{"ex_param.qzr", "param.qzr"}));
}

TEST(SafeWrite, AReplacedFileKeepsItsPermissionsAndItsLinks)
{
    const QString folder = testsupport::tempDir();
    const QString kept = folder + "kept.csv";
    ASSERT_TRUE(MakeFile(kept));
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileWhole(kept, "1,2\r\n"));
    EXPECT_EQ(testsupport::fileBytes(kept), QByteArray("1,2\r\n"));
    EXPECT_EQ(Permissions(kept), mode_t(0640));

    // A new file gets what the user's file-creation mask leaves of read and write for all.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const QString made = folder + "made.csv";
    ASSERT_TRUE(WriteFileWhole(made, "x"));
    EXPECT_EQ(Permissions(made), mode_t(0666 & ~mask));

    // A link is followed: the file it points at is replaced and the link stays a link.
    const QString link = folder + "link.csv";
    ASSERT_TRUE(QFile::link(kept, link));
    ASSERT_TRUE(WriteFileWhole(link, "3,4\r\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::fileBytes(kept), QByteArray("3,4\r\n"));
    EXPECT_EQ(Permissions(kept), mode_t(0640));

    // A link that goes up from a linked folder ends where the system says, not where its text does.
    const QString elsewhere = testsupport::tempDir();
    ASSERT_TRUE(QDir().mkpath(elsewhere + "inner"));
    ASSERT_TRUE(MakeFile(elsewhere + "real.qzr"));
    ASSERT_TRUE(MakeFile(folder + "real.qzr"));
    ASSERT_TRUE(QFile::link(elsewhere + "inner", folder + "sub"));
    ASSERT_TRUE(QFile::link("sub/../real.qzr", folder + "up.qzr"));
    ASSERT_TRUE(WriteFileWhole(folder + "up.qzr", "6"));
    EXPECT_EQ(testsupport::fileBytes(elsewhere + "real.qzr"), QByteArray("6"));
    EXPECT_EQ(testsupport::fileBytes(folder + "real.qzr"), QByteArray("Japanese\r\n0\r\n"));

    // A name as long as a folder entry may be still has room for its temporary file.
    const QString longName = folder + QString(250, 'n') + ".csv";
    QString error;
    EXPECT_TRUE(WriteFileWhole(longName, "5", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::fileBytes(longName), QByteArray("5"));
    EXPECT_EQ(QDir(folder).entryList(kEverything).size(), 7);
}

TEST(SafeWrite, AFileItsOwnerMadeReadOnlyIsKept)
{
    // Root may write any file: the write is made by a user who is not, in a folder open to everyone.
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString path = dir.filePath("kept.qzr");
    ASSERT_TRUE(MakeFile(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        QString error;
        const bool written = WriteFileWhole(path, "new", &error);
        ::_exit(written ? 1 : error.isEmpty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0); // 1: written, 2: no reason given
    EXPECT_EQ(testsupport::fileBytes(path), QByteArray("Japanese\r\n0\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(kEverything), QStringList{"kept.qzr"});
}

TEST(SafeWrite, WritesWhereNoProcessFileSystemIsMounted)
{
    // A container without /proc: the unnamed temporary file cannot be named through it.
    const QString folder = testsupport::tempDir();
    const QString path = folder + "param.qzr";
    ASSERT_TRUE(MakeFile(path));
    const int written =
        testsupport::childWithFolderReplaced("/proc", [&] { return WriteFileWhole(path, "English\r\n") ? 0 : 1; });
    if (written == testsupport::kNoMountNamespace)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(written, 0);
    EXPECT_EQ(testsupport::fileBytes(path), QByteArray("English\r\n"));
    EXPECT_EQ(QDir(folder).entryList(kEverything), QStringList{"param.qzr"});
}

TEST(SafeWrite, AFileSystemThatCannotSetModesOrSyncFilesTakesTheWriteAndAnyOtherRefusalFailsIt)
{
    struct Case {
        SystemCall call;
        int error;
        bool written;
    };
    const Case cases[] = {
        // No modes on this file system (FAT through FUSE), or a share that will not set them.
        {SystemCall::Fchmod, ENOSYS, true},
        {SystemCall::Fchmod, EPERM, true},
        {SystemCall::Fchmod, EOPNOTSUPP, true},
        {SystemCall::Fchmod, EIO, false},
        {SystemCall::Fchmod, EACCES, false},
        {SystemCall::Fchmod, EROFS, false},
        // A file system that cannot sync a file.
        {SystemCall::Fsync, EINVAL, true},
        {SystemCall::Fsync, ENOSYS, true},
        {SystemCall::Fsync, EOPNOTSUPP, true},
        // Bytes that did not reach the disk.
        {SystemCall::Fsync, EIO, false},
        {SystemCall::Fsync, ENOSPC, false},
        {SystemCall::Fsync, EDQUOT, false},
        {SystemCall::Fsync, EROFS, false},
        {SystemCall::Fsync, EBADF, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 answering %2")
                         .arg(c.call == SystemCall::Fchmod ? "fchmod" : "fsync", qt_error_string(c.error))
                         .toStdString());
        const QString folder = testsupport::tempDir();
        const QString path = folder + "param.qzr";
        ASSERT_TRUE(MakeFile(path));
        QString error;
        bool written = false;
        {
            const FailingCall refused(c.call, c.error, folder);
            written = WriteFileWhole(path, "English\r\n", &error);
        }
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(testsupport::fileBytes(path).toStdString(), c.written ? "English\r\n" : "Japanese\r\n0\r\n");
        EXPECT_EQ(error.toStdString(), c.written ? std::string() : qt_error_string(c.error).toStdString());
        EXPECT_EQ(QDir(folder).entryList(kEverything), QStringList{"param.qzr"});
    }
}

TEST(SafeWrite, TheFolderIsSyncedAfterTheRenameAndAFolderThatCannotBeSyncedFailsNothing)
{
    const QRegularExpression temporaryRename(QStringLiteral("^rename \\.param\\.qzr\\.veltrascan-\\w{6} param\\.qzr$"));
    // The calls of one write in the folder it writes to: the new file synced, renamed over the old one,
    // then the folder synced.
    const auto expectSyncedInOrder = [&](const QStringList &calls) {
        const auto renamed = std::find_if(calls.begin(), calls.end(),
                                          [&](const QString &call) { return temporaryRename.match(call).hasMatch(); });
        ASSERT_NE(renamed, calls.end()) << calls.join(", ").toStdString();
        EXPECT_TRUE(std::any_of(calls.begin(), renamed, [](const QString &call) {
            return call.startsWith("fsync ") && call != "fsync .";
        })) << calls.join(", ").toStdString();
        EXPECT_EQ(calls.last().toStdString(), "fsync .") << calls.join(", ").toStdString();
        EXPECT_EQ(calls.count("fsync ."), 1) << calls.join(", ").toStdString();
    };
    const QString folder = testsupport::tempDir();
    const QString path = folder + "param.qzr";
    // A new file, and one written over it.
    for (const char *bytes : {"Japanese\r\n", "English\r\n"}) {
        SCOPED_TRACE(bytes);
        const CallLog log(folder);
        ASSERT_TRUE(WriteFileWhole(path, bytes));
        expectSyncedInOrder(log.calls());
    }

    // Through a link from another folder, the folder synced is the one the file is in.
    const QString linkFolder = testsupport::tempDir();
    ASSERT_TRUE(QFile::link(path, linkFolder + "param.qzr"));
    {
        const CallLog log(folder);
        const CallLog linkLog(linkFolder);
        ASSERT_TRUE(WriteFileWhole(linkFolder + "param.qzr", "Deutsch\r\n"));
        expectSyncedInOrder(log.calls());
        EXPECT_EQ(linkLog.calls().join(", ").toStdString(), "");
    }

    // The folder's sync is refused: the file is written all the same.
    const CallLog log(folder);
    const FailingCall refused(SystemCall::Fsync, EIO, folder, Reach::Exactly);
    QString error;
    EXPECT_TRUE(WriteFileWhole(path, "Francais\r\n", &error)) << error.toStdString();
    EXPECT_EQ(error.toStdString(), "");
    expectSyncedInOrder(log.calls());
    EXPECT_EQ(testsupport::fileBytes(path), QByteArray("Francais\r\n"));
    EXPECT_EQ(QDir(folder).entryList(kEverything), QStringList{"param.qzr"});
}

TEST(SafeWrite, WritesOverFilesOnAFatFileSystemWithoutModes)
{
    const FatMount fat;
    if (!fat.mounted())
        GTEST_SKIP() << "no FAT file system can be mounted through FUSE here: " << fat.reason().toStdString();
    const QString folder = fat.folder();
    ASSERT_TRUE(MakeFile(folder + "param.qzr"));
    ASSERT_TRUE(testsupport::writeFileBytes(folder + "run.csv", "a,b\r\n"));
    for (const char *name : {"param.qzr", "run.csv", "ex_param.qzr"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_TRUE(WriteFileWhole(folder + name, "English\r\n", &error)) << error.toStdString();
        EXPECT_EQ(testsupport::fileBytes(folder + name).toStdString(), "English\r\n");
    }
    EXPECT_EQ(QDir(folder).entryList(kEverything, QDir::Name), (QStringList{"ex_param.qzr", "param.qzr", "run.csv"}));
}

TEST(SafeWrite, AFailedCloseOfTheNewFileFailsTheWriteWhetherItWasUnnamedOrNamed)
{
    // A network file system may report a lost write only when the file is closed.
    const FatMount fat;
    struct Place {
        const char *what;
        QString folder;
        const char *fsyncOfTheNewFile;
    };
    const Place places[] = {
        {"a disk that makes unnamed files", testsupport::tempDir(), "^fsync \\(unnamed\\)$"},
        {"a FAT file system, where the new file is named from the start", fat.folder(),
         "^fsync \\.param\\.qzr\\.veltrascan-\\w{6}$"},
    };
    for (const Place &place : places) {
        SCOPED_TRACE(place.what);
        if (place.folder == fat.folder() && !fat.mounted()) {
            std::printf("skipped: no FAT file system can be mounted through FUSE here: %s\n", qPrintable(fat.reason()));
            continue;
        }
        const QString path = place.folder + "param.qzr";
        ASSERT_TRUE(MakeFile(path));
        QString error;
        bool written = true;
        QStringList calls;
        {
            const CallLog log(place.folder);
            const FailingCall refused(SystemCall::Close, EIO, place.folder);
            written = WriteFileWhole(path, "English\r\n", &error);
            calls = log.calls();
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), qt_error_string(EIO).toStdString());
        EXPECT_EQ(testsupport::fileBytes(path).toStdString(), "Japanese\r\n0\r\n");
        EXPECT_EQ(QDir(place.folder).entryList(kEverything), QStringList{"param.qzr"});
        EXPECT_FALSE(calls.filter(QRegularExpression(place.fsyncOfTheNewFile)).isEmpty())
            << calls.join(", ").toStdString();
    }
}

TEST(SafeWrite, WritesAndSweepsInAFolderReachedThroughADescriptor)
{
    // A program folder whose name is no text (Japanese in Shift-JIS) is reached as /proc/self/fd/<n>/.
    const testsupport::FolderByBytes folder(testsupport::tempDir(), "\x83\x86\x81\x5b\x83\x55");
    ASSERT_TRUE(folder.made());
    const QString dir = folder.dir();
    const auto bytesThere = [&dir](const char *name) { return testsupport::fileBytes(dir + name); };
    // A link names the file to write: by the folder's own path (bytes) or relative to it.
    ASSERT_TRUE(MakeFile(dir + "tuned.qzr") && MakeFile(dir + "kept.qzr"));
    ASSERT_EQ(::symlinkat("tuned.qzr", folder.descriptor(), "param.qzr"), 0);
    ASSERT_EQ(::symlinkat(folder.path() + "kept.qzr", folder.descriptor(), "ex_param.qzr"), 0);
    ASSERT_TRUE(MakeFile(dir + ".param.qzr.veltrascan-k1LLed") && makeOld(dir + ".param.qzr.veltrascan-k1LLed"));

    EXPECT_EQ(RemoveWriteLeftovers(dir, kSettingsFiles), 1);
    for (const char *name : {"param.qzr", "ex_param.qzr", "new.qzr"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_TRUE(WriteFileWhole(dir + name, "English\r\n", &error)) << error.toStdString();
        EXPECT_EQ(bytesThere(name), QByteArray("English\r\n"));
    }
    EXPECT_EQ(bytesThere("tuned.qzr"), QByteArray("English\r\n"));
    EXPECT_EQ(bytesThere("kept.qzr"), QByteArray("English\r\n"));
    EXPECT_TRUE(QFileInfo(dir + "param.qzr").isSymLink());
    EXPECT_TRUE(QFileInfo(dir + "ex_param.qzr").isSymLink());
    EXPECT_EQ(QDir(dir).entryList(kEverything, QDir::Name),
              (QStringList{"ex_param.qzr", "kept.qzr", "new.qzr", "param.qzr", "tuned.qzr"}));
}
