// The time axis: unit choice, DL durations, the nine labels of DL and PT recordings, status texts.
#include "mainwindow/core/TimeAxis.h"

#include "platform/Checked.h"
#include "recording/FormatSettings.h"

#include <gtest/gtest.h>

using namespace timeaxis;

TEST(TimeAxisUnit, FirstFittingUnitWins)
{
    struct Case {
        double us;
        double value;
        const char *unit;
    };
    const Case cases[] = {
        {0.0, 0.0, " uSec"},   {999.5, 999.5, " uSec"},   {1000.0, 1.0, " mSec"}, {999999.0, 999.999, " mSec"},
        {1e6, 1.0, " Sec"},    {6e7 - 1e6, 59.0, " Sec"}, {6e7, 1.0, " Min"},     {3.6e9 - 6e7, 59.0, " Min"},
        {3.6e9, 1.0, " Hour"}, {7.2e10, 20.0, " Hour"},
    };
    for (const Case &c : cases) {
        const TimeInUnit t = PickTimeUnit(c.us);
        EXPECT_DOUBLE_EQ(t.value, c.value) << c.us;
        EXPECT_EQ(t.unitText, QString(c.unit)) << c.us;
    }
}

TEST(TimeAxisDL, DurationFromDataSizeCountsTwoBytesPerSample)
{
    // 20000 bytes at 10 us per sample: 10000 samples, 100 ms.
    TimeInUnit d = DLDurationWithUnit(0, 20000);
    EXPECT_DOUBLE_EQ(d.value, 100.0);
    EXPECT_EQ(d.unitText, " mSec");
    // 7200 bytes at 1 s per sample (index 15): one hour.
    d = DLDurationWithUnit(15, 7200);
    EXPECT_DOUBLE_EQ(d.value, 1.0);
    EXPECT_EQ(d.unitText, " Hour");
    EXPECT_THROW(DLDurationWithUnit(18, 2048), RangeError);
    EXPECT_THROW(DLDurationWithUnit(-1, 2048), RangeError);
}

TEST(TimeAxisDL, DivisionLabelsRunFromZeroToTheWholeDuration)
{
    const Labels labels = DivisionLabels(DLDurationWithUnit(0, 20000), 0, QLocale::c());
    const Labels expected = {"0.00 mSec",  "12.50 mSec", "25.00 mSec", "37.50 mSec", "50.00 mSec",
                             "62.50 mSec", "75.00 mSec", "87.50 mSec", "100.00 mSec"};
    EXPECT_EQ(labels, expected);
}

TEST(TimeAxisDL, LabelsUseTheLocaleDecimalSeparatorWithoutGrouping)
{
    const TimeInUnit d{12345.0, " Sec"};
    const Labels labels = DivisionLabels(d, 0, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(labels[1], "1543,13 Sec"); // 1543.125: a tie rounds away from zero
    EXPECT_EQ(labels[8], "12345,00 Sec");
}

TEST(TimeAxisDL, MeasuredTimeLabelsComeFromTheTimeText)
{
    const QLocale saved = g_FormatSettings;
    g_FormatSettings = QLocale::c();
    const Labels labels = MeasuredTimeLabels(8e6);
    g_FormatSettings = saved;
    EXPECT_EQ(labels[4], "4.00 Sec");
    EXPECT_EQ(labels[8], "8.00 Sec");
    EXPECT_EQ(labels[1], "1.00 Sec");
}

TEST(TimeAxisDL, StatusCodesWithATimeAxis)
{
    const std::pair<const char *, const char *> cases[] = {
        {"OK", "MSGI0700"}, {"TR", "MSGI0701"}, {"TE", "MSGI0704"}, {"IR", "MSGI0702"}, {"OF", "MSGI0703"},
        {"ok", ""},         {"OV", ""},         {"OS", ""},         {"CO", ""},         {"", ""},
    };
    for (auto [status, id] : cases) EXPECT_EQ(DLStatusMsgId(status), QString(id)) << status;
}

TEST(TimeAxisPT, ScreenSpansMinusToPlusFourDivisions)
{
    // 1024 samples at 10 ns: 10.24 us across the screen.
    const TimeInUnit t = PTScreenTime(0, 1024);
    EXPECT_EQ(t.unitText, " uSec");
    const Labels labels = DivisionLabels(t, 4, QLocale::c());
    const Labels expected = {"-5.12 uSec", "-3.84 uSec", "-2.56 uSec", "-1.28 uSec", "0.00 uSec",
                             "1.28 uSec",  "2.56 uSec",  "3.84 uSec",  "5.12 uSec"};
    EXPECT_EQ(labels, expected);
    EXPECT_THROW(PTScreenTime(23, 1024), RangeError);
    // The full default count at 200 ms per sample lasts over a day and is shown in hours.
    EXPECT_EQ(PTScreenTime(22, 524288).unitText, " Hour");
}

TEST(TimeAxisPlace, ALabelKeepsItsPlaceUntilItsTextWouldRunPastThePanel)
{
    // The time panel is 1078 pixels wide; the last label is laid out at 1061.
    struct Case {
        int index;
        int textWidth;
        int left;
    };
    const Case cases[] = {
        {8, 9, 1061}, // "--": its laid-out place
        {8, 17, 1061}, // ends exactly at the panel's edge
        {8, 18, 1060}, // one pixel more moves it one pixel left
        {8, 75, 1003}, // "100.00 mSec" ends at the edge
        {0, 60, 8},    {7, 75, 932}, // the others have room
        {7, 200, 878}, {8, 2000, 0}, // never left of the panel
    };
    for (const Case &c : cases)
        EXPECT_EQ(LabelLeft(c.index, c.textWidth, 1078), c.left) << c.index << " " << c.textWidth;
    EXPECT_THROW(LabelLeft(9, 10, 1078), RangeError);
    EXPECT_THROW(LabelLeft(-1, 10, 1078), RangeError);
}
