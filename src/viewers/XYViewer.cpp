/*
 * Builds the X-Y window with a fixed size, a caption and a square ImageBox for the plot. The
 * constructor then runs FormCreate to place the window and set its title. DrawXY redraws the plot
 * from the main window's recorded points, or clears it to the frame when there is no main window.
 * Closing only hides the window: it saves its place and updates the main window's controls.
 */
#include "viewers/XYViewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "common/Locale.h"
#include "common/Utils.h"
#include "mainwindow/core/MainWindowLink.h"
#include "output/core/Monochrome.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/ImageBox.h"
#include "settings/core/WindowPositions.h"
#include "viewers/core/SpectrumGlobals.h"

// The constructor never sets this pointer; the destructor clears it only if it still points at
// this window.
TfrmXY *frmXY = nullptr;

TfrmXY::TfrmXY(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmXY"));
    setFixedSize(kClientWidth, kClientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFromBgr(xy::kBackgroundBgr));
    setPalette(pal);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral(" X:CH1 Y:CH2"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(222, 3, 79, 16);
    Label1->setFont(SansFont(13));
    QPalette labelPal = Label1->palette();
    // The caption colour is taken from the application palette's Base role, not from this window's
    // palette.
    labelPal.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Base));
    Label1->setPalette(labelPal);

    Image1 = new ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(5, 25, xy::kPlotSize, xy::kPlotSize);
    Image1->setPicture(xy::NewPlotImage());

    // This runs last, because RestorePosition moves the finished window.
    FormCreate();
}

TfrmXY::~TfrmXY()
{
    if (frmXY == this)
        frmXY = nullptr;
}

void TfrmXY::FormCreate()
{
    RestorePosition();
    ApplyCaptions();
    // This assigns the same colour as the member initializer.
    FDotColor = xy::kDotColourBgr;
}

void TfrmXY::ApplyCaptions()
{
    setWindowTitle(GetMsg(QStringLiteral("CAPT0005")));
}

void TfrmXY::RestorePosition()
{
    // Without saved parameters the window is centred, and that place is then stored as its
    // position.
    if (g_ExPrmLoaded) {
        RestoreXYWindowPos();
    } else {
        CenterFormOnScreen(this);
        // Kept until the window closes, so that a run that never shows it saves where it started.
        SaveXYWindowPos();
    }
}

QImage TfrmXY::Capture(bool monochrome)
{
    const QImage colour = GrabClientImage(this);
    return monochrome ? MonochromeXYWindow(colour) : colour;
}

void TfrmXY::RestoreXYWindowPos()
{
    move(g_XYLeft, g_XYTop);
}

void TfrmXY::SaveXYWindowPos()
{
    g_XYLeft = x();
    g_XYTop = y();
}

void TfrmXY::DrawXY()
{
    QImage &image = Image1->picture();
    TMainWindowLink *main = MainWindowLink();
    // With no main window the plot is cleared to the background and only the frame is drawn.
    if (main == nullptr) {
        image.fill(ColorFromBgr(xy::kBackgroundBgr));
        DrawXYFrame();
        return;
    }
    xy::DrawXYPoints(image, main->Recording().FXYPoints, FDotColor);
    Image1->update();
}

void TfrmXY::DrawXYFrame()
{
    xy::DrawXYFrame(Image1->picture());
    Image1->update();
}

void TfrmXY::closeEvent(QCloseEvent *event)
{
    FormClose();
    // FormClose runs before the event is accepted, so the position is saved before the window
    // hides.
    event->accept(); // the window hides; it lives until the program ends
}

void TfrmXY::FormClose()
{
    g_XYViewerOn = 0;
    if (TMainWindowLink *main = MainWindowLink()) {
        main->SetCalculationChecks(main->View().FCalcFFT, false);
        main->UpdateControlStates();
    }
    SaveXYWindowPos();
}
