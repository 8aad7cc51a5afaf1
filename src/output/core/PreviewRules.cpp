/*
 * Decides which page buttons of the preview are enabled.
 */
#include "output/core/PreviewRules.h"

PageButtons PageButtonsAfterPaging(int curPage, int pageCount)
{
    return PageButtons{curPage != 1, curPage != pageCount};
}

PageButtons PageButtonsAfterPrint(int curPage, int pageCount)
{
    // A single page has nowhere to go, so both stay off.
    if (pageCount < 2)
        return PageButtons{};
    switch (curPage) {
    case 1:
        return PageButtons{false, true};
    case 2:
        return PageButtons{true, true};
    default:
        return PageButtons{true, false};
    }
}
