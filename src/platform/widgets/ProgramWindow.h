#pragma once
// The few steps every window of the program offers, each one calling that window's own routine, so
// that start-up, shut-down, the position snapshot of a capture and the capture itself treat every
// window alike; and what the main window tells every window, which a window that has no part in it
// leaves empty.
#include <QImage>
#include <QWidget>

class TProgramWindow {
public:
    // A window that is not printed now has no place among the captures.
    static constexpr int kNoCapture = -1;

    virtual ~TProgramWindow() = default;

    virtual QWidget *Window() = 0;
    // Its captions from the language file of this run; the built-in texts stay where it gives none.
    virtual void ApplyCaptions() = 0;
    // Its place at creation: the one kept from the last run, otherwise the middle of the screen.
    virtual void RestorePosition() = 0;
    // Keeps its place (and what else it keeps) for the next run; nothing for a window that keeps none.
    virtual void SavePosition() = 0;
    // Redraws what it shows from the state it draws from.
    virtual void RefreshFromState() = 0;
    // One of the views the user switches on and off (the spectrum and X-Y windows): a view that shows
    // is closed when the program ends, and its close handler saves its place.
    virtual bool IsView() const { return false; }
    // Where its picture goes among the captures (their index), while it is to be printed.
    virtual int CaptureSlot() const { return kNoCapture; }
    // Its picture for printing, in colour or in grey levels, taken after it was brought to the front.
    virtual QImage Capture(bool monochrome)
    {
        (void)monochrome;
        return {};
    }
    // What has the focus while it is captured.
    virtual QWidget *CaptureFocus() { return Window(); }

    // ---------------------------------------------------------------- what the main window tells
    // A recording was opened and its first frame is on screen; the run is not yet stopped for it.
    virtual void RecordingOpened() {}
    // Opening it is done: stopped at its first frame, the main window titled with its name; the
    // attached sensor is `sensor`.
    virtual void RecordingReady(int sensor) { (void)sensor; }
    // The attached sensor is now `sensor` (chosen in the list, or set from a recording's header).
    virtual void SensorChanged(int sensor) { (void)sensor; }
    // A frame's spectrum is on screen and due in the waterfalls of `channels` (0 CH1, 1 CH2, 2 both):
    // a frame that moves on, or a trigger hit.
    virtual void FrameShown(int channels) { (void)channels; }
    // A playback was finished: the search is off and the recording rewound to its first frame.
    virtual void PlaybackFinished() {}
};

// The steps that any caller may run on a window that may not exist (a window made alone in a test
// has no viewers).
inline bool IsShowing(TProgramWindow *window)
{
    return window != nullptr && window->Window()->isVisible();
}

inline void ShowWindow(TProgramWindow *window)
{
    if (window != nullptr)
        window->Window()->show();
}

// Its close handler switches its view off.
inline void CloseWindow(TProgramWindow *window)
{
    if (window != nullptr)
        window->Window()->close();
}

inline void RefreshWindow(TProgramWindow *window)
{
    if (window != nullptr)
        window->RefreshFromState();
}
