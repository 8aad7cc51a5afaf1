#pragma once
// Writing a settings file whole or not at all.
#include <QByteArray>
#include <QString>

// Writes the bytes to a temporary file beside `path` and renames it over `path` only when every byte
// was written; otherwise the old file stays exactly as it was and no temporary file is left. False
// (with the reason in *error when given) when the file could not be written.
bool WriteFileWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);
