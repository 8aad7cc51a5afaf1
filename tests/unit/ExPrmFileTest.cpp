/*
 * Checks how window positions, the attached device index and FFT viewer settings go to and from an
 * INI file. WriteExPrm fills an IniFile, which is then flushed. ReadExPrm fills a TExPrmSettings,
 * reports which of its three sections it found, and zeroes positions outside the screen limits.
 * Every test reuses one file name in the temporary folder, so each writes it afresh before
 * reading.
 */
#include "settings/core/ExPrmFile.h"

#include "TestSupport.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

namespace {

// The screen limits every read here uses; the cases in PositionsOffTheScreenBecomeZero show which
// positions they accept.
const TScreenLimits kScreen{1920, 1080, 1108};

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros only work in functions that
// return void.
IniFile IniOf(const QByteArray &text)
{
    const QString path = testsupport::tempDir() + "ex_param.qzr";
    EXPECT_TRUE(testsupport::writeFileBytes(path, text));
    return IniFile(path);
}

} // namespace

TEST(ExPrmFile, EverySettingSurvivesWriteAndRead)
{
    TExPrmSettings s;
    // MainTop 1050 and XYLeft 1900 sit on the screen limits, so reading keeps them, as it keeps
    // -500.
    s.Positions = {-500, 1050, 20, 0, 1900, 77};
    s.DeviceIndex = 6;
    // MinCmbIndex 6 above MaxCmbIndex 2 is written and read back as it is, with no check of their
    // order.
    s.Fft = {4, 1, 6, 2};
    const QString path = testsupport::tempDir() + "ex_param.qzr";
    IniFile out(path);
    WriteExPrm(out, s);
    ASSERT_TRUE(out.Flush());
    // Exact bytes: CRLF line ends, sections and keys in this order, and no blank line between
    // sections.
    EXPECT_EQ(testsupport::fileBytes(path),
              QByteArray("[Window state]\r\nMainLeft=-500\r\nMainTop=1050\r\nFFTLeft=20\r\nFFTTop=0\r\n"
                         "XYLeft=1900\r\nXYTop=77\r\n[Attached device]\r\ndeviceIndex=6\r\n"
                         "[FFT viewer]\r\nWindowFunc=4\r\nFilter=1\r\nMinCmbIndex=6\r\nMaxCmbIndex=2\r\n"));
    TExPrmSettings read;
    const TExPrmSectionsFound found = ReadExPrm(IniFile(path), read, kScreen);
    EXPECT_TRUE(found.WindowState && found.AttachedDevice && found.FftViewer);
    EXPECT_EQ(read.Positions.MainLeft, -500);
    EXPECT_EQ(read.Positions.MainTop, 1050);
    EXPECT_EQ(read.Positions.XYLeft, 1900);
    EXPECT_EQ(read.DeviceIndex, 6);
    EXPECT_EQ(read.Fft.MinCmbIndex, 6);
    EXPECT_EQ(read.Fft.MaxCmbIndex, 2);
}

