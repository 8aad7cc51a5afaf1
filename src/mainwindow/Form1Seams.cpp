// Steps of the settings files, the language files, the viewers and the output that later work fills in.
// Each keeps the plainest behaviour that is true today: nothing is read, written or shown.
#include "mainwindow/Form1.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"

// Will show the language dialog at the first start (no "param.qzr" yet); it writes that file.
void TForm1::ShowFirstStartLanguageDialog() {}
// Creates the hidden windows in start-up order: language dialog, spectrum window, X-Y window, print preview.
void TForm1::CreateHiddenWindows()
{
    frmFFTViewer = new TfrmFFTViewer;
    frmXY = new TfrmXY;
    if (frmPrtPreview == nullptr)
        frmPrtPreview = new TfrmPrtPreview(Form1);
}
// Will read "ex_param.qzr" (window positions, attached device, spectrum settings); false: not read.
bool TForm1::ReadExPrmFile() { return false; }
// Will write "ex_param.qzr".
void TForm1::WriteExPrmFile() {}
// Will apply the language file named in "param.qzr"; the built-in English texts stay.
bool TForm1::LocalizeMainForm() { return true; }
// Will list the language files of the folder in the Language menu.
void TForm1::BuildLanguageMenu(const QString &) {}
// Will record the language chosen in the Language menu for the next start.
void TForm1::MenuItemClick(QAction *) {}
// Will check and read "param.qzr"; the settings keep their defaults.
bool TForm1::LoadPrmFile() { return true; }
// Will read lines 2 to 21 of the parameter file; false: nothing read.
bool TForm1::ReadPrmFile(const QString &) { return false; }
// Will rewrite "param.qzr" from the current settings.
void TForm1::WritePrmFile() {}

int TForm1::ClampSpeedIndex(int value) { return value < 0 ? 0 : (value > 5 ? 5 : value); }
int TForm1::ClampTriggerCount(int value) { return value < 1 ? 1 : (value > 9999999 ? 9999999 : value); }
void TForm1::SetSensorIndex(int value) { FSensor = (value >= 0 && value <= 6) ? value : 0; }

