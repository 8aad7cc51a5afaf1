#pragma once
// A server on the loopback address that accepts every connection, reads what comes and never
// answers: a print server that hangs. Stopping it closes its connections and its port, so that a
// client still waiting for it fails at once.
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

namespace testsupport {

class SilentServer {
public:
    SilentServer(); // listens on 127.0.0.1, on a free port
    ~SilentServer(); // stops
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    bool ok() const { return m_port > 0; }
    QString address() const; // "127.0.0.1:<port>", as CUPS_SERVER takes it
    int connections() const { return m_accepted.load(); } // accepted so far
    void stop();

private:
    void serve();
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};

} // namespace testsupport
