#pragma once
// The scope display's layer pictures, the trigger-level pen, and what is kept between frames so that
// a frame touches only the trace pixels.
#include "mainwindow/core/ScopeDisplay.h"

#include <QImage>
#include <QPen>

struct TDisplayLayers {
    QImage FLayerCh1Raw, FLayerCh2Raw, FLayerCh1Ifft, FLayerCh2Ifft, FLayerCursor, FLayerBackground;
    QPen FTrigPen;
    // Where each trace layer holds its line, and background XOR cursor.
    scope::TraceSpans FSpansCh1Raw, FSpansCh2Raw, FSpansCh1Ifft, FSpansCh2Ifft;
    scope::ComposeCache FComposeCache;
};
