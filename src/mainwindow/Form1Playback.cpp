// Playback: the Run/Pause loop, frame stepping, seeking, rewinding and the no-data reset.
#include "mainwindow/Form1.h"

void TForm1::btnRunStopClick() {}
void TForm1::btnPlayFinClick() {}
void TForm1::FinishPlayback() {}
void TForm1::TrackBar1Change() {}
void TForm1::ReadNextFrame() {}
void TForm1::UpdatePlayStep() {}
void TForm1::SetSpeedStep(int) {}
void TForm1::MarkEndOfData() {}
void TForm1::RewindStream() {}
void TForm1::RewindAndShow() {}
void TForm1::ResetTriggerCounter() {}
void TForm1::ResetAutoMeasure() {}
void TForm1::ResetMainForm() {}
void TForm1::PlaceTriggerMarker() {}
void TForm1::PlaceCursorMarkers() {}
void TForm1::Timer1Timer() {}
