/*
 * Checks the cursor layer drawing. DrawCursorLayer clears the image to black, then draws two
 * orange cursor columns and two orange cursor rows across the whole 1024 by 257 graph. When its
 * flag is set, it also draws a green trigger row after the cursors. Levels count up from the
 * bottom, so level y lands on image row 256 - y.
 */
#include "common/Utils.h"
#include "mainwindow/core/CursorLayer.h"
#include "mainwindow/core/ScopeLayer.h"

#include <gtest/gtest.h>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kOrange = RgbFromBgr(0x0080FF);
const QRgb kGreen = RgbFromBgr(0x00FF00);

int countNonBlack(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != kBlack;
    return n;
}

} // namespace

TEST(CursorLayer, LinesCoverTheWholeGraphAndNothingElse)
{
    QImage layer = MakeLayerImage(1024, 257);
    // The white fill shows that the call clears whatever the layer held before.
    layer.fill(Qt::white); // stale content must go
    // The expectations read the first four values as two columns and two levels.
    TCursorSet set{100, 1023, 0, 256, 0};
    cursorlayer::DrawCursorLayer(layer, set, false, 0);
    for (int y = 0; y < 257; ++y) {
        EXPECT_EQ(layer.pixel(100, y), kOrange) << y;
        EXPECT_EQ(layer.pixel(1023, y), kOrange) << y;
    }
    for (int x = 0; x < 1024; ++x) {
        EXPECT_EQ(layer.pixel(x, 256), kOrange) << x; // Y1 = 0: the bottom row
        EXPECT_EQ(layer.pixel(x, 0), kOrange) << x; // Y2 = 256: the top row
    }
    EXPECT_EQ(layer.pixel(101, 100), kBlack);
    // Two full columns plus two full rows, less the four crossings counted twice.
    EXPECT_EQ(countNonBlack(layer), 2 * 257 + 2 * 1024 - 4);
}

TEST(CursorLayer, TriggerLineOnlyWhileSearching)
{
    QImage layer = MakeLayerImage(1024, 257);
    TCursorSet set{10, 20, 30, 40, 0};
    cursorlayer::DrawCursorLayer(layer, set, true, 200);
    EXPECT_EQ(layer.pixel(500, 256 - 200), kGreen);
    EXPECT_EQ(layer.pixel(0, 256 - 200), kGreen);
    EXPECT_EQ(layer.pixel(1023, 256 - 200), kGreen);
    EXPECT_EQ(layer.pixel(500, 256 - 30), kOrange);
    EXPECT_EQ(layer.pixel(500, 256 - 40), kOrange);
    // The trigger line is drawn last, over the cursor columns.
    EXPECT_EQ(layer.pixel(10, 256 - 200), kGreen);

    // With the flag off the row is black again, so the earlier green line does not remain.
    cursorlayer::DrawCursorLayer(layer, set, false, 200);
    EXPECT_EQ(layer.pixel(500, 256 - 200), kBlack);
}
