#pragma once
// The small rules around the spectrum: the level of one bin, the band filter's mask, the knob
// position to bin rounding, the bin width of a recording and when a waterfall row is added.
#include "recording/Header.h"
#include "settings/core/FFTViewerSettings.h"

#include <cmath>
#include <limits>

constexpr int kSpectrumBins = 512; // bins shown (0..511); 513..1023 mirror them
constexpr int kNyquistBin = 512;
constexpr long double kLevelOffsetDb = 12.05L;
constexpr long double kMeanFloor = 1e-6L; // the frame mean's level never goes below -120 dB
constexpr double kProbeEmptyBinDb = -120.0; // an exactly empty bin with the probe attached
constexpr double kSensorEmptyBinDb = 0.0; // ... with any other sensor
constexpr double kHiddenSeriesDb = -240.0; // chart level of a hidden channel: below every range
constexpr int kFirstFilterBin = 2; // bins 0 and 1 never pass the filter
constexpr int kLastStopBandBin = 510; // the band-stop filter passes nothing above this bin

// The level in dB of one bin of a channel's forward transform (re, im already scaled by 1/1024):
//   an exactly empty bin: at bins 0 and 512 the level of the frame's mean,
//   20*log10(max(|meanX|, 1e-6)), elsewhere -120 for the probe (sensor 0) and 0 for other sensors;
//   otherwise 20*log10(sqrt((re/meanW)^2 + (im/meanW)^2)) + 12.05, taken as
//   10*log10(re^2 + im^2) + (12.05 - 20*log10(meanW)) with the window's term computed once.
class TBinLevelRule {
public:
    // meanW: the window's mean; meanX: the mean of the unwindowed values; sensor: 0 is the probe.
    TBinLevelRule(long double meanW, long double meanX, int sensor);
    // Defined inline below: it runs for every bin of every frame.
    long double operator()(int bin, long double re, long double im) const;
    // The power re^2 + im^2 as a double when the level is 10*log10 of it plus the offset and nothing
    // else: two bins with the same key have the same level. -1 for an exactly empty bin or a power
    // too small for a double.
    static double PowerKey(long double re, long double im);

private:
    long double m_offsetDb;
    long double m_meanDb;
    double m_emptyDb;
};

inline double TBinLevelRule::PowerKey(long double re, long double im)
{
    if (re == 0.0L && im == 0.0L)
        return -1.0;
    const double p = static_cast<double>(re * re + im * im);
    return p < std::numeric_limits<double>::min() ? -1.0 : p;
}

inline long double TBinLevelRule::operator()(int bin, long double re, long double im) const
{
    if (re == 0.0L && im == 0.0L)
        return bin == 0 || bin == kNyquistBin ? m_meanDb : m_emptyDb;
    // The power is summed in extended precision; its logarithm is taken in double precision (the
    // stored level is a double: this changes at most its last bits and costs a quarter of the time).
    // A power too small for a double keeps the extended logarithm.
    const long double power = re * re + im * im;
    const double p = static_cast<double>(power);
    if (p < std::numeric_limits<double>::min())
        return 10.0L * std::log10(power) + m_offsetDb;
    return 10.0L * std::log10(p) + m_offsetDb;
}

// Whether bin i (0..1023) passes the band filter of kind `kind` (0 band-pass, any other band-stop)
// between bins lo and hi (lo <= hi). Band-pass: lo <= i <= hi and i >= 2. Band-stop: outside
// lo..hi and 2 <= i <= 510. Only non-negative frequencies pass.
bool BandBinPasses(int kind, int lo, int hi, int i);

// The bin of a knob's axis value: the nearest integer, halves to the even one (2.5 gives 2,
// 3.5 gives 4). Throws OverflowError for a value that is not a finite int.
int BandBinOf(long double axisValue);

// Hertz per bin of a recording: the sampling rate of its interval index ("DL", 0..17) or rate index
// ("PT", 0..22) divided by 1024; `current` for any other file type. Throws RangeError for an index
// outside its table.
double FftBinWidth(int fileType, const TDLHeader &dl, const TPTHeader &pt, double current);

// Which waterfalls take a row after a spectrum run: -1 none, 0 CH1, 1 CH2, 2 both.
// A still picture (stopped, the track bar not moving) adds none, nor a frame that is not a trigger
// hit during a trigger search; otherwise the channels shown.
struct TWaterfallRowState {
    bool Stopped = false;
    bool TrackChanging = false;
    bool TrigSearch = false;
    bool FrameHasTrigger = false;
    bool ShowCh1 = false;
    bool ShowCh2 = false;
};
constexpr int kNoWaterfallRow = -1;
int WaterfallRowChannels(const TWaterfallRowState &state);
