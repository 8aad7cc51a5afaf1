#pragma once
// Top-level windows of other programs on this test's X display, found and sent keys through the X
// server (as the programs' own windows, not this program's widgets).
#include <QList>
#include <QString>

#include <cstdint>

struct ClientWindow {
    std::uint32_t id = 0;
    QString title;
};

// The mapped top-level windows of process `pid` on a display without a window manager (a window
// manager puts them into frames of its own: see StackedWindowsOf).
QList<ClientWindow> ShownWindowsOf(qint64 pid);

// The window asks to be kept above all others (the window manager's "above" state).
bool KeptAboveOthers(std::uint32_t window);

// Under a window manager: the windows it manages from the bottom of the stack to its top, as it keeps
// them on the root window (_NET_CLIENT_LIST_STACKING); empty without one.
QList<std::uint32_t> StackingOrder();

// Under a window manager: the windows of process `pid` that it manages, from the bottom of the stack
// to its top.
QList<ClientWindow> StackedWindowsOf(qint64 pid);

// The window manager shows the window as modal: a box or dialog that waits for its answer.
bool ShownAsModal(std::uint32_t window);

// Presses and releases the key of `keysym` (an X keysym) with the X modifier mask `modifiers` on
// `window`.
void SendKey(std::uint32_t window, std::uint32_t keysym, std::uint16_t modifiers = 0);

// Asks the window to close, as the window manager's close button does (WM_DELETE_WINDOW).
void RequestClose(std::uint32_t window);
