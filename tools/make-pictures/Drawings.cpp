/*
 * Builds every picture the program shows as a QImage, each first filled with the colour of the
 * place it sits on. Marker tags are set pixel by pixel, with text from a small 5 x 7 bitmap font,
 * so their edges stay exact at small size. Buttons, lamps, the splash and the preview glyphs are
 * painted with an antialiased QPainter over the filled background. AllDrawings pairs each
 * picture's name with a lambda or function, so nothing is drawn until a caller invokes it.
 */
#include "Drawings.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>

namespace {

// Backgrounds of the places the pictures sit on.
const QColor kWindowBlack(0, 0, 0);
const QColor kPanelGrey(0x1E, 0x1E, 0x1E);
const QColor kStatusFace(240, 240, 240);
const QColor kSplashBlue(0, 147, 217);

// Marker colours.
const QColor kCursorOrange(255, 128, 0);
const QColor kTrigGreen(0, 255, 0);
const QColor kCh1Yellow(255, 255, 0);
const QColor kCh2Aqua(0, 255, 255);
const QColor kCentreGrey(200, 200, 200);

// A 5 x 7 pixel font for the few letters the markers carry.
const std::map<QChar, std::array<const char *, 7>> kGlyphs = {
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
};
// Each glyph row string must have kGlyphW characters and each glyph kGlyphH rows, because PutGlyph
// indexes them without a bounds check.
constexpr int kGlyphW = 5;
constexpr int kGlyphH = 7;

void PutGlyph(QImage &img, QChar ch, int left, int top, const QColor &colour)
{
    // at throws std::out_of_range for a character missing from kGlyphs, so every letter a marker
    // carries must be in the table.
    const auto &rows = kGlyphs.at(ch);
    for (int y = 0; y < kGlyphH; ++y)
        for (int x = 0; x < kGlyphW; ++x)
            if (rows[static_cast<std::size_t>(y)][x] == '#')
                img.setPixelColor(left + x, top + y, colour);
}

void PutText(QImage &img, const QString &text, int left, int top, const QColor &colour)
{
    for (QChar ch : text) {
        PutGlyph(img, ch, left, top, colour);
        // Glyphs sit one blank column apart, so each character advances six pixels.
        left += kGlyphW + 1;
    }
}

int TextWidth(const QString &text)
{
    // Width of the inked run without the trailing gap: two characters give 11, three give 17, and
    // an empty string gives -1.
    return static_cast<int>(text.size()) * (kGlyphW + 1) - 1;
}

void FillRect(QImage &img, int x0, int y0, int x1, int y1, const QColor &colour)
{
    // Both corners are inclusive, so FillRect(img, 0, 0, 1, 1, c) paints four pixels.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) img.setPixelColor(x, y, colour);
}

// A filled body with its four corner pixels cut, so it reads as a rounded tag.
void Body(QImage &img, int x0, int y0, int x1, int y1, const QColor &fill, const QColor &background)
{
    FillRect(img, x0, y0, x1, y1, fill);
    // Cutting the corners back to the background gives the rounded look. Callers that join a point
    // to one side repaint that side's corners afterwards.
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) img.setPixelColor(x, y, background);
}

QImage Blank(int w, int h, const QColor &background)
{
    // RGB32 has no transparency, so the background fill is part of the picture and must match
    // where the picture is shown.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(background);
    return img;
}

