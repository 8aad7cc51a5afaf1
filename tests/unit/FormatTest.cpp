// Texts of values, frequencies and times under an English and a German number format.
#include "recording/FormatSettings.h"
#include "recording/ValueFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Saves the global number format before each test and puts it back after, since the tests change
// it.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = g_FormatSettings; }
    void TearDown() override { g_FormatSettings = m_saved; }

    static QLocale English() { return QLocale(QLocale::English, QLocale::UnitedStates); }
    static QLocale German() { return QLocale(QLocale::German, QLocale::Germany); }

private:
    QLocale m_saved;
};

// format is a call held back until Check has set the format, so the same call is made under both.
struct Case {
    std::function<QString()> format;
    const char *english;
    const char *german;
    const char *what;
};

// Runs each case first under the English and then under the German format, comparing with the
// expected text for each.
void Check(const std::vector<Case> &cases, const QLocale &english, const QLocale &german)
{
    for (const Case &c : cases) {
        g_FormatSettings = english;
        EXPECT_EQ(c.format().toStdString(), c.english) << c.what;
        g_FormatSettings = german;
        EXPECT_EQ(c.format().toStdString(), c.german) << c.what;
    }
}

} // namespace

TEST_F(FormatTest, NumberText)
{
    // Returns a call of NumberText with v and d captured by value, to be run later by Check.
    auto n = [](long double v, int d) { return [=] { return NumberText(v, d); }; };
    // At most 10 significant digits are kept and the rest padded with zeros: 123456789.126 keeps
    // 123456789.1 and shows as 123,456,789.10. Grouping and the decimal mark follow the format,
    // and a value that rounds to zero loses its minus.
    const std::vector<Case> cases = {
        {n(1234.5L, 2), "1,234.50", "1.234,50", "grouping"},
        {n(0.0L, 2), "0.00", "0,00", "zero"},
        {n(0.0L, 0), "0", "0", "no decimals, no separator"},
        {n(-1234567.126L, 2), "-1,234,567.13", "-1.234.567,13", "negative, rounded"},
        {n(999.6L, 0), "1,000", "1.000", "rounding carries into a new group"},
        {n(123456789.126L, 2), "123,456,789.10", "123.456.789,10", "10 significant digits, then zeros"},
        {n(9876543210.4L, 2), "9,876,543,210.00", "9.876.543.210,00", "10 integer digits"},
        {n(0.00123456789123L, 12), "0.001234567891", "0,001234567891", "significant digits of a small value"},
        {n(-0.001L, 2), "0.00", "0,00", "a negative value that rounds to zero has no sign"},
        {n(0.005001L, 2), "0.01", "0,01", "rounds up into the last decimal"},
        {n(100.0L, 3), "100.000", "100,000", "three decimals"},
        // An exact tie rounds away from zero, at the last decimal or at the tenth digit.
        {n(0.125L, 2), "0.13", "0,13", "tie in the second decimal"},
        {n(2.5L, 0), "3", "3", "tie without decimals"},
        {n(-1.125L, 2), "-1.13", "-1,13", "negative tie"},
        {n(1234567890.5L, 2), "1,234,567,891.00", "1.234.567.891,00", "tie at the tenth digit"},
        {n(999999999.5L, 0), "1,000,000,000", "1.000.000.000", "tie carries into a new digit"},
    };
    Check(cases, English(), German());

    // Beyond 10 integer digits, and 12345678901 has 11, the text switches to exponent form without
    // grouping.
    g_FormatSettings = English();
    const QString big = NumberText(12345678901.0L, 2);
    EXPECT_TRUE(big.contains(QLatin1Char('E'))) << big.toStdString();
    EXPECT_FALSE(big.contains(QLatin1Char(','))) << big.toStdString();
    EXPECT_TRUE(big.startsWith(QStringLiteral("1.23456789"))) << big.toStdString();
}

TEST_F(FormatTest, SensorValue)
{
    auto v = [](int sensor, double value) { return [=] { return FormatSensorValue(sensor, value); }; };
    // A magnitude below 1 shows times 1000 in the milli unit, and zero stays in the big unit. The
    // unit is chosen before rounding, so 0.9999996 V becomes 1,000.00 mV. Sensors 0, 5 and 6 show
    // in volts, and 1, 2 and 4 in G.
    const std::vector<Case> cases = {
        {v(0, 0.25), "250.00 mV", "250,00 mV", "probe below 1"},
        {v(1, 0.25), "250.00 mG", "250,00 mG", "accelerometer below 1"},
        {v(0, 0.0), "0.00 V", "0,00 V", "zero in the big unit"},
        {v(0, 1.0), "1.00 V", "1,00 V", "one"},
        {v(0, -0.5), "-500.00 mV", "-500,00 mV", "negative"},
        {v(0, 1234.5), "1,234.50 V", "1.234,50 V", "grouped"},
        {v(0, 0.9999996), "1,000.00 mV", "1.000,00 mV", "milli unit, rounded up"},
        {v(4, -2.5), "-2.50 G", "-2,50 G", "negative big"},
        {v(5, 0.001), "1.00 mV", "1,00 mV", "sensor 5 is in volts"},
        {v(6, -1.0), "-1.00 V", "-1,00 V", "minus one"},
        {v(2, 1.125), "1.13 G", "1,13 G", "nine levels at 4G/div, an exact tie"},
    };
    Check(cases, English(), German());
}

