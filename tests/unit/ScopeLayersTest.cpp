// The scope display's pictures: line pixels, traces, the graticule, raster operations and composition.
#include "mainwindow/core/ScopeDisplay.h"

#include "common/Utils.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace scope;

namespace {

// LitPixels treats every pixel that differs from this opaque black as drawn, so each picture must
// be blackened first or come from MakeLayerImage.
constexpr QRgb kBlack = 0xFF000000u;

// qRgb sets alpha to 0xFF, so expected colours compare equal to pixels read back from RGB32
// images.
QRgb Opaque(int r, int g, int b)
{
    return qRgb(r, g, b);
}

// The set orders pixels by x and then y. So begin() is the leftmost pixel and rbegin() the
// rightmost, which the flat-trace test relies on.
std::set<std::pair<int, int>> LitPixels(const QImage &img)
{
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != kBlack)
                lit.insert({x, y});
    return lit;
}

// Every sample of the frame gets the same level, so the trace is one horizontal run.
FrameLevels Flat(quint8 level)
{
    FrameLevels levels;
    levels.fill(level);
    return levels;
}

} // namespace

// A segment lights the pixels from its start up to the one before its end, so "zero length" lights
// nothing. In "steep step down" the four rows 1..4 are split three in column 0 and one in column
// 1.
TEST(ScopeLine, SegmentsLeaveOutTheirEndPoint)
{
    struct Case {
        const char *name;
        int x0, y0, x1, y1;
        std::set<std::pair<int, int>> pixels;
    };
    const std::vector<Case> cases = {
        {"horizontal", 1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}}},
        {"leftwards", 4, 2, 1, 2, {{4, 2}, {3, 2}, {2, 2}}},
        {"vertical down", 3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
        {"vertical up", 3, 4, 3, 1, {{3, 4}, {3, 3}, {3, 2}}},
        {"diagonal", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        // A steep one-column step of a trace: the half nearer the start stays in the start column,
        // the tie too.
        {"steep step down", 0, 1, 1, 5, {{0, 1}, {0, 2}, {0, 3}, {1, 4}}},
        {"steep step up", 0, 5, 1, 1, {{0, 5}, {0, 4}, {0, 3}, {1, 2}}},
        {"one row step", 0, 3, 1, 4, {{0, 3}}},
        {"zero length", 2, 2, 2, 2, {}},
    };
    for (const Case &c : cases) {
        // An RGB32 image starts with undefined contents. Blackening it makes LitPixels see only
        // the line.
        QImage img(8, 8, QImage::Format_RGB32);
        BlackenPixels(img);
        DrawLineExcludingEnd(img, c.x0, c.y0, c.x1, c.y1, Opaque(255, 255, 0));
        EXPECT_EQ(LitPixels(img), c.pixels) << c.name;
    }
}

// Both segments run far past the 4x4 edges. Only their in-picture pixels appear: columns 0..3 of
// row 1 and rows 0..3 of column 2, with (2,1) shared by both.
TEST(ScopeLine, PixelsOutsideThePictureAreSkipped)
{
    QImage img(4, 4, QImage::Format_RGB32);
    BlackenPixels(img);
    DrawLineExcludingEnd(img, -3, 1, 10, 1, Opaque(255, 0, 0));
    DrawLineExcludingEnd(img, 2, -20, 2, 30, Opaque(255, 0, 0));
    std::set<std::pair<int, int>> expected = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {2, 0}, {2, 2}, {2, 3}};
    EXPECT_EQ(LitPixels(img), expected);
}

TEST(ScopeLine, PolylineDrawsEveryJointOnce)
{
    // XOR-drawing the joints twice would erase them; with the end points left out each joint is drawn
    // by exactly one segment, so the pen position walks a gapless path.
    QImage layer = MakeLayerImage(6, 6);
    LayerPen pen(layer, Opaque(0, 255, 0));
    pen.moveTo(0, 0);
    pen.lineTo(3, 0);
    pen.lineTo(3, 3);
    pen.lineTo(0, 3);
    std::set<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}};
    EXPECT_EQ(LitPixels(layer), expected);
    // The pen ends on the last target even though that pixel is left undrawn.
    EXPECT_EQ(pen.pos(), QPoint(0, 3));
}

