/*
 * Builds the main window as the program does and drives File > Open by swapping TForm1's static
 * open-dialog hook for one that records the dialog and answers it.
 */
#include "gui/Form1Harness.h"

#include "TestSupport.h"
#include "gui/MessageBoxRecorder.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/ProgramDir.h"

#include <QFileDialog>
#include <QTest>

namespace testsupport {

std::unique_ptr<TForm1> makeMainWindow(bool show, const QString &programDir)
{
    // Set before the window is made, so whatever it reads at construction comes from this folder.
    SetProgramDirForTests(programDir.isEmpty() ? tempDir() : programDir);
    auto form = std::make_unique<TForm1>();
    // The global points into the returned unique_ptr, so it is valid only while the caller keeps
    // that alive.
    Form1 = form.get();
    if (show) {
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
    }
    return form;
}

OpenDialogSeen chooseInOpenDialog(TForm1 &form, const QString &answer)
{
    OpenDialogSeen seen;
    const auto previous = TForm1::s_RunOpenDialog;
    // Captures seen and answer by reference, which is sound because it runs only during the click
    // below; returning false acts as a cancel.
    TForm1::s_RunOpenDialog = [&](QFileDialog &dialog) {
        seen.nameFilters = dialog.nameFilters();
        seen.title = dialog.windowTitle();
        seen.directory = dialog.directory().absolutePath();
        if (answer.isEmpty())
            return false;
        dialog.selectFile(answer);
        return true;
    };
    form.menuFileOpenClick();
    // The previous hook is put back after the click.
    TForm1::s_RunOpenDialog = previous;
    return seen;
}

QString makeRecordingFile(const QString &name, const QStringList &args)
{
    const QString path = tempDir() + name;
    if (makeRecording(QStringList{QStringLiteral("--out"), path} + args) != 0)
        return QString();
    return path;
}

QString openNewRecording(TForm1 &form, const QString &name, const QStringList &args)
{
    const QString path = makeRecordingFile(name, args);
    if (path.isEmpty())
        return path;
    MessageBoxRecorder boxes;
    chooseInOpenDialog(form, path);
    // Success needs the program's g_FileOpened flag set and no message box recorded while opening.
    return g_FileOpened && boxes.boxes().isEmpty() ? path : QString();
}

} // namespace testsupport
