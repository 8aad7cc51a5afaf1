/*
 * Clamps a marker's left or top edge so that the marker's middle stays on a column or row of the
 * graph box.
 */
#include "mainwindow/core/CursorBounds.h"

#include <algorithm>

namespace {

qint32 ClampEdge(qint64 edge, qint64 start, qint64 length, qint64 half)
{
    const qint64 low = start - half;
    // Taking the max keeps high at or above low, which std::clamp requires; for example, start 10,
    // length 100 and half 5 allow edges 5..104.
    const qint64 high = std::max(low, start + length - half - 1);
    return static_cast<qint32>(std::clamp(edge, low, high));
}

} // namespace

qint32 ClampMarkerLeft(const TCursorBounds &bounds, qint64 left)
{
    return ClampEdge(left, bounds.GraphLeft, bounds.GraphWidth, bounds.HalfMarkerWidth);
}

qint32 ClampMarkerTop(const TCursorBounds &bounds, qint64 top)
{
    return ClampEdge(top, bounds.GraphTop, bounds.GraphHeight, bounds.HalfMarkerHeight);
}
