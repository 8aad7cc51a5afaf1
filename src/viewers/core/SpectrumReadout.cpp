/*
 * Formats the spectrum window's frequency and level readouts and picks the level-range lists by
 * sensor. ApplyLevelRange drives a TLevelAxis whose setters refuse a maximum below the minimum, so
 * it collapses both ends before setting the new ones.
 */
#include "viewers/core/SpectrumReadout.h"

#include "common/MyTables.h"
#include "mainwindow/core/Measurements.h"
#include "platform/Checked.h"

namespace spectrum {

FrequencyReadout FrequencyText(long double hertz, const QLocale &locale)
{
    // The comparisons are strict, so exactly 1000000 Hz reads "1000.000 KHz".
    if (hertz > 1000000.0L)
        return {meas::FormatFixed(locale, hertz / 1000000.0L, 3, QStringLiteral(" MHz")), QStringLiteral("MHz")};
    if (hertz > 1000.0L)
        return {meas::FormatFixed(locale, hertz / 1000.0L, 3, QStringLiteral(" KHz")), QStringLiteral("KHz")};
    return {meas::FormatFixed(locale, hertz, 3, QStringLiteral(" Hz")), QStringLiteral("Hz")};
}

QString LevelText(long double level, int sensor, const QLocale &locale)
{
    // The sensor indexes DbUnitNames, so At range-checks it here.
    return meas::FormatFixed(locale, level, 3, QLatin1Char(' ') + At(DbUnitNames, sensor));
}

const std::array<QString, 7> &DbMaxNames(int sensor)
{
    return sensor == 0 ? VoltDbMaxNames : SensorDbMaxNames;
}

const std::array<QString, 7> &DbMinNames(int sensor)
{
    return sensor == 0 ? VoltDbMinNames : SensorDbMinNames;
}

int DbMaxValue(int sensor, int index)
{
    return At(sensor == 0 ? VoltDbMaxValues : SensorDbMaxValues, index);
}

int DbMinValue(int sensor, int index)
{
    return At(sensor == 0 ? VoltDbMinValues : SensorDbMinValues, index);
}

bool TLevelAxis::SetMaximum(double value)
{
    if (value < Minimum)
        return false;
    Maximum = value;
    return true;
}

bool TLevelAxis::SetMinimum(double value)
{
    if (value > Maximum)
        return false;
    Minimum = value;
    return true;
}

void ApplyLevelRange(TLevelAxis &axis, int sensor, int maxIndex, int minIndex)
{
    const int maxValue = DbMaxValue(sensor, maxIndex);
    const int minValue = DbMinValue(sensor, minIndex);
    // Minimum first, then maximum, both to -240: the maximum can then take any list value, and the
    // new minimum is refused only when it lies above the new maximum.
    axis.SetMinimum(kDbCollapseLevel);
    axis.SetMaximum(kDbCollapseLevel);
    axis.SetMaximum(maxValue);
    axis.SetMinimum(minValue);
}

} // namespace spectrum
