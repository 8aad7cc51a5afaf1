#include "mainwindow/core/ScopeDisplay.h"

#include "common/Utils.h"

#include <algorithm>
#include <cmath>

namespace scope {

namespace {

void Put(QImage &image, int x, int y, QRgb colour)
{
    reinterpret_cast<QRgb *>(image.scanLine(y))[x] = colour;
}

} // namespace

int LevelToY(int level, int graphHeight)
{
    return (graphHeight - 1) - static_cast<int>(std::floor(static_cast<long double>(level) * 1.0L));
}

QImage MakeGraticule()
{
    const QRgb grid = RgbFromBgr(kGridBgr);
    const QRgb cross = RgbFromBgr(kCentreCrossBgr);
    const int right = kGraphWidth - 1;
    const int bottom = kGraphHeight - 1;
    constexpr int centreX = 512;
    constexpr int centreY = 128;

    QImage img = MakeLayerImage(kGraphWidth, kGraphHeight);

    // The centre cross, solid dark grey; the division dots drawn below sit on it.
    for (int x = 1; x < right; ++x) Put(img, x, centreY, cross);
    for (int y = 1; y < bottom; ++y) Put(img, centreX, y, cross);

    // Vertical divisions every 50 columns from column 12, a dot every 5 rows.
    for (int x = 12; x < right; x += 50)
        for (int y = 5; y < bottom; y += 5) Put(img, x, y, grid);
    // Horizontal divisions every 32 rows, a dot every 10 columns from column 12.
    for (int y = 32; y < bottom; y += 32)
        for (int x = 12; x < right; x += 10) Put(img, x, y, grid);

    // Tick dots beside the centre cross: on columns 511 and 513 at the centre column's dots, on rows
    // 126, 127, 129 and 130 at the centre row's dots.
    for (int y = 5; y < bottom; y += 5) {
        Put(img, centreX - 1, y, grid);
        Put(img, centreX + 1, y, grid);
    }
    for (int x = 12; x < right; x += 10)
        for (int dy : {-2, -1, 1, 2}) Put(img, x, centreY + dy, grid);

    // Short ticks inside the frame: three columns at each side every 8 rows, three rows at top and
    // bottom every 10 columns.
    for (int y = 8; y < bottom; y += 8)
        for (int d = 1; d <= 3; ++d) {
            Put(img, d, y, grid);
            Put(img, right - d, y, grid);
        }
    for (int x = 12; x < right - 3; x += 10)
        for (int d = 1; d <= 3; ++d) {
            Put(img, x, d, grid);
            Put(img, x, bottom - d, grid);
        }

    // The frame.
    for (int x = 0; x <= right; ++x) {
        Put(img, x, 0, grid);
        Put(img, x, bottom, grid);
    }
    for (int y = 0; y <= bottom; ++y) {
        Put(img, 0, y, grid);
        Put(img, right, y, grid);
    }
    return img;
}

std::optional<int> FileEndMarkLeft(qint64 remaining, int textWidth)
{
    if (remaining > kFrameBytes)
        return std::nullopt;
    if (remaining == 0)
        remaining = kFrameBytes;
    return static_cast<int>(remaining / 2) - textWidth;
}

} // namespace scope
