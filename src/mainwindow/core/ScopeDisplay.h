#pragma once
// The scope display's picture work without any window: the graticule, the traces, the composition of the
// six layers into the graph picture, and the place of the end-of-file mark.
#include "common/Colours.h"
#include "mainwindow/core/ScopeLayer.h"
#include "recording/Header.h"
#include "recording/ValueConversion.h"

#include <QtGlobal>

#include <array>
#include <optional>

namespace scope {

inline constexpr int kGraphWidth = kFrameSamples; // one column per sample
using ::kGraphHeight;

// Graticule colours, $00BBGGRR.
inline constexpr quint32 kGridBgr = 0x808080;
inline constexpr quint32 kCentreCrossBgr = 0x454545;

// The row a sample level (0..255) is drawn on: 256 - level for the 257-row graph.
int LevelToY(int level, int graphHeight = kGraphHeight);

// The graticule picture, drawn pixel for pixel.
QImage MakeGraticule();

// One channel's levels of a frame, sample i in column i.
using FrameLevels = std::array<quint8, kFrameSamples>;

// The rows a trace layer holds pixels in, column by column: a trace's pixels in one column are always one
// run of rows, from top to bottom (none when top > bottom). They describe one state of one picture: any
// later change of the picture (its cache key) makes them stale, and stale spans are never trusted.
struct TraceSpans {
    std::array<qint16, kGraphWidth> top;
    std::array<qint16, kGraphWidth> bottom;
    qint64 pictureKey = 0;
    QRgb colour = 0;

    TraceSpans() { setEmpty(); }
    void setEmpty();
    bool describes(const QImage &layer) const { return pictureKey != 0 && pictureKey == layer.cacheKey(); }
};

// The rows the trace of `levels` covers in each column of a picture `height` rows high, exactly the pixels
// DrawTrace draws (before clipping to the picture).
void TraceColumns(const FrameLevels &levels, int height, TraceSpans &spans);

// Draws a trace as a polyline through (i, LevelToY(level i)); each segment leaves out its end point, so
// the last sample's own pixel is not drawn. With `spans`, records where the trace lies (the layer must
// have been black before).
void DrawTrace(QImage &layer, const FrameLevels &levels, QRgb colour, TraceSpans *spans = nullptr);

// Blackens a trace layer: only the rows its spans name when they describe it, else the whole picture.
void ClearTrace(QImage &layer, TraceSpans &spans);

// ClearTrace followed by DrawTrace, writing only the pixels that change when the spans describe the layer.
void RedrawTrace(QImage &layer, const FrameLevels &levels, QRgb colour, TraceSpans &spans);

// Which kind of trace the display shows: raw, filtered, or both.
enum class WaveKind { Raw, Ifft, Both };

// The six layer pictures, all of the graph's size, and optionally where the four traces lie.
struct LayerSet {
    const QImage &ch1Raw;
    const QImage &ch2Raw;
    const QImage &ch1Ifft;
    const QImage &ch2Ifft;
    const QImage &cursor;
    const QImage &background;
    const TraceSpans *ch1RawSpans = nullptr;
    const TraceSpans *ch2RawSpans = nullptr;
    const TraceSpans *ch1IfftSpans = nullptr;
    const TraceSpans *ch2IfftSpans = nullptr;
};

// What a composition with spans leaves behind for the next one: background XOR cursor layer (kept while
// neither picture changes), and the rows each trace layer (raw CH1, raw CH2, filtered CH1, filtered CH2)
// was composed in, valid while the graph keeps the cache key it had after that composition.
struct ComposeCache {
    QImage base;
    qint64 backgroundKey = 0;
    qint64 cursorKey = 0;
    qint64 graphKey = 0;
    std::array<TraceSpans, 4> composed;
};

// Composes the layers onto `graph` (same size): background copied, the shown channels' trace layers ORed
// in according to the wave kind, the cursor layer XORed in. The end-of-file mark is drawn afterwards.
// With a cache and spans that describe every shown trace layer, only the trace pixels are combined, and
// when the graph is untouched since the last such composition only the rows the traces left or entered
// are written; the result is the same. The graph may then get a new buffer in the layers' row layout.
void ComposeLayers(QImage &graph, const LayerSet &layers, bool showCh1, bool showCh2, WaveKind kind,
                   ComposeCache *cache = nullptr);

// The left x of the end-of-file text, `textWidth` pixels wide, for `remaining` = data size - read position;
// none when more than one frame remains. The text ends remaining / 2 columns from the left edge, and at the
// right edge when nothing remains.
std::optional<int> FileEndMarkLeft(qint64 remaining, int textWidth);

// The text of the end-of-file mark, its top row and its font size: 11 points, which a 96 dpi screen
// renders 15 pixels high (points x 96 / 72, rounded to the nearest pixel).
inline constexpr char kFileEndText[] = " File End =>";
inline constexpr int kFileEndTop = 4;
inline constexpr int kFileEndFontSize = 11;
inline constexpr int kFileEndFontPixels = (kFileEndFontSize * 96 + 36) / 72;

} // namespace scope
