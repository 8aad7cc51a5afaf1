#pragma once
// One off-screen drawing layer of the scope display: a 32-bit picture, a pen colour and a current pen
// position, with the raster operations the display is composed with.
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

// A one-pixel line from (x0, y0) towards (x1, y1) that leaves out the end point, as a pen's LineTo does:
// a polyline of such segments draws every joint exactly once. Pixels outside the picture are skipped.
// A tie between two pixels of the minor axis goes to the one nearer the start.
void DrawLineExcludingEnd(QImage &image, int x0, int y0, int x1, int y1, QRgb colour);

class ScopeLayer {
public:
    ScopeLayer() = default;
    ScopeLayer(int width, int height, QRgb pen);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

    QRgb pen() const { return m_pen; }
    void setPen(QRgb pen) { m_pen = pen; }

    void blacken() { BlackenPixels(m_image); }
    void moveTo(int x, int y) { m_penPos = QPoint(x, y); }
    // Draws from the pen position to (x, y) without the end point; the pen position becomes (x, y).
    void lineTo(int x, int y);
    QPoint penPos() const { return m_penPos; }

private:
    QImage m_image;
    QRgb m_pen = 0xFF000000u;
    QPoint m_penPos;
};
