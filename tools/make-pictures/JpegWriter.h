#pragma once
#include <QImage>
#include <QString>

// Writes `image` as a baseline JPEG without chroma subsampling (sharp coloured edges on small pictures).
// Returns false with a reason in `error` when the file cannot be written.
bool WriteJpeg(const QImage &image, const QString &path, int quality, QString &error);
