#pragma once
// A window manager (openbox) on this program's X display while it lives, as on a desktop: it keeps a
// window that asks to stay on top above the others, and keeps the stacking order of the windows it
// manages on the root window (_NET_CLIENT_LIST_STACKING). Make it before the application connects to
// the display, so that the application sees the window manager from its start.
#include <QString>

#include <sys/types.h>

namespace testsupport {

class WindowManager {
public:
    WindowManager(); // starts it and waits until it manages the screen
    ~WindowManager(); // ends it
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    bool running() const { return m_error.isEmpty(); }
    QString error() const { return m_error; } // why it does not run

private:
    pid_t m_pid = -1;
    QString m_error;
    QByteArray m_home; // its configuration, cache and log
};

} // namespace testsupport
