#pragma once
// The nine time labels under the graph, at each eighth of its width, and the end-status text of a
// data-logger recording. A DL recording's axis runs from 0 to its whole time; a PT recording's axis spans
// the screen with the trigger at the centre label.
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>

namespace timeaxis {

inline constexpr int kLabelCount = 9;
using Labels = std::array<QString, kLabelCount>;

// The labels' left edges in their panel, as laid out for their first text "--".
inline constexpr std::array<int, kLabelCount> kLabelLefts{8, 155, 282, 413, 540, 670, 802, 932, 1061};

// The left edge of label `index` (0-based) with a text `textWidth` pixels wide in a panel `panelWidth`
// pixels wide: its laid-out place while the text ends inside the panel, else as far left as the text needs
// to end at the panel's right edge (the last label stands too close to that edge for a time and its unit).
// Throws RangeError for an index outside the labels.
int LabelLeft(int index, int textWidth, int panelWidth);

// A time brought into the largest fitting unit: the value in that unit and the unit text with its
// leading blank (" Hour", " Min", " Sec", " mSec", " uSec").
struct TimeInUnit {
    double value = 0.0;
    QString unitText;
};

// The unit choice for a time in microseconds: the first of Hour (>= 3.6e9), Min (>= 6e7), Sec (>= 1e6),
// mSec (>= 1000) that fits, else uSec.
TimeInUnit PickTimeUnit(double timeUs);

// The duration of a DL recording from its data size: two bytes per sample time of the interval index.
// Throws RangeError for an interval index outside the table.
TimeInUnit DLDurationWithUnit(qint32 intervalIdx, qint64 dataBytes);

// The catalogue id of the end-status text of a DL status code ("OK" -> "MSGI0700", "TR" -> "MSGI0701",
// "TE" -> "MSGI0704", "IR" -> "MSGI0702", "OF" -> "MSGI0703"; letter case counts); empty for any other
// status, which has no time axis.
QString DLStatusMsgId(const QString &status);

// Labels of a DL recording that ended on its measured time: FormatTime of an eighth of the total time
// per label, from 0 to totalUs.
Labels MeasuredTimeLabels(double totalUs);

// Labels that divide `duration` into eighths: label i (0-based) shows duration x 0.125 x (i - firstDivision)
// with two decimals and the unit text. firstDivision is 0 for a DL axis and 4 for a PT axis (centre 0).
Labels DivisionLabels(const TimeInUnit &duration, int firstDivision, const QLocale &locale);

// The time across the screen of a PT recording: Count sample times of the rate index, in its unit.
// Throws RangeError for a rate index outside the table.
TimeInUnit PTScreenTime(qint32 rateIdx, qint32 count);

} // namespace timeaxis
