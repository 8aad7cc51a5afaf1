#include "recording/ValueConversion.h"

#include "common/MyTables.h"
#include "platform/Checked.h"

#include <cmath>

TWaveValues g_WaveValues{};

namespace {

long double SpectrumFactor(qint32 sensor, qint32 attFactor)
{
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

struct ChannelSettings
{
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
    return false;
}

} // namespace

qint32 LevelRelativeToZero(qint32 sample, qint32 scale, qint32 position)
{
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
    default:
        return At(ProbeFullScales, rangeIndex);
    }
}

double LevelToValue(qint32 sensor, qint32 rangeIndex, qint32 scale, bool plainUnits, qint32 attFactor, qint32 level)
{
    long double k;
    if (plainUnits) {
        k = sensor == 0 ? static_cast<long double>(attFactor) : 1.0L;
    } else {
        k = SpectrumFactor(sensor, attFactor);
    }
    const long double fs = SensorFullScale(sensor, rangeIndex);
    return static_cast<double>(fs / scale * level * k);
}

qint32 ValueToLevel(qint32 sensor, qint32 rangeIndex, qint32 scale, qint32 attFactor, double value)
{
    const long double perLevel = SensorFullScale(sensor, rangeIndex) / scale;
    long double levels = static_cast<long double>(value) / perLevel;
    if (sensor >= 0 && sensor <= 6)
        levels = levels / SpectrumFactor(sensor, attFactor);
    return CheckedFloor<qint32>(levels);
}

void FrameToValues(const TFrame &frame, int fileType, const TDLHeader &dl, const TPTHeader &pt, qint32 sensor,
                   bool plainUnits, int graphHeight, TWaveValues &values)
{
    ChannelSettings h{};
    if (!SettingsOf(fileType, dl, pt, h))
        return;
    const qint32 scale = CheckedSub(graphHeight, 1);
    for (int i = 0; i < kFrameSamples; ++i) {
        const TSamplePair &pair = frame[static_cast<size_t>(i)];
        const qint32 level1 = LevelRelativeToZero(pair.CH1, scale, (*h.Pos)[0]);
        const qint32 level2 = LevelRelativeToZero(pair.CH2, scale, (*h.Pos)[1]);
        values[0][static_cast<size_t>(i)] = LevelToValue(sensor, (*h.Vdiv)[0], scale, plainUnits,
                                                         At(ProbeAttFactors, (*h.ProbeAtt)[0]), level1);
        values[1][static_cast<size_t>(i)] = LevelToValue(sensor, (*h.Vdiv)[1], scale, plainUnits,
                                                         At(ProbeAttFactors, (*h.ProbeAtt)[1]), level2);
    }
}

void IfftToFrameLevels(TFrame &frameIfft, int fileType, const TDLHeader &dl, const TPTHeader &pt, qint32 sensor,
                       int graphHeight, const TWaveValues &values)
{
    ChannelSettings h{};
    if (!SettingsOf(fileType, dl, pt, h))
        return;
    const qint32 scale = CheckedSub(graphHeight, 1);
    for (int i = 0; i < kFrameSamples; ++i) {
        for (int c = 0; c < 2; ++c) {
            const qint32 zero = CheckedSub(CheckedSub(graphHeight, 2), (*h.Pos)[static_cast<size_t>(c)]);
            const qint32 l = ValueToLevel(sensor, (*h.Vdiv)[static_cast<size_t>(c)], scale,
                                          At(ProbeAttFactors, (*h.ProbeAtt)[static_cast<size_t>(c)]),
                                          values[static_cast<size_t>(c)][static_cast<size_t>(i)]);
            qint32 level = CheckedAdd(CheckedMul(2, l), zero);
            if (level > 255)
                level = 255;
            if (level < 0)
                level = 0;
            TSamplePair &pair = frameIfft[static_cast<size_t>(i)];
            (c == 0 ? pair.CH1 : pair.CH2) = static_cast<quint8>(level);
        }
    }
}
