// The work on the frame on screen through the frame chain, and the spectrum's part of it: one
// transform run per frame, the waterfall row and the bin width; the spectrum window draws the chart's
// two series from the result. The chain takes the spectrum window's settings record; it reads no window.
#include "mainwindow/Form1.h"

#include "mainwindow/ProgramWindows.h"
#include "recording/ValueConversion.h"
#include "viewers/core/FrameChain.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/SpectrumRules.h"

void TForm1::RunFrameChain(int sensor, const TFrameSteps &steps)
{
    ::RunFrameChain({FFrame, FReadBuf, FFileType, FDLHeader, FPTHeader, sensor, g_FFTViewerSettings, steps},
                    {FLevelStats, g_WaveValues, g_FFTValues, FFrameIfft, FXYPoints});
}

void TForm1::ComputeSpectrum(int sensor)
{
    RunFrameChain(sensor, {.Spectrum = true});
    FillSpectrumSeries();
}

void TForm1::RefreshSpectrum(int sensor)
{
    ComputeSpectrum(sensor);
    AddSpectrumWaterfallRow();
}

void TForm1::AddSpectrumWaterfallRow()
{
    const int which =
        WaterfallRowChannels({FStopped, FTrackChanging, FTrigSearch, FFrameHasTrigger, FShowCh1, FShowCh2});
    if (which != kNoWaterfallRow)
        TellWindows(&TProgramWindow::FrameShown, which);
}

void TForm1::UpdateFftBinWidth()
{
    g_FreqStep = FftBinWidth(FFileType, FDLHeader, FPTHeader, g_FreqStep);
}

void TForm1::FillSpectrumSeries()
{
    RefreshWindow(SpectrumView());
}
