// The spectrum window's window-free parts: readout texts, level ranges, the waterfall and its legend.
#include "common/Utils.h"
#include "platform/Checked.h"
#include "viewers/core/SpectrumReadout.h"
#include "viewers/core/WaterfallImage.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using namespace spectrum;

namespace {

const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

QRgb blank()
{
    return RgbFromBgr(kWaterfallBlankBgr);
}

QRgb heat(int index)
{
    return RgbFromBgr(HeatIndexToColor(index));
}

std::array<double, 1024> flat(double level)
{
    std::array<double, 1024> levels{};
    levels.fill(level);
    return levels;
}

} // namespace

TEST(SpectrumReadout, FrequencyUnitThresholdsBelongToTheLowerUnit)
{
    struct Case {
        long double hertz;
        const char *text;
        const char *unit;
    };
    const Case cases[] = {
        {0.0L, "0.000 Hz", "Hz"},         {999.9995L, "1000.000 Hz", "Hz"}, // rounds up to 1000 but stays in Hz
        {1000.0L, "1000.000 Hz", "Hz"},   {1000.5L, "1.000 KHz", "KHz"},
        {50000.0L, "50.000 KHz", "KHz"},  {1000000.0L, "1000.000 KHz", "KHz"},
        {1000001.0L, "1.000 MHz", "MHz"}, {50000000.0L, "50.000 MHz", "MHz"},
    };
    for (const Case &c : cases) {
        const FrequencyReadout r = FrequencyText(c.hertz, kEnglish);
        EXPECT_EQ(r.text.toStdString(), c.text) << static_cast<double>(c.hertz);
        EXPECT_EQ(r.unit.toStdString(), c.unit) << static_cast<double>(c.hertz);
    }
    // The decimal separator is the user's.
    EXPECT_EQ(FrequencyText(2500.0L, QLocale(QLocale::German, QLocale::Germany)).text.toStdString(), "2,500 KHz");
}

TEST(SpectrumReadout, LevelTextsCarryTheSensorsUnit)
{
    EXPECT_EQ(LevelText(40.0L, 0, kEnglish).toStdString(), "40.000 dBV");
    EXPECT_EQ(LevelText(-80.0L, 0, kEnglish).toStdString(), "-80.000 dBV");
    EXPECT_EQ(LevelText(160.0L, 1, kEnglish).toStdString(), "160.000 dB");
    EXPECT_EQ(LevelText(0.0L, 6, kEnglish).toStdString(), "0.000 dB");
    EXPECT_THROW(LevelText(0.0L, 7, kEnglish), RangeError);
    EXPECT_THROW(LevelText(0.0L, -1, kEnglish), RangeError);
}

TEST(SpectrumReadout, LevelRangeKeepsTheItemsAndChangesTheirValues)
{
    // The default items (MAX 6, MIN 4) are 40 / -80 dB for the probe and 160 / 40 dB for a sensor.
    TLevelAxis axis{-80.0, 40.0};
    ApplyLevelRange(axis, 1, kDefaultDbMaxIndex, kDefaultDbMinIndex);
    EXPECT_EQ(axis.Maximum, 160.0);
    EXPECT_EQ(axis.Minimum, 40.0);
    ApplyLevelRange(axis, 0, kDefaultDbMaxIndex, kDefaultDbMinIndex);
    EXPECT_EQ(axis.Maximum, 40.0);
    EXPECT_EQ(axis.Minimum, -80.0);
    // Every pair of items of either list kind ends at exactly its two values, whatever came before.
    for (int sensor : {0, 3})
        for (int from = 0; from < 7; ++from)
            for (int maxIndex = 0; maxIndex < 7; ++maxIndex)
                for (int minIndex = 0; minIndex < 7; ++minIndex) {
                    TLevelAxis a{static_cast<double>(DbMinValue(1 - sensor % 2, from)),
                                 static_cast<double>(DbMaxValue(1 - sensor % 2, from))};
                    ApplyLevelRange(a, sensor, maxIndex, minIndex);
                    ASSERT_EQ(a.Maximum, DbMaxValue(sensor, maxIndex));
                    ASSERT_EQ(a.Minimum, DbMinValue(sensor, minIndex));
                }
    TLevelAxis before{-80.0, 40.0};
    EXPECT_THROW(ApplyLevelRange(before, 0, 7, 4), RangeError);
    EXPECT_THROW(ApplyLevelRange(before, 0, 6, -1), RangeError);
}

