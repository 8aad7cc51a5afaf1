#pragma once
// The built program in a program folder of a test's own: its settings files and its single-copy lock
// are the test's alone, whatever else runs on the machine.
#include "gui/ProgramFolder.h"

#include <QProcessEnvironment>

#include <sys/types.h>
#include <unistd.h>

class QProcess;

namespace testsupport {

class ProgramCopy : public ProgramFolder {
public:
    ProgramCopy(); // a fresh folder with the program in it (linked or copied)
    QString program() const { return path(QStringLiteral("veltrascan")); }
    // Starts the program from `workDir` with `env` (leak reports off, as for the tests themselves).
    void start(QProcess &process, QProcessEnvironment env, const QString &workDir) const;
};

// Puts the built program into the folder `dir` as "veltrascan": a hard link where it can be made,
// else a copy. False when neither can.
bool placeProgram(const QString &dir);

// Starts `program` (a copy of the built program) with `env`, leak reports off as for the tests
// themselves, from `workDir` (empty: where the process's own setup leaves it).
void startProgram(QProcess &process, const QString &program, QProcessEnvironment env, const QString &workDir);

// The main window of process `pid` alone is shown, and the splash has closed (its end puts the
// version into the main window's caption).
bool mainWindowAlone(qint64 pid);

// The lock of the program in `programFolder` in the user's own folder inside the temporary folder
// `temp`, for the user `user`.
QString privateLockPath(const QString &temp, const QString &programFolder, uid_t user = ::geteuid());

// The lock beside the settings in `programFolder`.
QString besideLockPath(const QString &programFolder);

// Ends a started process: asked first, killed when it does not end.
void endProcess(QProcess &process);

} // namespace testsupport
