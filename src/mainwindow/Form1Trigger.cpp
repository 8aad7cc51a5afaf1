// Trigger search and the trigger controls.
#include "mainwindow/Form1.h"

bool TForm1::SearchTrigger(int, int, int) { return false; }
void TForm1::cmbTrigSelect() {}
void TForm1::cmbTrigEdgeSelect() {}
void TForm1::cmbTrigModeSelect() {}
void TForm1::chkTrigSerchClick() {}
void TForm1::Edit2Click() {}
void TForm1::Edit2Exit() {}
void TForm1::Button2Click() {}
void TForm1::chkTrigDispClick() {}
void TForm1::chkTrigCountClick() {}
