// Steps of the viewers and the output that later work fills in.
// Each keeps the plainest behaviour that is true today: nothing is read, written or shown.
#include "mainwindow/Form1.h"
#include "settings/DialogLANG.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"

// Creates the hidden windows in start-up order: language dialog, spectrum window, X-Y window, print preview.
void TForm1::CreateHiddenWindows()
{
    DialogLANG = new TDialogLANG;
    frmFFTViewer = new TfrmFFTViewer;
    frmXY = new TfrmXY;
    if (frmPrtPreview == nullptr)
        frmPrtPreview = new TfrmPrtPreview(Form1);
}