// The cases fit row = 256 - level: 0 gives 256, 255 gives 1 and 128 gives 128. A negative level is
// not clamped, so -12 gives 268.
TEST(ScopeTrace, LevelsMapToRowsFromTheBottom)
{
    EXPECT_EQ(LevelToY(0), 256);
    EXPECT_EQ(LevelToY(255), 1);
    EXPECT_EQ(LevelToY(128), 128);
    EXPECT_EQ(LevelToY(-12), 268);
}

// Each pair is a level and its row, for example 127 and 256 - 127 = 129. A flat frame gives one
// pixel per segment start, so 1023 pixels in columns 0..1022, and the final sample's column stays
// dark.
TEST(ScopeTrace, FlatFramesLieOnOneRowWithoutTheLastColumn)
{
    for (auto [level, row] : {std::pair{0, 256}, std::pair{255, 1}, std::pair{127, 129}}) {
        QImage layer = MakeLayerImage(kGraphWidth, kGraphHeight);
        DrawTrace(layer, Flat(static_cast<quint8>(level)), RgbFromBgr(kCh1RawPenBgr));
        const auto lit = LitPixels(layer);
        EXPECT_EQ(lit.size(), 1023u) << "level " << level;
        EXPECT_EQ(lit.begin()->second, row);
        EXPECT_EQ(lit.rbegin()->first, 1022);
        EXPECT_EQ(layer.pixel(500, row), Opaque(255, 255, 0));
    }
}

TEST(ScopeTrace, EveryColumnOfAStepTraceIsJoined)
{
    // A square wave between levels 50 and 200: each edge fills the rows between the two levels.
    FrameLevels levels;
    // Samples 0-9 are at level 50 (row 206) and samples 10-19 at level 200 (row 56), repeating
    // every 20 samples.
    for (int i = 0; i < kFrameSamples; ++i) levels[static_cast<std::size_t>(i)] = (i / 10) % 2 ? 200 : 50;
    QImage img = MakeLayerImage(kGraphWidth, kGraphHeight);
    DrawTrace(img, levels, Opaque(0, 255, 255));
    // Column 9 (last low sample before the rising edge at 10) holds the lower half of the edge,
    // column 10 the upper half: together every row from 206 (level 50) up to 57 (level 200 + 1 row).
    for (int y = LevelToY(50); y > LevelToY(200); --y) {
        const bool lit = img.pixel(9, y) != kBlack || img.pixel(10, y) != kBlack;
        EXPECT_TRUE(lit) << "row " << y;
    }
    // Row 56 is the level-200 sample itself, drawn by column 10's segment start. Column 9's
    // segment stops one row short of it.
    EXPECT_NE(img.pixel(10, LevelToY(200)), kBlack);
    EXPECT_EQ(img.pixel(9, LevelToY(200)), kBlack);
    // Column 11 runs flat at level 200, so it has nothing at the low row.
    EXPECT_EQ(img.pixel(11, LevelToY(50)), kBlack);
}

