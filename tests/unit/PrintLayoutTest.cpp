// Page geometry, page texts, comment texts and the preview's rules.
#include "common/MyTables.h"
#include "output/core/CommentText.h"
#include "output/core/PageLayout.h"
#include "output/core/PreviewRules.h"
#include "output/core/PrintPages.h"
#include "platform/Checked.h"
#include "platform/IniFile.h"
#include "settings/core/LanguageSections.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Ratios of the designed windows on paper: main 1102 x 586, spectrum 706 x 545, X-Y 523 x 549.
constexpr double kMainQ = 1550.0 / 2915.0;
// Each q is a picture's height over its width, as the aspect checks below compare height() /
// width() with it; the X-Y q above 1 is a picture taller than wide.
constexpr double kSpectrumQ = 1441.0 / 1867.0;
constexpr double kXYQ = 1452.0 / 1383.0;

} // namespace

TEST(PrintLayout, FrameOfTheMainWindowKeepsItsAspect)
{
    const PageFrame f = MakePageFrame(kMainQ, kCommentMaxLines, kCommentPrintIndent);
    EXPECT_EQ(f.R, 4810);
    EXPECT_EQ(f.h, 70);
    // The picture is (R - 150) wide and (R - 150) q0 high below y = 200.
    EXPECT_EQ(f.B, 200 + 2477);
    // The comment box starts 210 below the picture, so every later y in the frame moves with q.
    EXPECT_EQ(f.T, f.B + 210);
    // 3430 = 40 above the first row + 48 rows of 70 + 30 below the last.
    EXPECT_EQ(CommentBoxRect(f), QRect(QPoint(150, f.T), QPoint(4810, f.T + 3430)));
    // Row n starts at T + 40 + 70n. QRect's two-corner constructor makes right and bottom
    // inclusive, so a 70-high row ends at T + 109, and the row is inset to x = 210 against the
    // box's 150.
    EXPECT_EQ(CommentLineRect(f, 0), QRect(QPoint(210, f.T + 40), QPoint(4749, f.T + 109)));
    // Row 47 ends at T + 40 + 3360 = T + 3400, 30 above the box's bottom edge.
    EXPECT_EQ(CommentLineRect(f, 47).bottom() + 1, f.T + 40 + 48 * 70); // the 48th row ends inside the box
    EXPECT_LT(CommentLineRect(f, 47).bottom(), CommentBoxRect(f).bottom());
    // The rule lies 70 below the box's bottom, and the footer starts 10 below the rule.
    EXPECT_EQ(RuleY(f), f.T + 3500);
    EXPECT_EQ(FooterTopLeft(f), QPoint(150, f.T + 3510));
    // Everything fits on the A4 page.
    EXPECT_LT(FooterTopLeft(f).y() + 2 * f.h, kLayoutPageHeight);
    // The header band ends at 189, above the picture's top at y = 200; LayOutPrintPages below,
    // given a header image 20 high, expects this same rectangle.
    EXPECT_EQ(HeaderRect(f, 20), QRect(QPoint(150, 96), QPoint(4809, 189)));

    // On page 1 the picture takes the full 4660 width, and its height is the frame's own, ending
    // just above B.
    const QRect main = PictureRect(f, 1, kMainQ);
    EXPECT_EQ(main, QRect(QPoint(150, 200), QPoint(4809, f.B - 1)));
    EXPECT_NEAR(double(main.height()) / main.width(), kMainQ, 1e-3);
}

TEST(PrintLayout, LaterPagesShareTheHeightOrNarrowToTheRightEdge)
{
    const PageFrame f = MakePageFrame(kMainQ, kCommentMaxLines, kCommentPrintIndent);
    struct Case {
        double q;
        int right, bottom;
    };
    // A later page keeps page 1's 2477 height and takes the width 2477 / q. Spectrum: 2477 /
    // 0.7718 ≈ 3209, and 150 + 3209 stays within R. When that width would pass R, as with q = 0.25
    // (9908), the width is 4660 instead and the height is 4660 × 0.25 = 1165.
    const Case cases[] = {
        {kSpectrumQ, 150 + int(2477 / kSpectrumQ), f.B}, // 3209 wide: fits
        {kXYQ, 150 + int(2477 / kXYQ), f.B},
        {0.25, 4810, 200 + int(4660 * 0.25)}, // much wider than high: narrowed to R
        {kMainQ, 150 + int(2477 / kMainQ), f.B},
    };
    for (const Case &c : cases) {
        const QRect r = PictureRect(f, 2, c.q);
        EXPECT_EQ(r.left(), 150);
        EXPECT_EQ(r.top(), 200);
        EXPECT_EQ(r.right() + 1, c.right) << c.q;
        EXPECT_EQ(r.bottom() + 1, c.bottom) << c.q;
        EXPECT_LE(r.right() + 1, f.R);
        EXPECT_NEAR(double(r.height()) / r.width(), c.q, 2e-3) << c.q;
        // Page 3 is laid out by the same rule as page 2.
        EXPECT_EQ(PictureRect(f, 3, c.q), r);
    }
}

