#pragma once
// The X-Y viewer: the frame on screen plotted as CH1 against CH2. Created hidden at start-up and kept
// until the program ends; the main window's Calculation menu shows and closes it, and every frame the
// main window shows while the view is on redraws the plot.
#include <QWidget>

#include "output/core/CaptureRecord.h"
#include "platform/widgets/ProgramWindow.h"
#include "viewers/core/XYPlot.h"

class QCloseEvent;
class QLabel;
class ImageBox;

class TfrmXY : public QWidget, public TProgramWindow {
    Q_OBJECT
public:
    // Size of the client area.
    static constexpr int kClientWidth = 523;
    static constexpr int kClientHeight = 549;

    explicit TfrmXY(QWidget *parent = nullptr); // lays out the components, then FormCreate
    ~TfrmXY() override;

    quint32 FDotColor = xy::kDotColourBgr; // colour of the dots ($00BBGGRR)

    QLabel *Label1 = nullptr;
    ImageBox *Image1 = nullptr; // the plot, 512 x 512

    // Redraws the whole plot from the dot centres of the main window's frame on screen.
    void DrawXY();
    // The blue frame and the dotted centre cross.
    void DrawXYFrame();

    // The steps of every window.
    QWidget *Window() override { return this; }
    void ApplyCaptions() override;
    void RestorePosition() override;
    void SavePosition() override { SaveXYWindowPos(); }
    void RefreshFromState() override { DrawXY(); }
    bool IsView() const override { return true; }
    int CaptureSlot() const override { return isVisible() ? kCaptureXY : kNoCapture; }
    QImage Capture(bool monochrome) override;

    void FormCreate();
    // The view is switched off: menu checks and control states of the main window, saved position.
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void RestoreXYWindowPos();
    void SaveXYWindowPos();
};

// The one X-Y viewer (null before start-up has created it).
extern TfrmXY *frmXY;
