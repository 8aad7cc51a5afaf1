#pragma once
// The built program in a program folder of a test's own: its settings files and its single-copy lock
// are the test's alone, whatever else runs on the machine.
#include "gui/ProgramFolder.h"

#include <QProcessEnvironment>

class QProcess;

namespace testsupport {

class ProgramCopy : public ProgramFolder {
public:
    ProgramCopy(); // a fresh folder with the program in it (linked or copied)
    QString program() const { return path(QStringLiteral("veltrascan")); }
    // Starts the program from `workDir` with `env` (leak reports off, as for the tests themselves).
    void start(QProcess &process, QProcessEnvironment env, const QString &workDir) const;
};

} // namespace testsupport
