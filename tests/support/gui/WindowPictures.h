#pragma once
// Pictures of windows, to tell that another program shows what this one would draw.
#include <QImage>
#include <QString>

#include <cstdint>

class QProcess;

namespace testsupport {

// The picture of the error box that ShowMessageBox shows with `caption` and `text` (an error icon and
// an OK button), drawn here; null when it could not be shown.
QImage errorBoxPicture(const QString &caption, const QString &text);

// The picture of another program's window as the screen shows it.
QImage screenPictureOf(std::uint32_t window);

// Checks that the only window of the started copy of the program is the error box of its start
// (caption "VELTRASCAN", `text`, the error icon and OK), kept above the other windows and on the
// screen pixel for pixel as drawn here, then answers it with OK (Return) and waits, `timeoutMs` at
// most for each step, until the copy has ended normally. A check that fails fails the running test.
void answerStartErrorBox(QProcess &started, const QString &text, int timeoutMs);

} // namespace testsupport
