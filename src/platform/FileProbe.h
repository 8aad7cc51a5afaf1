#pragma once
// Whether a file can be used now. "In use" means the open fails (missing file or folder, no
// permission, read-only file, a folder) or another process holds an advisory lock (flock or
// fcntl) on the file that conflicts with the intended use.
#include <QString>

// mode 0: open for reading and writing (the file must exist);
// mode 1: create for writing; an existing file that is not in use is emptied, one in use is left
// untouched. Any other mode counts as in use.
bool IsFileInUse(const QString &path, int mode);

// Open for reading only; in use when it cannot be read or another process holds a write lock.
bool IsFileInUseForReading(const QString &path);

// Open for reading only, to keep the file open and locked for this program alone afterwards: in use
// when it cannot be read or another process holds any lock on it. Write access is not asked for.
bool IsFileInUseForSoleReading(const QString &path);
