#include "mainwindow/core/HeaderText.h"

#include "common/MyTables.h"
#include "mainwindow/core/Measurements.h"
#include "platform/Checked.h"
#include "recording/ValueConversion.h"

namespace headertext {

long double PositionValue(int sensor, qint32 vdiv, qint32 probeAtt, qint32 pos, int graphHeight)
{
    const long double factor = sensor == 0 ? At(ProbeAttFactors, probeAtt) : 1;
    const long double rows = graphHeight - 1;
    return SensorFullScale(sensor, vdiv) / rows * (127.0L - pos) * factor;
}

qint32 ShownProbeAtt(int sensor, qint32 probeAtt)
{
    return sensor == 0 ? probeAtt : 0;
}

QString DivisionText(int sensor, qint32 vdiv, qint32 probeAtt)
{
    const qint32 index = CheckedAdd(vdiv, CheckedMul(3, ShownProbeAtt(sensor, probeAtt)));
    switch (sensor) {
    case 1:
        return At(Sensor1DivNames, index);
    case 2:
        return At(Sensor2DivNames, index);
    case 3:
        return At(Sensor3DivNames, index);
    case 4:
        return At(Sensor4DivNames, index);
    default:
        return At(ProbeDivNames, index);
    }
}

bool ShowsStartTrigger(qint32 trigSetting)
{
    return trigSetting == 1 || trigSetting == 3 || trigSetting == 4;
}

bool ShowsEndTrigger(qint32 trigSetting)
{
    return trigSetting == 2 || trigSetting == 3 || trigSetting == 4;
}

QString TrigSettingMsgId(qint32 trigSetting)
{
    return At(TrigSettingIds, trigSetting == 4 ? 3 : trigSetting);
}

QString ConvertLevelText(int sensor, const QString &text, const QLocale &locale)
{
    qsizetype p = text.indexOf(QLatin1String("mV"));
    const bool milli = p >= 0;
    if (!milli)
        p = text.indexOf(QLatin1Char('V'));
    if (p < 0)
        return QStringLiteral("--");
    if (sensor < 1 || sensor > 4)
        return text;

    // A plain decimal number: digit grouping is not part of it.
    QLocale numbers = locale;
    numbers.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    long double x = numbers.toDouble(text.left(p).trimmed(), &ok);
    if (!ok)
        x = 0;
    if (sensor == 1)
        return meas::FormatFixed(locale, x, 2, milli ? QStringLiteral("mG") : QStringLiteral("G"));

    static constexpr long double kSensor4Factor = 7.4074075L;
    x *= sensor == 2 ? 2.0L : sensor == 3 ? 4.0L : kSensor4Factor;
    if (!milli)
        return meas::FormatFixed(locale, x, 2, QStringLiteral("G"));
    if (x >= 1000)
        return meas::FormatFixed(locale, x * 0.001L, 2, QStringLiteral("G"));
    return meas::FormatFixed(locale, x, 2, QStringLiteral("mG"));
}

int ChannelMarkerTop(int graphTop, qint32 pos, int markerHeight)
{
    return CheckedAdd(CheckedAdd(graphTop, 1), pos) - markerHeight / 2;
}

} // namespace headertext
