#include "gui/MainWindowFixture.h"

#include "gui/Form1Harness.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"
#include "recording/FormatSettings.h"
#include "settings/core/WindowPositions.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"
#include "viewers/core/SpectrumGlobals.h"

#include <QLocale>

namespace testsupport {

void resetSharedState()
{
    g_ExPrmLoaded = false;
    g_FFTMenuUsed = false;
    g_FFTViewerOn = 0;
    g_XYViewerOn = 0;
    g_FreqStep = 0;
    for (auto &channel : g_FFTValues) channel.fill(0.0);
    g_FFTViewerSettings = TFFTViewerSettings{};
    g_FFTLeft = g_FFTTop = 0;
    g_XYLeft = g_XYTop = 0;
}

TForm1 &MainWindowFixture::setUp(const MainWindowOptions &options)
{
    resetSharedState();
    if (options.englishNumbers)
        g_FormatSettings = QLocale(QLocale::English, QLocale::UnitedStates);
    m_form = makeMainWindow(options.show, options.programDir);
    if (options.hiddenWindows)
        TForm1::CreateHiddenWindows();
    return *m_form;
}

void MainWindowFixture::tearDown()
{
    delete frmPrtPreview;
    delete frmXY;
    delete frmFFTViewer;
    frmFFTViewer = nullptr;
    m_form.reset();
    Form1 = nullptr;
    resetSharedState();
}

} // namespace testsupport
