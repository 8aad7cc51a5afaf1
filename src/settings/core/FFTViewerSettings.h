#pragma once
// The spectrum window's settings, one record: the window's controls write it and its widgets show it;
// the frame chain, the waterfall and "ex_param.qzr" read it. The first four fields are the ones
// "ex_param.qzr" keeps between runs (section "FFT viewer", in its key order); the others last one run.
#include <QtGlobal>

#include <array>

// The window functions, by item of the window list.
constexpr std::array kWindowFuncNames = {"None", "Hanning", "Hamming", "Blackman", "Blackman-Harris"};
constexpr int kWindowFuncCount = int(kWindowFuncNames.size());
constexpr int kWindowHamming = 2; // the window the band filter works with: it has no zeros to divide by

// The band filter's kinds.
constexpr int kFilterBPF = 0; // band-pass
constexpr int kFilterBEF = 1; // band-stop

struct TFFTViewerSettings {
    qint32 WindowFunc = 0; // item of the window list
    qint32 Filter = kFilterBPF; // the band filter's kind
    qint32 MinCmbIndex = 0; // items of the level-range lists
    qint32 MaxCmbIndex = 0;
    bool FilterOn = false; // the band filter is switched on; off at every start
    qint32 Lo = 0; // the band's bins, from the two frequency knobs: Lo <= Hi
    qint32 Hi = 0;
    double DbMax = 0.0; // the level range on the chart's axis, which the waterfall's colours are scaled to
    double DbMin = 0.0;
};