// 25 x 13 tag pointing left (its tip at column 0, row 6): the Y cursor and trigger-level markers right of
// the graph.
QImage LeftPointingTag(const QString &text, const QColor &colour, bool outlined)
{
    QImage img = Blank(25, 13, kWindowBlack);
    // Column x of the point spans rows 6-x to 6+x, so column 5 covers rows 1..11, the full height
    // of the body it meets.
    for (int x = 0; x <= 5; ++x)
        for (int y = 6 - x; y <= 6 + x; ++y) img.setPixelColor(x, y, colour);
    const QColor textColour = outlined ? colour : kWindowBlack;
    // Outlined tags draw only the top, bottom and right edges, and the point's last column closes
    // the left side. Their text takes the marker colour instead of black.
    if (outlined) {
        for (int x = 6; x <= 24; ++x) {
            img.setPixelColor(x, 1, colour);
            img.setPixelColor(x, 11, colour);
        }
        for (int y = 1; y <= 11; ++y) img.setPixelColor(24, y, colour);
    } else {
        Body(img, 5, 1, 24, 11, colour, kWindowBlack);
        // Repaints column 5 after Body cut its corners there, so the point joins the body without
        // notches.
        for (int y = 1; y <= 11; ++y) img.setPixelColor(5, y, colour);
    }
    // Centres the text in the 19 columns 6..24: Y1 is 11 wide, so it starts at 6 + 4 = 10.
    const int left = 6 + (19 - TextWidth(text)) / 2;
    PutText(img, text, left, 3, textColour);
    return img;
}

// 25 x 13 tag pointing right (tip at column 24, row 6): the channel zero markers left of the graph.
QImage RightPointingTag(const QString &text, const QColor &colour)
{
    QImage img = Blank(25, 13, kWindowBlack);
    // The body ends at column 19, where the point starts. The point's first column spans rows
    // 1..11, so it restores the corners Body cut there.
    Body(img, 0, 1, 19, 11, colour, kWindowBlack);
    for (int d = 0; d <= 5; ++d)
        for (int y = 6 - (5 - d); y <= 6 + (5 - d); ++y) img.setPixelColor(19 + d, y, colour);
    // Centres the text in the 18 columns 1..18: CH1 is 17 wide, and integer division makes it
    // start at 1 + 0 = 1.
    PutText(img, text, 1 + (18 - TextWidth(text)) / 2, 3, kWindowBlack);
    return img;
}

// 13 x 25 tag pointing up (tip at column 6, row 0): the X cursor markers and the centre mark under the graph.
QImage UpPointingTag(const QString &text, const QColor &colour, bool outlined)
{
    QImage img = Blank(13, 25, kWindowBlack);
    // The same point turned upwards: row y spans columns 6-y to 6+y.
    for (int y = 0; y <= 5; ++y)
        for (int x = 6 - y; x <= 6 + y; ++x) img.setPixelColor(x, y, colour);
    const QColor textColour = outlined ? colour : kWindowBlack;
    if (outlined) {
        for (int y = 6; y <= 24; ++y) {
            img.setPixelColor(1, y, colour);
            img.setPixelColor(11, y, colour);
        }
        for (int x = 1; x <= 11; ++x) img.setPixelColor(x, 24, colour);
    } else {
        Body(img, 1, 5, 11, 24, colour, kWindowBlack);
        // Restores row 5's corners for the same reason as in the left-pointing tag.
        for (int x = 1; x <= 11; ++x) img.setPixelColor(x, 5, colour);
    }
    int top = 8;
    // Letters stack downward eight rows apart in columns 4..8, centred on column 6. A two-letter
    // label fills rows 8..22, inside the outline's bottom row 24.
    for (QChar ch : text) {
        PutGlyph(img, ch, 4, top, textColour);
        top += kGlyphH + 1;
    }
    return img;
}

