#pragma once
// What the other windows (the spectrum and X-Y windows, the print preview, the capture and CSV
// steps) need of the main window: its state records and the few operations they call. The main
// window implements it; the others never see the main window's class.
#include "mainwindow/core/RecordingState.h"
#include "mainwindow/core/ViewSettings.h"
#include "output/core/CaptureRecord.h"
#include "recording/Header.h"

class TMainWindowLink {
public:
    // Its state.
    virtual TViewSettings &View() = 0;
    virtual const TRecordingState &Recording() const = 0;
    virtual TCaptures &Captures() = 0;

    // Its operations.
    virtual void RefreshWaveform(bool takeFrame) = 0; // the frame on screen drawn again
    virtual void SetWaveSelectEnabled(bool enabled) = 0; // RAW / IFFT / BOTH
    virtual void SelectRawWave() = 0; // RAW chosen, as a click on it
    virtual void SetCalculationChecks(bool fft, bool xy) = 0; // the Calculation menu
    virtual void UpdateControlStates() = 0;
    virtual void ClearCh1SpectrumLabels() = 0; // the peak frequency and level readouts of CH1
    virtual void ClearCh2SpectrumLabels() = 0;
    virtual void SetStatusText(const QString &text) = 0; // the status bar's hint panel

protected:
    TMainWindowLink() = default;
    ~TMainWindowLink() = default;
};

// The main window (the global Form1) while it exists, else null. Defined with the main window.
TMainWindowLink *MainWindowLink();
