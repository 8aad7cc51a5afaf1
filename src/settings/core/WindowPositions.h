#pragma once
// The settings kept in "ex_param.qzr" between runs, in one record with one owner: the saved window
// positions, the attached sensor and the spectrum window's settings. The viewers read their positions
// when they are created and fill them when they are closed; the spectrum window's settings are its
// live record. The program's names for them (g_MainLeft .. g_XYTop, g_FFTViewerSettings) are names
// for the record's fields.
#include <QtGlobal>

#include "settings/core/FFTViewerSettings.h"

// The six saved positions in screen pixels, one block in this order.
struct TWindowPositions {
    qint32 MainLeft = 0;
    qint32 MainTop = 0;
    qint32 FFTLeft = 0;
    qint32 FFTTop = 0;
    qint32 XYLeft = 0;
    qint32 XYTop = 0;
};

struct TExPrmSettings {
    TWindowPositions Positions;
    qint32 DeviceIndex = 0; // attached sensor 0..6
    TFFTViewerSettings Fft;
};

// What "ex_param.qzr" holds for this run.
extern TExPrmSettings g_ExPrmSettings;
// "ex_param.qzr" was read at start.
extern bool g_ExPrmLoaded;

// The viewers' positions (the main window's are g_MainLeft / g_MainTop, mainwindow/Globals.h) and
// the spectrum window's settings.
extern qint32 &g_FFTLeft;
extern qint32 &g_FFTTop;
extern qint32 &g_XYLeft;
extern qint32 &g_XYTop;
extern TFFTViewerSettings &g_FFTViewerSettings;