// Four 42 x 42 glyphs side by side (up, disabled, clicked, down) of a round button face with a symbol.
QImage ButtonGlyphs(const std::function<void(QPainter &, const QColor &)> &symbol, const QColor &tint)
{
    QImage img = Blank(168, 42, kPanelGrey);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Each state is drawn in its own 42-pixel slot, and save and restore keep each slot's
    // translation from adding up over the loop.
    for (int state = 0; state < 4; ++state) {
        p.save();
        p.translate(state * 42, 0);
        const bool disabled = state == 1;
        const bool pressed = state >= 2;
        // The two pressed states, clicked and down, shift the whole face one pixel right and down
        // so the button reads as pushed in.
        if (pressed)
            p.translate(1, 1);
        const QColor ring = disabled ? QColor(70, 70, 70) : (pressed ? tint.lighter(130) : tint);
        QRadialGradient face(QPointF(17, 15), 24);
        face.setColorAt(0, disabled ? QColor(48, 48, 48) : QColor(72, 72, 72));
        // Only the down state gets a green-tinted rim in the face gradient, which tells it apart
        // from clicked.
        face.setColorAt(1, disabled ? QColor(36, 36, 36) : (state == 3 ? QColor(20, 40, 30) : QColor(40, 40, 40)));
        p.setBrush(face);
        p.setPen(QPen(ring, 2.0));
        p.drawEllipse(QRectF(3, 3, 35, 35));
        // The symbol is painted after the face in the same translated coordinates, so its lambda
        // draws as if it had a single 42 x 42 slot.
        symbol(p, disabled ? QColor(90, 90, 90) : (pressed ? tint.lighter(130) : tint));
        p.restore();
    }
    return img;
}

QImage RunGlyphs()
{
    return ButtonGlyphs(
        [](QPainter &p, const QColor &c) {
            QPainterPath tri;
            // A right-pointing triangle whose point sits at 20.5, halfway between its top and
            // bottom corners at 12 and 29.
            tri.moveTo(16, 12);
            tri.lineTo(30, 20.5);
            tri.lineTo(16, 29);
            tri.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPath(tri);
        },
        QColor(40, 210, 120));
}

QImage PauseGlyphs()
{
    return ButtonGlyphs(
        [](QPainter &p, const QColor &c) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(14, 12, 5, 17), 1, 1);
            p.drawRoundedRect(QRectF(22, 12, 5, 17), 1, 1);
        },
        QColor(255, 170, 40));
}

QImage StopGlyphs()
{
    return ButtonGlyphs(
        [](QPainter &p, const QColor &c) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(14, 13, 14, 14), 1.5, 1.5);
        },
        QColor(235, 70, 60));
}

// 16 x 16 status lamp on the status bar's face: dim when idle, lit when a hint shows.
QImage StatusLamp(bool lit)
{
    QImage img = Blank(16, 16, kStatusFace);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient centre at (6.5, 6) lies up and left of the lamp's centre at (8, 8), so the
    // highlight sits towards the top left.
    QRadialGradient g(QPointF(6.5, 6), 8);
    if (lit) {
        g.setColorAt(0, QColor(220, 255, 220));
        g.setColorAt(0.5, QColor(40, 200, 60));
        g.setColorAt(1, QColor(10, 110, 30));
    } else {
        g.setColorAt(0, QColor(230, 230, 230));
        g.setColorAt(0.5, QColor(170, 170, 170));
        g.setColorAt(1, QColor(110, 110, 110));
    }
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 90, 90), 1.0));
    // Half-pixel edges put the one-pixel outline on pixel centres.
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return img;
}

// 1041 x 14 ruler under the track bar: eight divisions of 130 pixels, ten small steps each.
QImage TimeRuler()
{
    // 1041 columns are eight 130-pixel divisions plus one, so the closing tick at 1040 stays
    // inside the image.
    QImage img = Blank(1041, 14, kWindowBlack);
    const QColor line(170, 170, 170);
    for (int x = 0; x <= 1040; ++x) img.setPixelColor(x, 1, line);
    // Ticks come every 13 pixels: 9 long on a division, 6 at its half (x = 65, 195, ...), and 3
    // otherwise. Each tick runs from row 1 down to row length.
    for (int x = 0; x <= 1040; x += 13) {
        int length = 3;
        if (x % 130 == 0)
            length = 9;
        else if (x % 65 == 0)
            length = 6;
        for (int y = 1; y < 1 + length; ++y) img.setPixelColor(x, y, x % 130 == 0 ? QColor(235, 235, 235) : line);
    }
    return img;
}

