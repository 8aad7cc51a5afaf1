/*
 * Decodes every named picture from the resources into a process-wide cache on first use. Later
 * lookups read that cache, and square glyphs are cut from horizontal strips.
 */
#include "platform/widgets/Pictures.h"

#include "platform/JpegDecoder.h"

#include <QFile>
#include <QHash>

static void InitPictureResources()
{
    // The pictures live in the window library's resources; make sure they are linked in.
    Q_INIT_RESOURCE(pictures);
}

namespace {

QHash<QString, QImage> &Cache()
{
    static QHash<QString, QImage> cache;
    return cache;
}

} // namespace

QStringList PictureNames()
{
    return {"marker-x1",     "marker-x2",    "marker-y1",   "marker-y2",   "marker-trig", "marker-ch1",    "marker-ch2",
            "marker-centre", "glyph-run",    "glyph-pause", "glyph-stop",  "status-idle", "status-active", "time-ruler",
            "splash",        "preview-head", "glyph-print", "glyph-close", "glyph-back",  "glyph-next"};
}

void LoadPictures()
{
    if (!Cache().isEmpty())
        return;
    InitPictureResources();
    // Decoding into a local table and assigning it only at the end keeps the cache empty if any
    // picture throws, so the next call tries again.
    QHash<QString, QImage> decoded;
    for (const QString &name : PictureNames()) {
        QFile file(":/pictures/" + name + ".jpg");
        if (!file.open(QIODevice::ReadOnly))
            throw JpegError("missing picture " + name.toStdString());
        decoded.insert(name, DecodeJpeg(file.readAll()));
    }
    Cache() = decoded;
}

QImage Picture(const QString &name)
{
    LoadPictures();
    return Cache().value(name);
}

QImage GlyphOf(const QImage &strip, int index)
{
    const int size = strip.height();
    // The glyph side is the strip height. In a 168 x 42 strip, index 3 starts at x 126, while
    // index 4 would need 210 > 168 and yields a null image.
    if (index < 0 || (index + 1) * size > strip.width())
        return QImage();
    return strip.copy(index * size, 0, size, size);
}
