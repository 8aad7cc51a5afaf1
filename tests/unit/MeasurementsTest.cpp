#include "mainwindow/core/CursorReadout.h"
#include "mainwindow/core/Measurements.h"
#include "platform/Checked.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace meas;

namespace {

std::array<quint8, 2048> frameOf(int ch1, int ch2)
{
    std::array<quint8, 2048> f{};
    for (int i = 0; i < 1024; ++i) {
        f[2 * i] = static_cast<quint8>(ch1);
        f[2 * i + 1] = static_cast<quint8>(ch2);
    }
    return f;
}

} // namespace

TEST(Measurements, LevelStatsPerChannel)
{
    auto f = frameOf(100, 50);
    f[2 * 7] = 3; // CH1 low
    f[2 * 1023] = 250; // CH1 high, in the last pair
    f[2 * 0 + 1] = 0; // CH2 low, in the first pair
    f[2 * 500 + 1] = 255;
    const LevelStats s = ComputeLevelStats(f.data());
    EXPECT_EQ(s.low[0], 3);
    EXPECT_EQ(s.high[0], 250);
    EXPECT_EQ(s.low[1], 0);
    EXPECT_EQ(s.high[1], 255);

    const LevelStats flat = ComputeLevelStats(frameOf(77, 77).data());
    EXPECT_EQ(flat.low[0], 77);
    EXPECT_EQ(flat.high[0], 77);
}

TEST(Measurements, FullScaleFromTheDivisionText)
{
    struct Case {
        int sensor;
        const char *label;
        long double milli;
    } cases[] = {
        {0, "10mV/div", 80},
        {0, "200V/div", 1600000},
        {0, "1V/div", 8000},
        {1, "10mG/div", 80},
        {2, "4G/div", 32000},
        {3, "8G/div", 64000},
        {4, "74.07mG/div", static_cast<long double>(592.59)},
        {5, "2V/div", 16000}, // sensors 5 and 6 search the first eight probe entries only
        {6, "5V/div", 0},
        {5, "200V/div", 0},
        {0, "10mv/div", 0}, // exact, case-sensitive comparison
        {0, "--V/div", 0},
        {1, "10mV/div", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetFullScaleFromDivLabel(c.sensor, QString::fromUtf8(c.label)), c.milli)
            << c.sensor << " " << c.label;
    }
}

TEST(Measurements, AmplitudesInTheUnitOfTheFullScale)
{
    struct Case {
        int sensor;
        long double fsMilli;
        int pos, low, high;
        const char *unit;
        long double max, min;
    } cases[] = {
        // 10mV/div, zero line at level 128: 64 levels are a quarter of 80 mV.
        {0, 80, 127, 64, 192, "mV", 20, -20},
        // 1V/div: full scale 8000 mV is shown in V.
        {0, 8000, 127, 64, 192, "V", 2, -2},
        // Samples on the zero line read 0; Pos 0 puts the zero line at 255.
        {0, 80, 0, 255, 255, "mV", 0, 0},
        {1, 160, 100, 155, 155, "mG", 0, 0},
        {2, 32000, 127, 128, 160, "G", 4, 0},
        // An unknown division text gives full scale 0: everything 0 in the small unit.
        {3, 0, 50, 0, 255, "mG", 0, 0},
    };
    for (const Case &c : cases) {
        const ChannelScale scale = ScaleForChannel(c.sensor, c.fsMilli, c.pos);
        const Amplitude a = AmplitudeOf(scale, c.low, c.high);
        EXPECT_EQ(scale.unit, QString::fromUtf8(c.unit));
        EXPECT_NEAR(static_cast<double>(a.max), static_cast<double>(c.max), 1e-12);
        EXPECT_NEAR(static_cast<double>(a.min), static_cast<double>(c.min), 1e-12);
        EXPECT_NEAR(static_cast<double>(a.peakToPeak), static_cast<double>(c.max - c.min), 1e-12);
    }
    EXPECT_THROW(ScaleForChannel(7, 80, 0), RangeError);
}

TEST(Measurements, MeanOfEachChannel)
{
    std::mt19937 rng(3);
    std::array<quint8, 2048> f{};
    for (auto &b : f) b = static_cast<quint8>(rng());
    const ChannelScale scale = ScaleForChannel(0, 400, 120); // 50mV/div, mV
    for (int ch = 0; ch < 2; ++ch) {
        double expected = 0;
        for (int i = 0; i < 1024; ++i) expected += (f[2 * i + ch] - (255 - 120)) * 400.0 / 256.0;
        expected /= 1024;
        EXPECT_NEAR(static_cast<double>(MeanOf(f.data(), ch, scale)), expected, 1e-9) << ch;
    }
    EXPECT_THROW(MeanOf(f.data(), 2, scale), RangeError);
}

TEST(Measurements, AvgRing)
{
    double hist[2][kMeanHistorySize] = {};
    int index = 0;
    // A frame shown again while the index is 0 overwrites slot 0 without advancing.
    StoreMeans(hist, index, 5.0, -5.0, true);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(hist[0][0], 5.0);
    StoreMeans(hist, index, 1.0, 2.0, false);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(hist[0][0], 1.0);
    EXPECT_EQ(hist[1][0], 2.0);
    // After one frame AVG is that MEAN divided by 128.
    EXPECT_DOUBLE_EQ(static_cast<double>(AverageOf(hist[0])), 1.0 / 128);
    // With the index past 0 a repeated frame leaves the rings alone.
    StoreMeans(hist, index, 99.0, 99.0, true);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(hist[0][1], 0.0);
    // The ring wraps after 128 frames and then holds the last 128 MEANs.
    for (int i = 1; i < 200; ++i) StoreMeans(hist, index, i, 2.0 * i, false);
    EXPECT_EQ(index, 200 % 128);
    double sum = 0;
    for (int i = 200 - 128; i < 200; ++i) sum += i;
    EXPECT_DOUBLE_EQ(static_cast<double>(AverageOf(hist[0])), sum / 128);
    EXPECT_DOUBLE_EQ(static_cast<double>(AverageOf(hist[1])), 2 * sum / 128);
}

