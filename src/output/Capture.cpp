// File > Print: captures the main window and the shown viewers, in colour or in grey levels, and
// opens the print preview on them. The windows are drawn into their pictures by their own paint
// routines, so a capture does not depend on what else is on the screen.
#include "mainwindow/Form1.h"

#include "common/Locale.h"
#include "mainwindow/Globals.h"
#include "mainwindow/ProgramWindows.h"
#include "output/PrtPreview.h"
#include "output/core/Monochrome.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrackBar.h"
#include "settings/BkPos.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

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
    auto sizeOf = [](TProgramWindow *view) { return view != nullptr ? view->Window()->size() : QSize(0, 0); };
    const QSize sizes[3] = {ClientArea->size(), sizeOf(SpectrumView()), sizeOf(XYView())};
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

    // The main window first, then each viewer that shows: one page each.
    frmPrtPreview->FPageCount = 0;
    for (TProgramWindow *window : ProgramWindows()) {
        const int slot = window->CaptureSlot();
        if (slot == kNoCapture)
            continue;
        BringForward(window->Window(), window->CaptureFocus());
        TCapture &capture = FCapture[static_cast<std::size_t>(slot)];
        capture.Valid = true;
        capture.Bitmap = window->Capture(Monochrome);
        SetCapturePaperSize(capture);
        frmPrtPreview->FPageCount = frmPrtPreview->FPageCount + 1;
    }

    frmPrtPreview->exec();
    activateWindow();
}

QImage TForm1::Capture(bool monochrome)
{
    SetStatusHint(false);
    if (!monochrome)
        return GrabClientImage(ClientArea);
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
    return MonochromeMainWindow(GrabClientImage(ClientArea), areas);
}
