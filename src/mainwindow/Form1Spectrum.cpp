// The work on the frame on screen through the frame chain, and the spectrum's part of it: one
// transform run per frame, the waterfall row, the bin width and the chart's two series. The spectrum
// window hands its settings over as values; the chain reads no window.
#include "mainwindow/Form1.h"

#include <QAction>

#include <qcustomplot.h>

#include "mainwindow/Globals.h"
#include "platform/Checked.h"
#include "recording/ValueConversion.h"
#include "viewers/FFTViewer.h"
#include "viewers/core/FrameChain.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/SpectrumRules.h"

namespace {

// Overwrites the values of the series' 512 existing points: the levels of bins 0..511, or the
// hidden level when the channel is not shown.
void FillSeries(QCPGraph *series, const std::array<double, kFftSize> &levels, bool shown)
{
    QSharedPointer<QCPGraphDataContainer> data = series->data();
    CheckIndex(kSpectrumBins - 1, static_cast<std::size_t>(data->size()));
    auto point = data->begin();
    for (int i = 0; i < kSpectrumBins; ++i, ++point)
        point->value = shown ? levels[static_cast<std::size_t>(i)] : kHiddenSeriesDb;
}

} // namespace

void TForm1::RunFrameChain(int sensor, const TFrameSteps &steps)
{
    TSpectrumSettings spectrum;
    if (steps.Spectrum && frmFFTViewer)
        spectrum = frmFFTViewer->SpectrumSettings();
    spectrum.FilterKind = FFftFilter;
    ::RunFrameChain({FFrame, FReadBuf, FFileType, FDLHeader, FPTHeader, sensor, spectrum, steps},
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
    if (which != kNoWaterfallRow && frmFFTViewer)
        frmFFTViewer->AddWaterfallRow(which);
}

void TForm1::UpdateFftBinWidth()
{
    g_FreqStep = FftBinWidth(FFileType, FDLHeader, FPTHeader, g_FreqStep);
}

void TForm1::FillSpectrumSeries()
{
    if (!frmFFTViewer)
        return;
    FillSeries(frmFFTViewer->FFTSeriesCH1, g_FFTValues[0],
               FDisplayChoice == TDisplayChoice::Ch1 || FDisplayChoice == TDisplayChoice::Both);
    FillSeries(frmFFTViewer->FFTSeriesCH2, g_FFTValues[1],
               FDisplayChoice == TDisplayChoice::Ch2 || FDisplayChoice == TDisplayChoice::Both);
    frmFFTViewer->InvalidateSeries();
}

bool TForm1::SpectrumFilterOn() const
{
    return frmFFTViewer && frmFFTViewer->FilterOn();
}
