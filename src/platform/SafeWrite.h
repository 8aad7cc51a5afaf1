#pragma once
// Writing a settings file whole or not at all.
#include <QByteArray>
#include <QString>

// Writes the bytes to a temporary file beside `path` and renames it over `path` only when every byte
// was written; otherwise the old file stays exactly as it was and no temporary file is left. False
// (with the reason in *error when given) when the file could not be written. Something at `path` that
// is not a regular file (a folder, a pipe, a device, or a link to one of them) is left alone: false.
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);
