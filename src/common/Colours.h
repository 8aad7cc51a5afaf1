#pragma once
// The program's named colours, $00BBGGRR (red in the low byte; see RgbFromBgr/ColorFromBgr in Utils.h).
// Every colour that more than one place needs is defined here once.
#include <QtGlobal>

// Plain colours that several places use.
inline constexpr quint32 kBlackBgr = 0x000000;
inline constexpr quint32 kWhiteBgr = 0xFFFFFF;
inline constexpr quint32 kYellowBgr = 0x00FFFF;
inline constexpr quint32 kAquaBgr = 0xFFFF00;
inline constexpr quint32 kLimeBgr = 0x00FF00;
inline constexpr quint32 kSkyBlueBgr = 0xF0CAA6;
inline constexpr quint32 kOrangeBgr = 0x0080FF;

// The channels: CH1 yellow, CH2 aqua on the graph, its markers and the settings line.
inline constexpr quint32 kCh1Bgr = kYellowBgr;
inline constexpr quint32 kCh2Bgr = kAquaBgr;
// A channel as the trigger and cursor choices and their readouts show it (CH2 is sky blue there).
constexpr quint32 ChannelChoiceBgr(int channel)
{
    return channel == 0 ? kCh1Bgr : kSkyBlueBgr;
}

// Pens of the scope display's layers and of the trigger-level line.
inline constexpr quint32 kCh1RawPenBgr = kCh1Bgr;
inline constexpr quint32 kCh2RawPenBgr = kCh2Bgr;
inline constexpr quint32 kCh1IfftPenBgr = 0xC0FFFF;
inline constexpr quint32 kCh2IfftPenBgr = 0xFF00FF;
inline constexpr quint32 kCursorPenBgr = kOrangeBgr;
inline constexpr quint32 kTrigPenBgr = kLimeBgr;
