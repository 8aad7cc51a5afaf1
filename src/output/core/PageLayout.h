#pragma once
// Geometry of a printed page. Every page is laid out in the units of an A4 portrait page at 600
// pixels per inch (4960 x 7016) and scaled to the printer's page as a whole, so a page looks the same
// on every printer resolution.
//
//   header band  (150, 96) .. (R, 190)          the preview's header picture, stretched
//   picture      (150, 200) .. (right, B)        the window, its aspect ratio kept
//   comment box  (150, T) .. (R, T + 49 h)       grey outline; comment line i at T + 40 + i h
//   rule         y = T + 50 h                    blue
//   footer       (150, T + 50 h + 10)            "PageN: yyyy/mm/dd hh:mm:ss"
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>

inline constexpr int kLayoutPageWidth = 4960; // A4 at 600 pixels per inch
inline constexpr int kLayoutPageHeight = 7016;
inline constexpr int kPageLeft = 150; // every left edge; R = page width - 150
inline constexpr int kPictureTop = 200;
inline constexpr int kHeaderBottom = 190;
inline constexpr int kCommentTextGap = 40; // first comment row below the box's top edge
inline constexpr int kFooterGap = 10; // footer below the rule
inline constexpr int kPagePenWidth = 4;
inline constexpr quint32 kCommentBoxColour = 0x808080; // $00BBGGRR
inline constexpr quint32 kRuleColour = 0xFF0000; // blue

// The quantities shared by every page of one print.
struct PageFrame {
    int R = 0; // right edge of every element
    int h = 0; // comment row height and font cell height
    int Indent = 0; // left and right indent of the comment lines
    int Rows = 0; // comment rows the box holds (the memo's line limit)
    int B = 0; // bottom of every window picture
    int T = 0; // top of the comment box
};

// q0: height / width on paper of the main window's capture. rows and indent come from the memo.
// Throws OverflowError for a ratio that puts the page outside 32-bit coordinates.
PageFrame MakePageFrame(double q0, int rows, int indent);

// The header picture (headerHeight pixels high) stretched from (150, 200 - 2 x its height in tenths
// of a millimetre) to (R, 190).
QRect HeaderRect(const PageFrame &frame, int headerHeight);

// Page 1 spans (150, 200) .. (R, B). Pages 2 and 3 are B - 200 high with their own ratio q
// (height / width), narrowed to end at R when they would be wider.
QRect PictureRect(const PageFrame &frame, int page, double q);

QRect CommentBoxRect(const PageFrame &frame); // (150, T) .. (R, T + (rows + 1) h)
QRect CommentLineRect(const PageFrame &frame, int line); // (150 + indent, T + 40 + i h) .. (R - indent, +h)
int RuleY(const PageFrame &frame); // T + (rows + 2) h
QPoint FooterTopLeft(const PageFrame &frame); // (150, rule + 10)

// "Page" + "%d: " + "yyyy/mm/dd hh:mm:ss", e.g. "Page2: 2024/03/15 09:05:41".
QString FooterText(int page, const QDateTime &time);
// The print job's title: "yyyymmddhhnnss".
QString PrintJobTitle(const QDateTime &time);