TEST(ScopeGraticule, FrameDivisionsCrossAndTicks)
{
    // Each pixel below is checked for grey (frame, division dots, ticks), dark (centre axes) or
    // black.
    const QImage g = MakeGraticule();
    ASSERT_EQ(g.size(), QSize(kGraphWidth, kGraphHeight));
    const QRgb grey = Opaque(128, 128, 128);
    const QRgb dark = Opaque(0x45, 0x45, 0x45);
    struct Px {
        int x, y;
        QRgb colour;
        const char *what;
    };
    // For example, 1062 - 50 is 1012, the last vertical division column. Row 101 is not on its
    // every-fifth-row dot rhythm, so it stays black, while row 250 there is grey.
    const std::vector<Px> pixels = {
        {0, 0, grey, "frame corner"},
        {1023, 100, grey, "right frame"},
        {700, 256, grey, "bottom frame"},
        {12, 5, grey, "first vertical division dot"},
        {1012, 250, grey, "last vertical division dot"},
        {12, 6, kBlack, "between vertical dots"},
        {62, 100, grey, "vertical division on a multiple of 5"},
        {1062 - 50, 101, kBlack, "off the dot rhythm"},
        {22, 32, grey, "horizontal division dot"},
        {23, 32, kBlack, "between horizontal dots"},
        {1022, 224, grey, "last horizontal division dot"},
        {2, 32, grey, "left tick on a division row"},
        {11, 32, kBlack, "before column 12 on a division row"},
        {300, 128, dark, "centre row"},
        {512, 7, dark, "centre column"},
        {512, 128, grey, "centre dot"},
        {511, 5, grey, "tick left of the centre column"},
        {513, 10, grey, "tick right of the centre column"},
        {511, 7, kBlack, "no tick between dots"},
        {22, 126, grey, "tick above the centre row"},
        {22, 130, grey, "tick below the centre row"},
        {22, 131, kBlack, "tick is two rows"},
        {23, 127, kBlack, "no tick between dots"},
        {1, 8, grey, "left frame tick"},
        {3, 16, grey, "left frame tick, third column"},
        {4, 16, kBlack, "left frame tick is three columns"},
        {1021, 248, grey, "right frame tick"},
        {32, 2, grey, "top frame tick"},
        {32, 254, grey, "bottom frame tick"},
        {32, 4, kBlack, "top frame tick is three rows"},
        {100, 100, kBlack, "plain background"},
    };
    for (const Px &p : pixels) EXPECT_EQ(g.pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
}

// OR works per bit: 0x80 | 0x00 gives 0x80. XOR gives 0x80 ^ 0xFF = 0x7F. XOR-ing b a second time
// restores a exactly, and alpha stays 0xFF throughout.
TEST(ScopeRaster, OrAndXorActOnColourBitsAndKeepPixelsOpaque)
{
    QImage a(2, 1, QImage::Format_RGB32), b(2, 1, QImage::Format_RGB32);
    a.setPixel(0, 0, Opaque(0x80, 0x80, 0x80));
    a.setPixel(1, 0, Opaque(0xFF, 0xFF, 0x00));
    b.setPixel(0, 0, Opaque(0xFF, 0xFF, 0x00));
    b.setPixel(1, 0, Opaque(0xFF, 0x80, 0x00));
    QImage o = a;
    OrPixels(o, b);
    EXPECT_EQ(o.pixel(0, 0), Opaque(0xFF, 0xFF, 0x80));
    EXPECT_EQ(o.pixel(1, 0), Opaque(0xFF, 0xFF, 0x00));
    QImage x = a;
    XorPixels(x, b);
    EXPECT_EQ(x.pixel(0, 0), Opaque(0x7F, 0x7F, 0x80));
    EXPECT_EQ(x.pixel(1, 0), Opaque(0x00, 0x7F, 0x00));
    XorPixels(x, b);
    EXPECT_EQ(x, a);
    QImage c = a;
    BlackenPixels(c);
    EXPECT_EQ(c.pixel(1, 0), kBlack);
    QImage wrongSize(3, 1, QImage::Format_RGB32);
    // Images of different sizes are rejected with std::invalid_argument rather than combined.
    EXPECT_THROW(OrPixels(wrongSize, a), std::invalid_argument);
}

// All five layers start black. The graph starts white, so every composition must overwrite every
// graph pixel.
class ScopeComposition : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (QImage *layer : {&ch1Raw, &ch2Raw, &ch1Ifft, &ch2Ifft, &cursor})
            *layer = MakeLayerImage(kGraphWidth, kGraphHeight);
        // One marker pixel per trace layer, each on its own black spot of the graticule.
        ch1Raw.setPixel(100, 100, RgbFromBgr(kCh1RawPenBgr));
        ch2Raw.setPixel(101, 100, RgbFromBgr(kCh2RawPenBgr));
        ch1Ifft.setPixel(103, 100, RgbFromBgr(kCh1IfftPenBgr));
        ch2Ifft.setPixel(104, 100, RgbFromBgr(kCh2IfftPenBgr));
        graph = QImage(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
        graph.fill(Qt::white);
    }
    // The order is CH1 raw, CH2 raw, CH1 IFFT, CH2 IFFT, cursor, then the graticule background.
    LayerSet layers() const { return {ch1Raw, ch2Raw, ch1Ifft, ch2Ifft, cursor, background}; }

    QImage ch1Raw, ch2Raw, ch1Ifft, ch2Ifft, cursor;
    QImage background = MakeGraticule();
    QImage graph;
};

