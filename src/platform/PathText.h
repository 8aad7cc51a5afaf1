#pragma once
// Whether a path as the system names it (bytes) is text that names the same thing again: its bytes
// survive QFile's decoding and encoding unchanged.
#include <QByteArray>
#include <QFile>

inline bool IsTextPath(const QByteArray &path)
{
    return QFile::encodeName(QFile::decodeName(path)) == path;
}
