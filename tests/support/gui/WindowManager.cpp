/*
 * Starts a window manager as a child process on the test's X display and waits until it has taken
 * over the screen. The constructor makes a private folder for its configuration, cache and log,
 * then forks and execs the manager with an environment that points there. It then polls the
 * display until the manager announces itself, the child exits or a minute passes. m_error holds
 * the reason whenever the manager is not running.
 */
#include "gui/WindowManager.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace testsupport {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(60); // a busy machine

// The window manager has announced itself on the root window of the display (EWMH).
bool ManagerAnnounced(xcb_connection_t *c)
{
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    if (atom == nullptr)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t *property =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    // Announced only when the root window holds the property as one window id of 4 bytes; a
    // missing property, or one of another type, gives length 0.
    const bool announced = property != nullptr && xcb_get_property_value_length(property) == 4;
    std::free(property);
    std::free(atom);
    return announced;
}

// Because of FTW_DEPTH, a folder's contents come before the folder itself, so remove deletes the
// files first and then each emptied folder.
int RemoveEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return ::remove(path);
}

} // namespace

WindowManager::WindowManager()
{
    QByteArray home = QFile::encodeName(QDir::tempPath()) + "/window-manager.XXXXXX";
    if (::mkdtemp(home.data()) == nullptr) {
        m_error =
            QStringLiteral("no folder for the window manager: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_home = home;
    const QByteArray log = m_home + "/openbox.log";
    // Its own configuration and cache folders: the system's default settings, nothing kept.
    const QByteArray config = "XDG_CONFIG_HOME=" + m_home;
    const QByteArray cache = "XDG_CACHE_HOME=" + m_home;
    std::vector<char *> env;
    // Drops any existing XDG_CONFIG_HOME or XDG_CACHE_HOME entry, matching by prefix with its "="
    // (16 and 15 characters), so longer names that merely start alike stay. The two new entries
    // and the closing null are then appended.
    for (char **entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*entry, "XDG_CACHE_HOME=", 15) != 0)
            env.push_back(*entry);
    env.push_back(const_cast<char *>(config.constData()));
    env.push_back(const_cast<char *>(cache.constData()));
    env.push_back(nullptr);
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char *argv[] = {program, noSession, nullptr};
    m_pid = ::fork();
    if (m_pid == 0) {
        // Nothing of this program's goes with it: the display's keeper ends the display when the test
        // program's descriptors are gone.
        const int out = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 126 marks a failure to redirect output to the log, and 127 a failed exec, so
        // the status seen by waitpid tells them apart.
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(out, STDERR_FILENO) < 0)
            ::_exit(126);
        ::close_range(3, ~0U, 0);
        ::execvpe(program, argv, env.data());
        ::_exit(127);
    }
    if (m_pid < 0) {
        m_error = QStringLiteral("openbox cannot be started: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }

    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        m_error = QStringLiteral("no X display to manage");
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    // Set before the loop so that running out of time leaves this message; success clears it.
    m_error = QStringLiteral("openbox did not manage the screen within %1 s").arg(kStartTimeout.count());
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // An early exit of the child ends the wait. Its pid is cleared so the destructor neither
        // signals nor waits on it, and the log's text goes into the error.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            QFile output(QFile::decodeName(log));
            output.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("openbox ended at its start (status %1): %2")
                          .arg(status)
                          .arg(QString::fromLocal8Bit(output.readAll()));
            break;
        }
        if (ManagerAnnounced(c)) {
            m_error.clear();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    xcb_disconnect(c);
}

WindowManager::~WindowManager()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (!m_home.isEmpty())
        ::nftw(m_home.constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace testsupport
