#include "LockHolder.h"

#include <QFile>
#include <QRegularExpression>

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

namespace testsupport {

namespace {

// The processes that took a flock lock on a file with inode number `inode`, as /proc/locks tells:
// "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF" names the taker, then the file's device and inode.
// Its device is the file system's, which is not always the one stat reports (btrfs subvolumes), so
// only the inode is compared; lines of waiters start with "->" and hold nothing.
std::vector<qint64> flockTakers(ino_t inode)
{
    std::vector<qint64> pids;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return pids;
    static const QRegularExpression line(
        QStringLiteral("^\\d+: FLOCK +\\S+ +\\S+ +(\\d+) +[0-9a-f]+:[0-9a-f]+:(\\d+) "));
    for (const QByteArray &text : locks.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(text));
        if (m.hasMatch() && m.captured(2).toULongLong() == inode)
            pids.push_back(m.captured(1).toLongLong());
    }
    return pids;
}

// True when the open file behind descriptor `fd` of process `pid` holds a flock lock: its fdinfo lists
// the locks held through it ("lock:\t1: FLOCK  ADVISORY  WRITE ..."), never those waited for.
bool holdsFlock(qint64 pid, const char *fd)
{
    QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(QLatin1String(fd)));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &text : info.readAll().split('\n')) {
        if (text.startsWith("lock:") && text.contains(" FLOCK "))
            return true;
    }
    return false;
}

// True when process `pid` holds a flock lock on the file `file` describes, through one of its open
// files. Its descriptors are described by the same stat as the file, so device and inode compare
// alike on every file system. A process that ends meanwhile holds nothing.
bool holdsFlockOn(qint64 pid, const struct stat &file)
{
    const QByteArray fds = "/proc/" + QByteArray::number(pid) + "/fd/";
    DIR *dir = ::opendir(fds.constData());
    if (!dir)
        return false;
    bool holds = false;
    while (!holds) {
        const dirent *entry = ::readdir(dir);
        if (!entry)
            break;
        if (entry->d_name[0] == '.')
            continue;
        struct stat open = {};
        if (::stat((fds + entry->d_name).constData(), &open) != 0)
            continue;
        holds = open.st_dev == file.st_dev && open.st_ino == file.st_ino && holdsFlock(pid, entry->d_name);
    }
    ::closedir(dir);
    return holds;
}

} // namespace

qint64 flockHolder(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    for (const qint64 pid : flockTakers(info.st_ino)) {
        if (holdsFlockOn(pid, info))
            return pid;
    }
    return 0;
}

} // namespace testsupport
