/*
 * Keeps the Run/Pause loop's flags in the playback and search records. A click is taken by
 * TakeRunClick, then PauseRun or StartRun. PrepareRunLoop runs before the first step, BeginTurn
 * and CountSingleHit run on each turn, and RunGoesOn decides whether the loop goes on. After the
 * loop come EndRunLoop, EndRun and ReleaseRunButton. FStopRequested, set by PauseRun, makes clicks
 * ignored until ReleaseRunButton clears it.
 */
#include "mainwindow/core/PlaybackRun.h"

#include "mainwindow/core/PlaybackControls.h"
#include "platform/Checked.h"

namespace playback {

TRunClick TakeRunClick(TPlaybackState &play, TTriggerSearchState &search, bool searchChecked, int trigChannel)
{
    TRunClick click;
    if (play.FStopRequested) {
        click.ignored = true;
        return click;
    }
    // FRestartPending is set by EndRunLoop when the previous run stopped at the end of the data.
    if (play.FRestartPending) {
        play.FRestartPending = false;
        click.clearAvgHistory = true;
    }
    if (searchChecked) {
        search.FTrigSearch = true;
        search.FTrigChRun = static_cast<TTrigChannel>(trigChannel);
        // TrigChNone marks that no earlier run used the search, so the first search run keeps its
        // count.
        if (search.FTrigChPrev != search.FTrigChRun && search.FTrigChPrev != TrigChNone) {
            search.FTrigCount = 0;
        }
        search.FTrigChPrev = search.FTrigChRun;
    } else {
        search.FTrigSearch = false;
    }
    // This runs after the channel test, so without a single-mode search the count is cleared
    // anyway.
    DropCountOutsideSingleSearch(search);
    return click;
}

void PauseRun(TPlaybackState &play)
{
    play.FStopRequested = true;
    play.FStopped = true;
    play.FPaused = true;
}

void StartRun(TPlaybackState &play, TTriggerSearchState &search)
{
    if (search.FFixedMark) {
        search.FTrigCount = 0;
    }
    play.FStopped = false;
    play.FPaused = false;
}

void PrepareRunLoop(TTriggerSearchState &search)
{
    // A changed SINGLE limit restarts the count.
    if (search.FTrigCountLimitPrev != search.FTrigCountLimit) {
        search.FTrigCount = 0;
    }
    search.FTrigCountLimitPrev = search.FTrigCountLimit;
    if (search.FTrigSearch) {
        // The first block is read at the resume position and scanned from its sample 512.
        search.FTrigChanged = true;
        search.FSearchAtEnd = false;
        search.FReadShort = false;
    }
}

void BeginTurn(TPlaybackState &play)
{
    // A track move therefore forces a step of 0 for only one turn.
    play.FTrackMoved = 0;
}

TSingleCount CountSingleHit(TTriggerSearchState &search, TPlaybackState &play)
{
    TSingleCount count;
    // With no limit set, hits are not counted; FSingleHit then stays set.
    if (search.FTrigCountLimit <= 0 || !search.FSingleHit) {
        return count;
    }
    search.FSingleHit = false;
    search.FTrigCount = CheckedAdd(search.FTrigCount, 1);
    count.counted = true;
    count.shownCount = search.FTrigCount;
    // This undoes the stop that SearchTrigger set for the hit. For example, with limit 3 and count
    // 2, the count reaches 3: the limit is reached, the count goes back to 0 and the run stops.
    play.FStopped = false; // the run goes on
    if (search.FTrigCount >= search.FTrigCountLimit) {
        count.limitReached = true;
        search.FTrigCount = 0;
        play.FStopped = true;
    }
    return count;
}

bool SearchEndReached(const TTriggerSearchState &search)
{
    return search.FTrigSearch && search.FSearchAtEnd;
}

bool RunGoesOn(const TPlaybackState &play)
{
    return !play.FStopped && !play.FPaused;
}

bool EndRunLoop(TPlaybackState &play)
{
    // Reaching the end is not counted after a reset to no data.
    if (play.FAtEnd && play.FViewState != TViewState::NoData) {
        play.FRestartPending = true;
        return true;
    }
    return false;
}

void ReturnToResumePosition(TPlaybackState &play)
{
    play.FReadPos = play.FSavedPos;
}

void EndRun(TPlaybackState &play)
{
    play.FPaused = false;
    play.FStopped = true;
}

void ReleaseRunButton(TPlaybackState &play)
{
    play.FStopRequested = false;
}

void StopForClose(TPlaybackState &play)
{
    play.FStopped = true;
    // Unlike StopForReadError, clearing FStopRequested leaves Run/Pause clicks accepted.
    play.FStopRequested = false;
    play.FPaused = true;
}

void StopForReadError(TPlaybackState &play)
{
    play.FStopped = true;
    play.FPaused = true;
}

} // namespace playback
