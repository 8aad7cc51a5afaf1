#pragma once
// Helpers shared by the unit and GUI tests.
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <mutex>
#include <thread>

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

// While it lives, a step that hangs or reads without end fails the test program instead of holding up
// the whole run: after `seconds`, or once the process has grown by `maxGrowthBytes` of memory, the
// program ends at once (exit code 3) with a message naming `what`.
class Watchdog {
public:
    explicit Watchdog(const char *what, int seconds = 30, long long maxGrowthBytes = 512LL << 20);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// Things that are not regular files, left where a program expects one of its files.
// A broken link points at nothing (a share that is not mounted); a link loop points at itself.
enum class OddFile { Folder, Pipe, DeviceLink, BrokenLink, LinkLoop };
const char *oddFileName(OddFile kind);
// Makes one at `path` (a pipe without writer, a link to /dev/zero, a link to a missing folder's file, a
// link to itself); false when it cannot be made.
bool makeOddFile(const QString &path, OddFile kind);
// What is at `path` is still that kind of thing (and a linked device is still a device).
bool isOddFile(const QString &path, OddFile kind);

// The bytes of a file (empty when it cannot be read).
QByteArray fileBytes(const QString &path);
// Writes a file whole; false when it cannot be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
// Dates the last change of what is at `path` (a link itself, not its target) an hour back: as if it
// had been left there before this program started.
bool makeOld(const QString &path);

// Every file and folder under `dirs` with its size, time and content, sorted: equal lists, nothing
// changed. Of a file named "veltrascan" (the program, large and not the program's to change) only the
// size and time count.
QStringList filesUnder(const QStringList &dirs);

} // namespace testsupport
