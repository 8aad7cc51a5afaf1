#include "platform/ProgramDir.h"

#include "platform/ExecutableFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set only by tests, before any window reads it.
QString &TestProgramDir()
{
    static QString dir;
    return dir;
}

// The executable's path as the system names it (never longer than PATH_MAX); false (errno telling
// why) when it cannot be read.
bool ReadExecutablePath(QByteArray &path)
{
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), size_t(buffer.size()));
    if (length < 0)
        return false;
    if (length == buffer.size()) {
        errno = ENAMETOOLONG;
        return false;
    }
    path = buffer.first(length);
    return true;
}

// Without /proc, Qt's answer from the command line, where it names an executable that is there.
QString FolderFromCommandLine()
{
    const QString executable = QCoreApplication::applicationFilePath();
    if (executable.isEmpty() || !QFileInfo::exists(executable))
        return {};
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// "/proc/self/fd/<n>/" over a descriptor of the folder at `path`, kept open for the life of the
// process; empty where the folder cannot be opened or that path does not reach it.
QString ThroughDescriptor(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const QString named = QStringLiteral("/proc/self/fd/%1/").arg(fd);
    struct stat opened = {};
    struct stat reached = {};
    if (::fstat(fd, &opened) == 0 && ::stat(QFile::encodeName(named).constData(), &reached) == 0 &&
        opened.st_dev == reached.st_dev && opened.st_ino == reached.st_ino)
        return named;
    ::close(fd);
    return {};
}

// The folder, once: as its path where that serves, else as the descriptor the process keeps open on
// it for its whole life (valid text that the system takes to that very folder); empty where it cannot
// be named at all.
QString FindProgramDir()
{
    QByteArray executable;
    if (!ReadExecutablePath(executable))
        return errno == ENOENT ? FolderFromCommandLine() : QString();
    const ExecutableFolder folder = FolderOfExecutable(executable);
    switch (folder.naming) {
    case ExecutableFolder::Naming::Text:
        return QFile::decodeName(folder.path);
    case ExecutableFolder::Naming::Descriptor:
        return ThroughDescriptor(folder.path);
    case ExecutableFolder::Naming::None:
        break;
    }
    return {};
}

} // namespace

QString ProgramDir()
{
    const QString &dir = TestProgramDir();
    if (!dir.isEmpty())
        return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    static const QString found = FindProgramDir();
    return found;
}

void SetProgramDirForTests(const QString &dir)
{
    TestProgramDir() = dir;
}
