#pragma once
// Sample levels to physical values and back.
//
// Two modes: plain units (V for the probe with its probe ratio and for sensors 5 and 6, G for
// sensors 1..4) and spectrum input (the plain value times a fixed factor per sensor). One level
// is 1/Scale of the channel's full scale; a channel's zero lies at level (Scale - 1) - position.
// All arithmetic is done in long double; the value arrays hold doubles.
#include "recording/Header.h"

#include <array>

constexpr int kGraphHeight = 257; // rows of the scope graph; Scale = height - 1

using TWaveValues = std::array<std::array<double, kFrameSamples>, 2>;

// Spectrum-input factors of the sensors 1..4, 5 and 6.
constexpr long double kAccelSpectrumFactor = 980000.0L;
constexpr long double kSensor5SpectrumFactor = 143266.5L;
constexpr long double kSensor6SpectrumFactor = 46296.3L;

// Sample - ((Scale - 1) - Position): the level above the channel's zero line.
qint32 LevelRelativeToZero(qint32 sample, qint32 scale, qint32 position);

// Full scale of the range index for the sensor (V or G); throws RangeError for a range outside 0..7.
long double SensorFullScale(qint32 sensor, qint32 rangeIndex);

// FS(sensor, range) / Scale * Level * k, with k of the mode chosen by plainUnits.
double LevelToValue(qint32 sensor, qint32 rangeIndex, qint32 scale, bool plainUnits, qint32 attFactor, qint32 level);

// Floor(Value / (FS / Scale) / k) with the spectrum-input k (no division for a sensor outside 0..6).
qint32 ValueToLevel(qint32 sensor, qint32 rangeIndex, qint32 scale, qint32 attFactor, double value);

// Fills `values` from the frame with the header of fileType (0 DL, 1 PT; any other: nothing written).
void FrameToValues(const TFrame &frame, int fileType, const TDLHeader &dl, const TPTHeader &pt, qint32 sensor,
                   bool plainUnits, int graphHeight, TWaveValues &values);

// Display levels of the filtered waveform in `values`: 2 * ValueToLevel(...) + zero level, clamped to
// 0..255. The doubling makes up for the one-sided inverse transform, which yields half the amplitude.
void IfftToFrameLevels(TFrame &frameIfft, int fileType, const TDLHeader &dl, const TPTHeader &pt, qint32 sensor,
                       int graphHeight, const TWaveValues &values);
