// Window-free rules of the capture: the screen check, the pages of a capture, and the monochrome
// conversion of each window.
#include "common/Utils.h"
#include "output/core/CaptureRecord.h"
#include "output/core/Monochrome.h"

#include <gtest/gtest.h>

namespace {

QImage Filled(int w, int h, quint32 bgr)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(RgbFromBgr(bgr));
    return img;
}

int GreyAt(const QImage &img, int x, int y)
{
    const QRgb p = img.pixel(x, y);
    EXPECT_EQ(qRed(p), qGreen(p)) << x << "," << y;
    EXPECT_EQ(qRed(p), qBlue(p)) << x << "," << y;
    return qRed(p);
}

} // namespace

TEST(CaptureRules, ScreenSizeLimitsAreInclusive)
{
    struct Case {
        int w, h;
        bool ok;
    };
    const Case cases[] = {
        {1280, 768, true}, {1279, 1024, false}, {1920, 767, false}, {1920, 1080, true}, {0, 0, false}};
    for (const Case &c : cases) EXPECT_EQ(IsScreenLargeEnoughFor(c.w, c.h), c.ok) << c.w << "x" << c.h;
}

TEST(CaptureRules, PagesFollowTheCapturedWindows)
{
    // valid spectrum, valid X-Y -> page count, capture of pages 1..3
    struct Case {
        bool spectrum, xy;
        int count;
        int page2, page3;
    };
    const Case cases[] = {{false, false, 1, -1, -1},
                          {true, false, 2, kCaptureSpectrum, -1},
                          {false, true, 2, kCaptureXY, kCaptureXY},
                          {true, true, 3, kCaptureSpectrum, kCaptureXY}};
    for (const Case &c : cases) {
        TCaptures captures;
        captures[kCaptureMain].Valid = true;
        captures[kCaptureSpectrum].Valid = c.spectrum;
        captures[kCaptureXY].Valid = c.xy;
        EXPECT_EQ(CapturePageCount(captures), c.count);
        EXPECT_EQ(CaptureOfPage(captures, 1), kCaptureMain);
        EXPECT_EQ(CaptureOfPage(captures, 2), c.page2);
        EXPECT_EQ(CaptureOfPage(captures, 3), c.page3);
        EXPECT_EQ(CaptureOfPage(captures, 0), -1);
        EXPECT_EQ(CaptureOfPage(captures, 4), -1);
    }
}

TEST(CaptureRules, PaperSizeOfTheDesignedWindows)
{
    struct Case {
        int w, h, wmm, hmm;
    };
    const Case cases[] = {{1102, 586, 2915, 1550}, {706, 545, 1867, 1441}, {523, 549, 1383, 1452}};
    for (const Case &c : cases) {
        TCapture capture;
        capture.Bitmap = Filled(c.w, c.h, 0);
        SetCapturePaperSize(capture);
        EXPECT_EQ(capture.WidthMM10, c.wmm);
        EXPECT_EQ(capture.HeightMM10, c.hmm);
    }
    EXPECT_EQ(CaptureAspect(TCapture{}), 0.0);
}

TEST(CaptureRules, CommonGreyIsTheMinimumOfTheInvertedComponents)
{
    struct Case {
        quint32 bgr;
        int grey;
    };
    const Case cases[] = {
        {0x000000, 255}, // the scope's black background prints white
        {0x00FFFF, 0}, // CH1 yellow prints black
        {0xF0CAA6, 15}, // CH2's sky blue
        {0x1E1E1E, 225}, // the dark panels
        {0xFFFFFF, 0},   {0x0080FF, 0}, // orange cursor lines
    };
    for (const Case &c : cases) EXPECT_EQ(InvertedMinimumGrey(c.bgr), c.grey) << std::hex << c.bgr;
}

