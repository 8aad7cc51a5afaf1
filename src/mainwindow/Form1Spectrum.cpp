// The spectrum of the frame on screen: one transform run per frame, the waterfall row, the bin
// width and the chart's two series. The spectrum window's controls (window function, filter switch,
// frequency knobs) are read here and handed to the transform as plain values.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include <qcustomplot.h>

#include "mainwindow/Globals.h"
#include "platform/Checked.h"
#include "recording/ValueConversion.h"
#include "viewers/FFTViewer.h"
#include "viewers/core/QTVFFT.h"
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

void TForm1::ComputeSpectrum(int sensor)
{
    TSpectrumParams params;
    params.Sensor = sensor;
    params.FilterKind = FFftFilter;
    if (frmFFTViewer) {
        params.WindowFunc = frmFFTViewer->cmbWndFunc->currentIndex();
        params.FilterOn = frmFFTViewer->chkFilOn->isChecked();
        if (params.FilterOn)
            frmFFTViewer->FilterBandBins(params.Lo, params.Hi);
    }
    FrameToValues(FFrame, FFileType, FDLHeader, FPTHeader, sensor, false);
    TQTVFFT fft;
    fft.Compute(params, g_WaveValues, g_FFTValues);
    if (params.FilterOn)
        IfftToFrameLevels(FFrameIfft, FFileType, FDLHeader, FPTHeader, sensor);
    FillSpectrumSeries();
}

void TForm1::RefreshSpectrum(int sensor)
{
    ComputeSpectrum(sensor);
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
    return frmFFTViewer && frmFFTViewer->chkFilOn->isChecked();
}
