/*
 * Converts per channel between stored sample levels and physical values. A level's value is FS /
 * Scale × level × k, where FS comes from the sensor's full-scale table at the volt/div index,
 * Scale is the graph height minus 1, and k depends on the sensor and the mode. The frame
 * conversions take Vdiv, Pos and ProbeAtt once per channel from the header of the file's kind.
 * They compute each channel's scale and zero offset once, then apply them to all kFrameSamples
 * pairs. IfftToFrameLevels takes the reverse path and clamps into a byte; integer steps go through
 * the Checked helpers.
 */
#include "recording/ValueConversion.h"

#include "common/MyTables.h"
#include "platform/Checked.h"

#include <cmath>

namespace {

long double SpectrumFactor(qint32 sensor, qint32 attFactor)
{
    // Sensor 0 uses the probe attenuation factor and sensors 1..4 share one factor. Any sensor
    // outside 0..6 gives 1.
    switch (sensor) {
    case 0:
        return attFactor;
    case 1:
    case 2:
    case 3:
    case 4:
        return kAccelSpectrumFactor;
    case 5:
        return kSensor5SpectrumFactor;
    case 6:
        return kSensor6SpectrumFactor;
    default:
        return 1.0L;
    }
}

struct ChannelSettings {
    const std::array<qint32, 2> *Vdiv;
    const std::array<qint32, 2> *Pos;
    const std::array<qint32, 2> *ProbeAtt;
};

bool SettingsOf(int fileType, const TDLHeader &dl, const TPTHeader &pt, ChannelSettings &out)
{
    if (fileType == kFileTypeDL) {
        out = {&dl.Vdiv, &dl.Pos, &dl.ProbeAtt};
        return true;
    }
    if (fileType == kFileTypePT) {
        out = {&pt.Vdiv, &pt.Pos, &pt.ProbeAtt};
        return true;
    }
    // For an unknown file type, the frame functions return without touching their output.
    return false;
}

} // namespace

qint32 LevelRelativeToZero(qint32 sample, qint32 scale, qint32 position)
{
    // sample - (scale - 1 - position): with scale 255 and position 100, sample 0 gives 0 - 154 =
    // -154.
    return CheckedSub(sample, CheckedSub(CheckedSub(scale, 1), position));
}

long double SensorFullScale(qint32 sensor, qint32 rangeIndex)
{
    switch (sensor) {
    case 1:
        return At(Sensor1FullScales, rangeIndex);
    case 2:
        return At(Sensor2FullScales, rangeIndex);
    case 3:
        return At(Sensor3FullScales, rangeIndex);
    case 4:
        return At(Sensor4FullScales, rangeIndex);
    // Sensor 0 and any sensor outside 1..4 read the probe table.
    default:
        return At(ProbeFullScales, rangeIndex);
    }
}

namespace {

// What turns one channel's levels into values and back: FS / Scale and k, found once per channel
// rather than once per sample. The per-sample arithmetic is the same as written out in full.
struct ChannelScale {
    long double perLevel; // FS / Scale
    long double k; // factor of the mode (to values) or spectrum-input factor (back to levels)
    bool divideByK; // back to levels: only sensors 0..6 divide by k
};

ChannelScale ToValueScale(qint32 sensor, qint32 rangeIndex, qint32 scale, bool plainUnits, qint32 attFactor)
{
    long double k;
    if (plainUnits) {
        // In plain units only sensor 0 applies the attenuation factor; other sensors use 1. The
        // other mode uses the spectrum factor.
        k = sensor == 0 ? static_cast<long double>(attFactor) : 1.0L;
    } else {
        k = SpectrumFactor(sensor, attFactor);
    }
    return {SensorFullScale(sensor, rangeIndex) / scale, k, false};
}

double ScaledValue(const ChannelScale &s, qint32 level)
{
    return static_cast<double>(s.perLevel * level * s.k);
}

ChannelScale ToLevelScale(qint32 sensor, qint32 rangeIndex, qint32 scale, qint32 attFactor)
{
    // Only sensors 0..6 divide by k when converting back to levels.
    return {SensorFullScale(sensor, rangeIndex) / scale, SpectrumFactor(sensor, attFactor), sensor >= 0 && sensor <= 6};
}

qint32 ScaledLevel(const ChannelScale &s, double value)
{
    long double levels = static_cast<long double>(value) / s.perLevel;
    if (s.divideByK)
        levels = levels / s.k;
    // Floors toward negative infinity, so -2.5 levels gives -3.
    return CheckedFloor<qint32>(levels);
}

} // namespace

