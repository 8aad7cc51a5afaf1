#pragma once
// The program's windows, in the order start-up makes them (TForm1::CreateHiddenWindows): one list for
// start-up, shut-down, the capture and what the main window tells the windows. This is the one place
// that knows the windows' classes; everyone else sees them through TProgramWindow.
#include <vector>

#include "platform/widgets/ProgramWindow.h"

// The main window, the language dialog, the spectrum window, the X-Y window and the print preview;
// a window not made yet (or already gone) is left out.
std::vector<TProgramWindow *> ProgramWindows();

// Runs one of the steps the main window tells (TProgramWindow) on every window, in the list's order.
template <typename... Args, typename... Values>
void TellWindows(void (TProgramWindow::*step)(Args...), Values... values)
{
    for (TProgramWindow *window : ProgramWindows()) (window->*step)(values...);
}

// The views the Calculation menu switches on and off, or null while they are not made.
TProgramWindow *SpectrumView();
TProgramWindow *XYView();
