#pragma once
// The 14 readouts of the Measurement tab: for each channel a row per kind of value, with its caption
// and value labels and whether it shows a spectrum value (shown and filled only while the spectrum
// is computed). The tab shows CH1's column left of CH2's, the rows in the order of the kinds.
#include <array>

class QLabel;
class TForm1;

enum class TMeasKind { Max, Min, PeakToPeak, Mean, Avg, FPeak, FftMax };
constexpr int kMeasKindCount = 7;
constexpr int kMeasReadoutCount = 2 * kMeasKindCount;

struct TMeasReadout {
    int Channel; // 0 CH1, 1 CH2
    TMeasKind Kind;
    const char *CaptionName;
    QLabel *TForm1::*Caption;
    const char *ValueName;
    QLabel *TForm1::*Value;
    bool NeedsSpectrum;
};

// CH1's seven readouts in the order of the kinds, then CH2's.
extern const std::array<TMeasReadout, kMeasReadoutCount> kMeasReadouts;

const TMeasReadout &MeasReadout(int channel, TMeasKind kind);
// The value label of one readout of the window.
QLabel *MeasValueLabel(const TForm1 &form, int channel, TMeasKind kind);
