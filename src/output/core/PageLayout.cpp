/*
 * Computes every printed page's rectangles from one PageFrame: MakePageFrame fixes the right edge,
 * the common picture bottom from the main window's ratio, and the comment box top, and the other
 * functions derive their positions from it.
 */
#include "output/core/PageLayout.h"

#include "common/Utils.h"
#include "platform/Checked.h"

namespace {

// Height of the comment rows and of the printed font: 20 points.
constexpr int kCommentFontPoints = 20;

} // namespace

PageFrame MakePageFrame(double q0, int rows, int indent)
{
    PageFrame frame;
    frame.R = kLayoutPageWidth - kPageLeft;
    frame.h = PointsToTenthMM(kCommentFontPoints);
    frame.Indent = indent;
    frame.Rows = rows;
    // E.g. q0 = 0.75: R = 4810, the picture spans 4660 units, so its height is 3495 and B = 3695;
    // the box starts three rows lower.
    const int pictureHeight = CheckedTrunc<int>(static_cast<long double>(frame.R - kPageLeft) * q0);
    frame.B = CheckedAdd(kPictureTop, pictureHeight);
    frame.T = CheckedAdd(frame.B, CheckedMul(3, frame.h));
    // The furthest point of the page must stay a 32-bit coordinate.
    (void)CheckedAdd(FooterTopLeft(frame).y(), frame.h);
    return frame;
}

QRect HeaderRect(const PageFrame &frame, int headerHeight)
{
    const int top = kPictureTop - 2 * VertPixelsToTenthMM(headerHeight);
    return QRect(QPoint(kPageLeft, top), QPoint(frame.R - 1, kHeaderBottom - 1));
}

QRect PictureRect(const PageFrame &frame, int page, double q)
{
    int right = frame.R;
    int bottom = frame.B;
    // Page 1, and any page with a ratio that is not positive, keeps the full frame.
    if (page != 1 && q > 0) {
        const int height = frame.B - kPictureTop;
        const long double width = static_cast<long double>(height) / q;
        // Other pages keep the common height when that fits: with B = 3695 and q = 0.5 the width
        // 6990 exceeds 4660, so the width is full and the bottom drops to 200 + 2330 = 2530.
        if (width <= frame.R - kPageLeft) {
            right = kPageLeft + CheckedTrunc<int>(width);
        } else {
            bottom = kPictureTop + CheckedTrunc<int>(static_cast<long double>(frame.R - kPageLeft) * q);
        }
    }
    return QRect(QPoint(kPageLeft, kPictureTop), QPoint(right - 1, bottom - 1));
}

QRect CommentBoxRect(const PageFrame &frame)
{
    return QRect(QPoint(kPageLeft, frame.T), QPoint(frame.R, frame.T + (frame.Rows + 1) * frame.h));
}

QRect CommentLineRect(const PageFrame &frame, int line)
{
    // CheckedMul throws OverflowError rather than wrapping for a large line index.
    const int top = frame.T + kCommentTextGap + CheckedMul(line, frame.h);
    return QRect(QPoint(kPageLeft + frame.Indent, top), QPoint(frame.R - frame.Indent - 1, top + frame.h - 1));
}

int RuleY(const PageFrame &frame)
{
    return frame.T + (frame.Rows + 2) * frame.h;
}

QPoint FooterTopLeft(const PageFrame &frame)
{
    return QPoint(kPageLeft, RuleY(frame) + kFooterGap);
}

QString FooterText(int page, const QDateTime &time)
{
    return QStringLiteral("Page") + QString::asprintf("%d: ", page) +
        time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

QString PrintJobTitle(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMddhhmmss"));
}
