#pragma once
// A snapshot of where the main window and the shown viewers stand, taken by the window capture before
// it moves them and put back after the print preview has closed. Never written to a file.
#include <QtGlobal>

class TBkPos
{
public:
    qint32 MainLeft = 0;
    qint32 MainTop = 0;
    qint32 FFTShown = 0;   // 1: the spectrum view was on at the snapshot
    qint32 FFTLeft = 0;
    qint32 FFTTop = 0;
    qint32 XYShown = 0;    // 1: the X-Y view was on at the snapshot
    qint32 XYLeft = 0;
    qint32 XYTop = 0;

    // All fields 0, and the main window's status text emptied.
    void Clear();
    // The main window's position, and each viewer's when its view is on.
    void Save();
    // Moves the main window, and each viewer that was on, back to the saved position.
    void Restore();
};
