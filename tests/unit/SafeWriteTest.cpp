#include "platform/SafeWrite.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList kSettingsFiles{"param.qzr", "ex_param.qzr"};

// Dates the last change of what is at `path` (a link itself, not its target) an hour back.
bool MakeOld(const QString &path)
{
    const timespec hourAgo{std::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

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
        return MakeFile(target) && MakeOld(target) && QFile::link(target, path);
    }
    case Kind::Folder:
        return QDir().mkpath(path);
    case Kind::Pipe:
        return ::mkfifo(native.constData(), 0600) == 0;
    }
    return false;
}

} // namespace

TEST(SafeWrite, LeftoversOfCutOffWritesAreRemovedAndNothingElse)
{
    struct Case {
        const char *name;
        Kind kind;
        bool old; // last changed before this program started
        bool removed;
    };
    const Case cases[] = {
        {"param.qzr.AbCdEf", Kind::File, true, true},
        {"ex_param.qzr.zzZZqq", Kind::File, true, true},
        {"param.qzr.AbCdE", Kind::File, true, false}, // five letters
        {"param.qzr.AbCdEfG", Kind::File, true, false}, // seven
        {"param.qzr.Ab1dEf", Kind::File, true, false}, // a digit
        {"param.qzr.AbCd\xC3\xA9\x66", Kind::File, true, false}, // a letter beyond ASCII
        {"param.qzr-AbCdEf", Kind::File, true, false},
        {"Param.qzr.AbCdEf", Kind::File, true, false}, // another file's name
        {"other.qzr.AbCdEf", Kind::File, true, false},
        {"param.qzr", Kind::File, true, false},
        {"param.qzr.NewOne", Kind::File, false, false}, // a write that may still be going on
        {"param.qzr.Others", Kind::OtherUsersFile, true, false},
        {"param.qzr.LinkTo", Kind::Link, true, false},
        {"param.qzr.Folder", Kind::Folder, true, false},
        {"param.qzr.PipeAb", Kind::Pipe, true, false},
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
            ASSERT_TRUE(MakeOld(path)) << c.name;
        }
        expectedRemoved += c.removed;
    }
    EXPECT_EQ(RemoveWriteLeftovers(folder, kSettingsFiles), expectedRemoved);
    for (const Case &c : cases) {
        if (c.kind != Kind::OtherUsersFile || root) {
            EXPECT_EQ(Present(folder + QString::fromUtf8(c.name)), !c.removed) << c.name;
        }
    }
    // The link's target is not touched either.
    EXPECT_TRUE(QFileInfo(QFileInfo(folder + "param.qzr.LinkTo").symLinkTarget()).isFile());
    // Nothing is left to remove the second time; a missing folder is no error.
    EXPECT_EQ(RemoveWriteLeftovers(folder, kSettingsFiles), 0);
    EXPECT_EQ(RemoveWriteLeftovers(folder + "missing", kSettingsFiles), 0);
}

TEST(SafeWrite, NamesOfQtsTemporaryFilesAreRecognised)
{
    // The writer's temporary file gets its name from Qt's temporary-file template, which a
    // QTemporaryFile of the same path shows.
    const QString folder = testsupport::tempDir();
    for (const QString &name : kSettingsFiles) {
        QTemporaryFile leftover(folder + name);
        leftover.setAutoRemove(false);
        ASSERT_TRUE(leftover.open());
        ASSERT_TRUE(MakeOld(leftover.fileName()));
        leftover.close();
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(RemoveWriteLeftovers(folder, kSettingsFiles), 2);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    // A whole write leaves only the file itself.
    ASSERT_TRUE(WriteFileWhole(folder + "param.qzr", "English\r\n"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"param.qzr"});
}
