/*
 * Table-driven checks of the shared helpers in common/Utils.h: clamping, fixed-length hexadecimal
 * parsing, the heat-index colour scale and its inverse, conversion of pixels and points to tenths
 * of a millimetre, system generation and version text, and BGR colour packing.
 */
#include "common/Utils.h"
#include "platform/Checked.h"

#include <gtest/gtest.h>
#include <string>

TEST(Utils, Clamps)
{
    struct Case {
        qint32 in, to01, to02;
    };
    // ClampTo01 sends everything up to 0 to 0 and everything from 1 upwards to 1, and ClampTo02
    // caps the same way at 2, including at the qint32 extremes.
    const Case cases[] = {{-5, 0, 0}, {-1, 0, 0}, {0, 0, 0},         {1, 1, 1},        {2, 1, 2},
                          {3, 1, 2},  {7, 1, 2},  {INT32_MIN, 0, 0}, {INT32_MAX, 1, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(ClampTo01(c.in), c.to01) << c.in;
        EXPECT_EQ(ClampTo02(c.in), c.to02) << c.in;
    }
}

TEST(Utils, HexToInt)
{
    struct Case {
        const char *text;
        qint32 length;
        qint32 expected;
    };
    // HexToInt reads exactly length characters of uppercase digits. Lowercase, spaces or any other
    // character give -1, and so does a value above INT32_MAX such as 80000000. Leading zeros never
    // overflow, so 28 digits can still give INT32_MAX, and a zero or negative length gives 0.
    // Worked: 10B is 1*256 + 0*16 + 11 = 267.
    const Case cases[] = {
        {"00000A", 6, 10},
        {"1F", 2, 31},
        {"1f", 2, -1},
        {"G1", 2, -1},
        {"1G", 2, -1},
        {"", 0, 0},
        {"12", -3, 0},
        {"7FFFFFFF", 8, 2147483647},
        {"FFFFFFFF", 8, -1},
        {"80000000", 8, -1},
        {"100000000", 9, -1},
        {"0000000001", 10, 1},
        {"000000000000000000007FFFFFFF", 28, 2147483647},
        {"10B", 3, 267},
        {" 1", 2, -1},
        {"1 ", 2, -1},
        {"F", 1, 15},
        {"ABCDEF", 6, 0xABCDEF},
        // The length decides, not a terminator.
        {"12345", 2, 0x12},
    };
    for (const Case &c : cases) EXPECT_EQ(HexToInt(c.text, c.length), c.expected) << c.text << " length " << c.length;
    EXPECT_EQ(HexToInt(QByteArray("00FF")), 255);
    // The literal is split in two because one hex escape would otherwise swallow the following 1,
    // and the 0x80 byte must give -1.
    EXPECT_EQ(HexToInt(QByteArray("\x80"
                                  "1",
                                  2)),
              -1);
    // The QByteArray length counts the embedded NUL, which is not a digit, so the result is -1.
    EXPECT_EQ(HexToInt(QByteArray("1\0", 2)), -1);
}

TEST(Utils, HeatIndexToColor)
{
    struct Case {
        qint32 index;
        quint32 color;
    };
    const Case cases[] = {
        {0, 0x000000},   {36, 0xFC0000},  {37, 0xFF0000},  {73, 0xFFFC00},  {74, 0xFFFF00},  {109, 0x0AFF00},
        {110, 0x00FF00}, {146, 0x00FFFC}, {147, 0x00F8FF}, {182, 0x0003FF}, {183, 0x0000FF}, {219, 0xFC00FF},
        {220, 0xFF24FF}, {255, 0xFFF6FF}, {-1, 0},         {256, 0},        {INT32_MIN, 0},  {INT32_MAX, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(HeatIndexToColor(c.index), c.color) << c.index;
}

TEST(Utils, ColorToHeatIndex)
{
    struct Case {
        quint32 color;
        qint32 index;
    };
    const Case cases[] = {{0x000000, 0},   {0xFFFFFF, 250}, {0xFF0000, 37}, {0x00FF00, 110},
                          {0x0000FF, 182}, {0x808080, 18},  {0xFFFF00, 73}};
    for (const Case &c : cases) EXPECT_EQ(ColorToHeatIndex(c.color), c.index) << std::hex << c.color;

    for (qint32 x = 0; x <= 219; ++x) {
        // Round trips are exact up to 219, except 74 and 183, which come back one lower.
        const qint32 expected = x == 74 ? 73 : (x == 183 ? 182 : x);
        EXPECT_EQ(ColorToHeatIndex(HeatIndexToColor(x)), expected) << x;
    }
    EXPECT_EQ(ColorToHeatIndex(HeatIndexToColor(230)), 227);
    EXPECT_EQ(ColorToHeatIndex(HeatIndexToColor(255)), 249);
    // Above 219 the inverse loses detail: each index from 220 to 255 comes back somewhere in
    // 219..249.
    for (qint32 x = 220; x <= 255; ++x) {
        const qint32 back = ColorToHeatIndex(HeatIndexToColor(x));
        EXPECT_GE(back, 219) << x;
        EXPECT_LE(back, 249) << x;
    }
}

TEST(Utils, TenthsOfAMillimetreTruncate)
{
    struct Case {
        qint32 in;
        qint32 pixels;
        qint32 points;
    };
    // Expected values follow in*254/96 for pixels on both axes and in*254/72 for points, cut
    // toward zero: 1 pixel is 2.64 and gives 2, -1 gives -2, and 96 points is 338.67 and gives
    // 338.
    const Case cases[] = {{96, 254, 338}, {72, 190, 254}, {1, 2, 3},    {1024, 2709, 3612}, {257, 679, 906},
                          {20, 52, 70},   {0, 0, 0},      {-1, -2, -3}, {-96, -254, -338}};
    for (const Case &c : cases) {
        EXPECT_EQ(HorzPixelsToTenthMM(c.in), c.pixels) << c.in;
        EXPECT_EQ(VertPixelsToTenthMM(c.in), c.pixels) << c.in;
        EXPECT_EQ(PointsToTenthMM(c.in), c.points) << c.in;
    }
    EXPECT_THROW(HorzPixelsToTenthMM(INT32_MAX), OverflowError);
    EXPECT_THROW(PointsToTenthMM(INT32_MIN), OverflowError);
}

TEST(Utils, WindowsGeneration)
{
    struct Case {
        qint32 platform, major, minor, generation;
    };
    // Only platform 2 with major 5 or 6 gives a generation: minors 0, 1 and 3 under major 6 give
    // 2, minor 0 under major 5 gives 0 and minors 1 and 2 give 1, and the other rows give -1.
    const Case cases[] = {{2, 6, 0, 2}, {2, 6, 1, 2},  {2, 6, 3, 2},   {2, 5, 1, 1}, {2, 5, 2, 1},
                          {2, 5, 0, 0}, {2, 4, 0, -1}, {2, 10, 0, -1}, {1, 6, 0, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(WindowsGenerationOf(c.platform, c.major, c.minor), c.generation)
            << c.platform << " " << c.major << "." << c.minor;
    EXPECT_EQ(GetWindowsGeneration(), 2);
}

TEST(Utils, ProductVersionShowsThreeNumbers)
{
    EXPECT_EQ(FormatProductVersion(2, 10, 0, 5), "2.10.0");
    EXPECT_EQ(FormatProductVersion(1, 0, 3, 8), "1.0.3");
    EXPECT_EQ(FormatProductVersion(0, 0, 0, 0), "0.0.0");
    const QString expected =
        QString("%1.%2.%3").arg(VELTRA_VERSION_MAJOR).arg(VELTRA_VERSION_MINOR).arg(VELTRA_VERSION_PATCH);
    EXPECT_EQ(GetProductVersionString(), expected);
}

TEST(Utils, ColourHelpersSwapRedAndBlue)
{
    struct Case {
        quint32 bgr;
        int r, g, b;
    };
    const Case cases[] = {{0xF0CAA6, 166, 202, 240},
                          {0x0080FF, 255, 128, 0},
                          {0x0000F0, 240, 0, 0},
                          {0x00FFFF, 255, 255, 0},
                          {0xFFFF00, 0, 255, 255}};
    for (const Case &c : cases) {
        const QColor color = ColorFromBgr(c.bgr);
        EXPECT_EQ(color.red(), c.r);
        EXPECT_EQ(color.green(), c.g);
        EXPECT_EQ(color.blue(), c.b);
        EXPECT_EQ(qAlpha(RgbFromBgr(c.bgr)), 255);
        EXPECT_EQ(BgrFromRgb(RgbFromBgr(c.bgr)), c.bgr);
        EXPECT_EQ(BgrFromColor(color), c.bgr);
        EXPECT_EQ(BgrOf(c.r, c.g, c.b), c.bgr);
    }
    // Alpha is dropped when packing back to BGR, and red 1, green 2, blue 3 become 0x030201 with
    // red in the low byte.
    EXPECT_EQ(BgrFromRgb(qRgba(1, 2, 3, 0)), 0x030201u);
}
