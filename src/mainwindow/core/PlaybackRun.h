#pragma once
// The bookkeeping of a run: the Run/Pause click, the loop's turns, the SINGLE count, the end of the
// loop and the ways a run is stopped from outside. The window's click handler keeps the loop and
// does the drawing, the labels, the menus and the message boxes around these.
#include "mainwindow/core/PlaybackState.h"
#include "mainwindow/core/TriggerSearchState.h"

namespace playback {

// What a Run/Pause click does before the control refresh.
struct TRunClick {
    bool ignored = false; // a pause is still being completed: the click does nothing
    bool clearAvgHistory = false; // the last run ended at the end of the data
};

// Takes a Run/Pause click: the search is on for the run when its box is checked, on the chosen
// trigger channel; the count starts over when that channel differs from the previous run's.
TRunClick TakeRunClick(TPlaybackState &play, TTriggerSearchState &search, bool searchChecked, int trigChannel);
// A click while the loop runs: the loop ends at its next test, and clicks are ignored until then.
void PauseRun(TPlaybackState &play);
// A click while stopped: the run starts (the count starts over after the limit was reached).
void StartRun(TPlaybackState &play, TTriggerSearchState &search);
// Before the first step of a run with a recording open.
void PrepareRunLoop(TTriggerSearchState &search);
// The top of every turn of the loop, before the events are processed.
void BeginTurn(TPlaybackState &play);

// A SINGLE hit counted after a step.
struct TSingleCount {
    bool counted = false;
    int shownCount = 0; // the count to show
    bool limitReached = false; // the run ends with the limit mark; the count starts over
};
TSingleCount CountSingleHit(TTriggerSearchState &search, TPlaybackState &play);

// The search has reached the end of the data (its message is due).
bool SearchEndReached(const TTriggerSearchState &search);
// The loop takes another turn.
bool RunGoesOn(const TPlaybackState &play);
// After the loop: a run that ended at the end of the data makes the next Run start with a fresh
// average history. True when it did.
bool EndRunLoop(TPlaybackState &play);
// The read position back at the resume position (where the next Run continues).
void ReturnToResumePosition(TPlaybackState &play);
// The run is over.
void EndRun(TPlaybackState &play);
// The Run/Pause button takes clicks again.
void ReleaseRunButton(TPlaybackState &play);

// The window closes: a running loop ends at its next test.
void StopForClose(TPlaybackState &play);
// The recording could not be read: any run ends.
void StopForReadError(TPlaybackState &play);

} // namespace playback
