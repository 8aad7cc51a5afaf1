/*
 * Converts between $00BBGGRR colour values and Qt's RGB types, between a heat-map index and its
 * colour, from pixel or point lengths to tenths of a millimetre, and from hex text to an integer.
 * It also builds the version string and a Windows generation number. The functions share no state,
 * and each result depends only on its arguments or on build macros.
 */
#include "common/Utils.h"

#include "platform/Checked.h"

#include <cmath>

QRgb RgbFromBgr(quint32 bgr)
{
    // Red is the low byte: 0x0080FF (orange) gives red 255, green 128 and blue 0.
    return qRgb(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

QColor ColorFromBgr(quint32 bgr)
{
    return QColor(RgbFromBgr(bgr));
}

quint32 BgrFromRgb(QRgb rgb)
{
    // Passes red, green and blue to BgrOf in that order, undoing the byte split of RgbFromBgr.
    return BgrOf(quint32(qRed(rgb)), quint32(qGreen(rgb)), quint32(qBlue(rgb)));
}

quint32 BgrFromColor(const QColor &color)
{
    return BgrFromRgb(color.rgb());
}

qint32 ClampTo01(qint32 value)
{
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

qint32 ClampTo02(qint32 value)
{
    return value < 0 ? 0 : (value > 2 ? 2 : value);
}

qint32 WindowsGenerationOf(qint32 platformId, qint32 major, qint32 minor)
{
    // Platform id 1 gives -1 whatever the version. Otherwise, major 6 gives 2; major 5 gives 0 for
    // minor 0 and 1 for any other minor; every other major gives -1. For example, (2, 5, 1) gives
    // 1.
    if (platformId == 1)
        return -1;
    if (major == 6)
        return 2;
    if (major == 5)
        return minor != 0 ? 1 : 0;
    return -1;
}

qint32 GetWindowsGeneration()
{
    // The only use of the generation is the capture's rule for the themed track bar, whose
    // highlight our own track bar draws the way the current generation does.
    return WindowsGenerationOf(2, 6, 2);
}

namespace {
qint32 TenthMM(qint32 value, long double perInch)
{
    // The result is value × 254 / perInch, truncated: 96 pixels give 254 (one inch), 100 pixels
    // give 264 from 264.58, and 72 points give 254.
    return CheckedTrunc<qint32>(static_cast<long double>(value) * 254.0L / perInch);
}
} // namespace

qint32 HorzPixelsToTenthMM(qint32 pixels)
{
    return TenthMM(pixels, 96.0L);
}

qint32 VertPixelsToTenthMM(qint32 pixels)
{
    return TenthMM(pixels, 96.0L);
}

qint32 PointsToTenthMM(qint32 points)
{
    return TenthMM(points, 72.0L);
}

QString FormatProductVersion(quint32 major, quint32 minor, quint32 release, quint32 build)
{
    Q_UNUSED(build); // the fourth number is not shown
    // For example, (1, 2, 3, 4) gives "1.2.3".
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(release);
}

QString GetProductVersionString()
{
#if defined(VELTRA_VERSION_MAJOR) && defined(VELTRA_VERSION_MINOR) && defined(VELTRA_VERSION_PATCH)
    // An empty fourth number in the build files leaves the macro empty: 0 + gives 0.
    return FormatProductVersion(VELTRA_VERSION_MAJOR, VELTRA_VERSION_MINOR, VELTRA_VERSION_PATCH,
                                0 + VELTRA_VERSION_BUILD + 0);
#else
    return QStringLiteral("0.0.1");
#endif
}

qint32 HexToInt(const char *text, qint32 length)
{
    // Digits are read from the last character, weight 1, towards the first, and a digit's value is
    // its index in HexDigits. A null text or a length below 1 gives 0; a character not found in
    // HexDigits, or a total over 2147483647, gives -1.
    if (length - 1 < 0 || text == nullptr)
        return 0;
    qint64 sum = 0;
    for (qint32 p = 0; p < length; ++p) {
        const char c = text[length - 1 - p];
        qint64 digit = -1;
        for (qint64 d = 0; d < 16; ++d) {
            if (HexDigits[d] == c) {
                digit = d;
                break;
            }
        }
        if (digit < 0)
            return -1;
        // Zero digits add nothing and skip the position check, so any number of leading zeros is
        // accepted: nine digits valued 0,…,0,1 give 1.
        if (digit == 0)
            continue;
        // 16^8 alone exceeds the 32-bit range, so any non-zero digit from there on overflows.
        if (p >= 8)
            return -1;
        sum += digit * (qint64(1) << (4 * p));
        if (sum > 2147483647)
            return -1;
    }
    return static_cast<qint32>(sum);
}

qint32 HexToInt(const QByteArray &text)
{
    return HexToInt(text.constData(), CheckedCast<qint32>(text.size()));
}

namespace {
constexpr long double HeatSegmentWidth = 36.571L;
}

quint32 HeatIndexToColor(qint32 index)
{
    // Segment = floor(index / HeatSegmentWidth): index 36 is segment 0 (blue 252), 37 is segment 1
    // (blue 255, green 0), 146 is segment 3 (red 252, green 255), and 220 is segment 6 (green 36).
    // An index below 0 or from 256 up matches no segment and gives black.
    const long double segment = std::floor(static_cast<long double>(index) / HeatSegmentWidth);
    const qint64 x = index;
    qint64 red = 0, green = 0, blue = 0;
    if (segment == 0) {
        blue = 7 * x;
    } else if (segment == 1) {
        green = 7 * (x - 37);
        blue = 255;
    } else if (segment == 2) {
        green = 255;
        blue = 255 - 7 * (x - 74);
    } else if (segment == 3) {
        red = 7 * (x - 110);
        green = 255;
    } else if (segment == 4) {
        red = 255;
        green = 255 - 7 * (x - 146);
    } else if (segment == 5) {
        red = 255;
        blue = 7 * (x - 183);
    } else if (segment == 6) {
        red = 255;
        green = 6 * (x - 214);
        blue = 255;
    }
    return BgrOf(quint32(red), quint32(green), quint32(blue));
}

qint32 ColorToHeatIndex(quint32 color)
{
    color &= 0xFFFFFFu; // the top byte of a colour value is always 0
    const quint32 r = color & 0xFFu;
    const quint32 g = (color >> 8) & 0xFFu;
    const quint32 b = color >> 16;
    int segment;
    // The segment is chosen by which channels sit at 0 or 255: blue 0 with green 255 is segment 3,
    // blue 255 with red below 255 is segment 1, and a colour that fits no pattern falls to segment
    // 0.
    if (b == 0)
        segment = (color >> 8) == 255 ? 3 : (r == 255 ? 4 : 0);
    else if (b == 255)
        segment = r == 255 ? 6 : 1;
    else
        segment = r == 255 ? 5 : (g == 255 ? 2 : 0);

    const long double R = r, G = g, B = b;
    long double value = 0;
    // Each case undoes its segment's ramp, then floors the result. The colour of index 40 (green
    // 21, blue 255) gives 21/7 + 37 = 40. The colour of index 80 (green 255, blue 213) gives (256
    // − 213)/7 + 74 ≈ 80.14, so 80.
    switch (segment) {
    case 0:
        value = B / 7;
        break;
    case 1:
        value = G / 7 + 37;
        break;
    case 2:
        value = (256 - B) / 7 + 74;
        break;
    case 3:
        value = R / 7 + 110;
        break;
    case 4:
        value = (256 - G) / 7 + 146;
        break;
    case 5:
        value = B / 7 + 183;
        break;
    default:
        value = G / 7 + 214;
        break;
    }
    return static_cast<qint32>(std::floor(value));
}