TEST_F(FormatTest, Frequency)
{
    auto f = [](double mhz) { return [=] { return FormatFreqMHz(mhz); }; };
    // Hertz with three decimals below 0.001 MHz, then kilohertz below 1 MHz and megahertz, both
    // with two. The magnitude chooses the unit before rounding, so 0.9999999 MHz reads 1,000.00
    // KHz.
    const std::vector<Case> cases = {
        {f(0.000999), "999.000 Hz", "999,000 Hz", "below 1 kHz"},
        {f(0.001), "1.00 KHz", "1,00 KHz", "1 kHz"},
        {f(0.9999999), "1,000.00 KHz", "1.000,00 KHz", "kilohertz rounded up"},
        {f(1.0), "1.00 MHz", "1,00 MHz", "1 MHz"},
        {f(0.0), "0.000 Hz", "0,000 Hz", "zero"},
        {f(1234.5), "1,234.50 MHz", "1.234,50 MHz", "grouped MHz"},
        {f(-0.0005), "-500.000 Hz", "-500,000 Hz", "negative hertz"},
        {f(-0.5), "-500.00 KHz", "-500,00 KHz", "negative kilohertz"},
    };
    Check(cases, English(), German());
}

TEST_F(FormatTest, Time)
{
    auto t = [](double us) { return [=] { return FormatTime(us); }; };
    // Microseconds below 1000 with no decimals, then mSec, Sec, Min and Hour with two, Hour being
    // the last level. The level is chosen before rounding, so 59999999 us reads 60.00 Sec. Zero
    // reads in seconds, while 0.4 reads 0 uSec.
    const std::vector<Case> cases = {
        {t(999.4), "999 uSec", "999 uSec", "microseconds"},
        {t(999.6), "1,000 uSec", "1.000 uSec", "rounded in the microsecond level"},
        {t(1000.0), "1.00 mSec", "1,00 mSec", "one millisecond"},
        {t(-1500.0), "-1.50 mSec", "-1,50 mSec", "negative"},
        {t(59999999.0), "60.00 Sec", "60,00 Sec", "rounded in the second level"},
        {t(60000000.0), "1.00 Min", "1,00 Min", "one minute"},
        {t(3600000000.0), "1.00 Hour", "1,00 Hour", "one hour"},
        {t(-1800000000.0), "-30.00 Min", "-30,00 Min", "minus half an hour is within the minute level"},
        {t(-5400000000.0), "-1.50 Hour", "-1,50 Hour", "negative hours"},
        {t(0.0), "0.00 Sec", "0,00 Sec", "zero"},
        {t(0.4), "0 uSec", "0 uSec", "a positive time below half a microsecond"},
        {t(2.5), "3 uSec", "3 uSec", "five samples of 0.5 us, an exact tie"},
        {t(216000000000.0), "60.00 Hour", "60,00 Hour", "60 hours stay in hours"},
        {t(-216000000000.0), "-60.00 Hour", "-60,00 Hour", "minus 60 hours"},
        {t(3600000000.0 * 1234.5), "1,234.50 Hour", "1.234,50 Hour", "many hours, grouped"},
    };
    Check(cases, English(), German());
}

TEST_F(FormatTest, FixedTextHasNoGroupingAndTheGivenSeparator)
{
    // Unlike NumberText, there is no grouping, and the separator comes from the argument, not the
    // global format.
    EXPECT_EQ(FixedText(1234567.25L, 3, QStringLiteral(".")), QStringLiteral("1234567.250"));
    EXPECT_EQ(FixedText(1234567.25L, 3, QStringLiteral(",")), QStringLiteral("1234567,250"));
    EXPECT_EQ(FixedText(0.3125L, 3, QStringLiteral(".")), QStringLiteral("0.313")) << "an exact tie away from zero";
    EXPECT_EQ(FixedText(-0.0004L, 3, QStringLiteral(".")), QStringLiteral("0.000")) << "no minus on a zero text";
    EXPECT_EQ(FixedText(0.00048828125L, 4, QStringLiteral(".")), QStringLiteral("0.0005"));
}
