#pragma once
// Which process holds a whole-file lock (flock) on a file, as the system's lock table and the
// processes' open files tell.
#include <QString>

namespace testsupport {

// The id of the process that holds a flock lock on the file at `path` (not followed when it is a
// link), or 0 when nobody does or nothing is there.
qint64 flockHolder(const QString &path);

} // namespace testsupport
