#pragma once
// The trigger search: its settings as last taken from the controls, the hit counter and the state of
// the search through the recording.
#include <QtGlobal>

// The trigger channel a run searches on; none before the first run with the search on.
enum TTrigChannel : int { TrigChCH1 = 0, TrigChCH2 = 1, TrigChNone = 3 };

struct TTriggerSearchState {
    bool FTrigSearch = false; // the search is on
    bool FTrigDisp = false; // show the frame only at a trigger
    bool FFrameHasTrigger = false;
    bool FSearchAtEnd = false;
    bool FSkipTrackSeek = false;
    bool FSingleHit = false;
    bool FTrigChanged = false; // the next search starts with a fresh block
    bool FReadShort = false; // the last search block was read short
    bool FFixedMark = false; // the red "Fixed" mark is shown: the counter reached its limit
    int FTrigEdge = 0; // 0 rise, 1 fall, 2 both
    int FTrigMode = 0;
    // The counter box's design value; the SINGLE limit agrees with it until a parameter file or a
    // commit of the box sets another.
    static constexpr int kCounterDesignLimit = 9999;
    int FTrigCountLimit = kCounterDesignLimit;
    int FTrigCountLimitPrev = 0;
    int FTrigCount = 0;
    TTrigChannel FTrigChRun = TrigChNone; // channel of the current run
    TTrigChannel FTrigChPrev = TrigChNone; // channel of the run before
    int FTrigCh = 0; // channel chosen in the trigger controls
};
