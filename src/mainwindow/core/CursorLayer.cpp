/*
 * Redraws the whole cursor layer on every call: it blackens the layer, then draws each line.
 */
#include "mainwindow/core/CursorLayer.h"

#include "common/Utils.h"
#include "mainwindow/core/ScopeDisplay.h"
#include "mainwindow/core/ScopeLayer.h"

namespace cursorlayer {

void DrawCursorLayer(QImage &layer, const TCursorSet &cursors, bool trigLine, int trigLevel)
{
    const int w = layer.width();
    const int h = layer.height();
    BlackenPixels(layer);
    const QRgb cursorColour = RgbFromBgr(kCursorPenBgr);
    DrawLineExcludingEnd(layer, cursors.X1, 0, cursors.X1, h, cursorColour);
    DrawLineExcludingEnd(layer, cursors.X2, 0, cursors.X2, h, cursorColour);
    // Y values count up from the bottom, so rows are flipped: in a layer of height 257, Y1 = 0
    // lands on row 256 and Y1 = 256 on row 0.
    DrawLineExcludingEnd(layer, 0, h - 1 - cursors.Y1, w, h - 1 - cursors.Y1, cursorColour);
    DrawLineExcludingEnd(layer, 0, h - 1 - cursors.Y2, w, h - 1 - cursors.Y2, cursorColour);
    // The trigger line is drawn last, so it covers a cursor line on the same row.
    if (trigLine) {
        DrawLineExcludingEnd(layer, 0, h - 1 - trigLevel, w, h - 1 - trigLevel, RgbFromBgr(kTrigPenBgr));
    }
}

} // namespace cursorlayer
