#pragma once
// Texts and places of the header display that need no window: channel position values, the V/div and
// probe texts of a channel, trigger levels in the sensor's unit, which trigger rows are filled, and the
// place of a channel's zero-line marker.
#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace headertext {

// The value of a channel's zero offset: full scale / (graphHeight - 1) x (127 - pos) x factor, where the
// full scale and factor come from the sensor (0: probe table and the probe ratio's factor; 1..4: the
// sensor's table and 1; 5, 6: probe table and 1). Throws RangeError for an index outside its table.
long double PositionValue(int sensor, qint32 vdiv, qint32 probeAtt, qint32 pos, int graphHeight);

// The probe ratio index shown for a channel: the header's ratio for the probe (sensor 0), else 0 (1:1).
qint32 ShownProbeAtt(int sensor, qint32 probeAtt);

// The V/div (or G/div) text: the sensor's division names at vdiv + 3 x ShownProbeAtt. Throws RangeError
// for an index outside the table.
QString DivisionText(int sensor, qint32 vdiv, qint32 probeAtt);

// Whether the start / end trigger rows are filled for a DL trigger setting.
bool ShowsStartTrigger(qint32 trigSetting);
bool ShowsEndTrigger(qint32 trigSetting);

// The catalogue id of a trigger-setting text. Setting 4 behaves like 3 (start and end trigger) and shares
// its text; the catalogue has none of its own.
QString TrigSettingMsgId(qint32 trigSetting);

// A stored trigger-level text ("1.5mV", "600mV", "2V" ...) in the sensor's unit. "--" when the text has no
// "V"; the text unchanged for the probe and sensors 5, 6; G or mG with two decimals for sensors 1..4.
QString ConvertLevelText(int sensor, const QString &text, const QLocale &locale);

// Top of a channel marker of `markerHeight` rows whose middle row is the channel's zero row.
int ChannelMarkerTop(int graphTop, qint32 pos, int markerHeight);

} // namespace headertext
