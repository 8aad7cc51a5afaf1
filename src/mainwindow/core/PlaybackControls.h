#pragma once
// What the playback and trigger controls change in the state records: track-bar moves, the rewind,
// switching the search and choosing its settings, a load and the reset to no data. The window's
// handlers call these and show the result.
#include "mainwindow/core/FrameReader.h"
#include "mainwindow/core/PlaybackState.h"
#include "mainwindow/core/RecordingState.h"
#include "mainwindow/core/TriggerSearchState.h"

namespace playback {

enum class TTrackMove {
    Ignored, // the search is on: the track bar does not seek
    Recorded, // the position is taken (a running loop shows it at its next step)
    Seek, // stopped and moved by the user: the frame there is to be shown now
};

// A change of the track bar's position, by the user or by the program (FTrackSetByCode): the data
// position it stands for becomes the read position. Unless Ignored, EndTrackMove follows.
TTrackMove MoveTrack(TPlaybackState &play, TTriggerSearchState &search, qint64 dataSize, int position);
void EndTrackMove(TPlaybackState &play);

// Back to data position 0, stopped (after the track bar was put back to 0).
void Rewind(TPlaybackState &play, TTriggerSearchState &search, TFrameReader &reader);
// Around the step that shows the first frame after a rewind (it does not advance).
void BeginRewindShow(TPlaybackState &play);
void EndRewindShow(TPlaybackState &play);

// The count exists only for a SINGLE search: otherwise it is cleared.
void DropCountOutsideSingleSearch(TTriggerSearchState &search);
void ClearTriggerCount(TTriggerSearchState &search);
// The search check box was changed to `on`; the edge is taken again from its choice.
void SwitchSearch(TTriggerSearchState &search, bool on, int edge);
// The search is switched off by the program (Stop, a load).
void SearchOff(TTriggerSearchState &search);
// A trigger setting was chosen: the next search step starts with a fresh block.
void ChooseTriggerChannel(TTriggerSearchState &search, int channel);
void ChooseTriggerEdge(TTriggerSearchState &search, int edge);
void ChooseTriggerMode(TTriggerSearchState &search, int mode);

// While a recording is being opened, a track-bar change only records its position.
void BeginLoad(TPlaybackState &play);
// The opened recording waits, stopped, for Run.
void StopAfterLoad(TPlaybackState &play);
// The reset to the no-data state: the search is off, the count and the data size are 0; the
// search check box's handler does nothing until EndNoDataReset.
void BeginNoDataReset(TPlaybackState &play, TTriggerSearchState &search, TRecordingState &recording);
void EndNoDataReset(TPlaybackState &play);

} // namespace playback
