#include "mainwindow/core/ScopeLayer.h"

#include <cstdlib>
#include <stdexcept>

namespace {

constexpr quint32 kAlpha = 0xFF000000u;
constexpr quint32 kColourBits = 0x00FFFFFFu;

void RequireSameShape(const QImage &dst, const QImage &src)
{
    if (dst.size() != src.size() || dst.format() != QImage::Format_RGB32 || src.format() != QImage::Format_RGB32)
        throw std::invalid_argument("layer pictures differ in size or format");
}

template <typename Op>
void CombinePixels(QImage &dst, const QImage &src, Op op)
{
    RequireSameShape(dst, src);
    const int width = dst.width();
    for (int y = 0; y < dst.height(); ++y) {
        auto *d = reinterpret_cast<quint32 *>(dst.scanLine(y));
        const auto *s = reinterpret_cast<const quint32 *>(src.constScanLine(y));
        for (int x = 0; x < width; ++x)
            d[x] = kAlpha | (op(d[x], s[x]) & kColourBits);
    }
}

void PutPixel(QImage &image, int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<quint32 *>(image.scanLine(y))[x] = kAlpha | (colour & kColourBits);
}

} // namespace

void BlackenPixels(QImage &image)
{
    image.fill(kAlpha);
}

void CopyPixels(QImage &dst, const QImage &src)
{
    CombinePixels(dst, src, [](quint32, quint32 s) { return s; });
}

void OrPixels(QImage &dst, const QImage &src)
{
    CombinePixels(dst, src, [](quint32 d, quint32 s) { return d | s; });
}

void XorPixels(QImage &dst, const QImage &src)
{
    CombinePixels(dst, src, [](quint32 d, quint32 s) { return d ^ s; });
}

void DrawLineExcludingEnd(QImage &image, int x0, int y0, int x1, int y1, QRgb colour)
{
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long adx = std::llabs(dx);
    const long long ady = std::llabs(dy);
    const long long steps = adx > ady ? adx : ady;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    // Step k along the major axis; the minor offset is k * minor / major rounded, ties toward the start.
    for (long long k = 0; k < steps; ++k) {
        long long ox, oy;
        if (adx >= ady) {
            ox = k;
            oy = (2 * k * ady + adx - 1) / (2 * adx);
        } else {
            oy = k;
            ox = (2 * k * adx + ady - 1) / (2 * ady);
        }
        PutPixel(image, static_cast<int>(x0 + sx * ox), static_cast<int>(y0 + sy * oy), colour);
    }
}

QImage MakeLayerImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    BlackenPixels(image);
    return image;
}

void LayerPen::lineTo(int x, int y)
{
    DrawLineExcludingEnd(m_image, m_pos.x(), m_pos.y(), x, y, m_colour);
    m_pos = QPoint(x, y);
}
