#pragma once
// The window functions of the spectrum, selected by the item index of the window list
// (kWindowFuncNames); any other index acts as 0, "None".
// Sample n of the 1024 is weighted at x = 2*pi*n / 1023, so w(0) = w(1023). Everything is held in
// 80-bit extended precision; the tables are computed once and then only read.
#include "recording/Header.h"
#include "settings/core/FFTViewerSettings.h"

#include <array>

constexpr int kFftSize = kFrameSamples; // points of the transform: one frame

using TFftArray = std::array<long double, kFftSize>;

// w(n) computed afresh for window index `windowFunc` and sample n (0..1023).
long double WindowValue(int windowFunc, int n);

// The 1024 values w(0..1023) of the window (an index outside the list: the "None" window).
const TFftArray &WindowTable(int windowFunc);

// The window's mean: the sum of its 1024 values, taken in order, divided by 1024
// (1 for "None", 0.49951171875 for "Hanning").
long double WindowMean(int windowFunc);
