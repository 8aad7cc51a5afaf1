#pragma once
// Helpers for tests of the real main window: a window made as at start-up, File > Open driven
// through the open-dialog seam, and recordings made by make-recording.
#include <QString>
#include <QStringList>
#include <memory>

class TForm1;

namespace testsupport {

// A main window as the program creates it (also set as the global Form1); shown when asked. Its
// program folder (settings files, Lang) is `programDir`, or a fresh empty folder when none is given,
// so that no window reads what another one wrote.
std::unique_ptr<TForm1> makeMainWindow(bool show = true, const QString &programDir = QString());

// What File > Open's dialog looked like the last time it ran.
struct OpenDialogSeen {
    QStringList nameFilters;
    QString title;
    QString directory;
};

// Runs File > Open with the dialog answering `answer` (a path; empty: cancelled).
OpenDialogSeen chooseInOpenDialog(TForm1 &form, const QString &answer);

// Makes a recording in a fresh temporary folder with make-recording; returns its path (empty on
// failure, which the tool reports).
QString makeRecordingFile(const QString &name, const QStringList &args);

// Makes a recording as makeRecordingFile does and opens it through File > Open; returns its path, or
// an empty path when it was not made, did not open or the opening showed a message box.
QString openNewRecording(TForm1 &form, const QString &name, const QStringList &args);

} // namespace testsupport
