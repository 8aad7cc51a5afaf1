#pragma once
// One frame's work, step by step: the level statistics of the block read last, the values of the
// frame on screen, their windowed spectrum and the frame rebuilt from the filtered spectrum, and the
// X-Y dot centres. The main window gathers the input and runs the chain once for each frame it shows;
// each window then draws from the result. Nothing here reads a window: the spectrum window's settings
// come in as values.
#include "recording/Header.h"
#include "recording/LevelStats.h"
#include "recording/ValueConversion.h"
#include "settings/core/FFTViewerSettings.h"
#include "viewers/core/QTVFFT.h"
#include "viewers/core/SpectrumRules.h"
#include "viewers/core/XYPlot.h"

// The steps a run takes. The parts of the result that a step not taken would write keep what they hold.
struct TFrameSteps {
    bool Statistics = false; // lowest and highest level per channel of the block read last
    bool Spectrum = false; // values and spectrum; with the filter on, the filtered values and frame
    bool XY = false; // X-Y dot centres
};

struct TFrameChainInput {
    const TFrame &Frame; // the frame on screen
    const TFrame &ReadBuf; // the block read last
    int FileType; // kFileTypeDL or kFileTypePT: the header that holds the channels' settings
    const TDLHeader &DL;
    const TPTHeader &PT;
    int Sensor; // attached-sensor index; 0 is the probe
    TFFTViewerSettings Spectrum; // the spectrum window's: window function, filter switch, kind and band
    TFrameSteps Steps;
};

// Where one frame's results go: the records that the windows, the measurements and the export read.
// The chain is their one writer per frame.
struct TFrameResult {
    meas::LevelStats &LevelStats;
    TWaveValues &Values; // spectrum input; with the filter on, the filtered values
    TSpectrumLevels &Spectrum; // dB per bin of the unfiltered values
    TFrame &FrameIfft; // display levels of the filtered values; written only while the filter is on
    xy::TXYPoints &XYPoints;
};

void RunFrameChain(const TFrameChainInput &input, const TFrameResult &result);
