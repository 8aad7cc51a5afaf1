/*
 * Applies the playback and trigger controls to the playback, search and recording state records,
 * and to the reader in Rewind. Most choices set FTrigChanged, so the next search step reads a
 * fresh block and scans it from sample 512. DropCountOutsideSingleSearch keeps the trigger count
 * only while a search in mode 1 is on. Begin/End pairs bracket window steps through the flags they
 * set.
 */
#include "mainwindow/core/PlaybackControls.h"

#include "mainwindow/core/PlaybackSteps.h"

namespace playback {

TTrackMove MoveTrack(TPlaybackState &play, TTriggerSearchState &search, qint64 dataSize, int position)
{
    // The end flag is cleared even when the move is then Ignored, so moving away from the end lets
    // a later search go on.
    if (dataSize != play.FReadPos) {
        search.FSearchAtEnd = false;
    }
    if (search.FTrigSearch) {
        return TTrackMove::Ignored;
    }
    play.FTrackChanging = true;
    // FTrackMoved = 1 makes UpdatePlayStep use a step of 0, so the frame at the new position is
    // shown instead of being skipped over.
    play.FTrackMoved = 1;
    search.FTrigChanged = true;
    // Moves made by the program keep the current read position; only the user's moves change it.
    if (!play.FTrackSetByCode) {
        play.FReadPos = DataPosOfTrack(position, play.FBytesPerStep);
    }
    if (play.FStopped && !play.FTrackSetByCode) {
        // This flag is consumed by exactly one move.
        if (search.FSkipTrackSeek) {
            search.FSkipTrackSeek = false; // the move that showed a SINGLE hit's selection
        } else {
            return TTrackMove::Seek;
        }
    }
    return TTrackMove::Recorded;
}

void EndTrackMove(TPlaybackState &play)
{
    play.FTrackChanging = false;
}

void Rewind(TPlaybackState &play, TTriggerSearchState &search, TFrameReader &reader)
{
    play.FStopped = true;
    play.FReadPos = 0;
    play.FAtEnd = false;
    // The reader is repositioned as well, so the next read starts at 0 even if the file position
    // had moved on.
    reader.PositionAt(0);
    search.FSearchAtEnd = false;
}

void BeginRewindShow(TPlaybackState &play)
{
    play.FViewState = TViewState::Rewinding;
}

void EndRewindShow(TPlaybackState &play)
{
    // The state is reset only if it is still Rewinding, so a NoData reset made during the show is
    // kept.
    if (play.FViewState == TViewState::Rewinding) {
        play.FViewState = TViewState::Normal;
    }
}

void DropCountOutsideSingleSearch(TTriggerSearchState &search)
{
    // Mode 1 is the single-hit mode, in which SearchTrigger sets FSingleHit.
    if (!(search.FTrigSearch && search.FTrigMode == 1)) {
        search.FTrigCount = 0;
    }
}

void ClearTriggerCount(TTriggerSearchState &search)
{
    search.FTrigCount = 0;
}

void SwitchSearch(TTriggerSearchState &search, bool on, int edge)
{
    search.FTrigSearch = on;
    search.FTrigEdge = edge;
    DropCountOutsideSingleSearch(search);
    search.FTrigChanged = true;
}

void SearchOff(TTriggerSearchState &search)
{
    search.FTrigSearch = false;
    DropCountOutsideSingleSearch(search);
}

void ChooseTriggerChannel(TTriggerSearchState &search, int channel)
{
    search.FTrigChanged = true;
    search.FTrigCh = channel;
}

void ChooseTriggerEdge(TTriggerSearchState &search, int edge)
{
    search.FTrigChanged = true;
    search.FTrigEdge = edge;
}

void ChooseTriggerMode(TTriggerSearchState &search, int mode)
{
    search.FTrigChanged = true;
    search.FTrigMode = mode;
    DropCountOutsideSingleSearch(search);
}

void BeginLoad(TPlaybackState &play)
{
    play.FStopped = false;
}

void StopAfterLoad(TPlaybackState &play)
{
    play.FStopped = true;
}

void BeginNoDataReset(TPlaybackState &play, TTriggerSearchState &search, TRecordingState &recording)
{
    play.FResetting = true;
    play.FViewState = TViewState::NoData;
    recording.FDataSize = 0;
    search.FTrigCount = 0;
    search.FTrigSearch = false;
}

void EndNoDataReset(TPlaybackState &play)
{
    play.FResetting = false;
}

} // namespace playback
