// Sample levels to physical values and filtered values back to display levels.
#include "recording/ValueConversion.h"

#include "common/MyTables.h"
#include "platform/Checked.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A DL header with CH1 at the given settings and CH2 at range 0, position 127, 1:1.
TDLHeader DLWith(int range, int pos, int attCode)
{
    // Each pair holds the CH1 setting first and the CH2 setting second.
    TDLHeader h;
    h.Vdiv = {range, 0};
    h.Pos = {pos, 127};
    h.ProbeAtt = {attCode, 0};
    return h;
}

} // namespace

TEST(Conversion, LevelRelativeToZero)
{
    // With position 127, zero lies at level 128, so sample 191 gives 63 and sample 0 gives -128.
    // The positions -12 and 255 fix what the helper returns at and beyond the ends of the position
    // range.
    EXPECT_EQ(LevelRelativeToZero(191, 256, 127), 63);
    EXPECT_EQ(LevelRelativeToZero(0, 256, 127), -128);
    EXPECT_EQ(LevelRelativeToZero(255, 256, -12), -12);
    EXPECT_EQ(LevelRelativeToZero(255, 256, 255), 255);
    EXPECT_EQ(LevelRelativeToZero(0, 256, 255), 0);
}

TEST(Conversion, FrameToValuesInBothModes)
{
    struct Case {
        int sensor, range, attCode, pos, sample;
        double plain, spectrum;
    };
    // plain is the result with the mode flag true, and spectrum is the result with it false. For
    // sensor 2 at range 7: 32 / 256 * 32 = 4.0, and in the false mode this is multiplied by
    // 980000, giving 3920000.
    const std::vector<Case> cases = {
        {0, 3, 1, 127, 191, 1.96875, 1.96875}, // probe 10:1: 0.8 / 256 * 63 * 10
        {0, 0, 2, 127, 129, 0.03125, 0.03125}, // probe 100:1, one level at 80 mV
        {1, 5, 0, 100, 155, 0.0, 0.0}, // at the zero level
        {2, 7, 0, 127, 160, 4.0, 3920000.0}, // 32 G / 256 * 32
        {3, 6, 2, 127, 144, 2.0, 1960000.0}, // ratio ignored for sensors other than 0
        {4, 0, 0, 127, 192, 0.59259 / 4, 0.59259 / 4 * 980000.0}, // 64 levels of 0.59259 G
        {5, 0, 2, 128, 255, 0.04, 0.04 * 143266.5}, // level 128 (zero at 127), ratio ignored
        {6, 1, 0, 127, 128 + 16, 0.01, 0.01L * 46296.3L},
        {7, 2, 1, 127, 128 + 64, 0.1, 0.1}, // an unknown sensor: probe scales, factor 1
        {0, 7, 0, 127, 0, -8.0, -8.0}, // below the zero line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("sensor " + std::to_string(c.sensor) + " sample " + std::to_string(c.sample));
        const TDLHeader dl = DLWith(c.range, c.pos, c.attCode);
        // Only CH1 sample 5 is set; every other sample stays 0.
        TFrame frame{};
        frame[5].CH1 = static_cast<quint8>(c.sample);
        TWaveValues values{};
        // Both calls write into the same values buffer, so the second check reads only the second
        // call's result.
        FrameToValues(frame, kFileTypeDL, dl, TPTHeader{}, c.sensor, true, kGraphHeight, values);
        // The tolerance is relative to the expected value's size, with an absolute floor of 1e-12
        // near zero.
        EXPECT_NEAR(values[0][5], c.plain, 1e-12 * std::max(1.0, std::abs(c.plain)));
        FrameToValues(frame, kFileTypeDL, dl, TPTHeader{}, c.sensor, false, kGraphHeight, values);
        EXPECT_NEAR(values[0][5], c.spectrum, 1e-9 * std::max(1.0, std::abs(c.spectrum)));
    }
}