TEST(PrintLayout, AFrameOutsideTheCoordinatesIsRefused)
{
    // A q of 1e9 puts the picture's height far outside int coordinates, so MakePageFrame throws
    // OverflowError instead of returning a frame.
    EXPECT_THROW(MakePageFrame(1e9, kCommentMaxLines, kCommentPrintIndent), OverflowError);
}

TEST(PrintLayout, FooterAndJobTitle)
{
    const QDateTime t(QDate(2024, 3, 15), QTime(9, 5, 41));
    // The footer is "Page", the number, a colon and the time as yyyy/MM/dd hh:mm:ss with zero
    // padding, while the job title is the same fields run together as digits.
    EXPECT_EQ(FooterText(2, t), QStringLiteral("Page2: 2024/03/15 09:05:41"));
    EXPECT_EQ(FooterText(1, QDateTime(QDate(2026, 12, 1), QTime(23, 0, 0))),
              QStringLiteral("Page1: 2026/12/01 23:00:00"));
    EXPECT_EQ(PrintJobTitle(t), QStringLiteral("20240315090541"));
}

TEST(PrintLayout, PagesInOrderWithTheirCommentsAndOwnTimes)
{
    TCaptures captures;
    const QSize sizes[3] = {{1102, 586}, {706, 545}, {523, 549}};
    for (int i = 0; i < 3; ++i) {
        captures[i].Bitmap = QImage(sizes[i], QImage::Format_RGB32);
        captures[i].Valid = true;
        // The paper size is set after the bitmap, from that capture's data.
        SetCapturePaperSize(captures[i]);
    }
    QDateTime clock(QDate(2024, 3, 15), QTime(9, 5, 41));
    // Each call moves the clock one second on, so footers show the order of calls: the two-page
    // layout gets +1 s and +2 s, and the three-page one carries on from +3 s to +5 s.
    auto tick = [&] {
        clock = clock.addSecs(1);
        return clock;
    };
    auto comments = [](int page) { return QStringList{QStringLiteral("c%1").arg(page)}; };

    // With the spectrum capture invalid, the X-Y capture becomes page 2 and gets page 2's comment
    // lines, since comments are fetched by page number, not by capture.
    captures[kCaptureSpectrum].Valid = false; // X-Y without spectrum: two pages
    TPrintLayout two = LayOutPrintPages(captures, QImage(1024, 20, QImage::Format_RGB32), 48, 60, comments, tick);
    ASSERT_EQ(two.Pages.size(), 2u);
    EXPECT_EQ(two.Pages[1].Capture, kCaptureXY);
    EXPECT_EQ(two.Pages[1].CommentLines, QStringList{QStringLiteral("c2")});
    EXPECT_EQ(two.Pages[1].Footer, QStringLiteral("Page2: 2024/03/15 09:05:43"));
    EXPECT_EQ(two.HeaderRect, QRect(QPoint(150, 96), QPoint(4809, 189)));

    captures[kCaptureSpectrum].Valid = true;
    // A null header image still yields a full layout.
    TPrintLayout three = LayOutPrintPages(captures, QImage(), 48, 60, comments, tick);
    ASSERT_EQ(three.Pages.size(), 3u);
    const int expected[3] = {kCaptureMain, kCaptureSpectrum, kCaptureXY};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(three.Pages[i].Number, i + 1);
        EXPECT_EQ(three.Pages[i].Capture, expected[i]);
        // Each page keeps its capture's bitmap at its pixel size.
        EXPECT_EQ(three.Pages[i].Picture.size(), sizes[expected[i]]);
        EXPECT_TRUE(three.Pages[i].Footer.startsWith(QStringLiteral("Page%1: ").arg(i + 1)));
    }
    EXPECT_EQ(three.Pages[2].Footer, QStringLiteral("Page3: 2024/03/15 09:05:46"));
}

TEST(CommentText, LinesAndTheirTextRoundTrip)
{
    struct Case {
        QString text;
        QStringList lines;
    };
    // A line break at the very end adds no empty line, a lone CR also breaks a line, and "\n"
    // alone yields one empty line.
    const Case cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"abc\r\n", {"abc"}},
        {"abc\n\ndef", {"abc", "", "def"}},
        {"abc\r\n\r\n", {"abc", ""}},
        {"a\rb", {"a", "b"}},
        {"\n", {""}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CommentLinesFromText(c.text), c.lines) << c.text.toStdString();
        // Read back, every line ends with CR LF; reading that again gives the same lines.
        const QString back = CommentTextFromLines(c.lines);
        EXPECT_TRUE(back.isEmpty() || back.endsWith(QStringLiteral("\r\n")));
        EXPECT_EQ(CommentLinesFromText(back), c.lines);
    }
    EXPECT_EQ(CommentTextFromLines({"abc"}), QStringLiteral("abc\r\n"));
}

