/*
 * Test helpers that act on the process and its files. They provide numbered folders under one
 * temporary root, runs of the make-recording tool, a temporary file-size limit, a watchdog thread
 * that ends a stuck or growing test, odd non-regular files, and a sorted listing that makes two
 * folder trees comparable. FileSizeLimit and Watchdog take effect in their constructors and undo
 * it in their destructors, so each covers exactly the scope it lives in.
 */
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

QString tempDir()
{
    // The root is made on the first call and removed, with everything in it, when the statics are
    // destroyed at exit.
    static std::unique_ptr<QTemporaryDir> root;
    static int counter = 0;
    if (!root) {
        root = std::make_unique<QTemporaryDir>();
    }
    // Successive calls give ".../t1", ".../t2" and so on.
    const QString dir = root->path() + QStringLiteral("/t%1").arg(++counter);
    QDir().mkpath(dir);
    // Ends with a separator so callers can append a file name directly.
    return dir + QLatin1Char('/');
}

int makeRecording(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(MAKE_RECORDING_PATH), args);
    // Waits two minutes at most.
    if (!p.waitForFinished(120000)) {
        std::fprintf(stderr, "make-recording did not finish\n");
        return -1;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "make-recording %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     p.readAllStandardError().constData());
    }
    // A crash or timeout gives -1 rather than an exit code.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    // A write past the limit raises SIGXFSZ, which would end the process: let the write fail instead.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is saved and changed; the hard limit is left as it was.
    m_soft = static_cast<long long>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    // Lowering the soft limit needs no privilege; setrlimit fails when bytes is above the hard
    // limit, which leaves set() false.
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Restores the saved soft limit even when the constructor's setrlimit failed.
    limit.rlim_cur = static_cast<rlim_t>(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool makeOld(const QString &path)
{
    // Both access and modification times are set to one hour before now, to the whole second.
    const timespec hourAgo{std::time(nullptr) - 3600, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    // AT_SYMLINK_NOFOLLOW dates a link itself, not what it points at.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An existing file is truncated first; a short write or a failed flush counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

namespace {

// Where a broken link points: a file on a share that is not mounted.
constexpr char kBrokenLinkTarget[] = "/nonexistent-share/Lang/file";

long long residentBytes()
{
    long long pages = 0, resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    // The second field of /proc/self/statm counts resident pages; times the page size that gives
    // bytes, or 0 when the file cannot be read.
    return resident * ::sysconf(_SC_PAGESIZE);
}

} // namespace

Watchdog::Watchdog(const char *what, int seconds, long long maxGrowthBytes)
{
    const long long start = residentBytes();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    m_thread = std::thread([this, what, start, deadline, maxGrowthBytes] {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Wakes every 20 ms to check, and returns as soon as m_finished is set.
        while (!m_done.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_finished; })) {
            const char *why = nullptr;
            if (std::chrono::steady_clock::now() > deadline)
                why = "did not finish in time";
            else if (residentBytes() - start > maxGrowthBytes)
                why = "kept taking memory";
            if (why) {
                std::fprintf(stderr, "FAIL! %s %s: the test program ends here\n", what, why);
                std::fflush(stderr);
                // _Exit ends the process at once, without destructors or exit handlers, so a hung
                // main thread cannot hold it up.
                std::_Exit(3);
            }
        }
    });
}

Watchdog::~Watchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the waiting thread cannot miss it between its check and its wait.
        m_finished = true;
    }
    m_done.notify_one();
    // Joined so the thread never outlives the members it reaches through this.
    m_thread.join();
}

const char *oddFileName(OddFile kind)
{
    switch (kind) {
    case OddFile::Folder:
        return "folder";
    case OddFile::Pipe:
        return "pipe";
    case OddFile::DeviceLink:
        return "link to /dev/zero";
    case OddFile::BrokenLink:
        return "broken link";
    case OddFile::LinkLoop:
        return "link loop";
    }
    return "?";
}

bool makeOddFile(const QString &path, OddFile kind)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case OddFile::Folder:
        return QDir().mkpath(path);
    case OddFile::Pipe:
        return ::mkfifo(native.constData(), 0666) == 0;
    case OddFile::DeviceLink:
        return ::symlink("/dev/zero", native.constData()) == 0;
    case OddFile::BrokenLink:
        return ::symlink(kBrokenLinkTarget, native.constData()) == 0;
    case OddFile::LinkLoop:
        // The link's target is its own path, so resolving it loops.
        return ::symlink(native.constData(), native.constData()) == 0;
    }
    return false;
}

bool isOddFile(const QString &path, OddFile kind)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat entry = {};
    // lstat looks at the entry itself, so a link is seen as a link.
    if (::lstat(native.constData(), &entry) != 0)
        return false;
    switch (kind) {
    case OddFile::Folder:
        return S_ISDIR(entry.st_mode);
    case OddFile::Pipe:
        return S_ISFIFO(entry.st_mode);
    case OddFile::DeviceLink: {
        struct stat device = {};
        // Also checks that /dev/zero is still a character device.
        return S_ISLNK(entry.st_mode) && QFile::symLinkTarget(path) == QStringLiteral("/dev/zero") &&
            ::stat("/dev/zero", &device) == 0 && S_ISCHR(device.st_mode);
    }
    case OddFile::BrokenLink:
        return S_ISLNK(entry.st_mode) && QFile::symLinkTarget(path) == QLatin1String(kBrokenLinkTarget) &&
            !QFileInfo::exists(path);
    case OddFile::LinkLoop:
        return S_ISLNK(entry.st_mode) && QFile::symLinkTarget(path) == QFileInfo(path).absoluteFilePath();
    }
    return false;
}

QStringList filesUnder(const QStringList &dirs)
{
    QStringList files;
    for (const QString &dir : dirs) {
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            QByteArray hash;
            // Folders and other non-regular entries get an empty hash, and the file excluded here
            // by name is never read.
            if (info.isFile() && info.fileName() != QStringLiteral("veltrascan"))
                hash = QCryptographicHash::hash(fileBytes(info.filePath()), QCryptographicHash::Sha1).toHex();
            // One line per entry: path, size, last modification in milliseconds and SHA-1 in hex.
            files << QStringLiteral("%1 %2 %3 %4")
                         .arg(info.filePath())
                         .arg(info.size())
                         .arg(info.lastModified().toMSecsSinceEpoch())
                         .arg(QString::fromLatin1(hash));
        }
    }
    // Sorted so that the iterator's order cannot affect a comparison.
    files.sort();
    return files;
}

} // namespace testsupport