// 532 x 150 splash on blue: the product name, a trace over a faint grid, and room for the version
// (drawn by the program at 64, 80) and the "Data Analyzer" line (at 64, 108).
QImage Splash()
{
    QImage img = Blank(532, 150, kSplashBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // A scope screen on the right: grid and two traces.
    const QRectF screen(342, 20, 168, 110);
    // Grid lines use a translucent white so the blue shows through: seven verticals 28 apart and
    // five horizontals 27.5 apart span the 168 x 110 screen.
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    for (int i = 0; i <= 6; ++i)
        p.drawLine(QPointF(screen.left() + i * 28, screen.top()), QPointF(screen.left() + i * 28, screen.bottom()));
    for (int i = 0; i <= 4; ++i)
        p.drawLine(QPointF(screen.left(), screen.top() + i * 27.5), QPointF(screen.right(), screen.top() + i * 27.5));
    QPainterPath sine;
    for (int x = 0; x <= 168; ++x) {
        // Two full sine periods span the screen, with amplitude 30 around its middle. They are
        // damped by exp(-x/260), so the right end swings about half as far.
        const double y = screen.center().y() - 30 * std::sin(x / 168.0 * 4 * M_PI) * std::exp(-x / 260.0);
        if (x == 0)
            sine.moveTo(screen.left() + x, y);
        else
            sine.lineTo(screen.left() + x, y);
    }
    p.setPen(QPen(QColor(255, 250, 120), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sine);
    QPainterPath square;
    double level = screen.bottom() - 12;
    square.moveTo(screen.left(), level);
    // Steps between two levels every 28 pixels. At x = 0 the odd/even test picks the upper level,
    // so the trace rises at once from its start at bottom - 12.
    for (int x = 0; x < 168; x += 28) {
        const double next = (x / 28) % 2 ? screen.bottom() - 12 : screen.bottom() - 34;
        square.lineTo(screen.left() + x, level);
        square.lineTo(screen.left() + x, next);
        level = next;
    }
    square.lineTo(screen.right(), level);
    p.setPen(QPen(QColor(160, 255, 255), 1.8));
    p.drawPath(square);

    // The product name.
    QFont title("DejaVu Sans", 10, QFont::Bold);
    title.setPixelSize(34);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(title);
    p.setPen(QColor(0, 70, 120));
    // Drawing the same text first two pixels down and right in dark blue, then in white, gives a
    // drop shadow.
    p.drawText(QPointF(62, 62), "VELTRASCAN");
    p.setPen(Qt::white);
    p.drawText(QPointF(60, 60), "VELTRASCAN");

    // A thin rule under the name.
    p.setPen(QPen(QColor(255, 255, 255, 180), 1.0));
    p.drawLine(QPointF(60, 70), QPointF(300, 70));
    return img;
}

// 1024 x 20 header band of the print preview and of every printed page: a blue band, darker towards
// its bottom, with the product word at its right end.
QImage PreviewHead()
{
    QImage img = Blank(1024, 20, kSplashBlue);
    QPainter p(&img);
    QLinearGradient band(0, 0, 0, 20);
    band.setColorAt(0, QColor(40, 120, 200));
    band.setColorAt(1, QColor(10, 60, 140));
    // The gradient fill covers the whole band and replaces Blank's flat fill, and a lighter line
    // then marks the top edge.
    p.fillRect(img.rect(), band);
    p.setPen(QColor(120, 190, 255));
    p.drawLine(0, 0, 1023, 0);
    p.setRenderHint(QPainter::Antialiasing);
    QFont word("DejaVu Sans", 10, QFont::Bold);
    word.setPixelSize(13);
    word.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(word);
    p.setPen(Qt::white);
    // Right-aligned in a box ending at column 1014, which leaves ten pixels free at the band's
    // right end.
    p.drawText(QRect(700, 0, 314, 20), Qt::AlignRight | Qt::AlignVCenter, "VELTRASCAN");
    return img;
}

// 32 x 32 glyph of a preview button on the preview's grey.
QImage PreviewGlyph(const std::function<void(QPainter &)> &symbol)
{
    QImage img = Blank(32, 32, QColor(0x4C, 0x4C, 0x4C));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    symbol(p);
    return img;
}

QImage PrintGlyph()
{
    return PreviewGlyph([](QPainter &p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.2));
        p.setBrush(Qt::white);
        // The parts are drawn in this order so the body covers the lower part of the incoming
        // sheet and the outgoing page lies over the body.
        p.drawRect(QRectF(9.5, 3.5, 13, 10)); // paper going in
        p.setBrush(QColor(200, 205, 215));
        p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2); // body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 19.5, 15, 9)); // page coming out
        p.setPen(QPen(QColor(90, 90, 90), 1.0));
        p.drawLine(QPointF(11, 23), QPointF(21, 23));
        p.drawLine(QPointF(11, 26), QPointF(19, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 200, 90));
        p.drawEllipse(QRectF(23, 14, 3, 3));
    });
}

