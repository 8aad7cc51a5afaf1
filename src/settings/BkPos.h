#pragma once
// The places of the main window and the two viewers, taken before the window capture moves them and
// put back afterwards. Never written to a file.
#include <QPointer>
#include <QWidget>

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
    QPointer<QWidget> m_main, m_fft, m_xy;
};
