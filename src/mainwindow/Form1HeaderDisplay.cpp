// The recording's header on the Info tab, the settings line and the channel zero-line markers.
#include "mainwindow/Form1.h"

void TForm1::ShowHeaderInfo(int) {}
