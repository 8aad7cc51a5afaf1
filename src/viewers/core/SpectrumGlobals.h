#pragma once
// The values the frame chain and the windows share: the frame's physical values, its spectrum with
// the bin width and unit, and the views' switches. Each says who writes it.
#include "recording/ValueConversion.h"
#include "viewers/core/FftWindows.h"

#include <QString>
#include <array>

// The physical value of each displayed sample per channel (index 0 CH1, 1 CH2), as the frame chain
// wrote it last. Written by the frame chain alone.
extern TWaveValues g_WaveValues;
// Spectrum level in dB per channel (index 0 CH1, 1 CH2); bins 0..511 are used. Written by the frame
// chain; the spectrum window sets bins 0..511 to the hidden level when it is made.
extern std::array<std::array<double, kFftSize>, 2> g_FFTValues;
// Hertz per spectrum bin. Written by the main window's bin-width step alone.
extern double g_FreqStep;
// Unit of the frequency text written last: "Hz", "KHz" or "MHz". Written by both writers of
// frequency texts: the spectrum window's cursor readouts and the main window's peak readouts.
extern QString g_FreqUnit;
// 1 while the FFT view is switched on, else 0. Written by the Calculation menu and the view's close.
extern int g_FFTViewerOn;
// 1 while the X-Y view is switched on, else 0. Written by the Calculation menu and the view's close.
extern int g_XYViewerOn;
// The FFT command has been used. Written by the Calculation menu alone.
extern bool g_FFTMenuUsed;
