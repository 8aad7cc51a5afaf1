/*
 * Counts the pixels of an image that pass a colour test: either closeness to a colour in every
 * channel, or a grey level below a threshold.
 */
#include "gui/PixelCount.h"

#include <cstdlib>

namespace testsupport {

namespace {

template <typename Test>
int countPixels(const QImage &image, const QRect &area, Test test)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // A null area means the whole image, and any area is clipped to the image. Parts outside the
    // image count nothing, and an area lying wholly outside gives 0.
    const QRect inside = (area.isNull() ? rgb.rect() : area) & rgb.rect();
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) count += test(rgb.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace

int pixelsNear(const QImage &image, const QColor &colour, int tolerance, const QRect &area)
{
    return countPixels(image, area, [&](QRgb pixel) {
        return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
            std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
            std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
    });
}

int pixelsDarkerThan(const QImage &image, int grey, const QRect &area)
{
    return countPixels(image, area, [&](QRgb pixel) { return qGray(pixel) < grey; });
}

} // namespace testsupport
