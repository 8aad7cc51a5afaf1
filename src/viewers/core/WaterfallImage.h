#pragma once
// The pixels of a waterfall (one row per spectrum, the newest at the bottom) and of its heat-map legend.
#include "viewers/core/FftWindows.h"

#include <QImage>

#include <array>

namespace spectrum {

constexpr int kWaterfallWidth = 512; // one column per shown bin
constexpr int kWaterfallHeight = 107;
constexpr quint32 kWaterfallBlankBgr = 0x1E1E1E;
constexpr int kLegendWidth = 25;
constexpr int kLegendHeight = 256; // one row per heat index, the hottest at the top

// Heat index 0..255 of a level on the scale dbMin..dbMax: Floor((level - dbMin) / |dbMax - dbMin| * 256),
// above 255 taken as 255, then below 0 as 0. The range is never empty (at least 40 dB wide).
int HeatIndexOfLevel(double level, double dbMin, double dbMax);

// A blank waterfall image (RGB32, 512 x 107, dark grey).
QImage MakeWaterfallImage();
void FillWaterfallBlank(QImage &image);

// Moves every row one up (row 0 is lost; the bottom row keeps its pixels) and writes bins 0..511 of
// `levels` as the new bottom row. The image must be a 32-bit image at least 512 pixels wide.
void AddWaterfallLine(QImage &image, const std::array<double, kFftSize> &levels, double dbMin, double dbMax);

// The legend (RGB32, 25 x 256): row y in the colour of heat index 255 - y.
QImage MakeHeatmapLegend();

} // namespace spectrum
