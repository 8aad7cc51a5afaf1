#pragma once
// "param.qzr": the main window's working settings, one value per line, 21 lines, no keys.
//   1 language name         2-5 CH1 cursor X1, X2, Y1, Y2     6-9 CH2 cursor X1, X2, Y1, Y2
//  10 cursor channel        11-12 CH1 / CH2 trigger level      13 trigger channel
//  14 trigger mode          15 trigger search (written, never read)
//  16 show the waveform while searching                        17 speed index
//  18 SINGLE count limit    19 trigger edge                    20-21 CH1 / CH2 displayed
// Integers are written "%d"; truth values "-1" / "0"; lines end in CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

#include "mainwindow/core/CursorBounds.h"
#include "mainwindow/core/TriggerSearchState.h"
#include "mainwindow/core/ViewSettings.h"

inline constexpr int kPrmLineCount = 21;

// Lines 2 to 21 of the first file the language dialog writes, in order (sixteen "0", then "1", then
// three "0"): cursors at column 0 and row 0, CH1, AUTO, RISE, speed x1, count limit 1, no channel.
extern const std::array<const char *, kPrmLineCount - 1> g_DefaultParams;

// Playback speed index 0..5 and SINGLE count limit 1..9999999.
qint32 ClampSpeedIndex(qint32 value);
qint32 ClampTriggerCount(qint32 value);

// The cursor lines' clamps. Column clamp (lines 2, 3, 6, 7): the value as the left edge of a marker
// `markerWidth` wide, through ClampMarkerLeft, and back to a column. Row clamp (lines 4, 5, 8, 9 and the
// trigger levels 11, 12): the value, a row counted from the bottom, as the top of a marker
// `markerHeight` high, through ClampMarkerTop, and back. Every 32-bit value ends on the graph.
qint32 ClampSavedColumn(const TCursorBounds &bounds, qint32 value, qint32 markerWidth);
qint32 ClampSavedRow(const TCursorBounds &bounds, qint32 value, qint32 markerHeight);

// Where the file's values live: the main window's state records (the language, cursors, channels,
// trigger settings and shown channels) and the item selected in its speed list, which the records do
// not hold (FSpeedIndex follows the list when the user picks a speed and once at start-up). Reading
// assigns through it; writing only looks.
struct TPrmOwner {
    TViewSettings &View;
    TTriggerSearchState &Trigger;
    qint32 &SpeedItem;
};

// The lines of a file's bytes (UTF-8, a leading byte-order mark dropped); CR LF or LF ends a line.
QStringList PrmFileLines(const QByteArray &bytes);

// Reads lines 2 to 21 into their owner, line by line; lines after the 21st are not looked at and
// missing ones read as empty. Integer lines never fail (not a number: 0) and pass through the clamps
// of this file that need no window (cursor channel, trigger channel, mode, speed, count limit, edge;
// cursor columns and rows are left for the window to clamp). Line 15 is skipped. False when line 16,
// 20 or 21 is not a truth value: the values of the earlier lines have been assigned then.
bool ReadPrmLines(const QStringList &lines, const TPrmOwner &into);

// The whole file: the language name as it is, the values through the same clamps, CR LF endings.
QByteArray PrmFileBytes(const TPrmOwner &from);

// The first file for a chosen language: the name, then g_DefaultParams.
QByteArray DefaultPrmFileBytes(const QString &language);
