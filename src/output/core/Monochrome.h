#pragma once
// Grey-level versions of the captured windows for a monochrome printer. Every pixel is first inverted
// (each component c becomes 255 - c) and then replaced by a grey (v, v, v); how v is chosen depends on
// the window. Pictures come in as the window's colours and go out as opaque 32-bit pictures.
#include <QImage>
#include <QRect>
#include <array>

// Where the main window's special areas lie in its client area.
struct MainMonochromeAreas {
    int WinVersion = 0; // platform generation: 2 applies the track bar's highlight rule
    QRect TrackBar; // the track bar's rectangle
    int StatusBarHeight = 0; // the status bar's rows at the bottom print white
};

// The track bar's highlight colour after inversion ($0066CC, on screen $FF9933) and its grey.
inline constexpr quint32 kTrackHighlightInverted = 0x0066CC;
inline constexpr quint32 kTrackHighlightGrey = 0xE0E0E0;

// Main window: the track bar's highlight (generation 2) prints $E0E0E0; elsewhere v = min(r, g, b)
// of the inverted pixel, and 255 on the status bar's rows.
QImage MonochromeMainWindow(const QImage &colour, const MainMonochromeAreas &areas);

// Where the spectrum window's waterfall pictures (CH1, CH2) and its heat-map legend lie.
struct SpectrumMonochromeAreas {
    std::array<QRect, 2> Waterfalls;
    QRect Legend;
};

// Spectrum window: a waterfall pixel prints as the heat index of its screen colour (0..255); a legend
// pixel as 255 - its row within the legend (0..255), so the ramp runs from white at the top to black
// at the 256th row; elsewhere v = min(r, g, b) of the inverted pixel.
QImage MonochromeSpectrumWindow(const QImage &colour, const SpectrumMonochromeAreas &areas);

// X-Y window: v = min(r, g, b) of the inverted pixel everywhere.
QImage MonochromeXYWindow(const QImage &colour);

// The grey of one screen colour ($00BBGGRR) by the common rule: min of the inverted components.
int InvertedMinimumGrey(quint32 bgr);
