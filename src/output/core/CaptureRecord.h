#pragma once
// What one print command captured: a picture per window (main window, spectrum window, X-Y window),
// its size on paper, and the rules that turn the captures into preview and printed pages.
#include <QImage>
#include <QtGlobal>
#include <array>

struct TCapture {
    QImage Bitmap; // the window's client area; null until captured
    qint32 Width = 0; // client size in pixels when the capture began
    qint32 Height = 0;
    qint32 WidthMM10 = 0; // picture size in tenths of a millimetre (96 pixels per inch)
    qint32 HeightMM10 = 0;
    bool Valid = false; // captured by the latest print command
};

// Index 0 the main window, 1 the spectrum window, 2 the X-Y window.
enum CaptureIndex { kCaptureMain = 0, kCaptureSpectrum = 1, kCaptureXY = 2 };
using TCaptures = std::array<TCapture, 3>;

// The smallest screen the capture accepts (both limits included).
inline constexpr int kCaptureMinScreenWidth = 1280;
inline constexpr int kCaptureMinScreenHeight = 768;
bool IsScreenLargeEnoughFor(int width, int height);

// Sizes the capture's size on paper from its picture; throws OverflowError as the conversions do.
void SetCapturePaperSize(TCapture &capture);

// Pages of a capture: the main window, then the spectrum window when captured, then the X-Y window
// when captured (1..3).
int CapturePageCount(const TCaptures &captures);

// Which capture a page (1..3) shows: 1 the main window; 2 the spectrum window when valid, else the
// X-Y window when valid; 3 the X-Y window when valid. -1: the page shows no picture.
int CaptureOfPage(const TCaptures &captures, int page);

// The page's height-to-width ratio on paper; 0 when the capture has no width.
double CaptureAspect(const TCapture &capture);
