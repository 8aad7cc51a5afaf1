#include "platform/SafeWrite.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// When this program started, as near as the program can tell: when its libraries were loaded.
const std::chrono::system_clock::time_point kProgramStart = std::chrono::system_clock::now();

// What only this program's writer puts into a name: ".<file name>" + mark + random characters.
const QString kTemporaryMark = QStringLiteral(".veltrascan-");
constexpr int kRandomLength = 6;
constexpr char kRandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kNameAttempts = 100;

bool IsAsciiLetterOrDigit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
        (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

QString RandomCharacters()
{
    QString text;
    for (int i = 0; i < kRandomLength; ++i)
        text += QLatin1Char(kRandomAlphabet[QRandomGenerator::global()->bounded(int(sizeof kRandomAlphabet) - 1)]);
    return text;
}

// A fresh temporary name for a file named `fileName`, within the length a folder entry may have.
QString TemporaryNameFor(const QString &fileName)
{
    const int fixedBytes = 1 + int(kTemporaryMark.size()) + kRandomLength;
    QString base = fileName;
    while (!base.isEmpty() && QFile::encodeName(base).size() + fixedBytes > NAME_MAX) base.chop(1);
    return QLatin1Char('.') + base + kTemporaryMark + RandomCharacters();
}

// The name the writer's temporary file of `fileName` gets (the settings files' names are short enough
// never to be cut).
bool IsTemporaryNameOf(const QString &entry, const QString &fileName)
{
    const QString prefix = QLatin1Char('.') + fileName + kTemporaryMark;
    if (entry.size() != prefix.size() + kRandomLength || !entry.startsWith(prefix))
        return false;
    const QStringView suffix = QStringView(entry).sliced(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(), IsAsciiLetterOrDigit);
}

std::chrono::system_clock::time_point LastChange(const struct stat &info)
{
    return std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) +
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(info.st_mtim.tv_nsec));
}

// A regular file of this user, last changed before the program started.
bool IsOwnOldRegularFile(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid() && LastChange(info) < kProgramStart;
}

// The system's path of what `path` names, every link followed; empty where it has none.
QByteArray RealPath(const QString &path)
{
    char *real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    const QByteArray bytes(real);
    std::free(real);
    return bytes;
}

// The system's path of the file `info` names, as text that names it. Where that path is no text (a
// folder whose name is in another encoding, reached through /proc/self/fd), a file below the folder
// that `info` lies in is named from that folder's own text. Empty where neither serves.
QString RealPathAsText(const QFileInfo &info)
{
    const QByteArray real = RealPath(info.filePath());
    if (real.isEmpty() || IsTextPath(real))
        return QFile::decodeName(real);
    QByteArray folder = RealPath(info.absolutePath());
    if (folder.isEmpty())
        return {};
    if (!folder.endsWith('/'))
        folder += '/';
    if (!real.startsWith(folder) || !IsTextPath(real.sliced(folder.size())))
        return {};
    return info.absolutePath() + QLatin1Char('/') + QFile::decodeName(real.sliced(folder.size()));
}

// The file a write of `path` replaces: a link is followed to the end of its chain, by the system where
// the file is there (a link to a linked folder and up from it, "dir/../file", ends where the system
// says); to a file yet to be made, or one that the system's path cannot name as text, by its text; a
// chain too long or a loop: the link itself.
QString FinalPath(const QString &path)
{
    QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    if (info.exists()) {
        const QString real = RealPathAsText(info);
        if (!real.isEmpty())
            return real;
    }
    int depth = 128;
    while (--depth && info.isSymLink()) info.setFile(info.symLinkTarget());
    return depth > 0 ? info.filePath() : path;
}

QString LastError()
{
    return qt_error_string(errno);
}

