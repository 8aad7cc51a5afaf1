#pragma once
// Helpers shared by the unit and GUI tests.
#include <QString>
#include <QStringList>

namespace testsupport {

// A fresh temporary folder that lives until the test program ends.
QString tempDir();

// Runs tools/make-recording with the given arguments; returns its exit code.
// Standard error of the tool is forwarded to the test output on failure.
int makeRecording(const QStringList &args);

} // namespace testsupport
