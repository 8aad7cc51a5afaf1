#pragma once
// JPEG pictures decoded with libjpeg into 32-bit RGB images.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <stdexcept>

// A picture that cannot be decoded (damaged, truncated, not a JPEG).
class JpegError : public std::runtime_error {
public:
    explicit JpegError(const std::string &what) : std::runtime_error(what) {}
};

// Returns a QImage::Format_RGB32 image; throws JpegError for a damaged picture, including
// one whose data ends early or carries corrupt entropy data.
QImage DecodeJpeg(const QByteArray &bytes);
QImage DecodeJpegFile(const QString &path);
