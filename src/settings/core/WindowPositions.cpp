#include "settings/core/WindowPositions.h"

qint32 g_FFTLeft = 0;
qint32 g_FFTTop = 0;
qint32 g_XYLeft = 0;
qint32 g_XYTop = 0;
TFFTViewerSettings g_FFTViewerSettings;
