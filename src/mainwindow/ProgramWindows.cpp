#include "mainwindow/ProgramWindows.h"

#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"
#include "settings/DialogLANG.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

namespace {

struct TWindowEntry {
    TProgramWindow *(*Made)(); // the window, or null
    void (*Create)(); // makes it hidden; null for the main window, which the program's main makes
};

const TWindowEntry kProgramWindows[] = {
    {[]() -> TProgramWindow * { return Form1; }, nullptr},
    {[]() -> TProgramWindow * { return DialogLANG; }, [] { DialogLANG = new TDialogLANG; }},
    {[]() -> TProgramWindow * { return frmFFTViewer; }, [] { frmFFTViewer = new TfrmFFTViewer; }},
    {[]() -> TProgramWindow * { return frmXY; }, [] { frmXY = new TfrmXY; }},
    {[]() -> TProgramWindow * { return frmPrtPreview; },
     [] {
         if (frmPrtPreview == nullptr)
             frmPrtPreview = new TfrmPrtPreview(Form1);
     }},
};

} // namespace

std::vector<TProgramWindow *> ProgramWindows()
{
    std::vector<TProgramWindow *> windows;
    for (const TWindowEntry &entry : kProgramWindows)
        if (TProgramWindow *window = entry.Made())
            windows.push_back(window);
    return windows;
}

TProgramWindow *SpectrumView()
{
    return frmFFTViewer;
}

TProgramWindow *XYView()
{
    return frmXY;
}

// The windows after the main window, hidden, in the list's order (a print preview already made is kept).
void TForm1::CreateHiddenWindows()
{
    for (const TWindowEntry &entry : kProgramWindows)
        if (entry.Create != nullptr)
            entry.Create();
}
