#pragma once
// Texts and tables of the spectrum window: the cursor readouts and the level-range lists.
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>

namespace spectrum {

// A frequency readout: "%.3f" of the value in MHz above 1000000 Hz, in KHz above 1000 Hz, else in Hz
// (a threshold belongs to the lower unit: exactly 1000 Hz reads "1000.000 Hz"), and the unit word.
struct FrequencyReadout {
    QString text;
    QString unit; // "Hz", "KHz" or "MHz"
};
FrequencyReadout FrequencyText(long double hertz, const QLocale &locale);

// A level readout "%.3f <unit>" with the sensor's dB unit ("dBV" for the probe, else "dB").
// Throws RangeError for a sensor outside 0..6.
QString LevelText(long double level, int sensor, const QLocale &locale);

// The level range lists: the probe's for sensor 0, the other sensors' for 1..6 (any other sensor
// counts as a sensor, as the range choice only tells the probe apart).
const std::array<QString, 7> &DbMaxNames(int sensor);
const std::array<QString, 7> &DbMinNames(int sensor);
// The level of a list item; throws RangeError for an item index outside 0..6.
int DbMaxValue(int sensor, int index);
int DbMinValue(int sensor, int index);

// Default item indices of the level range lists (40 dB and -80 dB for the probe).
constexpr int kDefaultDbMaxIndex = 6;
constexpr int kDefaultDbMinIndex = 4;
// The level both axis ends take before a new range is set, below every list value, so that no
// assignment in between ever puts the maximum below the minimum.
constexpr double kDbCollapseLevel = -240.0;

// The level axis' limits as the chart keeps them: an assignment that would put the maximum below the
// minimum is refused (the limit keeps its value).
struct TLevelAxis {
    double Minimum = 0.0;
    double Maximum = 0.0;
    bool SetMaximum(double value); // false: refused
    bool SetMinimum(double value);
};

// Puts the level range of the two list items on the axis: both ends to kDbCollapseLevel first, then
// the maximum, then the minimum, the lists chosen by the sensor. Throws RangeError for an item index
// outside 0..6.
void ApplyLevelRange(TLevelAxis &axis, int sensor, int maxIndex, int minIndex);

} // namespace spectrum