TEST(ExPrmFile, PositionsOffTheScreenBecomeZero)
{
    struct Case {
        TWindowPositions in;
        TWindowPositions out;
    };
    // The first case holds the bounds themselves. Each value of the second lies one step past its
    // bound and alone becomes 0, while FFTTop 1050 beside them is kept.
    const Case cases[] = {
        {{-1088, 0, 20, 0, 1900, 0}, {-1088, 0, 20, 0, 1900, 0}}, // limits themselves
        {{-1089, 1051, 19, 1050, 1901, -1}, {0, 0, 0, 1050, 0, 0}},
        {{1901, 1080 - 29, 5, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        TWindowPositions p = c.in;
        ValidateWindowPositions(p, kScreen);
        EXPECT_EQ(p.MainLeft, c.out.MainLeft);
        EXPECT_EQ(p.MainTop, c.out.MainTop);
        EXPECT_EQ(p.FFTLeft, c.out.FFTLeft);
        EXPECT_EQ(p.FFTTop, c.out.FFTTop);
        EXPECT_EQ(p.XYLeft, c.out.XYLeft);
        EXPECT_EQ(p.XYTop, c.out.XYTop);
    }
}

TEST(ExPrmFile, SectionsAndValuesThatAreNotFound)
{
    struct Case {
        const char *name;
        QByteArray text;
        TExPrmSectionsFound found;
        TFFTViewerSettings fft;
        qint32 device;
        qint32 mainLeft;
    };
    // A missing section leaves its fields at the sentinels. In the FFT viewer section a missing
    // key reads as 0, except MaxCmbIndex, which reads as 4 when missing or not a number and as 0
    // when out of range, like 9. Section names must match in letter case, keys need not, and an
    // unknown section is passed over.
    const Case cases[] = {
        {"only FFT viewer, 9 out of range",
         "[FFT viewer]\r\nWindowFunc=2\r\nMaxCmbIndex=9\r\n",
         {false, false, true},
         {2, 0, 0, 0},
         -7,
         -7},
        {"MaxCmbIndex missing", "[FFT viewer]\r\nFilter=1\r\n", {false, false, true}, {0, 1, 0, 4}, -7, -7},
        {"MaxCmbIndex abc",
         "[FFT viewer]\r\nMaxCmbIndex=abc\r\nMinCmbIndex=\r\n",
         {false, false, true},
         {0, 0, 0, 4},
         -7,
         -7},
        {"device 7", "[Attached device]\r\ndeviceIndex=7\r\n", {false, true, false}, {9, 9, 9, 9}, 7, -7},
        {"fourth section",
         "[Other]\r\n[Window state]\r\nMainLeft=100\r\n[Attached device]\r\ndeviceIndex=3\r\n"
         "[FFT viewer]\r\nFilter=1\r\n",
         {true, true, false},
         {9, 9, 9, 9},
         3,
         100},
        {"letter case",
         "[window state]\r\nMainLeft=100\r\n[ATTACHED DEVICE]\r\ndeviceIndex=2\r\n",
         {false, false, false},
         {9, 9, 9, 9},
         -7,
         -7},
        {"empty file", "", {false, false, false}, {9, 9, 9, 9}, -7, -7},
        {"keys in any case", "[Window state]\r\nmainleft=100\r\n", {true, false, false}, {9, 9, 9, 9}, -7, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TExPrmSettings read;
        // Sentinels tell an untouched field from one that was read or defaulted.
        read.DeviceIndex = -7;
        read.Positions.MainLeft = -7;
        read.Fft = {9, 9, 9, 9};
        const TExPrmSectionsFound found = ReadExPrm(IniOf(c.text), read, kScreen);
        EXPECT_EQ(found.WindowState, c.found.WindowState);
        EXPECT_EQ(found.AttachedDevice, c.found.AttachedDevice);
        EXPECT_EQ(found.FftViewer, c.found.FftViewer);
        EXPECT_EQ(read.Fft.WindowFunc, c.fft.WindowFunc);
        EXPECT_EQ(read.Fft.Filter, c.fft.Filter);
        EXPECT_EQ(read.Fft.MinCmbIndex, c.fft.MinCmbIndex);
        EXPECT_EQ(read.Fft.MaxCmbIndex, c.fft.MaxCmbIndex);
        EXPECT_EQ(read.DeviceIndex, c.device);
        EXPECT_EQ(read.Positions.MainLeft, c.mainLeft);
    }
    // ReadExPrm stores deviceIndex 7 unchanged, as the case "device 7" shows. ValidSensorIndex is
    // the separate step that turns 7, -1 and 100 into 0 and keeps 6.
    for (qint32 device : {-1, 7, 100}) EXPECT_EQ(ValidSensorIndex(device), 0);
    EXPECT_EQ(ValidSensorIndex(6), 6);
}

TEST(ExPrmFile, WritingKeepsWhatElseTheFileHolds)
{
    const QString path = testsupport::tempDir() + "ex_param.qzr";
    ASSERT_TRUE(testsupport::writeFileBytes(path, "; mine\r\n[FFT viewer]\r\nFilter=1\r\nExtra=x\r\n"));
    IniFile ini(path);
    WriteExPrm(ini, TExPrmSettings{});
    ASSERT_TRUE(ini.Flush());
    const IniFile again(path);
    // The section already present keeps its place; the new ones follow in the order WriteExPrm
    // writes them.
    EXPECT_EQ(again.SectionNames(), (QStringList{"FFT viewer", "Window state", "Attached device"}));
    // Keys already present, the unknown Extra among them, keep their order; missing ones are
    // appended.
    EXPECT_EQ(again.SectionKeys("FFT viewer"),
              (QStringList{"Filter", "Extra", "WindowFunc", "MinCmbIndex", "MaxCmbIndex"}));
    EXPECT_EQ(again.ReadString("FFT viewer", "Filter", ""), "0");
    // The comment line ahead of the first section survives the rewrite.
    EXPECT_TRUE(testsupport::fileBytes(path).startsWith("; mine\r\n"));
}
