// Menu commands, control states, the owner-drawn tabs and the status bar.
#include "mainwindow/Form1.h"

void TForm1::mnuDispxxClick(QAction *) {}
void TForm1::mnuAMxxClick(QAction *) {}
void TForm1::mnuWCNoneClick() {}
void TForm1::mnuFFT1Click() {}
void TForm1::mnuXY1Click() {}
void TForm1::mnuExitClick() {}
void TForm1::rdbRawWClick() {}
void TForm1::rdbIFFTWClick() {}
void TForm1::rdbBothWClick() {}
void TForm1::cmbAttachedSensorSelect() {}
void TForm1::SelectDisplayForSensor(int) {}
void TForm1::cmbSpeedSelect() {}
void TForm1::UpdateControlStates() {}
void TForm1::UpdateTriggerControls() {}
void TForm1::ShowTriggerCount() {}
void TForm1::PageControl1DrawTab(QPainter &, int, const QRect &, bool) {}
void TForm1::btnRunStopMouseEnter() {}
void TForm1::btnRunStopMouseLeave() {}
void TForm1::btnPlayFinMouseEnter() {}
void TForm1::btnPlayFinMouseLeave() {}
void TForm1::SetStatusHint(bool) {}
void TForm1::SetStatusText(const QString &) {}
