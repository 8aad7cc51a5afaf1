#pragma once
// Small stateless routines shared by several parts of the program.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtGlobal>

// The hexadecimal digits; a character's position is its value. Only upper case counts.
inline constexpr char HexDigits[17] = "0123456789ABCDEF";

// Colours are held as $00BBGGRR values (red in the low byte) throughout the program.
// These are the only conversions to and from Qt's colour types.
QRgb RgbFromBgr(quint32 bgr); // opaque QRgb
QColor ColorFromBgr(quint32 bgr);
quint32 BgrFromRgb(QRgb rgb); // alpha dropped
quint32 BgrFromColor(const QColor &color);
constexpr quint32 BgrOf(quint32 red, quint32 green, quint32 blue)
{
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

// Settings values limited to 0..1 and 0..2.
qint32 ClampTo01(qint32 value);
qint32 ClampTo02(qint32 value);

// The generation of the window system: 2, 1, 0 or -1 (unknown). WindowsGenerationOf maps a
// version (platform id, major, minor) to it; this build always runs the current generation.
qint32 WindowsGenerationOf(qint32 platformId, qint32 major, qint32 minor);
qint32 GetWindowsGeneration();

// Pixels (96 per inch) and points (72 per inch) to tenths of a millimetre, truncated.
// Throw OverflowError when the result does not fit in 32 bits.
qint32 HorzPixelsToTenthMM(qint32 pixels);
qint32 VertPixelsToTenthMM(qint32 pixels);
qint32 PointsToTenthMM(qint32 points);

// "major.minor.release" of the program version; FormatProductVersion does the formatting.
QString FormatProductVersion(quint32 major, quint32 minor, quint32 release, quint32 build);
QString GetProductVersionString();

// Upper-case hexadecimal text of `length` bytes to its value; -1 for a byte that is not one of
// HexDigits or a value above 2147483647; 0 for length 0 or below.
qint32 HexToInt(const char *text, qint32 length);
qint32 HexToInt(const QByteArray &text);

// The waterfall's heat-map ramp (index 0..255, black..white) and its approximate inverse.
quint32 HeatIndexToColor(qint32 index);
qint32 ColorToHeatIndex(quint32 color);
