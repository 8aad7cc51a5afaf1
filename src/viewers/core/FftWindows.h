#pragma once
// The five window functions of the spectrum, selected by the item index of the window list:
// 0 "None", 1 "Hanning", 2 "Hamming", 3 "Blackman", 4 "Blackman-Harris"; any other index acts as 0.
// Sample n of the 1024 is weighted at x = 2*pi*n / 1023, so w(0) = w(1023). Everything is held in
// 80-bit extended precision; the tables are computed once and then only read.
#include "recording/Header.h"

#include <array>

constexpr int kFftSize = kFrameSamples; // points of the transform: one frame
constexpr int kWindowFuncCount = 5;
constexpr int kWindowHamming = 2; // the window the band filter works with

using TFftArray = std::array<long double, kFftSize>;

// w(n) computed afresh for window index `windowFunc` and sample n (0..1023).
long double WindowValue(int windowFunc, int n);

// The 1024 values w(0..1023) of the window (index outside 0..4: the "None" window).
const TFftArray &WindowTable(int windowFunc);

// The window's mean: the sum of its 1024 values, taken in order, divided by 1024
// (1 for "None", 0.49951171875 for "Hanning").
long double WindowMean(int windowFunc);
