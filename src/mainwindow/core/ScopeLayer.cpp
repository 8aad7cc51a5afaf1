/*
 * Holds the pixel work of the layer pictures: shape checks, row-by-row raster combiners, a
 * one-pass composition, a line that leaves out its end point, a picture allocator with padded
 * rows, and the pen's line step. Every writer keeps only the 24 colour bits and forces the alpha
 * byte to 0xFF, so black stays neutral under OR and XOR. Pictures from MakeLayerImage share one
 * row stride, which SameLayerLayout checks so callers can use one byte offset across pictures. The
 * combiners check size and format first and throw std::invalid_argument before writing any pixel.
 */
#include "mainwindow/core/ScopeLayer.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr quint32 kAlpha = 0xFF000000u;
constexpr quint32 kColourBits = 0x00FFFFFFu;

// Only size and format must match; strides may differ, which is why each combiner steps through
// rows with its own stride.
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
    const int height = dst.height();
    const qsizetype dstStride = dst.bytesPerLine();
    const qsizetype srcStride = src.bytesPerLine();
    uchar *dstBits = dst.bits();
    const uchar *srcBits = src.constBits();
    for (int y = 0; y < height; ++y) {
        auto *__restrict d = reinterpret_cast<quint32 *>(dstBits + y * dstStride);
        const auto *__restrict s = reinterpret_cast<const quint32 *>(srcBits + y * srcStride);
        for (int x = 0; x < width; ++x) d[x] = kAlpha | (op(d[x], s[x]) & kColourBits);
    }
}

} // namespace

void ComposePixels(QImage &dst, const QImage &base, const QImage *const *orLayers, int orCount, const QImage &xorLayer)
{
    RequireSameShape(dst, base);
    RequireSameShape(dst, xorLayer);
    if (orCount < 0 || orCount > kMaxComposeOrLayers)
        throw std::invalid_argument("too many layers to compose");
    for (int k = 0; k < orCount; ++k) RequireSameShape(dst, *orLayers[k]);

    // Layers without a trace take the place of an unused OR input: black is neutral under OR.
    static const quint32 kBlackRow[4096] = {};
    const int width = dst.width();
    // The zero row has 4096 entries, so a wider picture would read past it.
    if (width > 4096)
        throw std::invalid_argument("layer picture too wide");
    const int height = dst.height();
    uchar *dstBits = dst.bits();
    const qsizetype dstStride = dst.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const quint32 *in[kMaxComposeOrLayers];
        for (int k = 0; k < kMaxComposeOrLayers; ++k)
            in[k] = k < orCount ? reinterpret_cast<const quint32 *>(orLayers[k]->constScanLine(y)) : kBlackRow;
        const auto *__restrict b = reinterpret_cast<const quint32 *>(base.constScanLine(y));
        const auto *__restrict c = reinterpret_cast<const quint32 *>(xorLayer.constScanLine(y));
        const auto *__restrict o0 = in[0];
        const auto *__restrict o1 = in[1];
        const auto *__restrict o2 = in[2];
        const auto *__restrict o3 = in[3];
        auto *__restrict d = reinterpret_cast<quint32 *>(dstBits + y * dstStride);
        // The alpha byte is forced after masking, so the inputs' alpha bytes never reach the
        // result.
        for (int x = 0; x < width; ++x) d[x] = kAlpha | (((b[x] | o0[x] | o1[x] | o2[x] | o3[x]) ^ c[x]) & kColourBits);
    }
}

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
    // The differences are taken in 64 bits so that coordinates near the int limits cannot
    // overflow.
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long adx = std::llabs(dx);
    const long long ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const long long steps = xMajor ? adx : ady;
    const long long minor = xMajor ? ady : adx;
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    // A zero-length segment draws nothing, because its only pixel is the end point that is left
    // out.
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
    // Worked example for (0,0) to (4,1): steps 4, minor 1, remainder starts at 3 and grows to 5,
    // 7, 9. At the third addition it passes 8 and y moves, so the pixels are (0,0), (1,0), (2,0),
    // (3,1). The tie at k = 2 (offset 0.5) stays on the start's row.
    long long remainder = steps - 1;
    long long x = x0;
    long long y = y0;
    for (long long k = 0; k < steps; ++k) {
        // Pixels outside the picture are skipped, but the walk goes on, so a clipped line keeps
        // the same pixels inside.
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
    if (width <= 0 || height <= 0 || width > (1 << 16) || height > (1 << 16))
        throw std::invalid_argument("layer picture size out of range");
    constexpr qsizetype kLine = 64;
    // The row is rounded up to 64 bytes and then one more line is added. For example, width 1024
    // gives 4096 + 64 = 4160 bytes, and width 10 gives 64 + 64 = 128.
    const qsizetype stride = (static_cast<qsizetype>(width) * 4 + kLine - 1) / kLine * kLine + kLine;
    const auto bytes = static_cast<std::size_t>(stride * height);
    // std::aligned_alloc needs a size that is a multiple of the alignment; the stride is one, so
    // stride * height is too.
    auto *data = static_cast<uchar *>(std::aligned_alloc(kLine, bytes));
    if (!data)
        throw std::bad_alloc();
    // The padding is never shown; zeroing it keeps every byte of the buffer defined.
    std::memset(data, 0, bytes);
    // The image wraps the buffer, and the cleanup function frees it when the last image sharing
    // the buffer goes away.
    QImage image(
        data, width, height, stride, QImage::Format_RGB32, [](void *p) { std::free(p); }, data);
    BlackenPixels(image);
    return image;
}

bool SameLayerLayout(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.format() == QImage::Format_RGB32 && b.format() == QImage::Format_RGB32 &&
        a.bytesPerLine() == b.bytesPerLine();
}

void LayerPen::lineTo(int x, int y)
{
    // The position moves to the target even when nothing was drawn, so the next segment starts at
    // this point.
    DrawLineExcludingEnd(m_image, m_pos.x(), m_pos.y(), x, y, m_colour);
    m_pos = QPoint(x, y);
}
