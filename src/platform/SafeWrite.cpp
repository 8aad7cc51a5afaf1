#include "platform/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// When this program started, as near as the program can tell: when its libraries were loaded.
const std::chrono::system_clock::time_point kProgramStart = std::chrono::system_clock::now();

constexpr int kTemporarySuffixLength = 6;

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// "<file name>.<six ASCII letters>": the name the writer's temporary file of that file gets.
bool IsTemporaryNameOf(const QString &entry, const QString &fileName)
{
    if (entry.size() != fileName.size() + 1 + kTemporarySuffixLength || !entry.startsWith(fileName) ||
        entry[fileName.size()] != QLatin1Char('.'))
        return false;
    const QStringView suffix = QStringView(entry).sliced(fileName.size() + 1);
    return std::all_of(suffix.begin(), suffix.end(), IsAsciiLetter);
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

} // namespace

bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    // A pipe would be waited on, and a link to a device would be followed and the device replaced.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) {
        if (error)
            *error = QStringLiteral("Not a regular file");
        return false;
    }
    QSaveFile file(path);
    const auto fail = [&] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // The data goes out before the commit so that a short write (disk full) is seen here: the
    // commit itself would take a cut-off file.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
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
