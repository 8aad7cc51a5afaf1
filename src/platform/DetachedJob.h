#pragma once
// A job on a thread of its own whose result is handed to an object of the GUI thread. The thread is
// detached: a job stuck in a system call holds neither its receiver nor the end of the program, and
// its result is thrown away when the receiver no longer wants it. A job touches only what it owns.
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// What a job's thread and its receiver share: the receiver, while it still wants the result.
class JobMailbox {
public:
    explicit JobMailbox(QObject *receiver) : m_receiver(receiver) {}

    // No result is delivered after this; the receiver's owner calls it before the receiver goes.
    void Close()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_receiver = nullptr;
    }

    // Runs `deliver` on the receiver's thread, unless the mailbox was closed first.
    void Post(std::function<void()> deliver)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_receiver != nullptr)
            QMetaObject::invokeMethod(m_receiver, std::move(deliver), Qt::QueuedConnection);
    }

private:
    std::mutex m_mutex;
    QObject *m_receiver;
};

// Runs `job` on a detached thread and `done` with its result through the mailbox. False when no
// thread could be started (then neither runs).
template <typename Result>
bool StartDetachedJob(const std::shared_ptr<JobMailbox> &mailbox, std::function<Result()> job,
                      std::function<void(Result)> done)
{
    try {
        std::thread([mailbox, job = std::move(job), done = std::move(done)]() mutable {
            Result result = job();
            mailbox->Post([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
        }).detach();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}
