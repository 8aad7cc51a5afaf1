/*
 * Turns times in microseconds into a value and unit and builds the nine labels of the time axis.
 * The DL and PT spans are looked up in sample-interval tables through At, which checks the index.
 * Both spans go through PickTimeUnit, and DivisionLabels spreads the resulting value and unit text
 * across the eighths.
 */
#include "mainwindow/core/TimeAxis.h"

#include "common/MyTables.h"
#include "mainwindow/core/Measurements.h"
#include "platform/Checked.h"
#include "recording/ValueFormat.h"

#include <algorithm>

namespace timeaxis {

TimeInUnit PickTimeUnit(double timeUs)
{
    struct Row {
        double limit;
        const char *unit;
    };
    static constexpr Row kRows[] = {
        {3.6e9, " Hour"},
        {6e7, " Min"},
        {1e6, " Sec"},
        {1000.0, " mSec"},
    };
    // The rows run from the largest limit down, so the first limit reached gives the largest unit:
    // 90,000,000 us misses Hour, meets Min, and gives 1.5 " Min". A negative time meets no limit
    // and stays in uSec.
    for (const Row &row : kRows)
        if (timeUs >= row.limit)
            return {timeUs / row.limit, QString::fromLatin1(row.unit)};
    return {timeUs, QStringLiteral(" uSec")};
}

TimeInUnit DLDurationWithUnit(qint32 intervalIdx, qint64 dataBytes)
{
    // The 0.5 counts two bytes per sample: 2000 bytes at a 10 us interval give 10,000 us, shown as
    // 10 " mSec".
    const long double t = static_cast<long double>(dataBytes) * At(DLSampleIntervalsUs, intervalIdx) * 0.5L;
    return PickTimeUnit(static_cast<double>(t));
}

QString DLStatusMsgId(const QString &status)
{
    if (status == QLatin1String("OK"))
        return QStringLiteral("MSGI0700");
    if (status == QLatin1String("TR"))
        return QStringLiteral("MSGI0701");
    if (status == QLatin1String("TE"))
        return QStringLiteral("MSGI0704");
    if (status == QLatin1String("IR"))
        return QStringLiteral("MSGI0702");
    if (status == QLatin1String("OF"))
        return QStringLiteral("MSGI0703");
    return QString();
}

Labels MeasuredTimeLabels(double totalUs)
{
    Labels labels;
    // Label i - 1 is FormatTime of (i - 1) eighths: with totalUs 8000 the labels show 0, 1000,
    // ..., 8000.
    for (int i = 1; i <= kLabelCount; ++i)
        labels[static_cast<std::size_t>(i - 1)] =
            FormatTime(static_cast<double>(static_cast<long double>(totalUs) * 0.125L * (i - 1)));
    return labels;
}

Labels DivisionLabels(const TimeInUnit &duration, int firstDivision, const QLocale &locale)
{
    Labels labels;
    for (int i = 0; i < kLabelCount; ++i) {
        // With firstDivision 4 and a 1 " Sec" duration the labels read -0.50, -0.38, ..., 0.00 at
        // index 4, ..., 0.50.
        const long double value = static_cast<long double>(duration.value) * 0.125L * (i - firstDivision);
        labels[static_cast<std::size_t>(i)] = meas::FormatFixed(locale, value, 2, duration.unitText);
    }
    return labels;
}

TimeInUnit PTScreenTime(qint32 rateIdx, qint32 count)
{
    const long double t = static_cast<long double>(count) * At(PTSampleIntervalsUs, rateIdx);
    return PickTimeUnit(static_cast<double>(t));
}

int LabelLeft(int index, int textWidth, int panelWidth)
{
    // Index 8 stands at 1061; a 60-pixel text in a 1100-pixel panel moves to min(1061, 1040) =
    // 1040. The outer max keeps a text wider than the panel at 0.
    return std::max(0, std::min(At(kLabelLefts, index), panelWidth - textWidth));
}

} // namespace timeaxis
