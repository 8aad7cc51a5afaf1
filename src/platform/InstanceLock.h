#pragma once
// A lock that the system holds for this process and releases when the process ends, however it ends
// (a crash, a kill, a power loss): only a running process refuses another one. What the lock file
// holds, how old it is and whose it is never count.
#include <QString>

#include <memory>
#include <sys/stat.h>

class InstanceLock {
public:
    enum class Outcome {
        Taken, // this process holds it now
        Held, // a running process holds it
        Unusable, // no lock can be kept there: no file can be made, or what is there is no regular file
    };

    // Takes the lock on the file at `path`, making the file when there is none. What is at `path` and
    // is not a regular file (a folder, a pipe, a device, a link, even to a regular file) is neither
    // followed nor opened for waiting: Unusable. Never blocks.
    static std::unique_ptr<InstanceLock> Take(const QString &path, Outcome &outcome);

    // A lock that holds nothing: the process runs without one.
    static std::unique_ptr<InstanceLock> None();

    // Removes the lock file (when it is still the one locked) and releases the lock.
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    bool HoldsFile() const { return m_fd >= 0; }

private:
    InstanceLock(int fd, const QString &path, const struct stat &file);

    int m_fd;
    QString m_path;
    struct stat m_file; // what was locked: its device and inode tell it from a file put in its place
};
