/*
 * Lays out every page of a print up front and draws one of them. LayOutPrintPages fixes one
 * PageFrame from the main capture, then fills a TPrintedPage per page from the capture records and
 * the two callbacks; DrawPrintedPage then paints that data with a font from PrintFont, so layout
 * and drawing share only the TPrintLayout.
 */
#include "output/core/PrintPages.h"

#include "common/Utils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>

TPrintLayout LayOutPrintPages(const TCaptures &captures, const QImage &header, int rows, int indent,
                              const std::function<QStringList(int page)> &displayLines,
                              const std::function<QDateTime()> &clock)
{
    TPrintLayout layout;
    // The main capture's ratio sets the frame, and thus the picture bottom and the comment box,
    // for every page.
    layout.Frame = MakePageFrame(CaptureAspect(captures[kCaptureMain]), rows, indent);
    layout.Header = header;
    layout.HeaderRect = HeaderRect(layout.Frame, header.height());
    const int pages = CapturePageCount(captures);
    for (int number = 1; number <= pages; ++number) {
        TPrintedPage page;
        page.Number = number;
        // Page numbers stop at CapturePageCount, so this always names a valid capture here.
        page.Capture = CaptureOfPage(captures, number);
        const TCapture &capture = captures[static_cast<std::size_t>(page.Capture)];
        page.Picture = capture.Bitmap;
        page.PictureRect = PictureRect(layout.Frame, number, CaptureAspect(capture));
        page.CommentLines = displayLines(number);
        // clock() is called once per page, so the footers may show different times.
        page.Footer = FooterText(number, clock());
        layout.Pages.push_back(page);
    }
    return layout;
}

QFont PrintFont(const QString &family, int cellHeight)
{
    QFont font(family);
    font.setPixelSize(cellHeight);
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight * cellHeight / cell))));
    return font;
}

void DrawPrintedPage(QPainter &painter, const TPrintLayout &layout, const TPrintedPage &page, const QFont &font)
{
    const PageFrame &frame = layout.Frame;
    // save and restore leave the caller's pen, font and render hints unchanged.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!layout.Header.isNull())
        painter.drawImage(layout.HeaderRect, layout.Header);
    painter.setFont(font);
    if (!page.Picture.isNull())
        painter.drawImage(page.PictureRect, page.Picture);

    const QRect box = CommentBoxRect(frame);
    painter.setPen(QPen(ColorFromBgr(kCommentBoxColour), kPagePenWidth, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.drawLine(box.bottomLeft(), box.bottomRight());

    painter.setPen(Qt::black);
    for (int i = 0; i < page.CommentLines.size(); ++i) {
        const QString &text = page.CommentLines.at(i);
        // Empty lines are skipped but still use up their row, as i keeps counting.
        if (text.isEmpty())
            continue;
        const QRect row = CommentLineRect(frame, i);
        painter.save();
        // Clipping to each row hides wrapped text that would spill into the next row.
        painter.setClipRect(row);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        painter.restore();
    }

    const int rule = RuleY(frame);
    painter.setPen(QPen(ColorFromBgr(kRuleColour), kPagePenWidth, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPoint(kPageLeft, rule), QPoint(frame.R, rule));

    painter.setPen(Qt::black);
    const QPoint footer = FooterTopLeft(frame);
    painter.drawText(QRect(footer.x(), footer.y(), frame.R - footer.x(), frame.h * 2),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, page.Footer);
    painter.restore();
}
