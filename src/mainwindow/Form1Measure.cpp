// Automatic measurements: MAX, MIN, P-P, MEAN, AVG, FPEAK and FFTMAX of the frame on screen.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QLabel>

#include "common/MyTables.h"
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

void TForm1::ClearCh1AmplitudeLabels()
{
    for (QLabel *label : {lblCH1Max, lblCH1Min, lblCH1PP, lblCH1Mean, lblCh1Avg}) label->setText(QString());
}

void TForm1::ClearCh2AmplitudeLabels()
{
    for (QLabel *label : {lblCH2Max, lblCH2Min, lblCH2PP, lblCH2Mean, lblCh2Avg}) label->setText(QString());
}

void TForm1::ClearCh1SpectrumLabels()
{
    lblCH1Fpeak->setText(QString());
    lblCH1FMax->setText(QString());
}

void TForm1::ClearCh2SpectrumLabels()
{
    lblCH2Fpeak->setText(QString());
    lblCH2FMax->setText(QString());
}

void TForm1::FillAmplitudeLabels(int sensor, int channel, long double fullScaleMilli)
{
    const meas::ChannelScale scale = meas::ScaleForChannel(sensor, fullScaleMilli, ChannelPos(channel));
    const meas::Amplitude a = meas::AmplitudeOf(scale, At(FLevelStats.low, channel), At(FLevelStats.high, channel));
    QLabel *maxLabel = channel == 0 ? lblCH1Max : lblCH2Max;
    QLabel *minLabel = channel == 0 ? lblCH1Min : lblCH2Min;
    QLabel *ppLabel = channel == 0 ? lblCH1PP : lblCH2PP;
    maxLabel->setText(meas::FormatFixed(g_FormatSettings, a.max, 2, scale.unit));
    minLabel->setText(meas::FormatFixed(g_FormatSettings, a.min, 2, scale.unit));
    ppLabel->setText(meas::FormatFixed(g_FormatSettings, a.peakToPeak, 2, scale.unit));
}

void TForm1::FillSpectrumLabels(int sensor, int channel)
{
    const meas::SpectrumPeak peak = meas::FindSpectrumPeak(At(g_FFTValues, channel));
    const meas::ScaledFrequency f = meas::ScaleFrequency(peak.bin * g_FreqStep);
    g_FreqUnit = f.unit;
    (channel == 0 ? lblCH1Fpeak : lblCH2Fpeak)->setText(meas::FormatFixed(g_FormatSettings, f.value, 2, f.unit));
    (channel == 0 ? lblCH1FMax : lblCH2FMax)
        ->setText(meas::FormatFixed(g_FormatSettings, peak.level, 3, At(DbUnitNames, sensor)));
}

void TForm1::UpdateMeasurements(int sensor)
{
    const long double fs1 = meas::GetFullScaleFromDivLabel(sensor, FDivText[0]);
    const long double fs2 = meas::GetFullScaleFromDivLabel(sensor, FDivText[1]);
    const bool fft = FCalcFFT;

    if (FAutoMeasure == TAutoMeasure::None) {
        ClearCh1AmplitudeLabels();
        ClearCh2AmplitudeLabels();
        ClearCh1SpectrumLabels();
        ClearCh2SpectrumLabels();
    } else if (FAutoMeasure == TAutoMeasure::Ch1) {
        if (FShowCh1) {
            UpdateMeanLabels(sensor, fs1, fs2);
            FillAmplitudeLabels(sensor, 0, fs1);
        } else {
            ClearCh1AmplitudeLabels();
        }
        ClearCh2AmplitudeLabels();
        if (fft && FShowCh1)
            FillSpectrumLabels(sensor, 0);
        else
            ClearCh1SpectrumLabels();
        ClearCh2SpectrumLabels();
    } else if (FAutoMeasure == TAutoMeasure::Ch2) {
        ClearCh1AmplitudeLabels();
        if (FShowCh2) {
            UpdateMeanLabels(sensor, fs1, fs2);
            FillAmplitudeLabels(sensor, 1, fs2);
        } else {
            ClearCh2AmplitudeLabels();
        }
        ClearCh1SpectrumLabels();
        if (fft && FShowCh2)
            FillSpectrumLabels(sensor, 1);
        else
            ClearCh2SpectrumLabels();
    } else if (FAutoMeasure == TAutoMeasure::Both) {
        UpdateMeanLabels(sensor, fs1, fs2);
        if (FShowCh1)
            FillAmplitudeLabels(sensor, 0, fs1);
        else
            ClearCh1AmplitudeLabels();
        if (FShowCh2)
            FillAmplitudeLabels(sensor, 1, fs2);
        else
            ClearCh2AmplitudeLabels();
        if (fft) {
            if (FShowCh1)
                FillSpectrumLabels(sensor, 0);
            else
                ClearCh1SpectrumLabels();
            if (FShowCh2)
                FillSpectrumLabels(sensor, 1);
            else
                ClearCh2SpectrumLabels();
        } else {
            ClearCh1SpectrumLabels();
            ClearCh2SpectrumLabels();
        }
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
