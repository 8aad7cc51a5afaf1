#pragma once
// The scope display's picture work without any window: the graticule, the traces, the composition of the
// six layers into the graph picture, and the place of the end-of-file mark.
#include "mainwindow/core/ScopeLayer.h"

#include <QtGlobal>

#include <array>
#include <optional>

namespace scope {

inline constexpr int kGraphWidth = 1024;
inline constexpr int kGraphHeight = 257;
inline constexpr int kFrameSamples = 1024;
inline constexpr qint64 kFrameBytes = 2048;

// Layer pens and the trigger-level pen, $00BBGGRR.
inline constexpr quint32 kCh1RawPenBgr = 0x00FFFF;
inline constexpr quint32 kCh2RawPenBgr = 0xFFFF00;
inline constexpr quint32 kCh1IfftPenBgr = 0xC0FFFF;
inline constexpr quint32 kCh2IfftPenBgr = 0xFF00FF;
inline constexpr quint32 kCursorPenBgr = 0x0080FF;
inline constexpr quint32 kTrigPenBgr = 0x00FF00;
// Graticule colours, $00BBGGRR.
inline constexpr quint32 kGridBgr = 0x808080;
inline constexpr quint32 kCentreCrossBgr = 0x454545;

// The row a sample level (0..255) is drawn on: 256 - level for the 257-row graph.
int LevelToY(int level, int graphHeight = kGraphHeight);

// The graticule picture, drawn pixel for pixel.
QImage MakeGraticule();

// One channel's levels of a frame, sample i in column i.
using FrameLevels = std::array<quint8, kFrameSamples>;

// Draws a trace as a polyline through (i, LevelToY(level i)); each segment leaves out its end point, so
// the last sample's own pixel is not drawn.
void DrawTrace(QImage &layer, const FrameLevels &levels, QRgb colour);

// Which kind of trace the display shows: raw, filtered, or both.
enum class WaveKind { Raw, Ifft, Both };

// The six layer pictures, all of the graph's size.
struct LayerSet {
    const QImage &ch1Raw;
    const QImage &ch2Raw;
    const QImage &ch1Ifft;
    const QImage &ch2Ifft;
    const QImage &cursor;
    const QImage &background;
};

// Composes the layers onto `graph` (same size): background copied, the shown channels' trace layers ORed
// in according to the wave kind, the cursor layer XORed in. The end-of-file mark is drawn afterwards.
void ComposeLayers(QImage &graph, const LayerSet &layers, bool showCh1, bool showCh2, WaveKind kind);

// The left x of the end-of-file text, `textWidth` pixels wide, for `remaining` = data size - read position;
// none when more than one frame remains. The text ends remaining / 2 columns from the left edge, and at the
// right edge when nothing remains.
std::optional<int> FileEndMarkLeft(qint64 remaining, int textWidth);

// The text of the end-of-file mark, its top row and its font size.
inline constexpr char kFileEndText[] = " File End =>";
inline constexpr int kFileEndTop = 4;
inline constexpr int kFileEndFontSize = 11;

} // namespace scope
