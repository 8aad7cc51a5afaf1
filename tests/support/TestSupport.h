#pragma once
// Helpers shared by the unit and GUI tests.
#include <QString>
#include <QStringList>

namespace testsupport {

// A fresh temporary folder that lives until the test program ends.
QString tempDir();

// Runs tools/make-recording with the given arguments; returns its exit code.
// Standard error of the tool is forwarded to the test output on failure.
int makeRecording(const QStringList &args);

// While it lives, no regular file of this process can grow beyond `bytes` (writes past it fail as on
// a full disk); works for any user, root included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool set() const { return m_set; } // the limit is in force

private:
    long long m_soft = 0;
    bool m_set = false;
    void (*m_previousHandler)(int) = nullptr;
};

// The bytes of a file (empty when it cannot be read).
QByteArray fileBytes(const QString &path);
// Writes a file whole; false when it cannot be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

} // namespace testsupport
