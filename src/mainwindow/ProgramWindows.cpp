#include "mainwindow/ProgramWindows.h"

#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"
#include "settings/DialogLANG.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

std::vector<TProgramWindow *> ProgramWindows()
{
    std::vector<TProgramWindow *> windows;
    for (TProgramWindow *window : std::initializer_list<TProgramWindow *>{Form1, DialogLANG, frmFFTViewer, frmXY,
                                                                          frmPrtPreview})
        if (window != nullptr)
            windows.push_back(window);
    return windows;
}
