#pragma once
// The program's windows, in the order start-up makes them (TForm1::CreateHiddenWindows): one list for
// start-up, shut-down and the capture.
#include <vector>

class TProgramWindow;

// The main window, the language dialog, the spectrum window, the X-Y window and the print preview;
// a window not made yet (or already gone) is left out.
std::vector<TProgramWindow *> ProgramWindows();
