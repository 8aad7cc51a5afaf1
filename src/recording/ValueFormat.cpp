#include "recording/ValueFormat.h"

#include "common/MyTables.h"
#include "platform/Checked.h"
#include "recording/FormatSettings.h"

#include <algorithm>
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

// The decimal digits of a magnitude rounded to `keep` significant digits, an exact tie away from
// zero: digits[0] is the digit at 10^exponent. The 25 guard digits printed beyond `keep` tell an
// exact tie from a value merely near one (no long double comes that close to a tie without being it).
struct RoundedDigits {
    QString digits;
    int exponent = 0;
};

RoundedDigits RoundDigits(long double magnitude, int keep)
{
    constexpr int kGuardDigits = 25;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1 + kGuardDigits, magnitude);
    QString text = QString::fromLatin1(buf);
    const int e = text.indexOf(QLatin1Char('e'));
    RoundedDigits r;
    r.exponent = std::atoi(buf + e + 1);
    text.truncate(e);
    // Only the digits: the C library writes its own locale's decimal separator, which need not be '.'.
    text.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    // A rounding position before the first digit: lead with zeros so that one digit is kept.
    if (keep < 1) {
        text.prepend(QString(1 - keep, QLatin1Char('0')));
        r.exponent += 1 - keep;
        keep = 1;
    }
    QString digits = text.left(keep);
    if (text.at(keep) >= QLatin1Char('5')) {
        int i = keep - 1;
        for (; i >= 0 && digits[i] == QLatin1Char('9'); --i) digits[i] = QLatin1Char('0');
        if (i >= 0) {
            digits[i] = QChar(digits[i].unicode() + 1);
        } else {
            digits.prepend(QLatin1Char('1'));
            digits.chop(1);
            ++r.exponent;
        }
    }
    r.digits = digits;
    return r;
}

// "d.dddE+x": up to 10 significant digits, trailing zeros dropped.
QString ExponentText(const RoundedDigits &rounded, const QString &decimalPoint)
{
    QString fraction = rounded.digits.mid(1);
    while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
    QString mantissa = rounded.digits.left(1);
    if (!fraction.isEmpty())
        mantissa += decimalPoint + fraction;
    const int exponent = rounded.exponent;
    return mantissa +
        QStringLiteral("E%1%2").arg(exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')).arg(std::abs(exponent));
}

// Fixed-point text of NumberText with the given separators (an empty group separator: no grouping).
QString FixedPointText(long double value, int decimals, const QString &groupSeparator, const QString &decimalPoint)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;

    // Rounded to the last decimal shown, or to 10 significant digits when that comes first.
    const long double magnitude = std::fabs(value);
    RoundedDigits rounded;
    if (magnitude != 0.0L) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*Le", kSignificantDigits - 1, magnitude);
        const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
        rounded = RoundDigits(magnitude, std::min(kSignificantDigits, exponent + 1 + decimals));
    }
    if (rounded.exponent + 1 > kSignificantDigits)
        return (value < 0 ? QStringLiteral("-") : QString()) + ExponentText(rounded, decimalPoint);

    auto digitAt = [&](int position) { // the digit at 10^position
        const int index = rounded.exponent - position;
        return index >= 0 && index < rounded.digits.size() ? rounded.digits[index] : QLatin1Char('0');
    };
    QString integerPart;
    for (int position = std::max(rounded.exponent, 0); position >= 0; --position) integerPart += digitAt(position);
    QString fraction;
    for (int j = 1; j <= decimals; ++j) fraction += digitAt(-j);

    bool allZero = true;
    for (const QChar c : integerPart + fraction) allZero = allZero && c == QLatin1Char('0');

    QString text = Grouped(integerPart, groupSeparator);
    if (decimals > 0)
        text += decimalPoint + fraction;
    if (value < 0 && !allZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

QString NumberText(long double value, int decimals, const QLocale &locale)
{
    return FixedPointText(value, decimals, locale.groupSeparator(), locale.decimalPoint());
}

QString FixedText(long double value, int decimals, const QString &decimalPoint)
{
    return FixedPointText(value, decimals, QString(), decimalPoint);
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