double LevelToValue(qint32 sensor, qint32 rangeIndex, qint32 scale, bool plainUnits, qint32 attFactor, qint32 level)
{
    return ScaledValue(ToValueScale(sensor, rangeIndex, scale, plainUnits, attFactor), level);
}

qint32 ValueToLevel(qint32 sensor, qint32 rangeIndex, qint32 scale, qint32 attFactor, double value)
{
    return ScaledLevel(ToLevelScale(sensor, rangeIndex, scale, attFactor), value);
}

void FrameToValues(const TFrame &frame, int fileType, const TDLHeader &dl, const TPTHeader &pt, qint32 sensor,
                   bool plainUnits, int graphHeight, TWaveValues &values)
{
    ChannelSettings h{};
    if (!SettingsOf(fileType, dl, pt, h))
        return;
    const qint32 scale = CheckedSub(graphHeight, 1);
    ChannelScale channel[2];
    qint32 zero[2]; // the level of sample 0 above the zero line
    for (std::size_t c = 0; c < 2; ++c) {
        channel[c] = ToValueScale(sensor, (*h.Vdiv)[c], scale, plainUnits, At(ProbeAttFactors, (*h.ProbeAtt)[c]));
        // The offset of level 0 from the zero line, added to each raw sample before scaling.
        zero[c] = LevelRelativeToZero(0, scale, (*h.Pos)[c]);
    }
    for (std::size_t i = 0; i < kFrameSamples; ++i) {
        const TSamplePair &pair = frame[i];
        values[0][i] = ScaledValue(channel[0], CheckedAdd(static_cast<qint32>(pair.CH1), zero[0]));
        values[1][i] = ScaledValue(channel[1], CheckedAdd(static_cast<qint32>(pair.CH2), zero[1]));
    }
}

void IfftToFrameLevels(TFrame &frameIfft, int fileType, const TDLHeader &dl, const TPTHeader &pt, qint32 sensor,
                       int graphHeight, const TWaveValues &values)
{
    ChannelSettings h{};
    if (!SettingsOf(fileType, dl, pt, h))
        return;
    const qint32 scale = CheckedSub(graphHeight, 1);
    ChannelScale channel[2];
    qint32 zero[2];
    for (std::size_t c = 0; c < 2; ++c) {
        channel[c] = ToLevelScale(sensor, (*h.Vdiv)[c], scale, At(ProbeAttFactors, (*h.ProbeAtt)[c]));
        // Each level is 2 × the scaled value plus (graphHeight - 2 - Pos), then clamped to 0..255.
        // With graphHeight 256 and Pos 100 the offset is 154, so a scaled value of 10 gives 174.
        zero[c] = CheckedSub(CheckedSub(graphHeight, 2), (*h.Pos)[c]);
    }
    for (std::size_t i = 0; i < kFrameSamples; ++i) {
        for (std::size_t c = 0; c < 2; ++c) {
            qint32 level = CheckedAdd(CheckedMul(2, ScaledLevel(channel[c], values[c][i])), zero[c]);
            if (level > 255)
                level = 255;
            if (level < 0)
                level = 0;
            TSamplePair &pair = frameIfft[i];
            (c == 0 ? pair.CH1 : pair.CH2) = static_cast<quint8>(level);
        }
    }
}