TEST(CommentText, AFinalEmptyDisplayLineDoesNotCount)
{
    // Each line begins one character after the previous one ends, leaving room for a break
    // character.
    auto lines = [](std::initializer_list<int> lengths) {
        std::vector<DisplayLine> v;
        int start = 0;
        for (int n : lengths) {
            v.push_back({start, n});
            start += n + 1;
        }
        return v;
    };
    std::vector<DisplayLine> full(48, DisplayLine{0, 3});
    EXPECT_EQ(CountedDisplayLines(full), 48);
    EXPECT_FALSE(ExceedsLineLimit(full, 48));
    full.push_back({0, 0}); // text ends with a line break
    EXPECT_FALSE(ExceedsLineLimit(full, 48));
    full.back().Length = 1; // a character on the 49th line
    EXPECT_TRUE(ExceedsLineLimit(full, 48));
    EXPECT_FALSE(ExceedsLineLimit(full, 0)); // no limit
    // A lone empty line is the final one and so is not counted.
    EXPECT_EQ(CountedDisplayLines(lines({0})), 0);
    EXPECT_EQ(CountedDisplayLines(lines({0, 0})), 1); // an empty line before the last counts
    EXPECT_EQ(CountedDisplayLines({}), 0);
}

TEST(PreviewRules, PageButtons)
{
    struct Case {
        int cur, count;
        bool pagingBack, pagingNext, printBack, printNext;
    };
    const Case
        cases
            [] =
                {
                    {1, 1, false, false, false, false}, {1, 3, false, true, false, true},
                    {2, 3, true, true, true, true},     {3, 3, true, false, true, false},
                    {2, 2, true, false, true, true}, // after printing, page 2 enables NEXT whatever the count
                };
    for (const Case &c : cases) {
        // When paging, BACK is enabled past page 1 and NEXT before the last page; after a print,
        // the results differ only where the cases say so.
        const PageButtons paging = PageButtonsAfterPaging(c.cur, c.count);
        const PageButtons print = PageButtonsAfterPrint(c.cur, c.count);
        EXPECT_EQ(paging.Back, c.pagingBack) << c.cur << "/" << c.count;
        EXPECT_EQ(paging.Next, c.pagingNext) << c.cur << "/" << c.count;
        EXPECT_EQ(print.Back, c.printBack) << c.cur << "/" << c.count;
        EXPECT_EQ(print.Next, c.printNext) << c.cur << "/" << c.count;
    }
}

TEST(PreviewRules, CaptionsNeedSixKeysAndStopAtTheFirstEmptyValue)
{
    struct Case {
        const char *section;
        QStringList captions;
    };
    const QString path = testsupport::tempDir() + "preview.lang";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // In the first section, C is empty and cuts the captions after two. FIVE has only five keys.
    // SIX uses other key names, which shows that the values are taken in order whatever the keys
    // are called.
    file.write("[PRTPREVIEW_FORM]\r\nA=Drucker\r\nB=DRUCK\r\nC=\r\nD=ZURUECK\r\nE=WEITER\r\nF=Kommentar\r\n"
               "[FIVE]\r\nA=1\r\nB=2\r\nC=3\r\nD=4\r\nE=5\r\n"
               "[SIX]\r\nx=1\r\ny=2\r\nz=3\r\nu=4\r\nv=5\r\nw=6\r\n");
    file.close();
    const IniFile ini(path);
    const Case cases[] = {
        {"PRTPREVIEW_FORM", {"Drucker", "DRUCK"}},
        {"prtpreview_form", {"Drucker", "DRUCK"}},
        {"FIVE", {}},
        {"SIX", {"1", "2", "3", "4", "5", "6"}},
        {"MISSING", {}},
    };
    for (const Case &c : cases) {
        const TSectionTexts texts = PrtPreviewSectionTexts(ini, c.section);
        QStringList captions;
        for (const TCaptionText &caption : texts.Captions) captions.append(caption.Value);
        EXPECT_EQ(captions, c.captions) << c.section;
        // This section yields captions only, never list texts.
        EXPECT_TRUE(texts.Lists.empty());
    }
    // The group box, the four buttons and the label, in PrtPreviewNames order.
    const TSectionTexts six = PrtPreviewSectionTexts(ini, "SIX");
    // The kinds follow PrtPreviewNames: a group box, four tool buttons and then a label.
    const TCaptionKind kinds[] = {TCaptionKind::GroupBox,   TCaptionKind::ToolButton, TCaptionKind::ToolButton,
                                  TCaptionKind::ToolButton, TCaptionKind::ToolButton, TCaptionKind::Label};
    ASSERT_EQ(six.Captions.size(), PrtPreviewNames.size());
    for (size_t i = 0; i < six.Captions.size(); ++i) {
        EXPECT_EQ(six.Captions[i].Component, PrtPreviewNames[i]);
        EXPECT_EQ(six.Captions[i].Kind, kinds[i]) << i;
    }
}
