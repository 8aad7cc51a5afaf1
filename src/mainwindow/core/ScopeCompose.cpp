// Composition of the scope display's layers onto the graph picture.
#include "mainwindow/core/ScopeDisplay.h"
#include "mainwindow/core/TraceRuns.h"

#include <algorithm>
#include <cstring>

namespace scope {

using runs::Clipped;
using runs::ForEachOutside;
using runs::Run;
using runs::SpansFit;

namespace {

constexpr int kSlots = 4;

} // namespace

void ComposeLayers(QImage &graph, const LayerSet &layers, bool showCh1, bool showCh2, WaveKind kind,
                   ComposeCache *cache)
{
    // The trace layers in a fixed order, which the cache's composed rows follow.
    const QImage *slotLayer[kSlots] = {&layers.ch1Raw, &layers.ch2Raw, &layers.ch1Ifft, &layers.ch2Ifft};
    const TraceSpans *slotSpans[kSlots] = {layers.ch1RawSpans, layers.ch2RawSpans, layers.ch1IfftSpans,
                                           layers.ch2IfftSpans};
    const bool slotShown[kSlots] = {showCh1 && kind != WaveKind::Ifft, showCh2 && kind != WaveKind::Ifft,
                                    showCh1 && kind != WaveKind::Raw, showCh2 && kind != WaveKind::Raw};
    const QImage *shown[kMaxComposeOrLayers];
    int count = 0;
    for (int k = 0; k < kSlots; ++k)
        if (slotShown[k])
            shown[count++] = slotLayer[k];

    const QImage &background = layers.background;
    bool sparse = cache != nullptr && background.width() == kGraphWidth && graph.size() == background.size() &&
        graph.format() == QImage::Format_RGB32 && SameLayerLayout(background, layers.cursor);
    for (int k = 0; k < kSlots && sparse; ++k)
        if (slotShown[k])
            sparse = SameLayerLayout(*slotLayer[k], background) && slotSpans[k] != nullptr &&
                SpansFit(*slotSpans[k], *slotLayer[k]);
    if (!sparse) {
        if (cache)
            cache->graphKey = 0;
        ComposePixels(graph, background, shown, count, layers.cursor);
        return;
    }

    // Where no trace lies the result is background XOR cursor: keep that picture while both stay unchanged.
    if (!SameLayerLayout(cache->base, background) || cache->backgroundKey != background.cacheKey() ||
        cache->cursorKey != layers.cursor.cacheKey()) {
        cache->base = MakeLayerImage(background.width(), background.height());
        ComposePixels(cache->base, background, nullptr, 0, layers.cursor);
        cache->backgroundKey = background.cacheKey();
        cache->cursorKey = layers.cursor.cacheKey();
        cache->graphKey = 0;
    }
    // The graph still holds the last composition when nothing has written to it since.
    bool incremental = cache->graphKey != 0 && cache->graphKey == graph.cacheKey();
    if (!graph.isDetached() || !SameLayerLayout(graph, background)) {
        // Shared with a copy, or in another row layout: every pixel is written below anyway.
        graph = MakeLayerImage(background.width(), background.height());
        incremental = false;
    }

    const int height = graph.height();
    uchar *out = graph.bits();
    const qsizetype stride = graph.bytesPerLine();
    // Without the last composition to build on, start from background XOR cursor with no trace composed.
    if (!incremental) {
        std::memcpy(out, cache->base.constBits(), static_cast<std::size_t>(graph.sizeInBytes()));
        for (auto &composed : cache->composed) composed.setEmpty();
    }

    // A pixel changes only where some layer's trace covers it now and did not before, or the other way
    // round; there it gets background OR every trace now covering it, XOR cursor. Where a trace lies its
    // layer holds its colour, so the spans alone tell each layer's part.
    const uchar *back = background.constBits();
    const uchar *cursor = layers.cursor.constBits();
    quint32 colour[kSlots];
    for (int k = 0; k < kSlots; ++k) colour[k] = slotShown[k] ? slotSpans[k]->colour & 0x00FFFFFFu : 0;
    for (int x = 0; x < kGraphWidth; ++x) {
        Run now[kSlots];
        // The traces present in this column, for the pixel values.
        Run present[kSlots];
        quint32 presentColour[kSlots];
        int presentCount = 0;
        for (int k = 0; k < kSlots; ++k) {
            if (!slotShown[k])
                continue;
            now[k] = Clipped(*slotSpans[k], x, height);
            if (!now[k].empty()) {
                present[presentCount] = now[k];
                presentColour[presentCount] = colour[k];
                ++presentCount;
            }
        }
        auto recompose = [&](int top, int bottom) {
            qsizetype offset = top * stride + x * 4;
            int y = top;
            while (y <= bottom) {
                // The traces covering row y, and the last row down to which that stays so.
                quint32 traces = 0;
                int last = bottom;
                for (int j = 0; j < presentCount; ++j) {
                    if (y < present[j].top) {
                        last = std::min(last, present[j].top - 1);
                    } else if (y <= present[j].bottom) {
                        traces |= presentColour[j];
                        last = std::min(last, present[j].bottom);
                    }
                }
                for (; y <= last; ++y, offset += stride) {
                    const quint32 v = (*reinterpret_cast<const quint32 *>(back + offset) | traces) ^
                        *reinterpret_cast<const quint32 *>(cursor + offset);
                    *reinterpret_cast<quint32 *>(out + offset) = 0xFF000000u | (v & 0x00FFFFFFu);
                }
            }
        };
        for (int k = 0; k < kSlots; ++k) {
            const Run before = Clipped(cache->composed[k], x, height);
            ForEachOutside(before, now[k], recompose);
            ForEachOutside(now[k], before, recompose);
        }
    }

    for (int k = 0; k < kSlots; ++k) {
        if (slotShown[k]) {
            cache->composed[k].top = slotSpans[k]->top;
            cache->composed[k].bottom = slotSpans[k]->bottom;
        } else {
            cache->composed[k].setEmpty();
        }
    }
    cache->graphKey = graph.cacheKey();
}

} // namespace scope
