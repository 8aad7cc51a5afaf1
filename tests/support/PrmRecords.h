#pragma once
// The records a "param.qzr" is read into and written from, as the main window holds them, and the
// item of its speed list; shared by the unit test and the fuzz target of the file.
#include "settings/core/PrmFile.h"

struct PrmRecords {
    TViewSettings View;
    TTriggerSearchState Trigger;
    qint32 SpeedItem = 0;
    TPrmOwner Owner() { return {View, Trigger, SpeedItem}; }
};

// The main window's graph (1024 x 257 at 34, 35) and its cursor markers (13 x 13), as designed: what the
// cursor lines' clamps keep the saved columns (0..1023) and rows (0..256) to.
inline constexpr TCursorBounds kDesignCursorBounds{34, 35, 1024, 257, 13 / 2, 13 / 2};
inline constexpr qint32 kDesignMarkerSize = 13;

// The values the first file stands for: those of the records, with the count limit 1.
inline PrmRecords FirstFileValues()
{
    PrmRecords s;
    s.Trigger.FTrigCountLimit = 1;
    return s;
}
