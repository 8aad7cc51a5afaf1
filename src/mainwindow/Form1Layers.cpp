// Drawing layers of the scope display and their composition onto the graph.
#include "mainwindow/Form1.h"

void TForm1::CreateWaveLayers() {}
int TForm1::LevelToY(int level) { return 256 - level; }
int TForm1::LevelToPixel(int value) { return value; }
void TForm1::DrawRawWaves() {}
void TForm1::DrawIfftWaves() {}
void TForm1::DrawAllWaves() {}
void TForm1::RefreshWaveform(bool) {}
void TForm1::ComposeGraph() {}
void TForm1::DrawFileEndMark() {}
void TForm1::ClearWaveLayers() {}
void TForm1::SetTimeLabelsVisible(bool) {}
