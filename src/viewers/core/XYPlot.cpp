#include "viewers/core/XYPlot.h"

#include "common/Utils.h"

namespace xy {

namespace {

bool Inside(int x, int y)
{
    return x >= 0 && x < kPlotSize && y >= 0 && y < kPlotSize;
}

void SetPixel(QImage &image, int x, int y, QRgb rgb)
{
    if (Inside(x, y))
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = rgb;
}

// A dotted line from (x0, y0) towards (x1, y1), one of them equal, the end point left out. The gaps
// take the background colour, as a dotted pen over a solid brush paints them.
void DottedLine(QImage &image, int x0, int y0, int x1, int y1)
{
    const QRgb on = RgbFromBgr(kFrameColourBgr);
    const QRgb off = RgbFromBgr(kBackgroundBgr);
    const int dx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int dy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    int x = x0, y = y0;
    for (int n = 0; x != x1 || y != y1; ++n, x += dx, y += dy)
        SetPixel(image, x, y, (n / kDotRun) % 2 == 0 ? on : off);
}

} // namespace

QPoint DotCentre(const TSamplePair &pair, qint32 pos1, qint32 pos2)
{
    // Levels are 0..255 and positions -12..255: no sum leaves the int range.
    return QPoint(pair.CH1 + pos1, kPlotSize - (pair.CH2 + pos2));
}

QImage NewPlotImage()
{
    QImage image(kPlotSize, kPlotSize, QImage::Format_RGB32);
    image.fill(RgbFromBgr(kBackgroundBgr));
    return image;
}

void DrawXYFrame(QImage &image)
{
    const int lo = XYFrameCoords[0], mid = XYFrameCoords[1], hi = XYFrameCoords[2];
    const QRgb blue = RgbFromBgr(kFrameColourBgr);
    for (int i = lo; i <= hi; ++i) {
        SetPixel(image, lo, i, blue);
        SetPixel(image, hi, i, blue);
        SetPixel(image, i, lo, blue);
        SetPixel(image, i, hi, blue);
    }
    DottedLine(image, lo, mid, hi, mid);
    DottedLine(image, mid, lo, mid, hi);
}

void DrawDot(QImage &image, QPoint centre, quint32 colourBgr)
{
    const QRgb rgb = RgbFromBgr(colourBgr);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            SetPixel(image, centre.x() + dx, centre.y() + dy, rgb);
}

void DrawXYPlot(QImage &image, const TFrame &frame, qint32 pos1, qint32 pos2, quint32 dotColourBgr)
{
    if (image.size() != QSize(kPlotSize, kPlotSize) || image.format() != QImage::Format_RGB32)
        image = NewPlotImage();
    image.fill(RgbFromBgr(kBackgroundBgr));
    DrawXYFrame(image);
    for (const TSamplePair &pair : frame)
        DrawDot(image, DotCentre(pair, pos1, pos2), dotColourBgr);
}

} // namespace xy
