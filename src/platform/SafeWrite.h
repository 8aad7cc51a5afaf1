#pragma once
// Writing a settings file whole or not at all.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes the bytes to a temporary file beside `path` and renames it over `path` only when every byte
// was written; otherwise the old file stays exactly as it was and no temporary file is left. False
// (with the reason in *error when given) when the file could not be written. Something at `path` that
// is not a regular file (a folder, a pipe, a device, or a link to one of them) is left alone: false.
// A link to a regular file is followed: the file it points at is replaced, and the link stays. A file
// that this user may not write (made read-only) is kept: false. A replaced file keeps its permissions
// where the file system can set them; where it cannot (no modes, or a share that refuses them), the
// file is written all the same.
//
// The new bytes are synced to the disk before the rename (where the file system can sync the file) and
// the folder after it, so that a power cut soon after keeps the new file; a folder that cannot be
// synced fails nothing.
//
// The temporary file has no name while it is written; only for the moment between linking it into
// the folder and renaming it over `path` is it there, hidden, as ".<file name>.veltrascan-" and six
// ASCII letters or digits ("<file name>" cut short where the whole would be too long). Where the file
// system has no unnamed files, it has that name for the whole write.
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// A write cut off before its rename (the program killed) leaves its temporary file beside the file.
// Removes such leftovers of the named files in `folder`, by their writer's name alone: a user's own
// copy ("param.qzr.backup", "param.qzr~") is never touched. Only regular files (no links, folders or
// pipes) owned by this user and last changed before this program started go; a file of another user,
// or one that a write of a copy started after this one may still be making, is left alone. Returns
// how many were removed.
int RemoveWriteLeftovers(const QString &folder, const QStringList &fileNames);
