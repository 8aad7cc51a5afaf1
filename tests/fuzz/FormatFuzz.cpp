// Number, value, frequency and time texts and the trigger-level text conversion with arbitrary numbers
// (NaN, infinities, huge, denormal) under several number formats: a finite number's text reads back as the
// number to the precision shown, every text carries its unit, and nothing fails.
#include "FuzzSupport.h"

#include "mainwindow/core/HeaderText.h"
#include "mainwindow/core/Measurements.h"
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace {

const QLocale &PickLocale(int index)
{
    static const QLocale locales[] = {
        QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Arabic, QLocale::Egypt)};
    return locales[index % 5];
}

// The number a NumberText / FixedText text stands for, with the separators taken out.
long double ReadBack(QString text, const QString &group, const QString &point)
{
    if (!group.isEmpty())
        text.remove(group);
    text.replace(point, QStringLiteral("."));
    const QByteArray latin = text.toLatin1();
    char *end = nullptr;
    const long double value = std::strtold(latin.constData(), &end);
    FUZZ_CHECK(end != nullptr && *end == '\0');
    return value;
}

void CheckNumberText(long double value, int decimals, const QString &text, const QString &group, const QString &point)
{
    FUZZ_CHECK(!text.isEmpty());
    if (std::isnan(value)) {
        FUZZ_CHECK(text == QStringLiteral("NAN"));
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF")));
        return;
    }
    // Rounded to the last decimal shown (0..18 of them) or to 10 significant digits, whichever comes first.
    const int shown = decimals < 0 ? 0 : decimals > 18 ? 18 : decimals;
    const long double back = ReadBack(text, group, point);
    const long double tolerance =
        std::max(0.5L * std::pow(10.0L, -shown), std::fabs(value) * 5.000001e-10L) * 1.000001L;
    FUZZ_CHECK(std::fabs(back - value) <= tolerance);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const double raw = in.take<double>();
    // Scaled now and then, to reach huge and tiny long doubles that no double holds.
    const int scale = in.takeInt(-8, 8);
    const long double value = scale == 0 ? raw : std::ldexp(static_cast<long double>(raw), scale * 512);
    const int decimals = in.takeInt(-3, 24);
    const QLocale &locale = PickLocale(in.takeInt(0, 4));
    const int sensor = in.takeInt(0, 6);
    g_FormatSettings = locale;

    CheckNumberText(value, decimals, NumberText(value, decimals, locale), locale.groupSeparator(),
                    locale.decimalPoint());
    CheckNumberText(value, decimals, FixedText(value, decimals, QStringLiteral(",")), QString(), QStringLiteral(","));

    FUZZ_CHECK(FormatSensorValue(sensor, raw).contains(QLatin1Char(' ')));
    const QString frequency = FormatFreqMHz(raw);
    FUZZ_CHECK(frequency.endsWith(QStringLiteral("Hz")));
    const QString time = FormatTime(raw);
    FUZZ_CHECK(time.endsWith(QStringLiteral("Sec")) || time.endsWith(QStringLiteral("Min")) ||
               time.endsWith(QStringLiteral("Hour")));
    FUZZ_CHECK(!meas::FormatFixed(locale, value, decimals < 0 ? 0 : decimals % 20, QStringLiteral("V")).isEmpty());

    // A trigger-level text: the number in the locale's own form or the input's bytes, then a unit.
    const QString units[] = {QStringLiteral("mV"), QStringLiteral("V"), QString()};
    const QString unit = units[in.takeInt(0, 2)];
    const QString number = in.takeInt(0, 1) ? locale.toString(raw, 'g', 17)
                                            : QString::fromUtf8(in.takeBytes(static_cast<size_t>(in.takeInt(0, 30))));
    const QString level = number + unit;
    const QString shown = headertext::ConvertLevelText(sensor, level, locale);
    if (!level.contains(QLatin1Char('V')))
        FUZZ_CHECK(shown == QStringLiteral("--"));
    else if (sensor == 0 || sensor >= 5)
        FUZZ_CHECK(shown == level);
    else
        FUZZ_CHECK(shown.endsWith(QLatin1Char('G')));
    return 0;
}
