// The time axis under the graph: time labels and data-logger status texts.
#include "mainwindow/Form1.h"

bool TForm1::SetTimeAxisDL(int) { return true; }
bool TForm1::SetTimeAxisPT(int) { return true; }
