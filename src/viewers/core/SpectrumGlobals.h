#pragma once
// Spectrum results shared by the spectrum viewer, the main window's measurements and the CSV export.
#include "viewers/core/FftWindows.h"

#include <QString>
#include <array>

// Spectrum level in dB per channel (index 0 CH1, 1 CH2); bins 0..511 are used.
extern std::array<std::array<double, kFftSize>, 2> g_FFTValues;
// Hertz per spectrum bin.
extern double g_FreqStep;
// Unit of the frequency text written last: "Hz", "KHz" or "MHz".
extern QString g_FreqUnit;
// 1 while the FFT view is switched on, else 0.
extern int g_FFTViewerOn;
// 1 while the X-Y view is switched on, else 0.
extern int g_XYViewerOn;
