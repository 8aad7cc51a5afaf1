#pragma once
// All pages of one print, laid out before the job starts, and the drawing of one page. Coordinates
// are the page units of PageLayout.h; the caller scales the painter to its device.
#include "output/core/CaptureRecord.h"
#include "output/core/PageLayout.h"

#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;

struct TPrintedPage {
    int Number = 0; // 1..3, in order of printing
    int Capture = kCaptureMain; // which capture the page shows
    QImage Picture;
    QRect PictureRect;
    QStringList CommentLines; // the comment's display lines; an empty one keeps its row
    QString Footer;
};

struct TPrintLayout {
    PageFrame Frame;
    QImage Header;
    QRect HeaderRect;
    std::vector<TPrintedPage> Pages;
};

// Lays out one page per captured window: page 1 the main window, then the spectrum window and the
// X-Y window when captured. displayLines(page) gives the display lines of that page's comment;
// clock() the time each footer shows (read once per page).
TPrintLayout LayOutPrintPages(const TCaptures &captures, const QImage &header, int rows, int indent,
                              const std::function<QStringList(int page)> &displayLines,
                              const std::function<QDateTime()> &clock);

// The font of the comment lines and the footer: the family at the pixel size whose character cell
// (ascent + descent) is cellHeight units.
QFont PrintFont(const QString &family, int cellHeight);

// Draws one page in page units: header band, picture, comment box, comment lines (clipped to their
// rows, words wrapped within them), rule and footer.
void DrawPrintedPage(QPainter &painter, const TPrintLayout &layout, const TPrintedPage &page, const QFont &font);
