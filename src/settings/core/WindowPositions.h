#pragma once
// The settings kept in "ex_param.qzr" between runs, in one record with one owner: the saved window
// positions, the attached sensor and the spectrum window's settings. The viewers read them when they
// are created and fill them when they are closed. The program's names for them (g_MainLeft ..
// g_XYTop, g_FFTViewerSettings) are names for the record's fields.
#include <QtGlobal>

// The six saved positions in screen pixels, one block in this order.
struct TWindowPositions {
    qint32 MainLeft = 0;
    qint32 MainTop = 0;
    qint32 FFTLeft = 0;
    qint32 FFTTop = 0;
    qint32 XYLeft = 0;
    qint32 XYTop = 0;
};

// The spectrum window's settings: window function 0..4, filter 0 band-pass / 1 band-stop, and the item
// indices of the level-axis minimum and maximum lists.
struct TFFTViewerSettings {
    qint32 WindowFunc = 0;
    qint32 Filter = 0;
    qint32 MinCmbIndex = 0;
    qint32 MaxCmbIndex = 0;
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