QImage CloseGlyph()
{
    return PreviewGlyph([](QPainter &p) {
        p.setPen(QPen(QColor(235, 80, 70), 4.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
    });
}

QImage ArrowGlyph(bool forward)
{
    return PreviewGlyph([forward](QPainter &p) {
        QPainterPath arrow;
        // dir mirrors every x about column 16: forward puts the tail at 6 and the tip at 27, and
        // back puts the tail at 26 and the tip at 5.
        const double dir = forward ? 1.0 : -1.0;
        const double cx = 16;
        arrow.moveTo(cx - dir * 10, 12);
        arrow.lineTo(cx + dir * 1, 12);
        arrow.lineTo(cx + dir * 1, 6);
        arrow.lineTo(cx + dir * 11, 16);
        arrow.lineTo(cx + dir * 1, 26);
        arrow.lineTo(cx + dir * 1, 20);
        arrow.lineTo(cx - dir * 10, 20);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(20, 60, 110), 1.0));
        p.setBrush(QColor(90, 170, 250));
        p.drawPath(arrow);
    });
}

} // namespace

std::vector<Drawing> AllDrawings()
{
    // Each entry holds a callable rather than an image, so a picture is drawn only when its draw
    // member is called.
    return {
        {"marker-x1", [] { return UpPointingTag("X1", kCursorOrange, false); }},
        {"marker-x2", [] { return UpPointingTag("X2", kCursorOrange, false); }},
        {"marker-y1", [] { return LeftPointingTag("Y1", kCursorOrange, false); }},
        {"marker-y2", [] { return LeftPointingTag("Y2", kCursorOrange, false); }},
        {"marker-trig", [] { return LeftPointingTag("T", kTrigGreen, true); }},
        {"marker-ch1", [] { return RightPointingTag("CH1", kCh1Yellow); }},
        {"marker-ch2", [] { return RightPointingTag("CH2", kCh2Aqua); }},
        {"marker-centre", [] { return UpPointingTag("T", kCentreGrey, true); }},
        {"glyph-run", RunGlyphs},
        {"glyph-pause", PauseGlyphs},
        {"glyph-stop", StopGlyphs},
        {"status-idle", [] { return StatusLamp(false); }},
        {"status-active", [] { return StatusLamp(true); }},
        {"time-ruler", TimeRuler},
        {"splash", Splash},
        {"preview-head", PreviewHead},
        {"glyph-print", PrintGlyph},
        {"glyph-close", CloseGlyph},
        {"glyph-back", [] { return ArrowGlyph(false); }},
        {"glyph-next", [] { return ArrowGlyph(true); }},
    };
}
