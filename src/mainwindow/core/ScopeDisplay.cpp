#include "mainwindow/core/ScopeDisplay.h"

#include "common/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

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

    QImage img(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
    BlackenPixels(img);

    // The centre cross, solid dark grey; the division dots drawn below sit on it.
    for (int x = 1; x < right; ++x)
        Put(img, x, centreY, cross);
    for (int y = 1; y < bottom; ++y)
        Put(img, centreX, y, cross);

    // Vertical divisions every 50 columns from column 12, a dot every 5 rows.
    for (int x = 12; x < right; x += 50)
        for (int y = 5; y < bottom; y += 5)
            Put(img, x, y, grid);
    // Horizontal divisions every 32 rows, a dot every 10 columns from column 12.
    for (int y = 32; y < bottom; y += 32)
        for (int x = 12; x < right; x += 10)
            Put(img, x, y, grid);

    // Tick dots beside the centre cross: on columns 511 and 513 at the centre column's dots, on rows
    // 126, 127, 129 and 130 at the centre row's dots.
    for (int y = 5; y < bottom; y += 5) {
        Put(img, centreX - 1, y, grid);
        Put(img, centreX + 1, y, grid);
    }
    for (int x = 12; x < right; x += 10)
        for (int dy : {-2, -1, 1, 2})
            Put(img, x, centreY + dy, grid);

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

void DrawTrace(QImage &layer, const FrameLevels &levels, QRgb colour, TraceSpans *spans)
{
    const int height = layer.height();
    LayerPen pen(layer, colour);
    int previousY = LevelToY(levels[0], height);
    pen.moveTo(0, previousY);
    if (spans) {
        spans->top.fill(std::numeric_limits<qint16>::max());
        spans->bottom.fill(-1);
    }
    for (int i = 1; i < kFrameSamples; ++i) {
        const int y = LevelToY(levels[static_cast<std::size_t>(i)], height);
        pen.lineTo(i, y);
        if (spans) {
            // A segment's pixels lie in its two columns, between its two rows.
            const auto low = static_cast<qint16>(std::min(previousY, y));
            const auto high = static_cast<qint16>(std::max(previousY, y));
            for (int x : {i - 1, i}) {
                auto &top = spans->top[static_cast<std::size_t>(x)];
                auto &bottom = spans->bottom[static_cast<std::size_t>(x)];
                top = std::min(top, low);
                bottom = std::max(bottom, high);
            }
        }
        previousY = y;
    }
    if (spans)
        spans->pictureKey = layer.cacheKey();
}

namespace {

bool SpansFit(const TraceSpans &spans, const QImage &layer)
{
    return layer.width() == kGraphWidth && layer.format() == QImage::Format_RGB32 && spans.describes(layer);
}

// Clips a span to the picture's rows; false when nothing is left.
bool ClipSpan(const TraceSpans &spans, int x, int height, int &top, int &bottom)
{
    top = std::max<int>(spans.top[static_cast<std::size_t>(x)], 0);
    bottom = std::min<int>(spans.bottom[static_cast<std::size_t>(x)], height - 1);
    return top <= bottom;
}

} // namespace

void ClearTrace(QImage &layer, TraceSpans &spans)
{
    if (!SpansFit(spans, layer)) {
        BlackenPixels(layer);
    } else {
        const QRgb black = qRgb(0, 0, 0);
        const int height = layer.height();
        uchar *bits = layer.bits();
        const qsizetype stride = layer.bytesPerLine();
        for (int x = 0; x < kGraphWidth; ++x) {
            int top = 0;
            int bottom = 0;
            if (!ClipSpan(spans, x, height, top, bottom))
                continue;
            for (int y = top; y <= bottom; ++y)
                reinterpret_cast<QRgb *>(bits + y * stride)[x] = black;
        }
    }
    spans.top.fill(std::numeric_limits<qint16>::max());
    spans.bottom.fill(-1);
    spans.pictureKey = layer.cacheKey();
}

void ComposeLayers(QImage &graph, const LayerSet &layers, bool showCh1, bool showCh2, WaveKind kind,
                   ComposeCache *cache)
{
    const QImage *shown[kMaxComposeOrLayers];
    const TraceSpans *shownSpans[kMaxComposeOrLayers];
    int count = 0;
    auto add = [&](const QImage &layer, const TraceSpans *spans) {
        shown[count] = &layer;
        shownSpans[count] = spans;
        ++count;
    };
    if (showCh1) {
        if (kind != WaveKind::Ifft)
            add(layers.ch1Raw, layers.ch1RawSpans);
        if (kind != WaveKind::Raw)
            add(layers.ch1Ifft, layers.ch1IfftSpans);
    }
    if (showCh2) {
        if (kind != WaveKind::Ifft)
            add(layers.ch2Raw, layers.ch2RawSpans);
        if (kind != WaveKind::Raw)
            add(layers.ch2Ifft, layers.ch2IfftSpans);
    }

    auto sameShape = [&](const QImage &layer) {
        return layer.size() == graph.size() && layer.format() == QImage::Format_RGB32 &&
               layer.bytesPerLine() == graph.bytesPerLine();
    };
    bool sparse = cache != nullptr && graph.width() == kGraphWidth && graph.format() == QImage::Format_RGB32 &&
                  sameShape(layers.background) && sameShape(layers.cursor);
    for (int k = 0; k < count && sparse; ++k)
        sparse = sameShape(*shown[k]);
    for (int k = 0; k < count && sparse; ++k)
        sparse = shownSpans[k] != nullptr && SpansFit(*shownSpans[k], *shown[k]);
    if (!sparse) {
        ComposePixels(graph, layers.background, shown, count, layers.cursor);
        return;
    }

    // Where no trace lies the result is background XOR cursor: keep that picture while both stay unchanged.
    if (cache->base.size() != graph.size() || cache->backgroundKey != layers.background.cacheKey() ||
        cache->cursorKey != layers.cursor.cacheKey()) {
        cache->base = QImage(graph.size(), QImage::Format_RGB32);
        ComposePixels(cache->base, layers.background, nullptr, 0, layers.cursor);
        cache->backgroundKey = layers.background.cacheKey();
        cache->cursorKey = layers.cursor.cacheKey();
    }
    std::memcpy(graph.bits(), cache->base.constBits(), static_cast<std::size_t>(graph.sizeInBytes()));

    // Every pixel a shown trace may touch gets the full combination of all shown layers.
    const int height = graph.height();
    uchar *out = graph.bits();
    const qsizetype stride = graph.bytesPerLine();
    const uchar *background = layers.background.constBits();
    const uchar *cursor = layers.cursor.constBits();
    const uchar *traces[kMaxComposeOrLayers];
    for (int k = 0; k < count; ++k)
        traces[k] = shown[k]->constBits();
    for (int k = 0; k < count; ++k) {
        for (int x = 0; x < kGraphWidth; ++x) {
            int top = 0;
            int bottom = 0;
            if (!ClipSpan(*shownSpans[k], x, height, top, bottom))
                continue;
            for (int y = top; y <= bottom; ++y) {
                const qsizetype offset = y * stride + x * 4;
                quint32 v = *reinterpret_cast<const quint32 *>(background + offset);
                for (int j = 0; j < count; ++j)
                    v |= *reinterpret_cast<const quint32 *>(traces[j] + offset);
                v ^= *reinterpret_cast<const quint32 *>(cursor + offset);
                *reinterpret_cast<quint32 *>(out + offset) = 0xFF000000u | (v & 0x00FFFFFFu);
            }
        }
    }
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
