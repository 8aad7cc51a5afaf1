/*
 * Draws the spectrum window's pictures into fixed-size RGB32 images with QPainter, building a new
 * image on each call and keeping nothing. Both knob kinds go through one helper: it fills a
 * polygon outline in orange on black and prints the knob's number in a given square. The
 * filter-button strip lays out four 50 x 50 glyphs left to right in SpeedButton's state order.
 * Each glyph has a rounded frame, a response curve and a caption.
 */
#include "viewers/FFTViewerPictures.h"

#include "platform/widgets/Fonts.h"
#include "common/Colours.h"
#include "common/Utils.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

// This is the colour of the knob numbers, printed over the orange fill.
constexpr quint32 kKnobText = 0x000000;
constexpr quint32 kBackground = 0x141414; // the panel around the filter buttons

} // namespace

namespace {

// An orange knob of `size` with the given outline and its number in `textRect`, on black.
QImage KnobPicture(QSize size, std::initializer_list<QPointF> outline, QRect textRect, int index)
{
    // RGB32 has no alpha channel, so the black fill stays visible around the pointed outline
    // instead of being transparent.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ColorFromBgr(kOrangeBgr));
    QPainterPath path;
    // The outline must hold at least one point, since its first point is read without a check;
    // both callers pass five.
    path.moveTo(*outline.begin());
    for (auto it = outline.begin() + 1; it != outline.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(ColorFromBgr(kKnobText));
    p.setFont(SansFont(8, true));
    // The index is printed in decimal, centred in textRect.
    p.drawText(textRect, Qt::AlignCenter, QString::number(index));
    return image;
}

} // namespace

QImage FrequencyKnobPicture(int index)
{
    // The outline has its tip at (6, 0), shoulders at row 7 and a body down to row 21. The number
    // sits in the 12 x 12 square from row 8.
    return KnobPicture(QSize(12, 21), {{6, 0}, {12, 7}, {12, 21}, {0, 21}, {0, 7}}, QRect(0, 8, 12, 12), index);
}

QImage LevelKnobPicture(int index)
{
    // The outline has its tip at (0, 6.5) and its body from column 7. The number sits in the 13 x
    // 13 square from column 8.
    return KnobPicture(QSize(22, 13), {{0, 6.5}, {7, 0}, {22, 0}, {22, 13}, {7, 13}}, QRect(8, 0, 13, 13), index);
}

QImage FilterButtonStrip(bool bandStop)
{
    // SpeedButton takes the strip's height as the glyph width, so the width must be four times the
    // height: 4 x 50 = 200.
    QImage strip(200, 50, QImage::Format_RGB32);
    strip.fill(ColorFromBgr(kBackground));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(SansFont(11, true));
    // Normal, disabled, clicked, down.
    const quint32 frame[4] = {0x808080, 0x404040, 0xFFFFFF, 0x0080FF};
    const quint32 curve[4] = {0xE0E0E0, 0x505050, 0xFFFFFF, 0x00FFFF};
    for (int state = 0; state < 4; ++state) {
        // For example, state 2 (clicked) spans columns 100 to 149.
        const int x0 = state * 50;
        p.setBrush(state == 3 ? ColorFromBgr(0x303030) : ColorFromBgr(0x1E1E1E));
        p.setPen(QPen(ColorFromBgr(frame[state]), state == 3 ? 2 : 1));
        // The 1.5 inset centres a 1-pixel pen on pixel centres; the 47-wide square ends at 48.5,
        // inside the 50-pixel cell.
        p.drawRoundedRect(QRectF(x0 + 1.5, 1.5, 47, 47), 5, 5);
        // The pass band as a raised (band-pass) or lowered (band-stop) part of a response curve.
        QPainterPath path;
        // These are y values, and a smaller y is higher, so the band-pass curve has its middle
        // segment raised to row 12.
        const qreal base = 32, top = 12;
        if (!bandStop) {
            path.moveTo(x0 + 7, base);
            path.lineTo(x0 + 17, base);
            path.lineTo(x0 + 20, top);
            path.lineTo(x0 + 30, top);
            path.lineTo(x0 + 33, base);
            path.lineTo(x0 + 43, base);
        } else {
            path.moveTo(x0 + 7, top);
            path.lineTo(x0 + 17, top);
            path.lineTo(x0 + 20, base);
            path.lineTo(x0 + 30, base);
            path.lineTo(x0 + 33, top);
            path.lineTo(x0 + 43, top);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ColorFromBgr(curve[state]), 2));
        p.drawPath(path);
        p.setPen(ColorFromBgr(curve[state]));
        // The caption fills rows 34 to 47, under the curve, whose lowest point is row 32.
        p.drawText(QRect(x0, 34, 50, 14), Qt::AlignCenter, bandStop ? QStringLiteral("BEF") : QStringLiteral("BPF"));
    }
    return strip;
}
