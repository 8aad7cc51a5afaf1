/*
 * Turns raw 8-bit samples into scaled values for the automatic measurements. A channel's full
 * scale comes from its V/div text (GetFullScaleFromDivLabel) and is combined with the channel's
 * position (ScaleForChannel). The resulting ChannelScale drives SampleToValue, AmplitudeOf and
 * MeanOf. The per-frame means feed the AVG ring through StoreMeans and are read back with
 * AverageOf.
 */
#include "mainwindow/core/Measurements.h"

#include "common/MyTables.h"
#include "platform/Checked.h"

#include <cmath>

namespace meas {

namespace {

template <typename Names, typename Scales>
long double LookUp(const Names &names, const Scales &scales, int entries, const QString &label)
{
    // A linear scan over the first `entries` rows: the first exact match wins.
    for (int i = 0; i < entries; ++i) {
        if (At(names, i) == label) {
            return static_cast<long double>(At(scales, i));
        }
    }
    return 0;
}

} // namespace

long double GetFullScaleFromDivLabel(int sensor, const QString &label)
{
    switch (sensor) {
    case 0:
        return LookUp(ProbeDivNames, ProbeFullScalesMilli, 14, label);
    case 1:
        return LookUp(Sensor1DivNames, Sensor1FullScalesMilli, 8, label);
    case 2:
        return LookUp(Sensor2DivNames, Sensor2FullScalesMilli, 8, label);
    case 3:
        return LookUp(Sensor3DivNames, Sensor3FullScalesMilli, 8, label);
    case 4:
        return LookUp(Sensor4DivNames, Sensor4FullScalesMilli, 8, label);
    // Any other sensor, 5 and 6 included, searches only the first 8 probe rows, not all 14.
    default:
        return LookUp(ProbeDivNames, ProbeFullScalesMilli, 8, label);
    }
}

ChannelScale ScaleForChannel(int sensor, long double fullScaleMilli, int pos)
{
    ChannelScale scale;
    scale.fullScale = fullScaleMilli;
    // Offset of the zero line at level 255 - pos. For example, 800 mV with pos 127 gives 800 / 256
    // x 128 = 400 mV.
    scale.offset = fullScaleMilli / 256 * (255 - pos);
    // Exactly 1000 milli-units already switches to the big unit, so 2000 mV becomes 2 V with its
    // offset divided the same way.
    if (fullScaleMilli < 1000) {
        scale.unit = At(SmallUnitNames, sensor);
    } else {
        scale.unit = At(BigUnitNames, sensor);
        scale.fullScale /= 1000;
        scale.offset /= 1000;
    }
    return scale;
}

long double SampleToValue(int sample, long double fullScale, long double offset)
{
    // With full scale 800 and offset 400, sample 255 gives 796.875 - 400 = 396.875.
    return fullScale / 256 * sample - offset;
}

Amplitude AmplitudeOf(const ChannelScale &scale, int lowLevel, int highLevel)
{
    Amplitude a;
    a.max = SampleToValue(highLevel, scale.fullScale, scale.offset);
    a.min = SampleToValue(lowLevel, scale.fullScale, scale.offset);
    // The absolute value keeps the peak-to-peak non-negative even when lowLevel is above
    // highLevel.
    a.peakToPeak = std::fabs(a.max - a.min);
    return a;
}

long double MeanOf(const quint8 *pairs, int channel, const ChannelScale &scale)
{
    CheckIndex(channel, 2);
    long double sum = 0;
    for (int i = 0; i < kFrameSamples; ++i) {
        // The pairs are interleaved, so channel 0 reads the even bytes and channel 1 the odd ones.
        sum += SampleToValue(pairs[2 * i + channel], scale.fullScale, scale.offset);
    }
    return sum / kFrameSamples;
}

void StoreMeans(double (&history)[2][kMeanHistorySize], int &index, double mean1, double mean2, bool skip)
{
    // A repeated frame leaves the ring untouched unless the index is at slot 0.
    if (skip && index != 0) {
        return;
    }
    At(history[0], index) = mean1;
    At(history[1], index) = mean2;
    // The index advances only for new frames and wraps from 127 back to 0.
    if (!skip) {
        index = index + 1 == kMeanHistorySize ? 0 : index + 1;
    }
}

long double AverageOf(const double (&ring)[kMeanHistorySize])
{
    long double sum = 0;
    for (double v : ring) {
        sum += v;
    }
    // The sum is always divided by 128, so a ring that is only partly filled is pulled toward 0.
    return sum / kMeanHistorySize;
}

SpectrumPeak FindSpectrumPeak(const std::array<double, kFrameSamples> &spectrum)
{
    SpectrumPeak peak;
    // Bin 0 is never considered.
    for (int i = 1; i <= 511; ++i) {
        if (spectrum[i] > peak.level) {
            peak.level = spectrum[i];
            peak.bin = i;
        }
    }
    return peak;
}

ScaledFrequency ScaleFrequency(double hertz)
{
    // For example, 1500000 Hz becomes 1.5 MHz, while 999999 Hz stays below the threshold and
    // becomes 999.999 KHz.
    if (hertz >= 1000000)
        return {hertz / 1000000, QStringLiteral("MHz")};
    if (hertz >= 1000)
        return {hertz / 1000, QStringLiteral("KHz")};
    return {hertz, QStringLiteral("Hz")};
}

QString FormatFixed(const QLocale &locale, long double value, int decimals, const QString &unit)
{
    // Plain digits and a plain minus sign in every locale; only the decimal separator is the user's.
    // An exact tie rounds away from zero.
    if (std::isnan(value))
        return QStringLiteral("NAN") + unit;
    if (std::isinf(value))
        return (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF")) + unit;
    // QString::number formats independently of the locale, so only the '.' has to be swapped for
    // the locale's separator.
    QString text = QString::number(static_cast<double>(value), 'f', decimals);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text + unit;
}

} // namespace meas
