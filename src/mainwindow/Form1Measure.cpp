// Automatic measurements: MAX, MIN, P-P, MEAN, AVG, FPEAK and FFTMAX of the frame on screen.
#include "mainwindow/Form1.h"

void TForm1::UpdateFrameStatistics(int) {}
void TForm1::UpdateMeasurements(int) {}
void TForm1::UpdateMeanLabels(int, long double, long double) {}
long double TForm1::SampleToValue(int sample, long double fullScale, long double offset)
{
    return fullScale / 256 * sample - offset;
}
