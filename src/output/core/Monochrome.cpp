/*
 * Produces grey pictures by running one per-pixel rule over a 32-bit copy of the capture; each
 * window supplies its own rule, with the main and spectrum windows overriding the common
 * inverted-minimum grey inside given rectangles.
 */
#include "output/core/Monochrome.h"

#include "common/Utils.h"

#include <algorithm>
#include <functional>

namespace {

constexpr QRgb GreyPixel(int v)
{
    return qRgb(v, v, v);
}

// Visits every pixel, rows from the top, columns from the left, and sets the grey the rule gives for
// the pixel's screen colour ($00BBGGRR) at (x, y).
QImage ToGrey(const QImage &colour, const std::function<QRgb(int x, int y, quint32 bgr)> &rule)
{
    // Converting to RGB32 lets every scanline be read as QRgb values whatever the capture's
    // format.
    QImage in = colour.convertToFormat(QImage::Format_RGB32);
    QImage out(in.size(), QImage::Format_RGB32);
    for (int y = 0; y < in.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(in.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < in.width(); ++x) dst[x] = rule(x, y, BgrFromRgb(src[x]));
    }
    return out;
}

// Left <= x <= Left + Width - 1 and Top <= y <= Top + Height - 1.
bool OnRect(const QRect &rect, int x, int y)
{
    return !rect.isEmpty() && rect.contains(x, y);
}

} // namespace

int InvertedMinimumGrey(quint32 bgr)
{
    // E.g. screen $FF9933 inverts to r 204, g 102, b 0, so the grey is 0.
    const int r = 255 - static_cast<int>(bgr & 0xFF);
    const int g = 255 - static_cast<int>((bgr >> 8) & 0xFF);
    const int b = 255 - static_cast<int>((bgr >> 16) & 0xFF);
    return std::min({r, g, b});
}

QImage MonochromeMainWindow(const QImage &colour, const MainMonochromeAreas &areas)
{
    const int statusTop = colour.height() - areas.StatusBarHeight;
    return ToGrey(colour, [&](int x, int y, quint32 bgr) {
        // Inverting only the low 24 bits lets the result be compared with the constant directly.
        const quint32 inverted = ~bgr & 0xFFFFFFu;
        if (areas.WinVersion == 2 && OnRect(areas.TrackBar, x, y) && inverted == kTrackHighlightInverted)
            return RgbFromBgr(kTrackHighlightGrey);
        // Rows from statusTop down print white whatever their colour.
        return GreyPixel(y >= statusTop ? 255 : InvertedMinimumGrey(bgr));
    });
}

QImage MonochromeSpectrumWindow(const QImage &colour, const SpectrumMonochromeAreas &areas)
{
    return ToGrey(colour, [&](int x, int y, quint32 bgr) {
        if (OnRect(areas.Waterfalls[0], x, y) || OnRect(areas.Waterfalls[1], x, y))
            return GreyPixel(std::clamp(ColorToHeatIndex(bgr), 0, 255));
        if (OnRect(areas.Legend, x, y))
            return GreyPixel(std::clamp(255 - (y - areas.Legend.top()), 0, 255));
        return GreyPixel(InvertedMinimumGrey(bgr));
    });
}

QImage MonochromeXYWindow(const QImage &colour)
{
    return ToGrey(colour, [](int, int, quint32 bgr) { return GreyPixel(InvertedMinimumGrey(bgr)); });
}
