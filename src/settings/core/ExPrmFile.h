#pragma once
// "ex_param.qzr": an INI file with the window positions, the attached sensor and the spectrum
// window's settings. Three sections, written in this order: "Window state" (MainLeft, MainTop,
// FFTLeft, FFTTop, XYLeft, XYTop), "Attached device" (deviceIndex) and "FFT viewer" (WindowFunc,
// Filter, MinCmbIndex, MaxCmbIndex). A section is found only among the first three section names of
// the file and only with its exact letter case.
#include <QtGlobal>

#include "settings/core/WindowPositions.h"

class IniFile;

// What the positions are checked against: the primary screen and the main window's width.
struct TScreenLimits {
    qint32 ScreenWidth = 0;
    qint32 ScreenHeight = 0;
    qint32 MainWidth = 0;
};

// Which sections were found (and read).
struct TExPrmSectionsFound {
    bool WindowState = false;
    bool AttachedDevice = false;
    bool FftViewer = false;
};

// Positions off the screen become 0: the main window keeps at least 20 pixels on the screen on the
// left (left 20 - width .. screen width - 20), a viewer starts 20 .. screen width - 20 from the left,
// every top lies in 0 .. screen height - 30.
void ValidateWindowPositions(TWindowPositions &positions, const TScreenLimits &limits);
// Window function an item of the window list, filter a kind of the band filter, level-list indices
// 0..6; each value outside becomes 0.
void ValidateFftSettings(TFFTViewerSettings &settings);
// Attached sensor 0..6, otherwise 0.
qint32 ValidSensorIndex(qint32 value);

// Reads the sections that are found into `into` (positions and spectrum settings validated, the
// device index as written); values of a section that is not found keep what `into` held. A key
// that is missing or not a number reads as 0 (MaxCmbIndex: 4).
TExPrmSectionsFound ReadExPrm(const IniFile &ini, TExPrmSettings &into, const TScreenLimits &limits);

// Writes the three sections' values in place (missing keys and sections are added in the order
// above); the values are written as they are.
void WriteExPrm(IniFile &ini, const TExPrmSettings &from);
