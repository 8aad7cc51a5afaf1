#pragma once
// File > CSV Output of the main window: the save dialog, the in-use test, the file written in one
// piece (an existing file is replaced only once the new text is complete) and the messages. The
// text itself is built in output/core/CsvText.
#include <QString>
#include <functional>

class QFileDialog;
class TForm1;
struct TCsvSnapshot;

namespace csvexport {

// Test seam: runs the save dialog; false when it was cancelled. The default runs it modally.
extern std::function<bool(QFileDialog &dialog)> RunSaveDialog;

// The proposed file name: the current local time as "yyyymmddhhnnss".
QString ProposedFileName();

// True when the chosen file cannot take the export now: an existing file that cannot be opened for
// writing or that another process holds locked. Never creates or changes the file.
bool IsTargetInUse(const QString &fileName);

// Writes the bytes through a temporary file beside the target that replaces it only when every byte
// was written; false (with the reason) when it failed, the target then untouched.
bool SaveWhole(const QString &fileName, const QByteArray &bytes, QString &error);

// What the export reads from the main window.
TCsvSnapshot SnapshotOf(const TForm1 &form);

} // namespace csvexport