TEST(Conversion, FrameToValuesUsesEachChannelsSettingsAndTheHeaderOfTheKind)
{
    TDLHeader dl;
    dl.Vdiv = {0, 7};
    dl.Pos = {127, 0};
    dl.ProbeAtt = {0, 1};
    TPTHeader pt;
    pt.Vdiv = {6, 6};
    pt.Pos = {127, 127};
    TFrame frame{};
    // CH1 rises 0..255 and repeats, and CH2 mirrors it downward, so sample 1023 (1023 % 256 = 255)
    // reaches the opposite end from sample 0.
    for (int i = 0; i < kFrameSamples; ++i)
        frame[static_cast<size_t>(i)] = {static_cast<quint8>(i % 256), static_cast<quint8>(255 - i % 256)};

    TWaveValues values{};
    FrameToValues(frame, kFileTypeDL, dl, pt, 0, true, kGraphHeight, values);
    // Each expected value is full scale / 256 * level * probe ratio. CH2 at position 0 is expected
    // at level 0 for sample 255 and at -255 for sample 0.
    EXPECT_DOUBLE_EQ(values[0][0], 0.08L / 256 * -128);
    EXPECT_DOUBLE_EQ(values[1][0], 16.0L / 256 * 0 * 10);
    EXPECT_DOUBLE_EQ(values[0][1023], 0.08L / 256 * (255 - 128));
    EXPECT_DOUBLE_EQ(values[1][1023], 16.0L / 256 * (0 - 255) * 10);

    // The PT kind must read the PT header: range 6 gives 8 over 256 levels on both channels, and
    // the DL settings are ignored.
    FrameToValues(frame, kFileTypePT, dl, pt, 0, true, kGraphHeight, values);
    EXPECT_DOUBLE_EQ(values[0][0], 8.0L / 256 * -128);
    EXPECT_DOUBLE_EQ(values[1][0], 8.0L / 256 * 127);

    TWaveValues untouched{};
    untouched[0][3] = 42.0;
    // File type 2 is neither of the two kinds tested here, and the call must leave the buffer
    // exactly as it was.
    FrameToValues(frame, 2, dl, pt, 0, true, kGraphHeight, untouched);
    EXPECT_EQ(untouched[0][3], 42.0);
    EXPECT_EQ(untouched[1][0], 0.0);
}

TEST(Conversion, ValueToLevelFloorsAndUsesTheSpectrumFactor)
{
    // ValueToLevel divides by the level size times the ratio or the sensor factor, then floors:
    // 5.5 levels give 5 and -0.5 gives -1.
    const long double level = 0.8L / 256; // range 3 of the probe and of sensor 1
    EXPECT_EQ(ValueToLevel(0, 3, 256, 10, static_cast<double>(level * 10 * 5.5L)), 5);
    EXPECT_EQ(ValueToLevel(0, 3, 256, 10, static_cast<double>(level * 10 * -0.5L)), -1);
    EXPECT_EQ(ValueToLevel(1, 3, 256, 1, static_cast<double>(level * 980000 * 7.25L)), 7);
    EXPECT_EQ(ValueToLevel(6, 3, 256, 1, static_cast<double>(level * 46296.3L * -3.5L)), -4);
    // Outside 0..6 nothing is divided.
    EXPECT_EQ(ValueToLevel(9, 3, 256, 100, static_cast<double>(level * 12.5L)), 12);
    EXPECT_EQ(ValueToLevel(0, 0, 256, 1, 0.0), 0);
}

