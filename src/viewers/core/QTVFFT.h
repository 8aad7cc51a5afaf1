#pragma once
// The fixed 1024-point radix-2 transform in 80-bit extended precision, and the per-frame spectrum
// of both channels with the optional band filter through the inverse transform.
#include "recording/ValueConversion.h"
#include "viewers/core/FftWindows.h"
#include "viewers/core/SpectrumRules.h"

#include <array>

// Spectrum level in dB per channel (index 0 CH1, 1 CH2) and bin 0..1023.
using TSpectrumLevels = std::array<std::array<double, kFftSize>, 2>;

// What one spectrum run needs besides the values: the window, the sensor and the band filter.
struct TSpectrumParams {
    int WindowFunc = 0; // item index of the window list
    int Sensor = 0; // attached-sensor index; 0 is the probe
    bool FilterOn = false; // band filter switched on
    int FilterKind = 0; // 0 band-pass, 1 band-stop
    int Lo = 0; // band bins, lo <= hi
    int Hi = 0;
};

class TQTVFFT {
public:
    TFftArray Re{}; // transform input, and the in-place work area
    TFftArray Im{};
    TFftArray XRe{}; // transform output in natural bin order
    TFftArray XIm{};

    // One transform of Re/Im into XRe/XIm. Direction 1 is forward and scales by 1/1024:
    // X[k] = 1/N * sum x[n] e^(-2 pi i k n / N); any other direction is the unscaled inverse
    // y[n] = sum X[k] e^(+2 pi i k n / N). Re/Im are left holding the unscaled result in bit-reversed
    // order.
    void FFT(int direction);

    // The spectrum of both channels of `values` (CH1, then CH2) into `levels`. With the filter on,
    // the bins of the band are transformed back, the window divided out and the result replaces the
    // channel's values (it carries half the amplitude of the band-limited signal). The filter divides
    // by the window, so it needs a window without zeros: the spectrum window locks it to "Hamming".
    void Compute(const TSpectrumParams &params, TWaveValues &values, TSpectrumLevels &levels);

private:
    // The levels of bins 0..1023 of XRe/XIm by the rule.
    void LevelsOfBins(const TBinLevelRule &level, std::array<double, kFftSize> &out) const;
};
