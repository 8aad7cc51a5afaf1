#pragma once
// The automatic measurements of the frame on screen: level statistics, amplitudes, the mean, the
// AVG ring of means and the strongest spectral line.
#include "recording/Header.h"
#include "recording/LevelStats.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>

namespace meas {

constexpr int kMeanHistorySize = 128;

// Full scale of eight divisions in mV or mG for the V/div (G/div) text shown on the settings line:
// the text is looked up exactly in the sensor's division table; 0 when it is not there.
long double GetFullScaleFromDivLabel(int sensor, const QString &label);

// A channel's values in the unit chosen by its full scale: below 1000 milli-units they stay in mV
// (mG), from 1000 on they are divided by 1000 and shown in V (G).
struct ChannelScale {
    long double fullScale = 0; // in the chosen unit
    long double offset = 0; // value of the channel's zero line (level 255 - Pos) in that unit
    QString unit;
};
ChannelScale ScaleForChannel(int sensor, long double fullScaleMilli, int pos);

// fullScale / 256 x sample - offset.
long double SampleToValue(int sample, long double fullScale, long double offset);

struct Amplitude {
    long double max = 0;
    long double min = 0;
    long double peakToPeak = 0;
};
Amplitude AmplitudeOf(const ChannelScale &scale, int lowLevel, int highLevel);

// Mean of one channel of the kFrameSamples pairs, summed in extended precision.
long double MeanOf(const quint8 *pairs, int channel, const ChannelScale &scale);

// The AVG ring: one MEAN per channel per frame. With `skip` set the frame is shown again and its
// MEANs only overwrite slot 0 while the next slot is 0.
void StoreMeans(double (&history)[2][kMeanHistorySize], int &index, double mean1, double mean2, bool skip);
// Sum of all 128 slots of one ring divided by 128 (unwritten slots count as 0).
long double AverageOf(const double (&ring)[kMeanHistorySize]);

// Strongest line among bins 1..511 (strictly greater wins, so the lowest bin of equal maxima);
// bin 1 at -200 when no bin is above -200.
struct SpectrumPeak {
    int bin = 1;
    double level = -200.0;
};
SpectrumPeak FindSpectrumPeak(const std::array<double, kFrameSamples> &spectrum);

// A frequency in hertz scaled to MHz, KHz or Hz.
struct ScaledFrequency {
    double value = 0;
    QString unit;
};
ScaledFrequency ScaleFrequency(double hertz);

// printf-style fixed-point text with the locale's decimal separator and no grouping, the unit
// directly behind: FormatFixed(12.5, 2, "mV") is "12.50mV". Digits and the minus sign stay plain
// ASCII in every locale.
QString FormatFixed(const QLocale &locale, long double value, int decimals, const QString &unit);

} // namespace meas
