#include "platform/ProgramDir.h"

#include <QCoreApplication>

namespace {

// Set only by tests, before any window reads it.
QString &TestProgramDir()
{
    static QString dir;
    return dir;
}

} // namespace

QString ProgramDir()
{
    const QString &dir = TestProgramDir();
    if (!dir.isEmpty())
        return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

void SetProgramDirForTests(const QString &dir)
{
    TestProgramDir() = dir;
}
