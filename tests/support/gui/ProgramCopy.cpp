/*
 * Places the built program into a test's own folder, then starts, inspects and ends copies of it
 * from there. ProgramCopy links or copies the program into its fresh folder on construction and
 * starts it through startProgram. The lock path helpers build names from the same InstanceLock
 * functions the program uses, so a test can look for the lock file where the program puts it.
 */
#include "gui/ProgramCopy.h"

#include "mainwindow/ProgramMain.h"
#include "platform/InstanceLock.h"

#include "gui/ClientWindows.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace testsupport {

ProgramCopy::ProgramCopy()
{
    placeProgram(dir);
}

void ProgramCopy::start(QProcess &process, QProcessEnvironment env, const QString &workDir) const
{
    startProgram(process, program(), env, workDir);
}

bool placeProgram(const QString &dir)
{
    // make-recording and the program are built into the same folder.
    const QString built = QFileInfo(QStringLiteral(MAKE_RECORDING_PATH)).absolutePath() + QStringLiteral("/veltrascan");
    const QString placed = dir + QStringLiteral("veltrascan");
    // A hard link costs nothing; across file systems, a copy. Either way the program's own folder
    // (where it looks for its settings) is this one.
    return ::link(QFile::encodeName(built).constData(), QFile::encodeName(placed).constData()) == 0 ||
        QFile::copy(built, placed);
}

void startProgram(QProcess &process, const QString &program, QProcessEnvironment env, const QString &workDir)
{
    // Leak reports are off in the started copy too; any ASAN_OPTIONS already in `env` is replaced
    // by this one value.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, {});
}

bool mainWindowAlone(qint64 pid)
{
    const QList<ClientWindow> windows = ShownWindowsOf(pid);
    return windows.size() == 1 && windows.first().title.contains(QStringLiteral(" - Version "));
}

QString privateLockPath(const QString &temp, const QString &programFolder, uid_t user)
{
    const QString name = QString::fromLatin1(kInstanceName);
    return QStringLiteral("%1/%2-%3/%4")
        .arg(temp, name)
        .arg(user)
        .arg(InstanceLock::PrivateFileName(programFolder, name));
}

QString besideLockPath(const QString &programFolder)
{
    return programFolder + InstanceLock::FileName(QString::fromLatin1(kInstanceName));
}

void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

} // namespace testsupport
