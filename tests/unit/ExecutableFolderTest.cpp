/*
 * Checks how the program's folder is found. FolderOfExecutable cuts an executable path after its
 * last '/' and tells whether that folder may be used as text, only through a descriptor, or not at
 * all. ProgramDir runs in a child process whose /proc is replaced, and there falls back on the
 * executable that the command line names.
 */
#include "platform/ExecutableFolder.h"
#include "platform/ProgramDir.h"

#include "MountNamespace.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <fcntl.h>
#include <unistd.h>

using Naming = ExecutableFolder::Naming;

// Failures name the way.
void PrintTo(Naming naming, std::ostream *out)
{
    // Indexed by the enum's value, so the names must follow the order of Naming's enumerators.
    constexpr const char *kNames[] = {"Text", "Descriptor", "None"};
    *out << kNames[int(naming)];
}

namespace {

// A folder path of `length` bytes: "/" and folders of 200 letters, the last one shorter.
QByteArray FolderOfLength(qsizetype length)
{
    // Each pass adds min(200, bytes still missing) bytes: letters, then a closing '/'. The result
    // is thus exactly `length` bytes; for 5 that is "/" then "ddd/".
    QByteArray folder("/");
    while (folder.size() < length) folder += QByteArray(qMin<qsizetype>(200, length - folder.size()) - 1, 'd') + '/';
    return folder;
}

// The longest folder path that leaves room for a language file with the longest name an entry may
// have: "<folder>Lang/<NAME_MAX bytes>" and its terminating zero within PATH_MAX.
constexpr qsizetype kLongestTextFolder = PATH_MAX - 1 - NAME_MAX - qsizetype(sizeof "Lang/" - 1);

} // namespace

TEST(ExecutableFolder, IsItsPathWhereThatIsTextWithRoomForItsFilesElseADescriptor)
{
    struct Case {
        const char *name;
        QByteArray executable;
        Naming naming;
        QByteArray folder;
    };
    // A folder is text only when it is valid UTF-8 and no longer than kLongestTextFolder.
    // Otherwise the same bytes come back for use through a descriptor, and an empty or relative
    // path gives None with no folder. The file name's own bytes do not count, as the cases with "
    // (deleted)" and \xff in the name show.
    const Case cases[] = {
        {"installed", "/opt/veltrascan/veltrascan", Naming::Text, "/opt/veltrascan/"},
        {"at the top", "/veltrascan", Naming::Text, "/"},
        {"a binary replaced while it runs", "/opt/veltrascan/veltrascan (deleted)", Naming::Text, "/opt/veltrascan/"},
        {"Japanese folder in UTF-8", "/home/\xe3\x83\xa6\xe3\x83\xbc\xe3\x82\xb6/veltrascan", Naming::Text,
         "/home/\xe3\x83\xa6\xe3\x83\xbc\xe3\x82\xb6/"},
        // A replacement character spelled out is text like any other.
        {"U+FFFD in UTF-8", "/old/\xef\xbf\xbd/veltrascan", Naming::Text, "/old/\xef\xbf\xbd/"},
        {"Japanese folder in Shift-JIS", "/archive/\x83\x86\x81\x5b\x83\x55/veltrascan", Naming::Descriptor,
         "/archive/\x83\x86\x81\x5b\x83\x55/"},
        {"a byte that is no UTF-8", "/tmp/a\xff/veltrascan", Naming::Descriptor, "/tmp/a\xff/"},
        {"an overlong '/'", "/tmp/\xc0\xaf/veltrascan", Naming::Descriptor, "/tmp/\xc0\xaf/"},
        {"only the folder counts", "/opt/veltrascan/velt\xffscan", Naming::Text, "/opt/veltrascan/"},
        {"longest folder that is text", FolderOfLength(kLongestTextFolder) + "veltrascan", Naming::Text,
         FolderOfLength(kLongestTextFolder)},
        {"one byte longer", FolderOfLength(kLongestTextFolder + 1) + "veltrascan", Naming::Descriptor,
         FolderOfLength(kLongestTextFolder + 1)},
        {"no path", "", Naming::None, ""},
        {"a relative path", "veltrascan", Naming::None, ""},
        {"a relative path with a folder", "bin/veltrascan", Naming::None, ""},
    };
    // Makes sure the boundary cases really are kLongestTextFolder bytes and one more; with
    // PATH_MAX 4096 and NAME_MAX 255 that is 4096 - 1 - 255 - 5 = 3835.
    ASSERT_EQ(FolderOfLength(kLongestTextFolder).size(), kLongestTextFolder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ExecutableFolder folder = FolderOfExecutable(c.executable);
        EXPECT_EQ(folder.naming, c.naming);
        EXPECT_EQ(folder.path, c.folder);
    }
}

TEST(ProgramDir, WithoutProcessFileSystemIsTheFolderOfTheExecutableTheCommandLineNamesIfThere)
{
    // A container without /proc: the command line tells where the program is, if it names a file that
    // is there.
    const QString folder = testsupport::tempDir();
    const QString executable = folder + QStringLiteral("veltrascan");
    ASSERT_TRUE(testsupport::writeFileBytes(executable, "#!/bin/sh\n"));
    ASSERT_TRUE(QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    struct Case {
        const char *name;
        QString commandLine;
        QString programDir;
    };
    const Case cases[] = {
        {"an executable that is there", executable, folder},
        {"nothing there", folder + QStringLiteral("gone/veltrascan"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The child reports ProgramDir through this pipe, since it runs in another process.
        int answer[2];
        ASSERT_EQ(::pipe2(answer, O_CLOEXEC), 0);
        QByteArray argv0 = QFile::encodeName(c.commandLine);
        // Runs the lambda in a child process with /proc replaced and returns its exit status, or
        // kNoMountNamespace when that cannot be arranged.
        const int ended = testsupport::childWithFolderReplaced("/proc", [&] {
            int argc = 1;
            char *argv[] = {argv0.data(), nullptr};
            // The application object holds the command line, with argv[0] naming the executable,
            // for ProgramDir.
            const QCoreApplication app(argc, argv);
            const QByteArray dir = QFile::encodeName(ProgramDir());
            // Exit status 0 only when every byte went into the pipe; an empty answer writes
            // nothing and still counts as 0.
            return ::write(answer[1], dir.constData(), size_t(dir.size())) == dir.size() ? 0 : 1;
        });
        ::close(answer[1]);
        QByteArray told(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::read(answer[0], told.data(), size_t(told.size()));
        ::close(answer[0]);
        // The skip comes after both ends are closed, so no descriptor is left open.
        if (ended == testsupport::kNoMountNamespace)
            GTEST_SKIP() << "no mount namespace can be made here";
        ASSERT_EQ(ended, 0);
        ASSERT_GE(length, 0);
        // An empty read gives an empty text, which equals the QString() expected when the command
        // line names no file.
        EXPECT_EQ(QFile::decodeName(told.first(length)), c.programDir);
    }
}
