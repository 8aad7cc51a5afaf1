/*
 * Builds and removes nested folders by raw bytes through descriptors and the *at calls, so an
 * unencodable name or an over-long path never has to pass as one string. The constructor creates
 * each level relative to the previous one's descriptor. The destructor removes the tree from its
 * first newly made folder.
 */
#include "FolderByBytes.h"

#include <QFile>
#include <QList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The names in the folder open as `fd` (which this takes over), "." and ".." left out.
QList<QByteArray> EntriesOf(int fd)
{
    QList<QByteArray> names;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

} // namespace

bool removeTreeAt(int folder, const QByteArray &name)
{
    // O_NOFOLLOW makes a link or a plain file fail to open here, so it is unlinked instead of
    // descended into.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return ::unlinkat(folder, name.constData(), 0) == 0;
    // EntriesOf takes over fd and closes it with its DIR, so a duplicate keeps the folder open for
    // the removals inside it.
    const int inside = ::dup(fd);
    bool removed = true;
    for (const QByteArray &entry : EntriesOf(fd)) removed = removeTreeAt(inside, entry) && removed;
    ::close(inside);
    return ::unlinkat(folder, name.constData(), AT_REMOVEDIR) == 0 && removed;
}

FolderByBytes::FolderByBytes(const QString &parent, const QByteArray &relative)
{
    m_parent = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_path = QFile::encodeName(parent);
    if (!m_path.endsWith('/'))
        m_path += '/';
    int at = m_parent;
    for (const QByteArray &name : relative.split('/')) {
        // A level that already exists fails mkdirat, which stops the walk with m_fd left at -1, so
        // only folders made here are ever removed.
        const bool made = ::mkdirat(at, name.constData(), 0755) == 0;
        if (made && m_first.isEmpty())
            m_first = name;
        const int next = made ? ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        if (at != m_parent)
            ::close(at);
        if (next < 0)
            return;
        at = next;
        m_path += name + '/';
    }
    m_fd = at;
}

FolderByBytes::~FolderByBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_first.isEmpty())
        removeTreeAt(m_parent, m_first);
    if (m_parent >= 0)
        ::close(m_parent);
}

QString FolderByBytes::dir() const
{
    return QStringLiteral("/proc/self/fd/%1/").arg(m_fd);
}

} // namespace testsupport
