// Window-free texts of the header display: position values, division texts, trigger rows and levels,
// the channel marker's place.
#include "mainwindow/core/HeaderText.h"

#include "platform/Checked.h"

#include <gtest/gtest.h>

using namespace headertext;

TEST(HeaderPosition, ZeroAtStoredPositionOneHundredTwentySeven)
{
    struct Case {
        int sensor;
        qint32 vdiv, att, pos;
        long double value;
    };
    const Case cases[] = {
        {0, 0, 0, 127, 0.0L},
        // One level above the centre: 1/256 of the full scale, positive.
        {0, 6, 0, 126, 8.0L / 256},
        {0, 6, 1, 126, 80.0L / 256}, // a 10:1 probe scales the probe's value
        {2, 6, 1, 126, 16.0L / 256}, // ... but not a sensor's
        {5, 6, 2, 126, 8.0L / 256}, // sensors 5 and 6 use the probe table without the ratio
        {0, 0, 0, 255, 0.08L / 256 * -128},
        {3, 7, 0, -12, 64.0L / 256 * 139},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(PositionValue(c.sensor, c.vdiv, c.att, c.pos, 257)),
                    static_cast<double>(c.value), 1e-12)
            << c.sensor << " " << c.vdiv << " " << c.pos;
    EXPECT_THROW(PositionValue(0, 8, 0, 0, 257), RangeError);
    EXPECT_THROW(PositionValue(0, 0, 3, 0, 257), RangeError);
}

TEST(HeaderDivision, ProbeRatioMovesTheProbeTextOnly)
{
    EXPECT_EQ(DivisionText(0, 0, 1), "100mV/div");
    EXPECT_EQ(DivisionText(0, 0, 2), "1V/div");
    EXPECT_EQ(DivisionText(0, 7, 2), "200V/div");
    EXPECT_EQ(DivisionText(2, 0, 1), "20mG/div");
    EXPECT_EQ(DivisionText(6, 1, 2), "20mV/div");
    EXPECT_EQ(ShownProbeAtt(0, 2), 2);
    EXPECT_EQ(ShownProbeAtt(1, 2), 0);
    EXPECT_THROW(DivisionText(1, 8, 0), RangeError);
}

TEST(HeaderTrigger, RowsFilledPerSetting)
{
    const std::tuple<qint32, bool, bool, const char *> cases[] = {
        {0, false, false, "MHIS0001"}, {1, true, false, "MHIS0002"}, {2, false, true, "MHIS0003"},
        {3, true, true, "MHIS0004"},   {4, true, true, "MHIS0004"},
    };
    for (auto [setting, start, end, id] : cases) {
        EXPECT_EQ(ShowsStartTrigger(setting), start) << setting;
        EXPECT_EQ(ShowsEndTrigger(setting), end) << setting;
        EXPECT_EQ(TrigSettingMsgId(setting), QString(id)) << setting;
    }
    EXPECT_THROW(TrigSettingMsgId(5), RangeError);
}

TEST(HeaderTrigger, LevelTextsInTheSensorUnit)
{
    const QLocale c = QLocale::c();
    struct Case {
        int sensor;
        const char *text;
        const char *shown;
    };
    const Case cases[] = {
        {2, "1.5mV", "3.00mG"},
        {4, "600mV", "4.44G"},
        {3, "1.5V", "6.00G"},
        {1, "1500mV", "1500.00mG"}, // sensor 1 keeps milli units at 1000 and above
        {1, " 2V   ", "2.00G"},
        {2, "500mV", "1.00G"}, // 1000 mG switches to G
        {2, "499mV", "998.00mG"},
        {0, "1.5mV", "1.5mV"},
        {0, " 12.0 V             ", " 12.0 V             "},
        {5, "3V", "3V"},
        {6, "2.5", "--"},
        {0, "1.5", "--"},
        {3, "abcV", "0.00G"}, // no number: 0
        {3, "abcmV", "0.00mG"},
        {2, "2m V", "0.00G"}, // "mV" not found; the first "V" makes it plain
        {2, "1,500mV", "0.00mG"}, // a group separator makes no number
        {3, "1e1V", "40.00G"}, // an exponent does
    };
    for (const Case &k : cases)
        EXPECT_EQ(ConvertLevelText(k.sensor, k.text, c), QString(k.shown)) << k.sensor << " " << k.text;

    // A "," locale reads its own separator and the device's "." alike; grouping is never a number.
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    struct LocaleCase {
        const QLocale &locale;
        int sensor;
        const char *text;
        const char *shown;
    };
    const LocaleCase localeCases[] = {
        {de, 2, "1,5mV", "3,00mG"},
        {de, 2, "1.5mV", "3,00mG"},
        {de, 3, " 0.25 V", "1,00G"},
        {de, 2, "1.500mV", "3,00mG"}, // "." is read as the decimal point, not as grouping
        {de, 2, "1.500,5mV", "0,00mG"}, // grouped: a number in neither reading
        {de, 1, "-2.5V", "-2,50G"},
        {en, 2, "1,5mV", "0.00mG"}, // "," is no decimal separator in either reading
        {en, 2, "1.5mV", "3.00mG"},
        // Past what a double holds: no number, never "INF" or hundreds of digits.
        {c, 3, "1e400V", "0.00G"},
        {de, 3, "1e400V", "0,00G"},
        {c, 4, "1e308V", "0.00G"}, // the sensor's factor takes it past the double range
        {c, 1, "infV", "0.00G"},
        {c, 2, "nanmV", "0.00mG"},
        {c, 3, "1e300V", "4.00E+300G"}, // a double still: exponent form
        {de, 3, "1e300V", "4,00E+300G"},
        {c, 1, "123456789012345678V", "123456789012345680.00G"},
    };
    for (const LocaleCase &k : localeCases)
        EXPECT_EQ(ConvertLevelText(k.sensor, k.text, k.locale), QString(k.shown))
            << k.locale.name().toStdString() << " " << k.sensor << " " << k.text;
}

TEST(HeaderMarker, MiddleRowIsTheZeroRow)
{
    EXPECT_EQ(ChannelMarkerTop(35, 0, 13), 30);
    EXPECT_EQ(ChannelMarkerTop(35, 127, 13), 157);
    // A stored position of -12 puts the marker's middle 11 rows above the graph's top.
    EXPECT_EQ(ChannelMarkerTop(35, -12, 13) + 6, 35 - 11);
}
