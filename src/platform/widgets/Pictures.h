#pragma once
// The program's pictures (markers, button glyphs, status icons, the time ruler, the splash), kept as JPEG
// files in the resources and decoded with libjpeg at start-up.
//
// Names: "marker-x1", "marker-x2", "marker-y1", "marker-y2", "marker-trig", "marker-ch1", "marker-ch2",
// "marker-centre" (the fixed mark under the centre column), "glyph-run", "glyph-pause", "glyph-stop"
// (168 x 42: four 42 x 42 button glyphs, normal, disabled, clicked, down), "status-idle",
// "status-active" (16 x 16), "time-ruler" (1041 x 14), "splash" (532 x 150);
// the print preview's "preview-head" (1024 x 20) and its button glyphs "glyph-print", "glyph-close",
// "glyph-back", "glyph-next" (32 x 32).
#include <QImage>
#include <QString>
#include <QStringList>

// Every picture name above.
QStringList PictureNames();

// Decodes every picture once; later calls do nothing. Throws JpegError for a damaged picture.
void LoadPictures();

// The decoded picture of that name (decoding all of them first if needed); a null image for an
// unknown name.
QImage Picture(const QString &name);

// One of the four glyphs of a button glyph strip: 0 normal, 1 disabled, 2 clicked, 3 down.
QImage GlyphOf(const QImage &strip, int index);
