// Showing and closing the spectrum window from the main window. Without that window (a main window
// made on its own) there is nothing to show.
#include "mainwindow/Form1.h"
#include "viewers/FFTViewer.h"

bool TForm1::IsSpectrumViewerShowing()
{
    return frmFFTViewer && frmFFTViewer->isVisible();
}

void TForm1::ShowSpectrumViewer()
{
    if (frmFFTViewer)
        frmFFTViewer->show();
}

void TForm1::CloseSpectrumViewer()
{
    // Its close handler switches the FFT view off.
    if (frmFFTViewer)
        frmFFTViewer->close();
}
