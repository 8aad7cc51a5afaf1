/*
 * Binds a loopback socket to port 0 so the system picks a free port, reads the port back with
 * getsockname, and runs a poll loop on its own thread. A pipe wakes the loop: stop writes a byte
 * to it, joins the thread, and only then closes the listener and the pipe.
 */
#include "SilentServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

SilentServer::SilentServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

SilentServer::~SilentServer()
{
    stop();
}

QString SilentServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

void SilentServer::stop()
{
    if (m_thread.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &stop, 1);
        m_thread.join();
    }
    for (int *fd : {&m_listener, &m_wake[0], &m_wake[1]})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

void SilentServer::serve()
{
    // Slots 0 and 1 hold the wake pipe and the listener; accepted clients follow from index 2.
    std::vector<pollfd> fds = {{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
    for (;;) {
        // A failed poll, such as one cut short by an interrupt, is retried rather than ending the
        // loop.
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents != 0)
            break;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                fds.push_back({client, POLLIN, 0});
                ++m_accepted;
            }
        }
        for (std::size_t i = 2; i < fds.size();) {
            char buffer[4096];
            // A read of zero or an error means the client closed or failed; any data read is
            // thrown away, since nothing is ever answered.
            if (fds[i].revents != 0 && ::read(fds[i].fd, buffer, sizeof buffer) <= 0) {
                ::close(fds[i].fd); // the client gave up
                fds.erase(fds.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
    }
    for (std::size_t i = 2; i < fds.size(); ++i) ::close(fds[i].fd);
}

} // namespace testsupport
