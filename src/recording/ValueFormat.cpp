#include "recording/ValueFormat.h"

#include "common/MyTables.h"
#include "platform/Checked.h"
#include "recording/FormatSettings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSignificantDigits = 10;

QString Grouped(const QString &integerDigits, const QString &separator)
{
    QString out;
    const int n = integerDigits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += integerDigits[i];
    }
    return out;
}

// "d.dddE+x": up to 10 significant digits, trailing zeros dropped.
QString ExponentText(long double magnitude, const QLocale &locale)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, magnitude);
    QString mantissa = QString::fromLatin1(buf);
    const int e = mantissa.indexOf(QLatin1Char('e'));
    const int exponent = std::atoi(buf + e + 1);
    mantissa.truncate(e);
    while (mantissa.endsWith(QLatin1Char('0')))
        mantissa.chop(1);
    if (mantissa.endsWith(QLatin1Char('.')))
        mantissa.chop(1);
    mantissa.replace(QLatin1Char('.'), locale.decimalPoint());
    return mantissa + QStringLiteral("E%1%2").arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(exponent));
}

} // namespace

QString NumberText(long double value, int decimals, const QLocale &locale)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;

    const long double magnitude = std::fabs(value);
    char buf[128];
    QString integerPart;
    QString fraction;
    int exponent = 0;
    if (magnitude != 0.0L) {
        std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, magnitude);
        exponent = std::atoi(std::strchr(buf, 'e') + 1);
    }
    if (exponent + 1 + decimals <= kSignificantDigits) {
        // The rounding position lies within the first 10 significant digits.
        std::snprintf(buf, sizeof buf, "%.*Lf", decimals, magnitude);
        const QString text = QString::fromLatin1(buf);
        const int dot = text.indexOf(QLatin1Char('.'));
        integerPart = dot < 0 ? text : text.left(dot);
        fraction = dot < 0 ? QString() : text.mid(dot + 1);
    } else {
        // Round to 10 significant digits; the digits after them are zeros.
        std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, magnitude);
        QString digits = QString::fromLatin1(buf);
        exponent = std::atoi(buf + digits.indexOf(QLatin1Char('e')) + 1);
        digits.truncate(digits.indexOf(QLatin1Char('e')));
        digits.remove(QLatin1Char('.'));
        auto digitAt = [&](int index) {
            return index >= 0 && index < digits.size() ? digits[index] : QLatin1Char('0');
        };
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i)
                integerPart += digitAt(i);
        } else {
            integerPart = QStringLiteral("0");
        }
        for (int j = 1; j <= decimals; ++j)
            fraction += digitAt(exponent + j);
    }
    if (integerPart.size() > kSignificantDigits)
        return (value < 0 ? QStringLiteral("-") : QString()) + ExponentText(magnitude, locale);

    bool allZero = true;
    for (const QChar c : integerPart + fraction)
        allZero = allZero && c == QLatin1Char('0');

    QString text = Grouped(integerPart, locale.groupSeparator());
    if (decimals > 0)
        text += locale.decimalPoint() + fraction;
    if (value < 0 && !allZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString NumberText(long double value, int decimals)
{
    return NumberText(value, decimals, g_FormatSettings);
}

namespace {

bool BelowMagnitude(long double v, long double limit)
{
    return (v > 0.0L && v < limit) || (v < 0.0L && v > -limit);
}

} // namespace

QString FormatSensorValue(int sensor, double value)
{
    const long double m = static_cast<long double>(value) * 1000.0L;
    if (BelowMagnitude(m, 1000.0L))
        return QStringLiteral("%1 %2").arg(NumberText(m, 2), At(SmallUnitNames, sensor));
    return QStringLiteral("%1 %2").arg(NumberText(value, 2), At(BigUnitNames, sensor));
}

QString FormatFreqMHz(double freqMHz)
{
    const long double f = freqMHz;
    const long double hz = f * 1000000.0L;
    if (BelowMagnitude(hz, 1000.0L))
        return NumberText(hz, 3) + QStringLiteral(" Hz");
    const long double khz = f * 1000.0L;
    if (BelowMagnitude(khz, 1000.0L))
        return NumberText(khz, 2) + QStringLiteral(" KHz");
    if (std::floor(f) == 0.0L)
        return NumberText(f, 3) + QStringLiteral(" Hz");
    return NumberText(f, 2) + QStringLiteral(" MHz");
}

QString FormatTime(double timeUs)
{
    long double t = timeUs;
    if (BelowMagnitude(t, 1000.0L))
        return NumberText(t, 0) + QStringLiteral(" uSec");
    t /= 1000.0L;
    if (BelowMagnitude(t, 1000.0L))
        return NumberText(t, 2) + QStringLiteral(" mSec");
    t /= 1000.0L;
    if (BelowMagnitude(t, 60.0L))
        return NumberText(t, 2) + QStringLiteral(" Sec");
    t /= 60.0L;
    if (BelowMagnitude(t, 60.0L))
        return NumberText(t, 2) + QStringLiteral(" Min");
    t /= 60.0L;
    if (t != 0.0L)
        return NumberText(t, 2) + QStringLiteral(" Hour"); // 60 hours and more stay in hours
    return NumberText(0.0L, 2) + QStringLiteral(" Sec");
}
