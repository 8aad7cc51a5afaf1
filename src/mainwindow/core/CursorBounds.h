#pragma once
// Where the cursor and trigger-level markers may stand: a marker's middle stays on a column or row of
// the graph image.
#include <QtGlobal>

// The graph image's box in the main window and the half sizes the clamps keep the markers by (half the
// width of the X1 marker, half the height of the Y1 marker).
struct TCursorBounds {
    qint32 GraphLeft = 0;
    qint32 GraphTop = 0;
    qint32 GraphWidth = 0;
    qint32 GraphHeight = 0;
    qint32 HalfMarkerWidth = 0;
    qint32 HalfMarkerHeight = 0;
};

// A marker's left edge (top edge) limited to graph left - half .. graph left + width - half - 1 (the
// same with top and height). Edges are taken in 64 bits, so that an edge worked out from any saved
// 32-bit value is clamped, never wrapped.
qint32 ClampMarkerLeft(const TCursorBounds &bounds, qint64 left);
qint32 ClampMarkerTop(const TCursorBounds &bounds, qint64 top);