// A file system without modes (FAT through FUSE), or a share that will not set them.
bool CannotKeepModes(int error)
{
    return error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

// A file system that cannot sync this file: its bytes reach the disk in the system's own time.
bool CannotSync(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// The folder's entries on the disk, so that a power cut after the rename keeps the new file; where the
// folder cannot be synced, the rename stands all the same.
void SyncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary file of one write: unnamed while it is written where the file system allows, removed
// again unless it was renamed over its target.
class TemporaryFile {
public:
    TemporaryFile(const QString &folder, const QString &targetName) : m_folder(folder), m_targetName(targetName) {}
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(Native(m_name).constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool Open(mode_t mode)
    {
        // An unnamed file gets its name through /proc; without it (or with another process
        // namespace's), a named one from the start.
        if (::access("/proc/self/fd", X_OK) == 0) {
            m_fd = ::open(QFile::encodeName(m_folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (m_fd >= 0)
                return true;
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return false;
        }
        // No unnamed files here.
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QString name = TemporaryNameFor(m_targetName);
            m_fd = ::open(Native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (m_fd >= 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int Descriptor() const { return m_fd; }

    bool WriteAll(const QByteArray &bytes)
    {
        const char *data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t written = ::write(m_fd, data, size_t(left));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            data += written;
            left -= written;
        }
        return true;
    }

    // The data on the disk (where the file system can sync the file) and the descriptor closed; a close
    // that fails (a full disk on a network share) fails the write.
    bool Finish()
    {
        if (::fsync(m_fd) != 0 && !CannotSync(errno))
            return false;
        const int fd = m_fd;
        m_fd = -1;
        if (!m_name.isEmpty())
            return ::close(fd) == 0;
        // An unnamed file gets its name before its descriptor goes; a named one whose close fails is
        // removed again with the rest.
        const bool named = Name(fd);
        const int nameErrno = errno;
        const bool closed = ::close(fd) == 0;
        if (!named)
            errno = nameErrno;
        return named && closed;
    }

    bool RenameOver(const QString &target)
    {
        if (::rename(Native(m_name).constData(), QFile::encodeName(target).constData()) != 0)
            return false;
        m_name.clear();
        return true;
    }

private:
    QByteArray Native(const QString &name) const { return QFile::encodeName(m_folder + QLatin1Char('/') + name); }

    bool Name(int fd)
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QString name = TemporaryNameFor(m_targetName);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, Native(name).constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    QString m_folder;
    QString m_targetName;
    QString m_name; // empty while the file has no name (or no longer has this one)
    int m_fd = -1;
};

} // namespace

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // A pipe would be waited on, and a link to a device would be followed and the device replaced.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return fail(QStringLiteral("Not a regular file"));
    const QFileInfo target(FinalPath(path));
    const QByteArray targetNative = QFile::encodeName(target.filePath());
    struct stat old = {};
    const bool replacing = ::stat(targetNative.constData(), &old) == 0;
    // A file its owner has made read-only is kept, though the folder would let it be replaced.
    if (replacing && ::access(targetNative.constData(), W_OK) != 0)
        return fail(
            QCoreApplication::translate("QSaveFile", "Existing file %1 is not writable").arg(target.filePath()));

    // A replaced file keeps its permissions where the file system keeps modes; until it has them, nobody
    // else may read the new one.
    TemporaryFile file(target.absolutePath(), target.fileName());
    if (!file.Open(replacing ? 0600 : 0666))
        return fail(LastError());
    if (replacing && ::fchmod(file.Descriptor(), old.st_mode & 0777) != 0 && !CannotKeepModes(errno))
        return fail(LastError());
    if (!file.WriteAll(bytes) || !file.Finish() || !file.RenameOver(target.filePath()))
        return fail(LastError());
    SyncFolder(target.absolutePath());
    if (error)
        error->clear();
    return true;
}

int RemoveWriteLeftovers(const QString &folder, const QStringList &fileNames)
{
    const QDir dir(folder);
    int removed = 0;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        const bool temporary = std::any_of(fileNames.cbegin(), fileNames.cend(),
                                           [&entry](const QString &name) { return IsTemporaryNameOf(entry, name); });
        const QString path = dir.filePath(entry);
        if (temporary && IsOwnOldRegularFile(path) && ::unlink(QFile::encodeName(path).constData()) == 0)
            ++removed;
    }
    return removed;
}
