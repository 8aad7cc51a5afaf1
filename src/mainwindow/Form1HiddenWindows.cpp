// The windows created hidden at start-up, after the main window.
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"
#include "settings/DialogLANG.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

// Creates the hidden windows in start-up order: language dialog, spectrum window, X-Y window, print preview.
void TForm1::CreateHiddenWindows()
{
    DialogLANG = new TDialogLANG;
    frmFFTViewer = new TfrmFFTViewer;
    frmXY = new TfrmXY;
    if (frmPrtPreview == nullptr)
        frmPrtPreview = new TfrmPrtPreview(Form1);
}
