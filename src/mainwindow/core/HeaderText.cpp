#include "mainwindow/core/HeaderText.h"

#include "common/MyTables.h"
#include "mainwindow/core/Measurements.h"
#include "platform/Checked.h"
#include "recording/ValueConversion.h"

#include <cmath>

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

namespace {

// The device writes its level texts with a "." whatever the reader's locale, so a text is read with
// the user's decimal separator first and with "." after that. A plain decimal number either way:
// digit grouping is not part of it. Text that is neither, and a value past what a double holds
// (or "inf", "nan"), is no number: 0.
long double LevelNumber(const QString &digits, const QLocale &locale)
{
    for (QLocale numbers : {locale, QLocale::c()}) {
        numbers.setNumberOptions(numbers.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double x = numbers.toDouble(digits, &ok);
        if (ok)
            return std::isfinite(x) ? x : 0.0L;
    }
    return 0.0L;
}

// Two decimals in the user's format; a value too large for fixed-point digits (more than 18 before
// the point) is written in exponent form, and one past the double range is shown as 0.
QString LevelValueText(const QLocale &locale, long double x, const QString &unit)
{
    const double shown = static_cast<double>(x);
    if (!std::isfinite(shown))
        return meas::FormatFixed(locale, 0.0L, 2, unit);
    if (std::fabs(shown) >= 1e18) {
        QString text = QString::number(shown, 'E', 2);
        text.replace(QLatin1Char('.'), locale.decimalPoint());
        return text + unit;
    }
    return meas::FormatFixed(locale, x, 2, unit);
}

} // namespace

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

    long double x = LevelNumber(text.left(p).trimmed(), locale);
    if (sensor == 1)
        return LevelValueText(locale, x, milli ? QStringLiteral("mG") : QStringLiteral("G"));

    static constexpr long double kSensor4Factor = 7.4074075L;
    x *= sensor == 2 ? 2.0L : sensor == 3 ? 4.0L : kSensor4Factor;
    if (!milli)
        return LevelValueText(locale, x, QStringLiteral("G"));
    if (x >= 1000)
        return LevelValueText(locale, x * 0.001L, QStringLiteral("G"));
    return LevelValueText(locale, x, QStringLiteral("mG"));
}

int ChannelMarkerTop(int graphTop, qint32 pos, int markerHeight)
{
    return CheckedAdd(CheckedAdd(graphTop, 1), pos) - markerHeight / 2;
}

} // namespace headertext
