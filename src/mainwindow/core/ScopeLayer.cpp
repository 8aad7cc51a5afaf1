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
    uchar *dstBits = dst.bits();
    const uchar *srcBits = src.constBits();
    for (int y = 0; y < dst.height(); ++y) {
        auto *d = reinterpret_cast<quint32 *>(dstBits + y * dst.bytesPerLine());
        const auto *s = reinterpret_cast<const quint32 *>(srcBits + y * src.bytesPerLine());
        for (int x = 0; x < width; ++x)
            d[x] = kAlpha | (op(d[x], s[x]) & kColourBits);
    }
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
    const bool xMajor = adx >= ady;
    const long long steps = xMajor ? adx : ady;
    const long long minor = xMajor ? ady : adx;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    if (steps == 0)
        return;

    const int width = image.width();
    const int height = image.height();
    const qsizetype stride = image.bytesPerLine() / 4;
    auto *pixels = reinterpret_cast<quint32 *>(image.bits());
    const quint32 value = kAlpha | (colour & kColourBits);

    // Step k along the major axis; the minor offset is k * minor / major rounded, ties toward the start:
    // floor((2 k minor + major - 1) / (2 major)), kept as a running remainder.
    const long long twoMajor = 2 * steps;
    long long remainder = steps - 1;
    long long x = x0;
    long long y = y0;
    for (long long k = 0; k < steps; ++k) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[y * stride + x] = value;
        if (xMajor)
            x += sx;
        else
            y += sy;
        remainder += 2 * minor;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            if (xMajor)
                y += sy;
            else
                x += sx;
        }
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