TEST(Conversion, IfftToFrameLevelsDoublesTheFlooredLevelAndClamps)
{
    struct Case {
        int pos;
        long double levels; // value in levels of the channel
        int expected;
    };
    // With position 127 the result is 2 * floor(levels) + 128, clamped to 0..255: 1.5 gives 130,
    // -0.5 gives 126, and 64.5 gives 256, which is clamped to 255. The other positions fix the
    // results at the ends of the position range.
    const std::vector<Case> cases = {
        {127, 0.0L, 128}, {-12, 0.0L, 255},  {255, 0.0L, 0},    {127, 1.5L, 130}, {127, -0.5L, 126}, {127, 10.25L, 148},
        {127, -63.5L, 0}, {127, 63.5L, 254}, {127, 64.5L, 255}, {127, 1e6L, 255}, {127, -1e6L, 0},   {0, -100.75L, 53},
    };
    for (const int sensor : {0, 2, 5, 6}) {
        for (const Case &c : cases) {
            SCOPED_TRACE("sensor " + std::to_string(sensor) + " pos " + std::to_string(c.pos) + " levels " +
                         std::to_string(static_cast<double>(c.levels)));
            TPTHeader pt;
            pt.Vdiv = {4, 4};
            pt.Pos = {c.pos, 127};
            pt.ProbeAtt = {2, 2};
            // k repeats the multiplier each sensor gets: the 100:1 probe ratio for sensor 0 and
            // the sensor's own factor for 2, 5 and 6.
            long double k = 1;
            switch (sensor) {
            case 0:
                k = 100;
                break;
            case 2:
                k = 980000;
                break;
            case 5:
                k = 143266.5L;
                break;
            case 6:
                k = 46296.3L;
                break;
            }
            // Sensor 2 reads its own full-scale table; the other sensors use the probe table.
            const long double fs = sensor == 2 ? Sensor2FullScales[4] : ProbeFullScales[4];
            TWaveValues values{};
            // The value is built as levels * level size * k, so converting it back should give
            // c.levels again.
            values[0][17] = static_cast<double>(c.levels * (fs / 256) * k);
            TFrame out{};
            IfftToFrameLevels(out, kFileTypePT, TDLHeader{}, pt, sensor, kGraphHeight, values);
            EXPECT_EQ(out[17].CH1, c.expected);
            // CH2 stays at value 0, which at position 127 must come back as 128.
            EXPECT_EQ(out[17].CH2, 128) << "CH2 value 0 lies on its zero line";
        }
    }
}

TEST(Conversion, ConvertingBackGivesTheFrameWithinTheDoubling)
{
    // Spectrum-input values of a frame, converted back without filtering: 2 * level + zero.
    TDLHeader dl;
    dl.Vdiv = {2, 5};
    dl.Pos = {100, 140};
    dl.ProbeAtt = {1, 0};
    TFrame frame{};
    for (int i = 0; i < kFrameSamples; ++i)
        frame[static_cast<size_t>(i)] = {static_cast<quint8>(155 + (i % 40) - 20), static_cast<quint8>(115 + i % 3)};
    TWaveValues values{};
    // The false mode gives the values that IfftToFrameLevels takes as input.
    FrameToValues(frame, kFileTypeDL, dl, TPTHeader{}, 0, false, kGraphHeight, values);
    TFrame back{};
    IfftToFrameLevels(back, kFileTypeDL, dl, TPTHeader{}, 0, kGraphHeight, values);
    for (int i = 0; i < kFrameSamples; i += 7) {
        const int l1 = frame[static_cast<size_t>(i)].CH1 - 155;
        const int l2 = frame[static_cast<size_t>(i)].CH2 - 115;
        // A value may land a hair below a whole level: the floor then gives the level below.
        EXPECT_NEAR(back[static_cast<size_t>(i)].CH1, std::clamp(2 * l1 + 155, 0, 255), 2) << i;
        EXPECT_NEAR(back[static_cast<size_t>(i)].CH2, std::clamp(2 * l2 + 115, 0, 255), 2) << i;
    }
}

TEST(Conversion, TableIndexOutsideItsRangeIsAnError)
{
    TFrame frame{};
    TWaveValues values{};
    // Range 8 and probe code 3 are outside their tables, and the lookup throws RangeError instead
    // of reading past the end.
    EXPECT_THROW(FrameToValues(frame, kFileTypeDL, DLWith(8, 127, 0), TPTHeader{}, 0, true, kGraphHeight, values),
                 RangeError);
    EXPECT_THROW(FrameToValues(frame, kFileTypeDL, DLWith(0, 127, 3), TPTHeader{}, 1, true, kGraphHeight, values),
                 RangeError);
    EXPECT_THROW(LevelToValue(4, -1, 256, true, 1, 3), RangeError);
    EXPECT_THROW(ValueToLevel(0, 8, 256, 1, 1.0), RangeError);
}
