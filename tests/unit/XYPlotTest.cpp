// The X-Y plot's pixels: where a dot lands, how it is cut at the edges, the frame and the dotted
// centre cross under the dots, and a redraw that keeps nothing of the frame before.
#include "common/Utils.h"
#include "viewers/core/XYPlot.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

TFrame Constant(int ch1, int ch2)
{
    TFrame frame;
    frame.fill(TSamplePair{static_cast<quint8>(ch1), static_cast<quint8>(ch2)});
    return frame;
}

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the colour.
Pixels PixelsOf(const QImage &image, quint32 bgr)
{
    Pixels out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == RgbFromBgr(bgr))
                out.insert({x, y});
    return out;
}

Pixels Block(int x0, int x1, int y0, int y1)
{
    Pixels out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

QImage Plot(const TFrame &frame, int pos1, int pos2)
{
    QImage image = xy::NewPlotImage();
    xy::DrawXYPlot(image, frame, pos1, pos2, xy::kDotColourBgr);
    return image;
}

} // namespace

TEST(XYPlot, DotsLandAtTheLevelsAndAreCutAtTheEdges)
{
    struct Case {
        int ch1, ch2, pos1, pos2;
        Pixels white;
        const char *what;
    };
    const std::vector<Case> cases = {
        {128, 128, 127, 127, Block(254, 256, 256, 258), "both zero levels: the dot on the centre cross"},
        {255, 255, 0, 0, Block(254, 256, 256, 258), "zero levels at the top of the range"},
        {0, 128, 0, 127, Block(0, 1, 256, 258), "centre on column 0: its left column is dropped"},
        {128, 0, 127, 1, Block(254, 256, 510, 511), "centre on row 511: its lower row is dropped"},
        {128, 0, 127, -12, {}, "centre on row 524: nothing visible"},
        {0, 128, -12, 127, {}, "centre on column -12: nothing visible"},
        {0, 128, -1, 127, Block(0, 0, 256, 258), "centre on column -1: only its right column"},
        {255, 255, 255, 255, Block(509, 511, 1, 3), "highest levels and positions: x 510, y 2"},
        {255, 0, 255, -12, {}, "x 510, y 524: below the plot"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PixelsOf(Plot(Constant(c.ch1, c.ch2), c.pos1, c.pos2), xy::kDotColourBgr), c.white) << c.what;
}

TEST(XYPlot, FrameAndDottedCrossLieUnderTheDots)
{
    const QImage image = Plot(Constant(128, 128), 127, 127);
    const QRgb blue = RgbFromBgr(xy::kFrameColourBgr);
    const QRgb black = RgbFromBgr(0);
    for (int i = 0; i < 512; ++i) {
        ASSERT_EQ(image.pixel(0, i), blue) << i;
        ASSERT_EQ(image.pixel(511, i), blue) << i;
        ASSERT_EQ(image.pixel(i, 0), blue) << i;
        ASSERT_EQ(image.pixel(i, 511), blue) << i;
    }
    // The cross: runs of three pixels from the frame inwards, the end on the far frame left out.
    for (int i : {1, 2, 6, 7, 8, 252, 253, 260, 510}) {
        EXPECT_EQ(image.pixel(i, 256), blue) << i;
        EXPECT_EQ(image.pixel(256, i), blue) << i;
    }
    for (int i : {3, 4, 5, 9, 11, 249, 251, 261, 263}) {
        EXPECT_EQ(image.pixel(i, 256), black) << i;
        EXPECT_EQ(image.pixel(256, i), black) << i;
    }
    EXPECT_EQ(image.pixel(255, 257), RgbFromBgr(xy::kDotColourBgr)) << "the dot covers the cross";
    // Nothing but black, blue and the dot.
    EXPECT_EQ(PixelsOf(image, 0).size() + PixelsOf(image, xy::kFrameColourBgr).size() + 9, 512u * 512u);

    // A dot on the frame covers it there.
    const QImage edge = Plot(Constant(0, 128), 0, 127); // centre (0, 257)
    EXPECT_EQ(edge.pixel(0, 257), RgbFromBgr(xy::kDotColourBgr));
    EXPECT_EQ(edge.pixel(0, 259), blue);
}

TEST(XYPlot, RedrawKeepsNothingOfTheFrameBefore)
{
    QImage image = xy::NewPlotImage();
    TFrame frame = Constant(128, 128);
    frame[5] = TSamplePair{10, 20};
    xy::DrawXYPlot(image, frame, 127, 127, xy::kDotColourBgr);
    xy::DrawXYPlot(image, Constant(200, 60), 127, 127, xy::kDotColourBgr);
    EXPECT_EQ(PixelsOf(image, xy::kDotColourBgr), Block(326, 328, 324, 326));
    EXPECT_EQ(image, Plot(Constant(200, 60), 127, 127));
}
