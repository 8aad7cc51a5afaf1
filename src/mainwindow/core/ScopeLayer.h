#pragma once
// The off-screen drawing layers of the scope display: 32-bit pictures, the raster operations they are
// composed with, and a pen that draws one-pixel lines into them.
//
// Pixels are 0xFFRRGGBB. The bitwise operations act on the 24 colour bits and keep the alpha byte at 0xFF,
// so black (0xFF000000) is the neutral pixel of OR and XOR.
#include <QImage>
#include <QPoint>

// Black fill of the whole picture.
void BlackenPixels(QImage &image);
// Whole-picture raster operations; both pictures must have the same size and Format_RGB32.
void CopyPixels(QImage &dst, const QImage &src);
void OrPixels(QImage &dst, const QImage &src);
void XorPixels(QImage &dst, const QImage &src);

// The three operations in one pass: dst = (base | orLayers[0] | ... | orLayers[orCount-1]) ^ xorLayer,
// exactly what a copy, orCount ORs and a XOR give one after another.
inline constexpr int kMaxComposeOrLayers = 4;
void ComposePixels(QImage &dst, const QImage &base, const QImage *const *orLayers, int orCount, const QImage &xorLayer);

// A one-pixel line from (x0, y0) towards (x1, y1) that leaves out the end point, as a pen's LineTo does:
// a polyline of such segments draws every joint exactly once. Pixels outside the picture are skipped.
// A tie between two pixels of the minor axis goes to the one nearer the start.
void DrawLineExcludingEnd(QImage &image, int x0, int y0, int x1, int y1, QRgb colour);

// A pen on a layer picture with a current position, as a drawing context has: moveTo sets the position,
// lineTo draws to the new point without it and moves there. The picture must outlive the pen.
class LayerPen {
public:
    LayerPen(QImage &image, QRgb colour) : m_image(image), m_colour(colour) {}

    void moveTo(int x, int y) { m_pos = QPoint(x, y); }
    void lineTo(int x, int y);
    QPoint pos() const { return m_pos; }
    QRgb colour() const { return m_colour; }

private:
    QImage &m_image;
    QRgb m_colour;
    QPoint m_pos;
};

// A new layer picture of the given size, black. Its rows are a cache line longer than the pixels need, so
// that walking down a column does not make every row fall into the same cache set (a 1024-pixel row is
// exactly 4 KiB); pictures made here all share that row layout.
QImage MakeLayerImage(int width, int height);

// Whether two pictures have the same size, the layer format and the same row layout, so that one byte
// offset names the same pixel in both.
bool SameLayerLayout(const QImage &a, const QImage &b);
