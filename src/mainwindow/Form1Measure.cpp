// Automatic measurements: MAX, MIN, P-P, MEAN, AVG, FPEAK and FFTMAX of the frame on screen.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QLabel>

#include "common/MyTables.h"
#include "mainwindow/MeasReadouts.h"
#include "mainwindow/core/Measurements.h"
#include "platform/Checked.h"
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"
#include "viewers/core/SpectrumGlobals.h"

namespace {

const quint8 *pairBytes(const TFrame &frame)
{
    return reinterpret_cast<const quint8 *>(frame.data());
}

} // namespace

int TForm1::ChannelPos(int channel) const
{
    return FFileType == kFileTypePT ? At(FPTHeader.Pos, channel) : At(FDLHeader.Pos, channel);
}

void TForm1::UpdateFrameStatistics(int sensor)
{
    // MAX and MIN describe the block read last, which after a pause is the one after the frame on
    // screen; MEAN (below) describes the frame on screen.
    RunFrameChain(sensor, {.Statistics = true});
    UpdateMeasurements(sensor);
}

long double TForm1::SampleToValue(int sample, long double fullScale, long double offset)
{
    return meas::SampleToValue(sample, fullScale, offset);
}

void TForm1::ClearReadouts(int channel, bool spectrum)
{
    for (const TMeasReadout &r : kMeasReadouts)
        if (r.Channel == channel && r.NeedsSpectrum == spectrum)
            (this->*r.Value)->setText(QString());
}

void TForm1::ClearCh1AmplitudeLabels()
{
    ClearReadouts(0, false);
}

void TForm1::ClearCh2AmplitudeLabels()
{
    ClearReadouts(1, false);
}

void TForm1::ClearCh1SpectrumLabels()
{
    ClearReadouts(0, true);
}

void TForm1::ClearCh2SpectrumLabels()
{
    ClearReadouts(1, true);
}

void TForm1::FillAmplitudeLabels(int sensor, int channel, long double fullScaleMilli)
{
    const meas::ChannelScale scale = meas::ScaleForChannel(sensor, fullScaleMilli, ChannelPos(channel));
    const meas::Amplitude a = meas::AmplitudeOf(scale, At(FLevelStats.low, channel), At(FLevelStats.high, channel));
    MeasValueLabel(*this, channel, TMeasKind::Max)->setText(meas::FormatFixed(g_FormatSettings, a.max, 2, scale.unit));
    MeasValueLabel(*this, channel, TMeasKind::Min)->setText(meas::FormatFixed(g_FormatSettings, a.min, 2, scale.unit));
    MeasValueLabel(*this, channel, TMeasKind::PeakToPeak)
        ->setText(meas::FormatFixed(g_FormatSettings, a.peakToPeak, 2, scale.unit));
}

void TForm1::FillSpectrumLabels(int sensor, int channel)
{
    const meas::SpectrumPeak peak = meas::FindSpectrumPeak(At(g_FFTValues, channel));
    const meas::ScaledFrequency f = meas::ScaleFrequency(peak.bin * g_FreqStep);
    g_FreqUnit = f.unit;
    MeasValueLabel(*this, channel, TMeasKind::FPeak)->setText(meas::FormatFixed(g_FormatSettings, f.value, 2, f.unit));
    MeasValueLabel(*this, channel, TMeasKind::FftMax)
        ->setText(meas::FormatFixed(g_FormatSettings, peak.level, 3, At(DbUnitNames, sensor)));
}

void TForm1::UpdateMeasurements(int sensor)
{
    const std::array<long double, 2> fullScale = {meas::GetFullScaleFromDivLabel(sensor, FDivText[0]),
                                                  meas::GetFullScaleFromDivLabel(sensor, FDivText[1])};
    const std::array<bool, 2> shown = {FShowCh1, FShowCh2};
    const bool both = FAutoMeasure == TAutoMeasure::Both;
    // A channel's values are filled while it is measured and shown, its spectrum values while the
    // spectrum is computed too; any other group is emptied. MEAN and AVG of both channels are written
    // before the amplitudes of the one measured channel when it is shown, or in BOTH before CH1's.
    for (int channel = 0; channel < 2; ++channel) {
        const bool fill = MeasuresChannel(FAutoMeasure, channel) && At(shown, channel);
        if (both ? channel == 0 : fill)
            UpdateMeanLabels(sensor, fullScale[0], fullScale[1]);
        if (fill)
            FillAmplitudeLabels(sensor, channel, At(fullScale, channel));
        else
            channel == 0 ? ClearCh1AmplitudeLabels() : ClearCh2AmplitudeLabels();
    }
    for (int channel = 0; channel < 2; ++channel) {
        if (FCalcFFT && MeasuresChannel(FAutoMeasure, channel) && At(shown, channel))
            FillSpectrumLabels(sensor, channel);
        else
            channel == 0 ? ClearCh1SpectrumLabels() : ClearCh2SpectrumLabels();
    }
}

void TForm1::UpdateMeanLabels(int sensor, long double fullScale1, long double fullScale2)
{
    const meas::ChannelScale s1 = meas::ScaleForChannel(sensor, fullScale1, ChannelPos(0));
    const meas::ChannelScale s2 = meas::ScaleForChannel(sensor, fullScale2, ChannelPos(1));
    // The MEAN describes the frame on screen, like MAX and MIN.
    const long double mean1 = meas::MeanOf(pairBytes(FFrame), 0, s1);
    const long double mean2 = meas::MeanOf(pairBytes(FFrame), 1, s2);
    lblCH1Mean->setText(NumberText(mean1, 2) + s1.unit);
    lblCH2Mean->setText(NumberText(mean2, 2) + s2.unit);

    meas::StoreMeans(FMeanHist, FMeanHistIndex, static_cast<double>(mean1), static_cast<double>(mean2),
                     FSkipMeanHistory);

    if (MeasuresChannel(FAutoMeasure, 0) && FShowCh1) {
        lblCh1Avg->setText(NumberText(meas::AverageOf(FMeanHist[0]), 2) + s1.unit);
    } else {
        lblCh1Avg->setText(QString());
    }
    if (MeasuresChannel(FAutoMeasure, 1) && FShowCh2) {
        lblCh2Avg->setText(NumberText(meas::AverageOf(FMeanHist[1]), 2) + s2.unit);
    } else {
        lblCh2Avg->setText(QString());
    }
    FSkipMeanHistory = false;
}
