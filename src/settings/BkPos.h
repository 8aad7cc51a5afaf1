#pragma once
// The places of the main window and the two viewers, taken before the window capture moves them and
// put back afterwards. Never written to a file.
#include <QPointer>
#include <QWidget>

#include <array>

class TBkPos {
public:
    // The windows of this run: Form1 and the top-level windows named frmFFTViewer and frmXY.
    TBkPos();
    // Explicit windows (any may be null).
    TBkPos(QWidget *mainWindow, QWidget *fftViewer, QWidget *xyViewer);

    qint32 MainLeft = 0;
    qint32 MainTop = 0;
    qint32 FFTShown = 0; // 1: the spectrum view was on at Save
    qint32 FFTLeft = 0;
    qint32 FFTTop = 0;
    qint32 XYShown = 0; // 1: the X-Y view was on at Save
    qint32 XYLeft = 0;
    qint32 XYTop = 0;

    // All fields 0, and the main window's status text emptied.
    void Clear();
    // Takes the main window's place and that of each viewer whose view is on.
    void Save();
    // Puts the main window back, and each viewer that was on at Save.
    void Restore();

private:
    // One window's place in the snapshot: its fields, and whether its view is on at Save (the main
    // window has no such switch and is always kept).
    struct TPlace {
        QPointer<QWidget> Window;
        qint32 TBkPos::*Shown;
        qint32 TBkPos::*Left;
        qint32 TBkPos::*Top;
        const qint32 *ViewOn;
    };
    std::array<TPlace, 3> m_places;
};
