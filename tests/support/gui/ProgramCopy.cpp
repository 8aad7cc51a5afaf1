#include "gui/ProgramCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace testsupport {

ProgramCopy::ProgramCopy()
{
    // make-recording and the program are built into the same folder.
    const QString built = QFileInfo(QStringLiteral(MAKE_RECORDING_PATH)).absolutePath() + QStringLiteral("/veltrascan");
    // A hard link costs nothing; across file systems, a copy. Either way the program's own folder
    // (where it looks for its settings) is this one.
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program()).constData()) != 0)
        QFile::copy(built, program());
}

void ProgramCopy::start(QProcess &process, QProcessEnvironment env, const QString &workDir) const
{
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.start(program(), {});
}

} // namespace testsupport
