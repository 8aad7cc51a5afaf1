#pragma once
// Rules of the print preview that need no window: its page buttons and its captions from the
// language file.
#include <QString>
#include <QStringList>

struct PageButtons {
    bool Back = false;
    bool Next = false;
};

// After BACK or NEXT: BACK unless on page 1, NEXT unless on the last page.
PageButtons PageButtonsAfterPaging(int curPage, int pageCount);
// After printing: none with a single page; otherwise by the page shown, 1: NEXT, 2: both, 3: BACK.
PageButtons PageButtonsAfterPrint(int curPage, int pageCount);

// The captions the section gives the preview's components (in PrtPreviewNames order): nothing unless
// the section has exactly six keys; the values by key position, up to the first empty one.
QStringList PrtPreviewCaptions(const QString &languageFile, const QString &section);