TEST(SpectrumReadout, AxisRefusesAMaximumBelowItsMinimum)
{
    TLevelAxis axis{-80.0, 40.0};
    EXPECT_FALSE(axis.SetMaximum(-100.0));
    EXPECT_EQ(axis.Maximum, 40.0);
    EXPECT_FALSE(axis.SetMinimum(50.0));
    EXPECT_EQ(axis.Minimum, -80.0);
    EXPECT_TRUE(axis.SetMaximum(-80.0)); // equal ends are allowed
}

TEST(Waterfall, HeatIndexOfLevel)
{
    struct Case {
        double level;
        int index;
    };
    const Case cases[] = {
        {-80.0, 0}, // the minimum
        {40.0, 255}, // the maximum gives 256, clamped
        {-20.0, 128}, // Floor(60 / 120 * 256)
        {-79.9, 0}, // Floor(0.21)
        {39.9, 255}, // Floor(255.79)
        {-120.0, 0}, // empty bins and the start value fall under the clamp
        {-240.0, 0},
        {0.0, 170}, // Floor(80 / 120 * 256) = Floor(170.67)
        {1e300, 255},
        {std::numeric_limits<double>::infinity(), 255},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case &c : cases) EXPECT_EQ(HeatIndexOfLevel(c.level, -80.0, 40.0), c.index) << c.level;
    // Another range: a sensor's 40 .. 160 dB.
    EXPECT_EQ(HeatIndexOfLevel(100.0, 40.0, 160.0), 128);
    EXPECT_EQ(HeatIndexOfLevel(0.0, 40.0, 160.0), 0);
}

TEST(Waterfall, NewRowsComeInAtTheBottomAndScrollUp)
{
    QImage image = MakeWaterfallImage();
    ASSERT_EQ(image.size(), QSize(kWaterfallWidth, kWaterfallHeight));
    auto levels = flat(40.0); // hottest
    levels[3] = -80.0; // coldest at bin 3
    levels[600] = -80.0; // beyond the shown bins: ignored
    AddWaterfallLine(image, levels, -80.0, 40.0);
    const int bottom = kWaterfallHeight - 1;
    EXPECT_EQ(image.pixel(0, bottom), heat(255));
    EXPECT_EQ(image.pixel(3, bottom), heat(0));
    EXPECT_EQ(image.pixel(511, bottom), heat(255));
    EXPECT_EQ(image.pixel(0, bottom - 1), blank());

    // 106 more rows: the first is now row 0; one more and it is gone.
    for (int i = 1; i < kWaterfallHeight; ++i) AddWaterfallLine(image, flat(-20.0), -80.0, 40.0);
    EXPECT_EQ(image.pixel(3, 0), heat(0));
    EXPECT_EQ(image.pixel(4, 0), heat(255));
    EXPECT_EQ(image.pixel(4, 1), heat(128));
    AddWaterfallLine(image, flat(-20.0), -80.0, 40.0);
    for (int y = 0; y < kWaterfallHeight; ++y) ASSERT_EQ(image.pixel(3, y), heat(128)) << y;

    FillWaterfallBlank(image);
    EXPECT_EQ(image.pixel(3, bottom), blank());
    EXPECT_EQ(image.pixel(0, 0), blank());
}

TEST(Waterfall, LegendIsHottestAtTheTop)
{
    const QImage legend = MakeHeatmapLegend();
    ASSERT_EQ(legend.size(), QSize(kLegendWidth, kLegendHeight));
    for (int y : {0, 1, 128, 254, 255})
        for (int x : {0, kLegendWidth - 1}) EXPECT_EQ(legend.pixel(x, y), heat(255 - y)) << x << "," << y;
}
