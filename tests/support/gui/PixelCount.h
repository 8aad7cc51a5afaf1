#pragma once
// Counting the pixels of a grabbed widget that show a given colour.
#include <QColor>
#include <QImage>
#include <QRect>

namespace testsupport {

// The pixels inside `area` (the whole image when it is null) whose red, green and blue each lie
// within `tolerance` of `colour`.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance = 16, const QRect &area = QRect());

// The pixels inside `area` darker than `grey` (0..255).
int pixelsDarkerThan(const QImage &image, int grey, const QRect &area = QRect());

} // namespace testsupport
