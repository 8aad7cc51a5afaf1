#include "viewers/core/XYPlot.h"

#include "common/Utils.h"

namespace xy {

namespace {

// The pixels of a 32-bit picture, reached without a detach check per pixel; those outside it are
// not drawn.
class Pixels {
public:
    explicit Pixels(QImage &image)
    {
        if (image.format() != QImage::Format_RGB32)
            image = image.convertToFormat(QImage::Format_RGB32);
        m_bits = reinterpret_cast<QRgb *>(image.bits());
        m_stride = image.bytesPerLine() / int(sizeof(QRgb));
        m_width = image.width();
        m_height = image.height();
    }
    void Set(int x, int y, QRgb rgb)
    {
        if (x >= 0 && x < m_width && y >= 0 && y < m_height)
            m_bits[y * m_stride + x] = rgb;
    }

private:
    QRgb *m_bits = nullptr;
    int m_stride = 0, m_width = 0, m_height = 0;
};

// A dotted line from (x0, y0) towards (x1, y1), one of them equal, the end point left out. The gaps
// take the background colour, as a dotted pen over a solid brush paints them.
void DottedLine(Pixels &pixels, int x0, int y0, int x1, int y1)
{
    const QRgb on = RgbFromBgr(kFrameColourBgr);
    const QRgb off = RgbFromBgr(kBackgroundBgr);
    const int dx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
    const int dy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
    int x = x0, y = y0;
    for (int n = 0; x != x1 || y != y1; ++n, x += dx, y += dy) pixels.Set(x, y, (n / kDotRun) % 2 == 0 ? on : off);
}

} // namespace

QPoint DotCentre(const TSamplePair &pair, qint32 pos1, qint32 pos2)
{
    // Levels are 0..255 and positions -12..255: no sum leaves the int range.
    return QPoint(pair.CH1 + pos1, kPlotSize - (pair.CH2 + pos2));
}

void XYPointsOf(const TFrame &frame, qint32 pos1, qint32 pos2, TXYPoints &points)
{
    for (std::size_t i = 0; i < frame.size(); ++i) points[i] = DotCentre(frame[i], pos1, pos2);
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
    Pixels pixels(image);
    for (int i = lo; i <= hi; ++i) {
        pixels.Set(lo, i, blue);
        pixels.Set(hi, i, blue);
        pixels.Set(i, lo, blue);
        pixels.Set(i, hi, blue);
    }
    DottedLine(pixels, lo, mid, hi, mid);
    DottedLine(pixels, mid, lo, mid, hi);
}

namespace {

void DrawDot(Pixels &pixels, QPoint centre, QRgb rgb)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) pixels.Set(centre.x() + dx, centre.y() + dy, rgb);
}

} // namespace

void DrawDot(QImage &image, QPoint centre, quint32 colourBgr)
{
    Pixels pixels(image);
    DrawDot(pixels, centre, RgbFromBgr(colourBgr));
}

namespace {

// The background, frame and cross, then a dot at each centre that `centreOf` gives for the items.
template <typename Items, typename CentreOf>
void DrawPlot(QImage &image, const Items &items, CentreOf centreOf, quint32 dotColourBgr)
{
    if (image.size() != QSize(kPlotSize, kPlotSize) || image.format() != QImage::Format_RGB32)
        image = NewPlotImage();
    image.fill(RgbFromBgr(kBackgroundBgr));
    DrawXYFrame(image);
    Pixels pixels(image);
    const QRgb rgb = RgbFromBgr(dotColourBgr);
    for (const auto &item : items) DrawDot(pixels, centreOf(item), rgb);
}

} // namespace

void DrawXYPlot(QImage &image, const TFrame &frame, qint32 pos1, qint32 pos2, quint32 dotColourBgr)
{
    auto centreOf = [&](const TSamplePair &pair) { return DotCentre(pair, pos1, pos2); };
    DrawPlot(image, frame, centreOf, dotColourBgr);
}

void DrawXYPoints(QImage &image, const TXYPoints &points, quint32 dotColourBgr)
{
    DrawPlot(
        image, points, [](QPoint centre) { return centre; }, dotColourBgr);
}

} // namespace xy
