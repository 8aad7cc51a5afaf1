#pragma once
// What the user has chosen to see and how: channels, cursors, attached sensor, speed, automatic
// measurement and language; and the texts the settings line and the time axis show. (The spectrum
// window's settings are a record of their own, settings/core/FFTViewerSettings.h.)
#include "mainwindow/core/CursorSet.h"
#include "mainwindow/core/ScopeDisplay.h"

#include <QString>

#include <array>

// The Measurement menu's choice.
enum class TAutoMeasure { None = 0, Ch1 = 1, Ch2 = 2, Both = 3 };

// Whether a measurement choice includes a channel (0 CH1, 1 CH2).
constexpr bool MeasuresChannel(TAutoMeasure mode, int channel)
{
    return mode == TAutoMeasure::Both || (channel == 0 ? mode == TAutoMeasure::Ch1 : mode == TAutoMeasure::Ch2);
}

// The Waveform > Display menu's checked item: none before the first recording is shown and after a close.
enum class TDisplayChoice { None, Ch1, Ch2, Both };

struct TViewSettings {
    QString FExeDir; // program directory with trailing separator
    QString FVersionSuffix; // " - Version x.y.z" once the splash has closed
    QString FLanguage;
    QString FLanguageFile;
    bool FShowCh1 = false;
    bool FShowCh2 = false;
    TDisplayChoice FDisplayChoice = TDisplayChoice::None;
    bool FCalcFFT = false; // Calculation > FFT is checked
    bool FCalcXY = false; // Calculation > X-Y is checked
    scope::WaveKind FWaveKind = scope::WaveKind::Raw; // the RAW / IFFT / BOTH choice
    int FSensor = 0; // attached-sensor index 0..6
    int FSpeedIndex = 0; // item of the speed list
    int FCursorCh = 0;
    std::array<TCursorSet, 2> FCursors{};
    bool FCursorDrag = false;
    bool FTrigDrag = false;
    TAutoMeasure FAutoMeasure = TAutoMeasure::None;
    // Shown V/div texts of CH1 and CH2 (the measurements take the full scale from them) and the
    // measuring-time text at the end of the time axis.
    std::array<QString, 2> FDivText{QStringLiteral("--V/div"), QStringLiteral("--V/div")};
    QString FMeasTimeText = QStringLiteral("--");
};
