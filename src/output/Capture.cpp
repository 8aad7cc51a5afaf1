// File > Print: captures the main window and the shown viewers, in colour or in grey levels, and
// opens the print preview on them. The windows are drawn into their pictures by their own paint
// routines, so a capture does not depend on what else is on the screen.
#include "mainwindow/Form1.h"

#include "common/Locale.h"
#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"
#include "output/core/Monochrome.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrackBar.h"
#include "settings/BkPos.h"
#include "mainwindow/ImageBox.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <functional>

namespace {

// Puts the windows where they stood and the "Fixed" label's colours back when the capture ends,
// however it ends.
class CaptureRestorer {
public:
    CaptureRestorer(QLabel *label, TBkPos &positions)
        : m_label(label), m_palette(label->palette()), m_positions(positions)
    {}
    ~CaptureRestorer()
    {
        m_label->setPalette(m_palette);
        m_label->update();
        m_positions.Restore();
    }
    CaptureRestorer(const CaptureRestorer &) = delete;
    CaptureRestorer &operator=(const CaptureRestorer &) = delete;

private:
    QLabel *m_label;
    QPalette m_palette;
    TBkPos &m_positions;
};

// Brings a window to the middle of the screen and to the front, and lets everything pending repaint.
void BringForward(QWidget *window, QWidget *focus)
{
    CenterFormOnScreen(window);
    window->raise();
    window->activateWindow();
    if (focus != nullptr)
        focus->setFocus();
    QCoreApplication::processEvents();
}

QImage Grab(QWidget *client)
{
    return client->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A component's rectangle in its window's client area.
QRect RectIn(QWidget *window, QWidget *child)
{
    return QRect(child->mapTo(window, QPoint()), child->size());
}

SpectrumMonochromeAreas SpectrumAreas(TfrmFFTViewer *window)
{
    SpectrumMonochromeAreas areas;
    areas.Waterfalls = {RectIn(window, window->Image1), RectIn(window, window->Image2)};
    areas.Legend = RectIn(window, window->ImageHeatmap); // inside pnlRight
    return areas;
}

// Takes one viewer into its capture record.
void CaptureViewer(TCapture &capture, QWidget *window, QWidget *focus, bool monochrome,
                   const std::function<QImage(const QImage &)> &toGrey)
{
    BringForward(window, focus != nullptr ? focus : window);
    capture.Valid = true;
    const QImage colour = Grab(window);
    capture.Bitmap = monochrome ? toGrey(colour) : colour;
    SetCapturePaperSize(capture);
}

} // namespace

void TForm1::mnuPrtClick(QAction *sender)
{
    if (!IsScreenLargeEnough()) {
        ShowMessageBox(this, GetMsg(QStringLiteral("CAPT0001")), GetMsg(QStringLiteral("MSGE0735")), MsgError);
        return;
    }
    PrintCapture(sender == mnuPrtInverse);
}

bool TForm1::IsScreenLargeEnough()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return false;
    const QSize size = screen->geometry().size();
    return IsScreenLargeEnoughFor(size.width(), size.height());
}

void TForm1::CreateCaptureBitmaps()
{
    const QSize sizes[3] = {ClientArea->size(), frmFFTViewer != nullptr ? frmFFTViewer->size() : QSize(0, 0),
                            frmXY != nullptr ? frmXY->size() : QSize(0, 0)};
    for (std::size_t i = 0; i < FCapture.size(); ++i) {
        FCapture[i] = TCapture();
        FCapture[i].Width = sizes[i].width();
        FCapture[i].Height = sizes[i].height();
    }
}

void TForm1::PrintCapture(bool Monochrome)
{
    if (frmPrtPreview == nullptr)
        CreateHiddenWindows();
    TBkPos positions;
    CaptureRestorer restorer(Label12, positions);
    positions.Clear();
    positions.Save();
    Edit2Exit();
    CreateCaptureBitmaps();
    frmPrtPreview->FPageCount = 1;

    // The main window.
    BringForward(this, this);
    SetStatusHint(false);
    TCapture &main = FCapture[kCaptureMain];
    main.Valid = true;
    if (!Monochrome) {
        main.Bitmap = Grab(ClientArea);
    } else {
        if (FixedMarkShown()) {
            QPalette pal = Label12->palette();
            pal.setColor(QPalette::WindowText, Qt::black);
            pal.setColor(QPalette::Window, Qt::white);
            Label12->setPalette(pal);
            Label12->repaint();
        }
        MainMonochromeAreas areas;
        areas.WinVersion = g_WinVersion;
        areas.TrackBar = QRect(Panel6->pos(), TrackBar1->size());
        areas.StatusBarHeight = StatBar->height();
        main.Bitmap = MonochromeMainWindow(Grab(ClientArea), areas);
    }
    SetCapturePaperSize(main);

    if (frmFFTViewer != nullptr && IsSpectrumViewerShowing()) {
        frmPrtPreview->FPageCount = 2;
        CaptureViewer(
            FCapture[kCaptureSpectrum], frmFFTViewer, frmFFTViewer->chkFilOn, Monochrome,
            [](const QImage &colour) { return MonochromeSpectrumWindow(colour, SpectrumAreas(frmFFTViewer)); });
    }
    if (frmXY != nullptr && IsXYViewerShowing()) {
        CaptureViewer(FCapture[kCaptureXY], frmXY, frmXY, Monochrome, MonochromeXYWindow);
        frmPrtPreview->FPageCount = frmPrtPreview->FPageCount + 1;
    }

    frmPrtPreview->exec();
    activateWindow();
}
