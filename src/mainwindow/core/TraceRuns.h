#pragma once
// Runs of rows in one column of a trace layer, shared by the trace drawing and the composition.
#include "mainwindow/core/ScopeDisplay.h"

#include <algorithm>

namespace scope::runs {

// Rows top..bottom of one column; empty when top > bottom.
struct Run {
    int top = 0;
    int bottom = -1;
    bool empty() const { return top > bottom; }
};

// Column x of `spans`, clipped to a picture `height` rows high.
inline Run Clipped(const TraceSpans &spans, int x, int height)
{
    return {std::max<int>(spans.top[static_cast<std::size_t>(x)], 0),
            std::min<int>(spans.bottom[static_cast<std::size_t>(x)], height - 1)};
}

// Calls f(top, bottom) for the rows of `a` outside `b`: at most two runs.
template <typename F>
void ForEachOutside(Run a, Run b, F f)
{
    if (a.empty())
        return;
    if (b.empty() || b.bottom < a.top || b.top > a.bottom) {
        f(a.top, a.bottom);
        return;
    }
    if (a.top < b.top)
        f(a.top, b.top - 1);
    if (a.bottom > b.bottom)
        f(b.bottom + 1, a.bottom);
}

// Whether the spans describe `layer` and the layer is a graph-wide picture of the layer format.
inline bool SpansFit(const TraceSpans &spans, const QImage &layer)
{
    return layer.width() == kGraphWidth && layer.format() == QImage::Format_RGB32 && spans.describes(layer);
}

} // namespace scope::runs
