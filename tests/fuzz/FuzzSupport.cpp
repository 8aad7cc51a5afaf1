/*
 * Support for the fuzz targets: a failed check prints where and what failed and aborts, one
 * temporary folder is shared by the process, and files there are overwritten with each input.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

void FuzzFail(const char *file, int line, const char *condition)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

QString FuzzDir()
{
    // Static, so the folder is made once and reused by every run; QTemporaryDir replaces the
    // XXXXXX with a unique suffix.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/veltra-fuzz-XXXXXX"));
    FUZZ_CHECK(dir.isValid());
    return dir.path();
}

void WriteFuzzFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate drops any longer earlier contents, so the file holds only these bytes.
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}