TEST(CaptureRules, MainWindowStatusRowsAndTrackBarHighlight)
{
    QImage colour = Filled(40, 30, 0x000000);
    colour.setPixel(5, 5, RgbFromBgr(0x00FFFF)); // a CH1 trace pixel
    colour.setPixel(12, 12, RgbFromBgr(0xFF9933)); // highlight on the track bar
    colour.setPixel(25, 12, RgbFromBgr(0xFF9933)); // the same colour off the track bar
    colour.setPixel(3, 27, RgbFromBgr(0x00FFFF)); // on the status bar's rows
    MainMonochromeAreas areas;
    areas.WinVersion = 2;
    areas.TrackBar = QRect(10, 10, 10, 5); // columns 10..19, rows 10..14
    areas.StatusBarHeight = 4; // rows 26..29

    const QImage mono = MonochromeMainWindow(colour, areas);
    EXPECT_EQ(GreyAt(mono, 0, 0), 255);
    EXPECT_EQ(GreyAt(mono, 5, 5), 0);
    EXPECT_EQ(mono.pixel(12, 12), RgbFromBgr(kTrackHighlightGrey));
    EXPECT_EQ(GreyAt(mono, 25, 12), InvertedMinimumGrey(0xFF9933));
    EXPECT_EQ(GreyAt(mono, 3, 25), 255); // last row above the status bar: black prints white
    EXPECT_EQ(GreyAt(mono, 3, 27), 255); // status rows are white whatever they show
    EXPECT_EQ(GreyAt(mono, 39, 29), 255);

    // Another generation: the highlight is an ordinary colour.
    areas.WinVersion = 1;
    EXPECT_EQ(GreyAt(MonochromeMainWindow(colour, areas), 12, 12), InvertedMinimumGrey(0xFF9933));
}

TEST(CaptureRules, SpectrumWindowWaterfallsByHeatIndexAndLegendRamp)
{
    QImage colour = Filled(60, 300, 0x00FFFF); // yellow elsewhere: prints black
    SpectrumMonochromeAreas areas;
    areas.Waterfalls = {QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)};
    areas.Legend = QRect(40, 10, 8, 270); // taller than the ramp: rows past 255 stay black
    const quint32 coldest = HeatIndexToColor(0);
    const quint32 hottest = 0xFFFFFF; // white, the ramp's top
    colour.setPixel(1, 1, RgbFromBgr(coldest));
    colour.setPixel(2, 2, RgbFromBgr(hottest));
    colour.setPixel(3, 3, RgbFromBgr(0x1E1E1E)); // blank waterfall background
    colour.setPixel(21, 1, RgbFromBgr(HeatIndexToColor(120)));
    colour.setPixel(29, 9, RgbFromBgr(HeatIndexToColor(37)));

    const QImage mono = MonochromeSpectrumWindow(colour, areas);
    EXPECT_EQ(GreyAt(mono, 1, 1), 0);
    EXPECT_EQ(GreyAt(mono, 2, 2), 250);
    EXPECT_EQ(GreyAt(mono, 3, 3), 4);
    EXPECT_EQ(GreyAt(mono, 21, 1), ColorToHeatIndex(HeatIndexToColor(120)));
    EXPECT_EQ(GreyAt(mono, 29, 9), ColorToHeatIndex(HeatIndexToColor(37)));
    EXPECT_EQ(GreyAt(mono, 15, 5), 0); // between the waterfalls: the common rule
    EXPECT_EQ(GreyAt(mono, 40, 10), 255); // legend's top row
    EXPECT_EQ(GreyAt(mono, 47, 10 + 100), 155);
    EXPECT_EQ(GreyAt(mono, 44, 10 + 255), 0); // its 256th row
    EXPECT_EQ(GreyAt(mono, 44, 10 + 269), 0); // limited to 0 below
    EXPECT_EQ(GreyAt(mono, 48, 10), 0); // right of the legend
}

TEST(CaptureRules, XYWindowUsesTheCommonRuleEverywhere)
{
    QImage colour = Filled(4, 2, 0x000000);
    colour.setPixel(1, 0, RgbFromBgr(0xF0CAA6));
    const QImage mono = MonochromeXYWindow(colour);
    EXPECT_EQ(GreyAt(mono, 0, 0), 255);
    EXPECT_EQ(GreyAt(mono, 1, 0), 15);
    EXPECT_EQ(mono.format(), QImage::Format_RGB32);
}
