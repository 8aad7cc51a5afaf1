#pragma once
// One step through the recording: the plain step of playback and the search step of the trigger
// search, over the state records and a frame reader. The window draws and moves its track bar from
// what a step reports.
#include "mainwindow/core/FrameReader.h"
#include "mainwindow/core/PlaybackState.h"
#include "mainwindow/core/RecordingState.h"
#include "mainwindow/core/TriggerSearchState.h"

#include <QDeadlineTimer>
#include <QtGlobal>

#include <array>
#include <optional>

namespace trigscan {
class MissBlockSkipper;
}

namespace playback {

// Bytes per plain step for each item of the speed list ("X 1" .. "X 1000").
constexpr std::array<qint64, 6> kSpeedStepBytes = {2, 20, 100, 200, 1000, 2000};

// Where a step shows what it did, at the moment it does it.
class TStepView {
public:
    virtual ~TStepView() = default;
    // The frame just read (the read buffer) becomes the frame on screen and is drawn.
    virtual void ShowFrame() = 0;
    // The end of the data has been reached (the File menu opens again).
    virtual void EndOfDataMarked() = 0;
};

// The records a step works on.
struct TStepRecords {
    TPlaybackState &play;
    TTriggerSearchState &search;
    TRecordingState &recording;
};

// What a step takes from the window.
struct TStepInput {
    int speedIndex = 0; // item of the speed list
    bool trackAtMax = false; // the track bar stands at its far end
    int trigLevel = 0; // trigger level of the trigger channel, in sample levels
    // Runs the search ahead over blocks without a crossing until the deadline; none: block by block.
    trigscan::MissBlockSkipper *runAhead = nullptr;
    QDeadlineTimer runAheadDeadline{0};
};

enum class TStepOutcome {
    Shown, // a plain step showed the frame at its read position
    LastShown, // a plain step reached the end of the data and showed the last full frame; the run stops
    NothingRead, // the step read nothing (a search had already reached the end of the data)
    Hit, // the search found a crossing and showed its frame
    Missed, // the search scanned a block without a crossing
    SearchEnded, // the search reached the end of the data without a crossing; the run stops
    ReadError, // the recording could not be read; the step did nothing after the failed read
};

// How the track bar follows a step.
struct TTrackFollow {
    bool disable = false; // no usable recording: disabled, selection end 0
    bool rewind = false; // with `disable`: back to position 0 (as a user move would be)
    bool setSelEnd = false;
    int selEnd = 0;
    bool setPosition = false; // moved by the program: no seek
    int position = 0;
};

struct TStepResult {
    TStepOutcome outcome = TStepOutcome::NothingRead;
    qint64 shownPos = -1; // data position of the frame shown; -1 when none was shown
    std::optional<int> hitSelEnd; // selection end a hit sets (the track bar's position stays)
    TTrackFollow track; // the track bar after the step (nothing after a read error)
};

// The track-bar position that shows a data position (before the control clamps it to its range).
int TrackPositionOf(qint64 dataPos, double bytesPerStep);
// The data position a track-bar position stands for: rounded down to a whole sample pair.
qint64 DataPosOfTrack(int position, double bytesPerStep);

// FStep from the speed table; an index outside it leaves FStep unchanged.
void SetSpeedStep(TPlaybackState &play, int speedIndex);
// FStep for the coming step: the speed's bytes, none while rewinding or after a track-bar move, one
// block while searching.
void UpdatePlayStep(TPlaybackState &play, const TTriggerSearchState &search, int speedIndex);
// FAtEnd, and the view told.
void MarkEndOfData(TPlaybackState &play, TStepView &view);

// The end of the data: reads the last full frame into the read buffer, marks the end and stops the
// run. False when it cannot be read.
bool ShowLastFullFrame(TStepRecords records, TFrameReader &reader, TStepView &view);

// One step (the window's ReadNextFrame): the read buffer cleared, the step size set, then the
// search step while the search is on, else the plain step; then how the track bar follows.
TStepResult ReadNextFrame(TStepRecords records, TFrameReader &reader, TStepView &view, const TStepInput &input);

// The plain step: reads the frame at FReadPos, advances by FStep or stops at the end of the data,
// and shows the frame.
TStepResult PlainStep(TStepRecords records, TFrameReader &reader, TStepView &view, const TStepInput &input);

// The search step: a fresh block scanned from pair 512 after a change (or after a short block),
// otherwise the next block scanned from pair 1.
TStepResult SearchStep(TStepRecords records, TFrameReader &reader, TStepView &view, const TStepInput &input);

// The block scan at FReadPos from pair `start` for a crossing of `level` on FTrigCh in direction
// `edge`; a hit is shown centred (the crossing's second sample at column 512) and the search goes on
// two samples after the shown frame. Fills `result` with Hit or Missed, or ReadError.
void SearchTrigger(TStepRecords records, TFrameReader &reader, TStepView &view, int edge, int start, int level,
                   TStepResult &result);

// How the track bar follows the step just taken.
TTrackFollow TrackAfterStep(const TPlaybackState &play, const TTriggerSearchState &search);

} // namespace playback
