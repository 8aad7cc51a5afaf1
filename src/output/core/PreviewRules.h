#pragma once
// Rules of the print preview that need no window: its page buttons. (Its captions from the language
// file are in settings/core/LanguageSections.h, beside the other windows'.)

struct PageButtons {
    bool Back = false;
    bool Next = false;
};

// After BACK or NEXT: BACK unless on page 1, NEXT unless on the last page.
PageButtons PageButtonsAfterPaging(int curPage, int pageCount);
// After printing: none with a single page; otherwise by the page shown, 1: NEXT, 2: both, 3: BACK.
PageButtons PageButtonsAfterPrint(int curPage, int pageCount);
