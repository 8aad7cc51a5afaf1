#pragma once
// Folders that no QString can name: a name that is no text in the system's encoding (a Japanese
// folder in Shift-JIS from an old archive), or a path longer than the system takes. A test reaches
// such a folder as "/proc/self/fd/<n>/", text that the system takes to that very folder, for every
// helper that takes a QString.
#include <QByteArray>
#include <QString>

namespace testsupport {

// Removes the entry `name` of the folder open as `folder`: a folder with everything in it, however
// deep (a link is removed, never followed). False when anything stays.
bool removeTreeAt(int folder, const QByteArray &name);

class FolderByBytes {
public:
    // Makes the folders of `relative` (names of bytes separated by '/') in `parent`, one inside the
    // other, and keeps the last one open; all of them go with everything in them when this goes.
    FolderByBytes(const QString &parent, const QByteArray &relative);
    ~FolderByBytes();
    FolderByBytes(const FolderByBytes &) = delete;
    FolderByBytes &operator=(const FolderByBytes &) = delete;

    bool made() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; } // the last folder, open for reading
    // The last folder's path as the system names it, with a trailing '/' (it may exceed PATH_MAX).
    QByteArray path() const { return m_path; }
    // The last folder as text, with a trailing '/': "/proc/self/fd/<n>/".
    QString dir() const;

private:
    int m_parent = -1;
    QByteArray m_first; // the first folder made in `parent`
    QByteArray m_path;
    int m_fd = -1;
};

} // namespace testsupport
