#pragma once
// One channel's cursor and trigger-level positions, in pixels of the graph image.
// X1, X2 are graph columns (0..1023); Y1, Y2 and TrigLevel are graph rows counted from the bottom
// (0..256), equal to the sample level drawn on that row.
#include <QtGlobal>

struct TCursorSet {
    qint32 X1 = 0;
    qint32 X2 = 0;
    qint32 Y1 = 0;
    qint32 Y2 = 0;
    qint32 TrigLevel = 0;
};
