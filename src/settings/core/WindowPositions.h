#pragma once
// Saved window positions and spectrum-window settings, kept in "ex_param.qzr" between runs. The viewers
// read them when they are created and fill them when they are closed; the main window's own position
// is g_MainLeft / g_MainTop (mainwindow/Globals.h).
#include <QtGlobal>

extern qint32 g_FFTLeft;
extern qint32 g_FFTTop;
extern qint32 g_XYLeft;
extern qint32 g_XYTop;

// The spectrum window's settings: window function 0..4, filter 0 band-pass / 1 band-stop, and the item
// indices of the level-axis minimum and maximum lists.
struct TFFTViewerSettings {
    qint32 WindowFunc = 0;
    qint32 Filter = 0;
    qint32 MinCmbIndex = 0;
    qint32 MaxCmbIndex = 0;
};
extern TFFTViewerSettings g_FFTViewerSettings;
