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

// The values the first file stands for: those of the records, with the count limit 1.
inline PrmRecords FirstFileValues()
{
    PrmRecords s;
    s.Trigger.FTrigCountLimit = 1;
    return s;
}