TEST(Measurements, SpectrumPeakAmongBins1To511)
{
    std::array<double, 1024> s{};
    s.fill(-150.0);
    s[0] = 10.0; // bin 0 is never considered
    s[600] = 50.0; // beyond bin 511
    s[10] = -3.5;
    s[20] = -3.5; // equal maxima: the lowest bin wins
    SpectrumPeak p = FindSpectrumPeak(s);
    EXPECT_EQ(p.bin, 10);
    EXPECT_EQ(p.level, -3.5);

    s.fill(-250.0);
    p = FindSpectrumPeak(s);
    EXPECT_EQ(p.bin, 1);
    EXPECT_EQ(p.level, -200.0);
}

TEST(Measurements, FrequencyScaleAndFixedTexts)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Case {
        double hz;
        const char *text;
    } cases[] = {{1000, "1.00KHz"}, {999.99, "999.99Hz"}, {1000000, "1.00MHz"}, {12210, "12.21KHz"}, {0, "0.00Hz"}};
    for (const Case &c : cases) {
        const ScaledFrequency f = ScaleFrequency(c.hz);
        EXPECT_EQ(FormatFixed(en, f.value, 2, f.unit), QString::fromUtf8(c.text)) << c.hz;
    }
    EXPECT_EQ(FormatFixed(en, 1234.5678L, 2, "V"), "1234.57V"); // no grouping
    EXPECT_EQ(FormatFixed(de, 1234.5678L, 2, "V"), "1234,57V");
    EXPECT_EQ(FormatFixed(en, -12.3454L, 3, "dBV"), "-12.345dBV");

    // Whatever the user's locale, the digits and the minus sign are the plain ones of "%.2f";
    // only the decimal separator follows the locale.
    struct LocaleCase {
        QLocale locale;
        long double value;
        int decimals;
        const char *integer;
        const char *fraction;
    } localeCases[] = {
        {QLocale(QLocale::Swedish, QLocale::Sweden), -12.5L, 2, "-12", "50"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), 1234.5L, 2, "1234", "50"},
        {QLocale(QLocale::Persian, QLocale::Iran), -7.25L, 3, "-7", "250"},
        {en, -0.004L, 2, "-0", "00"},
    };
    for (const LocaleCase &c : localeCases) {
        const QString expected = QString::fromLatin1(c.integer) + c.locale.decimalPoint() +
            QString::fromLatin1(c.fraction) + QStringLiteral("mV");
        EXPECT_EQ(FormatFixed(c.locale, c.value, c.decimals, "mV"), expected) << c.locale.name().toStdString();
    }
}

TEST(CursorReadout, LevelRowValues)
{
    struct Case {
        int sensor, vdiv, pos, att, row;
        double value;
    } cases[] = {
        {0, 3, 127, 1, 191, 0.8 / 256 * 63 * 10}, // probe 10:1
        {0, 3, 127, 0, 191, 0.8 / 256 * 63},
        {0, 3, 127, 2, 191, 0.8 / 256 * 63 * 100},
        {1, 5, 40, 2, 215, 0.0}, // on the zero row; sensors ignore the ratio
        {2, 7, 0, 0, 255 + 32, 4.0},
        {5, 0, 127, 2, 128 + 128, 0.04}, // sensor 5: volts without the ratio
        {4, 0, 10, 0, 245 - 256, 0.59259 / 256 * -256},
        {0, 0, 50, 0, 256, 0.08 / 256 * 51}, // the top row: FS / 256 x (1 + Pos)
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(cursorval::LevelRowValue(c.sensor, c.vdiv, c.pos, c.att, c.row), c.value, 1e-12)
            << c.sensor << " " << c.row;
    }
    EXPECT_THROW(cursorval::LevelRowValue(0, 8, 0, 0, 0), RangeError);
    EXPECT_THROW(cursorval::LevelRowValue(0, 0, 0, 3, 0), RangeError);
}

TEST(CursorReadout, TimesAndFrequency)
{
    EXPECT_DOUBLE_EQ(cursorval::ColumnTimeUs(0, 10), -5120);
    EXPECT_DOUBLE_EQ(cursorval::ColumnTimeUs(512, 10), 0);
    EXPECT_DOUBLE_EQ(cursorval::ColumnTimeUs(1023, 0.01), 5.11);
    // 50 samples at 100 MSa/s are 0.5 us apart: 2 MHz, not 0.
    const double d = cursorval::ColumnTimeUs(562, 0.01) - cursorval::ColumnTimeUs(512, 0.01);
    EXPECT_NEAR(cursorval::CursorFrequencyMHz(d), 2.0, 1e-9);
    EXPECT_EQ(cursorval::CursorFrequencyMHz(0), 0.0);
    EXPECT_DOUBLE_EQ(cursorval::CursorFrequencyMHz(1000), 0.001);
}
