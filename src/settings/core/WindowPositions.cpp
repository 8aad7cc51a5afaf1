/*
 * Defines the one settings record and binds the viewers' position names and the spectrum settings
 * name as references to its fields.
 */
#include "settings/core/WindowPositions.h"

TExPrmSettings g_ExPrmSettings;
bool g_ExPrmLoaded = false;

qint32 &g_FFTLeft = g_ExPrmSettings.Positions.FFTLeft;
qint32 &g_FFTTop = g_ExPrmSettings.Positions.FFTTop;
qint32 &g_XYLeft = g_ExPrmSettings.Positions.XYLeft;
qint32 &g_XYTop = g_ExPrmSettings.Positions.XYTop;
TFFTViewerSettings &g_FFTViewerSettings = g_ExPrmSettings.Fft;
