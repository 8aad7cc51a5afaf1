// A trace's pixels column by column: drawing, clearing and redrawing a trace layer by its spans.
#include "mainwindow/core/ScopeDisplay.h"
#include "mainwindow/core/TraceRuns.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace scope {

using runs::Clipped;
using runs::ForEachOutside;
using runs::Run;
using runs::SpansFit;

void TraceSpans::setEmpty()
{
    top.fill(std::numeric_limits<qint16>::max());
    bottom.fill(-1);
}

namespace {

constexpr quint32 kBlack = 0xFF000000u;

quint32 PixelOf(QRgb colour)
{
    return 0xFF000000u | (colour & 0x00FFFFFFu);
}

void Widen(TraceSpans &spans, int x, int a, int b)
{
    auto &top = spans.top[static_cast<std::size_t>(x)];
    auto &bottom = spans.bottom[static_cast<std::size_t>(x)];
    top = static_cast<qint16>(std::min<int>(top, std::min(a, b)));
    bottom = static_cast<qint16>(std::max<int>(bottom, std::max(a, b)));
}

// Sets rows top..bottom (inside the picture) of column x to `value`.
void FillRun(uchar *bits, qsizetype stride, int x, int top, int bottom, quint32 value)
{
    uchar *p = bits + top * stride + x * 4;
    for (int y = top; y <= bottom; ++y, p += stride) *reinterpret_cast<quint32 *>(p) = value;
}

void RequireTraceLayer(const QImage &layer)
{
    if (layer.depth() != 32)
        throw std::invalid_argument("a trace layer needs 32-bit pixels");
}

} // namespace

void TraceColumns(const FrameLevels &levels, int height, TraceSpans &spans)
{
    // Rows are kept in 16 bits.
    if (height < 1 || height > 16384)
        throw std::invalid_argument("trace layer height out of range");
    spans.setEmpty();
    int y0 = LevelToY(levels[0], height);
    for (int i = 1; i < kFrameSamples; ++i) {
        const int y1 = LevelToY(levels[static_cast<std::size_t>(i)], height);
        // The segment from (i-1, y0) towards (i, y1) as a pen's line leaves it: one pixel when it climbs at
        // most one row; else one pixel per row, the first steps / 2 + 1 of them in column i-1 (the tie goes
        // to the start) and the rest, up to the row before y1, in column i.
        const int steps = std::abs(y1 - y0);
        if (steps <= 1) {
            Widen(spans, i - 1, y0, y0);
        } else {
            const int sy = y1 < y0 ? -1 : 1;
            const int shift = steps / 2;
            Widen(spans, i - 1, y0, y0 + sy * shift);
            if (shift + 1 < steps)
                Widen(spans, i, y0 + sy * (shift + 1), y0 + sy * (steps - 1));
        }
        y0 = y1;
    }
}

void DrawTrace(QImage &layer, const FrameLevels &levels, QRgb colour, TraceSpans *spans)
{
    RequireTraceLayer(layer);
    TraceSpans local;
    TraceSpans &s = spans ? *spans : local;
    TraceColumns(levels, layer.height(), s);
    const quint32 value = PixelOf(colour);
    const int width = std::min(layer.width(), kGraphWidth);
    const int height = layer.height();
    uchar *bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    for (int x = 0; x < width; ++x) {
        const Run run = Clipped(s, x, height);
        if (!run.empty())
            FillRun(bits, stride, x, run.top, run.bottom, value);
    }
    s.colour = colour;
    s.pictureKey = layer.cacheKey();
}

void ClearTrace(QImage &layer, TraceSpans &spans)
{
    if (!SpansFit(spans, layer)) {
        BlackenPixels(layer);
    } else {
        const int height = layer.height();
        uchar *bits = layer.bits();
        const qsizetype stride = layer.bytesPerLine();
        for (int x = 0; x < kGraphWidth; ++x) {
            const Run run = Clipped(spans, x, height);
            if (!run.empty())
                FillRun(bits, stride, x, run.top, run.bottom, kBlack);
        }
    }
    spans.setEmpty();
    spans.pictureKey = layer.cacheKey();
}

void RedrawTrace(QImage &layer, const FrameLevels &levels, QRgb colour, TraceSpans &spans)
{
    if (!SpansFit(spans, layer) || PixelOf(spans.colour) != PixelOf(colour)) {
        ClearTrace(layer, spans);
        DrawTrace(layer, levels, colour, &spans);
        return;
    }
    // The pixels both traces cover already have the colour: clear what the old one alone covers, draw
    // what the new one alone covers.
    TraceSpans next;
    TraceColumns(levels, layer.height(), next);
    const quint32 value = PixelOf(colour);
    const int height = layer.height();
    uchar *bits = layer.bits();
    const qsizetype stride = layer.bytesPerLine();
    for (int x = 0; x < kGraphWidth; ++x) {
        const Run before = Clipped(spans, x, height);
        const Run after = Clipped(next, x, height);
        ForEachOutside(before, after, [&](int top, int bottom) { FillRun(bits, stride, x, top, bottom, kBlack); });
        ForEachOutside(after, before, [&](int top, int bottom) { FillRun(bits, stride, x, top, bottom, value); });
    }
    next.colour = colour;
    next.pictureKey = layer.cacheKey();
    spans = next;
}

} // namespace scope
