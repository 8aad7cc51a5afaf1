#include "mainwindow/core/PlaybackSteps.h"

#include "mainwindow/core/TriggerScan.h"
#include "platform/Checked.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace playback {

int TrackPositionOf(qint64 dataPos, double bytesPerStep)
{
    if (bytesPerStep == 0.0) {
        return 0;
    }
    const long double q = std::floor(static_cast<long double>(dataPos) / bytesPerStep);
    if (std::isnan(q)) {
        return 0;
    }
    // The control clamps to 0..Max anyway; keep the value inside an int on the way there.
    return static_cast<int>(
        std::clamp<long double>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 DataPosOfTrack(int position, double bytesPerStep)
{
    qint64 pos = CheckedFloor<qint64>(static_cast<long double>(position) * bytesPerStep);
    if (pos % 2 != 0) {
        pos -= 1;
    }
    return pos;
}

void SetSpeedStep(TPlaybackState &play, int speedIndex)
{
    if (speedIndex >= 0 && speedIndex < static_cast<int>(kSpeedStepBytes.size())) {
        play.FStep = kSpeedStepBytes[static_cast<size_t>(speedIndex)];
    }
}

void UpdatePlayStep(TPlaybackState &play, const TTriggerSearchState &search, int speedIndex)
{
    play.FStep = At(kSpeedStepBytes, speedIndex);
    if (play.FViewState == TViewState::Rewinding) {
        play.FStep = 0;
    }
    if (play.FTrackMoved == 1) {
        play.FStep = 0;
    }
    if (search.FTrigSearch) {
        play.FStep = kFrameBytes;
    }
}

void MarkEndOfData(TPlaybackState &play, TStepView &view)
{
    play.FAtEnd = true;
    view.EndOfDataMarked();
}

bool ShowLastFullFrame(TStepRecords r, TFrameReader &reader, TStepView &view)
{
    r.play.FReadPos = r.recording.FDataSize - kFrameBytes;
    if (reader.ReadBlockAt(r.play.FReadPos, r.recording.FReadBuf) < 0) {
        return false;
    }
    MarkEndOfData(r.play, view);
    r.play.FStopped = true;
    return true;
}

TStepResult ReadNextFrame(TStepRecords r, TFrameReader &reader, TStepView &view, const TStepInput &input)
{
    r.recording.FReadBuf.fill(TSamplePair{});
    UpdatePlayStep(r.play, r.search, input.speedIndex);
    TStepResult result;
    if (r.search.FTrigSearch) {
        result = SearchStep(r, reader, view, input);
    } else {
        r.search.FTrigChanged = true; // a search switched on later starts with a fresh block
        if (r.search.FSearchAtEnd) {
            r.search.FSearchAtEnd = false;
            result.outcome = TStepOutcome::NothingRead;
        } else {
            result = PlainStep(r, reader, view, input);
        }
    }
    if (result.outcome != TStepOutcome::ReadError) {
        result.track = TrackAfterStep(r.play, r.search);
    }
    return result;
}

TStepResult PlainStep(TStepRecords r, TFrameReader &reader, TStepView &view, const TStepInput &input)
{
    TStepResult result;
    result.outcome = TStepOutcome::ReadError;
    const qint64 readAt = r.play.FReadPos;
    const int got = reader.ReadBlockAt(readAt, r.recording.FReadBuf);
    if (got < 0) {
        return result;
    }
    bool atEnd = false;
    if (got < kFrameBytes && r.recording.FDataSize > kFrameBytes) {
        // Past the last full frame: show that frame and stop there (the track bar may still be
        // short of its end when the run resumed after a pause).
        if (!ShowLastFullFrame(r, reader, view)) {
            return result;
        }
        atEnd = true;
    } else {
        r.play.FReadPos = CheckedAdd(r.play.FReadPos, r.play.FStep);
        r.play.FAtEnd = false;
    }
    if (input.trackAtMax) {
        if (!ShowLastFullFrame(r, reader, view)) {
            return result;
        }
        atEnd = true;
    }
    r.play.FSavedPos = r.play.FReadPos;
    result.outcome = atEnd ? TStepOutcome::LastShown : TStepOutcome::Shown;
    result.shownPos = atEnd ? r.play.FReadPos : readAt;
    view.ShowFrame();
    return result;
}

void SearchTrigger(TStepRecords r, TFrameReader &reader, TStepView &view, int edge, int start, int level,
                   TStepResult &result)
{
    result.outcome = TStepOutcome::ReadError;
    TPlaybackState &play = r.play;
    TTriggerSearchState &search = r.search;
    const int n = reader.ReadBlockAt(play.FReadPos, r.recording.FReadBuf);
    if (n < 0) {
        return;
    }
    search.FReadShort = n != kFrameBytes;
    if (n == 0) {
        search.FReadShort = true;
        MarkEndOfData(play, view);
    }
    const qint64 blockStart = play.FReadPos;
    play.FReadPos = blockStart + kFrameBytes;

    const int hit = trigscan::findCrossingInBlock(reinterpret_cast<const quint8 *>(r.recording.FReadBuf.data()), n / 2,
                                                  start, search.FTrigCh, edge, level);
    if (hit < 0) {
        play.FReadPos = blockStart + n;
        result.outcome = TStepOutcome::Missed;
        return;
    }

    search.FTrigChanged = true;
    // The frame in which the hit pair is sample 512, the centre column.
    const qint64 framePos = blockStart + 2 * static_cast<qint64>(hit) - kFrameBytes / 2;
    play.FReadPos = framePos;
    r.recording.FReadBuf.fill(TSamplePair{});
    if (reader.ReadBlockAt(framePos, r.recording.FReadBuf) < 0) {
        return;
    }
    search.FFrameHasTrigger = true;
    play.FReadPos = framePos + 4; // the next block starts two samples after the shown frame
    view.ShowFrame();
    reader.PositionAt(play.FReadPos);
    if (search.FTrigMode == 1) {
        search.FSkipTrackSeek = true;
        search.FSingleHit = true;
        play.FStopped = true; // the loop's count decides whether the run goes on
    }
    play.FSavedPos = play.FReadPos;
    result.outcome = TStepOutcome::Hit;
    result.shownPos = framePos;
    result.hitSelEnd = TrackPositionOf(play.FSavedPos, play.FBytesPerStep);
}

namespace {

// Passes the blocks ahead that are read in full without a crossing in one go, each exactly as a
// search step from pair 1 would pass it; the block that stops the run-ahead is left to the step.
void RunAhead(TStepRecords r, TFrameReader &reader, const TStepInput &input)
{
    const int edge = r.search.FTrigEdge;
    if (!input.runAhead || edge < trigscan::EdgeRise || edge > trigscan::EdgeBoth) {
        return;
    }
    // The step reads and scans the block after the skipped ones itself: the last skipped block is
    // not kept.
    std::array<quint8, kFrameBytes> lastSkipped;
    const trigscan::MissRun run = input.runAhead->skip(reader, r.play.FReadPos, r.search.FTrigCh, edge, input.trigLevel,
                                                       input.runAheadDeadline, lastSkipped.data());
    r.play.FReadPos = run.readPos;
}

} // namespace

TStepResult SearchStep(TStepRecords r, TFrameReader &reader, TStepView &view, const TStepInput &input)
{
    TPlaybackState &play = r.play;
    TTriggerSearchState &search = r.search;
    TStepResult result;
    if (search.FTrigChanged || search.FReadShort) {
        search.FTrigChanged = false;
        if (!search.FSearchAtEnd) {
            SearchTrigger(r, reader, view, search.FTrigEdge, 512, input.trigLevel, result);
            if (result.outcome == TStepOutcome::ReadError) {
                return result;
            }
        } else {
            search.FReadShort = true;
        }
        const bool hit = result.outcome == TStepOutcome::Hit;
        if (search.FReadShort && !hit) {
            play.FStopped = true;
            MarkEndOfData(play, view);
            search.FSearchAtEnd = true;
            result.outcome = TStepOutcome::SearchEnded;
        } else if (search.FReadShort) {
            play.FAtEnd = true;
        } else {
            play.FAtEnd = false;
        }
    } else if (!search.FSearchAtEnd) {
        play.FAtEnd = false;
        // After a pause or a close the run takes one last step, and that step scans one block.
        if (!play.FStopped && !play.FPaused) {
            RunAhead(r, reader, input);
        }
        SearchTrigger(r, reader, view, search.FTrigEdge, 1, input.trigLevel, result);
        if (result.outcome == TStepOutcome::Missed) {
            play.FReadPos -= 2; // the next block begins with the last sample of this one
        }
    }
    return result;
}

TTrackFollow TrackAfterStep(const TPlaybackState &play, const TTriggerSearchState &search)
{
    TTrackFollow track;
    if (play.FBytesPerStep == 0.0) {
        track.disable = true;
        track.rewind = !play.FStopped && !search.FTrigSearch;
        return track;
    }
    if (play.FStopped) {
        return track;
    }
    track.setSelEnd = true;
    track.selEnd = TrackPositionOf(play.FReadPos, play.FBytesPerStep);
    if (!search.FTrigSearch) {
        track.setPosition = true;
        track.position = track.selEnd;
    }
    return track;
}

} // namespace playback
