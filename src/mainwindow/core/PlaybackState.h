#pragma once
// Where playback stands in the recording and what the run loop is doing.
#include <QtGlobal>

// What the scope display shows.
enum class TViewState {
    NoData = 0, // no recording (or it can no longer be read)
    Normal = 1, // frames of the open recording
    Rewinding = 2, // going back to the start of the recording
};

struct TPlaybackState {
    qint64 FReadPos = 0; // data position of the next read
    qint64 FSavedPos = 0; // data position of the frame on screen
    qint64 FStep = 0; // bytes per plain step at the chosen speed
    double FBytesPerStep = 0.0; // data bytes per track-bar position
    TViewState FViewState = TViewState::NoData;
    bool FStopped = false;
    bool FPaused = false;
    bool FStopRequested = false; // the run loop ends at its next test
    bool FAtEnd = false;
    bool FRestartPending = false;
    bool FResetting = false;
    bool FKeepFrame = false; // redraw the frame on screen instead of taking the read buffer
    bool FTrackChanging = false;
    bool FTrackSetByCode = false; // the track bar is being moved by the program, not by the user
    int FTrackMoved = 0;
    qint64 m_eventsTurnMs = 0; // when the run loop last processed events
};
