#include "viewers/core/WaterfallImage.h"

#include "common/Utils.h"

#include <cmath>
#include <cstring>

namespace spectrum {

int HeatIndexOfLevel(double level, double dbMin, double dbMax)
{
    const long double span = std::fabs(static_cast<long double>(dbMax) - dbMin);
    const long double scaled = (static_cast<long double>(level) - dbMin) / span * 256.0L;
    // Clamped before the conversion, so that any level (also -240 or +inf) stays in range.
    if (!(scaled < 256.0L))
        return std::isnan(scaled) ? 0 : 255;
    if (scaled < 0.0L)
        return 0;
    // 0 <= scaled < 256 here: dropping the fraction is the floor, and the result is in range.
    return static_cast<int>(scaled);
}

namespace {

// The colour of each heat index, worked out once: a row takes 512 of them per frame.
const std::array<QRgb, 256> &HeatColours()
{
    static const std::array<QRgb, 256> colours = [] {
        std::array<QRgb, 256> table{};
        for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = RgbFromBgr(HeatIndexToColor(i));
        return table;
    }();
    return colours;
}

} // namespace

QImage MakeWaterfallImage()
{
    QImage image(kWaterfallWidth, kWaterfallHeight, QImage::Format_RGB32);
    FillWaterfallBlank(image);
    return image;
}

void FillWaterfallBlank(QImage &image)
{
    image.fill(ColorFromBgr(kWaterfallBlankBgr));
}

void AddWaterfallLine(QImage &image, const std::array<double, kFftSize> &levels, double dbMin, double dbMax)
{
    const int h = image.height();
    if (h <= 0 || image.width() < kWaterfallWidth || image.depth() != 32)
        return;
    // One copy of the whole image one row up.
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    std::memmove(bits, bits + stride, static_cast<std::size_t>(stride) * static_cast<std::size_t>(h - 1));
    auto *row = reinterpret_cast<QRgb *>(image.scanLine(h - 1));
    const std::array<QRgb, 256> &colours = HeatColours();
    for (int i = 0; i < kWaterfallWidth; ++i)
        row[i] = colours[static_cast<std::size_t>(HeatIndexOfLevel(levels[static_cast<std::size_t>(i)], dbMin, dbMax))];
}

QImage MakeHeatmapLegend()
{
    QImage image(kLegendWidth, kLegendHeight, QImage::Format_RGB32);
    for (int y = 0; y < kLegendHeight; ++y) {
        const QRgb colour = RgbFromBgr(HeatIndexToColor(255 - y));
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kLegendWidth; ++x) row[x] = colour;
    }
    return image;
}

} // namespace spectrum
