#pragma once
// Writing a settings file whole or not at all.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes the bytes to a temporary file beside `path` and renames it over `path` only when every byte
// was written; otherwise the old file stays exactly as it was and no temporary file is left. False
// (with the reason in *error when given) when the file could not be written. Something at `path` that
// is not a regular file (a folder, a pipe, a device, or a link to one of them) is left alone: false.
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// A write cut off between the writer's link and rename (the program killed) leaves its temporary file
// beside the file: the file's name, a dot and six ASCII letters, as in "param.qzr.AbCdEf". Removes such
// leftovers of the named files in `folder`: only regular files (no links, folders or pipes) owned by
// this user and last changed before this program started; a file of another user, or one that a write
// of a copy started after this one may still be making, is left alone. Returns how many were removed.
int RemoveWriteLeftovers(const QString &folder, const QStringList &fileNames);
