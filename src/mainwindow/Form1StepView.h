#pragma once
// The main window's side of a playback or search step: the open recording it reads and where the
// frame it shows is drawn.
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "mainwindow/core/FrameReader.h"
#include "mainwindow/core/PlaybackSteps.h"

#include <QFile>

class Form1StepView : public playback::TStepView {
public:
    explicit Form1StepView(TForm1 &form) : m_form(form) {}
    void ShowFrame() override { m_form.RefreshWaveform(true); }
    void EndOfDataMarked() override { m_form.SetFileMenuEnabled(true); }

private:
    TForm1 &m_form;
};

// The open recording (none: nothing can be read), as far as its data part went when it was opened.
inline TDeviceFrameReader Form1DataReader(const TForm1 &form)
{
    return TDeviceFrameReader(g_DataStream, g_HeaderSize, form.FDataSize);
}

// The records a step of the window works on.
inline playback::TStepRecords Form1StepRecords(TForm1 &form)
{
    return {form, form, form};
}