TEST_F(ScopeComposition, ChannelsAndWaveKindChooseTheLayers)
{
    struct Case {
        bool ch1, ch2;
        WaveKind kind;
        bool c1raw, c2raw, c1ifft, c2ifft;
    };
    // Fields are the CH1 and CH2 switches, the wave kind, then whether each of the four marker
    // pixels should show. A trace layer shows only when its channel is on and the kind includes
    // it.
    const std::vector<Case> cases = {
        {true, true, WaveKind::Raw, true, true, false, false},
        {true, true, WaveKind::Ifft, false, false, true, true},
        {true, true, WaveKind::Both, true, true, true, true},
        {true, false, WaveKind::Both, true, false, true, false},
        {false, true, WaveKind::Raw, false, true, false, false},
        {false, false, WaveKind::Both, false, false, false, false},
    };
    for (const Case &c : cases) {
        ComposeLayers(graph, layers(), c.ch1, c.ch2, c.kind);
        // Reads the marker row 100 at the column that holds one layer's marker.
        const auto shows = [&](int x) { return graph.pixel(x, 100) != kBlack; };
        SCOPED_TRACE(testing::Message() << c.ch1 << c.ch2 << int(c.kind));
        EXPECT_EQ(shows(100), c.c1raw);
        EXPECT_EQ(shows(101), c.c2raw);
        EXPECT_EQ(shows(103), c.c1ifft);
        EXPECT_EQ(shows(104), c.c2ifft);
        // The graticule is always there and the white start picture is gone.
        EXPECT_EQ(graph.pixel(0, 0), Opaque(128, 128, 128));
        EXPECT_EQ(graph.pixel(200, 200), kBlack);
    }
}

// Traces are ORed onto the graticule, and the cursor layer is XORed on top. For example, yellow
// FFFF00 XOR orange FF8000 is 007F00. The grey bottom frame 808080 XOR FF8000 is 7F0080.
TEST_F(ScopeComposition, TracesOrOverTheGridAndCursorLinesInvert)
{
    // Removes the marker pixel SetUp placed at (100,100) before drawing the flat trace.
    BlackenPixels(ch1Raw);
    DrawTrace(ch1Raw, Flat(127), RgbFromBgr(kCh1RawPenBgr)); // row 129, crossing the centre row's ticks
    LayerPen pen(cursor, RgbFromBgr(kCursorPenBgr));
    pen.moveTo(400, 0);
    // The end point is below the picture and left out, so the line covers every row down to the
    // bottom frame at 256.
    pen.lineTo(400, kGraphHeight);
    ComposeLayers(graph, layers(), true, true, WaveKind::Raw);
    // Yellow over black, over a grey tick dot (column 22, row 129) and under the orange cursor line.
    EXPECT_EQ(graph.pixel(300, 129), Opaque(255, 255, 0));
    EXPECT_EQ(graph.pixel(22, 129), Opaque(255, 255, 128));
    EXPECT_EQ(graph.pixel(400, 129), Opaque(0, 127, 0));
    EXPECT_EQ(graph.pixel(400, 50), Opaque(255, 128, 0));
    EXPECT_EQ(graph.pixel(400, 256), Opaque(127, 0, 128));
    // Hiding CH1 leaves the cursor line plain orange on that row.
    ComposeLayers(graph, layers(), false, true, WaveKind::Raw);
    EXPECT_EQ(graph.pixel(400, 129), Opaque(255, 128, 0));
    EXPECT_EQ(graph.pixel(300, 129), kBlack);
}

// The cases show that more than 2048 remaining bytes gives no mark, while others give remaining /
// 2 - w. Zero is placed like 2048, and 1 truncates to 0 - w. Negative counts still yield a
// position, as -4 gives -2 - w.
TEST(ScopeFileEnd, MarkSitsAtHalfTheRemainingBytes)
{
    const int w = 70;
    struct Case {
        qint64 remaining;
        std::optional<int> left;
    };
    const std::vector<Case> cases = {
        {2049, std::nullopt}, {1LL << 40, std::nullopt}, {2048, 1024 - w}, {0, 1024 - w}, {1000, 500 - w}, {1, -w},
        {-4, -2 - w},
    };
    for (const Case &c : cases) EXPECT_EQ(FileEndMarkLeft(c.remaining, w), c.left) << c.remaining;
}
