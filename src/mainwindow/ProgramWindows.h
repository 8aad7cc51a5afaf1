#pragma once
// The program's windows, in the order start-up makes them.
#include <vector>

class TProgramWindow;

// The main window, the language dialog, the spectrum window, the X-Y window and the print preview;
// a window not made yet (or already gone) is left out.
std::vector<TProgramWindow *> ProgramWindows();
