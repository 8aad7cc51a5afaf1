#include "LockHolder.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace testsupport {

qint64 flockHolder(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the holder, then the file's device (major and
    // minor in hex) and inode. Lines of waiters start with "->" and hold nothing.
    static const QRegularExpression line(
        QStringLiteral("^\\d+: FLOCK +\\S+ +\\S+ +(\\d+) +([0-9a-f]+):([0-9a-f]+):(\\d+) "));
    for (const QByteArray &text : locks.readAll().split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(text));
        if (m.hasMatch() && m.captured(2).toUInt(nullptr, 16) == major(info.st_dev) &&
            m.captured(3).toUInt(nullptr, 16) == minor(info.st_dev) && m.captured(4).toULongLong() == info.st_ino)
            return m.captured(1).toLongLong();
    }
    return 0;
}

} // namespace testsupport
