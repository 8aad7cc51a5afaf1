/*
 * Turns cursor rows and columns into physical values, times and a frequency.
 */
#include "mainwindow/core/CursorReadout.h"

#include "common/MyTables.h"
#include "platform/Checked.h"
#include "recording/ValueConversion.h"

namespace cursorval {

double LevelRowValue(int sensor, int vdiv, int pos, int probeAtt, int row)
{
    const long double fullScale = SensorFullScale(sensor, vdiv);
    const long double factor = sensor == 0 ? At(ProbeAttFactors, probeAtt) : 1;
    // Row 255 - pos is the zero level: with pos 127, row 128 reads 0 and row 160 reads 32/256 of
    // full scale.
    const long double rel = static_cast<long double>(row) - (255 - static_cast<long double>(pos));
    return static_cast<double>(fullScale / 256 * rel * factor);
}

double ColumnTimeUs(int column, double sampleIntervalUs)
{
    return static_cast<double>((static_cast<long double>(column) - 512) * sampleIntervalUs);
}

double CursorFrequencyMHz(double distanceUs)
{
    // A zero or negative distance gives 0 instead of being divided by.
    return distanceUs > 0 ? 1.0 / distanceUs : 0.0;
}

} // namespace cursorval
