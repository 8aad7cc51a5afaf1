#include "mainwindow/core/CursorReadout.h"

#include "common/MyTables.h"
#include "platform/Checked.h"

namespace cursorval {

double LevelRowValue(int sensor, int vdiv, int pos, int probeAtt, int row)
{
    long double fullScale = 0;
    long double factor = 1;
    switch (sensor) {
    case 0:
        fullScale = At(ProbeFullScales, vdiv);
        factor = At(ProbeAttFactors, probeAtt);
        break;
    case 1: fullScale = At(Sensor1FullScales, vdiv); break;
    case 2: fullScale = At(Sensor2FullScales, vdiv); break;
    case 3: fullScale = At(Sensor3FullScales, vdiv); break;
    case 4: fullScale = At(Sensor4FullScales, vdiv); break;
    default: fullScale = At(ProbeFullScales, vdiv); break;
    }
    const long double rel = static_cast<long double>(row) - (255 - static_cast<long double>(pos));
    return static_cast<double>(fullScale / 256 * rel * factor);
}

double ColumnTimeUs(int column, double sampleIntervalUs)
{
    return static_cast<double>((static_cast<long double>(column) - 512) * sampleIntervalUs);
}

double CursorFrequencyMHz(double distanceUs)
{
    return distanceUs > 0 ? 1.0 / distanceUs : 0.0;
}

} // namespace cursorval
