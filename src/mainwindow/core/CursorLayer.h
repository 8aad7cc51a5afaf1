#pragma once
// The cursor layer of the scope display: the X1/X2/Y1/Y2 lines of the cursor channel and, while
// the trigger search is on, the trigger-level line of the trigger channel.
#include "mainwindow/core/CursorSet.h"

#include <QImage>

namespace cursorlayer {

// Blackens `layer` and draws the cursor lines of `cursors` in orange: X1 and X2 as columns over
// rows 0..height-1, Y1 and Y2 on rows height-1-Y over every column. With `trigLine` set, a green
// line on row height-1-trigLevel follows.
void DrawCursorLayer(QImage &layer, const TCursorSet &cursors, bool trigLine, int trigLevel);

} // namespace cursorlayer
