#pragma once
// Holds an exclusive advisory lock on a file while it lives, as another program that has the file
// open would.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class HeldLock {
public:
    explicit HeldLock(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~HeldLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};
