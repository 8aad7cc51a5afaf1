/*
 * Gives each GUI test a main window made from a known shared state, and takes it down again. setUp
 * resets the globals before the window is constructed, then sets the number format and creates the
 * hidden windows when asked. tearDown runs closeWindows and then resets again, so state left by
 * one test never reaches the next; closeWindows alone leaves that state in place for inspection.
 */
#include "gui/MainWindowFixture.h"

#include "gui/Form1Harness.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "output/PrtPreview.h"
#include "recording/FormatSettings.h"
#include "recording/ValueConversion.h"
#include "settings/core/WindowPositions.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"
#include "viewers/core/SpectrumGlobals.h"

#include <QLocale>

namespace testsupport {

void resetSharedState()
{
    g_ExPrmSettings = TExPrmSettings{};
    g_ExPrmLoaded = false;
    g_StartupOK = false;
    g_FileOpened = false;
    g_ShortDataWarned = false;
    g_HeaderSize = 0;
    g_FFTMenuUsed = false;
    g_FFTViewerOn = 0;
    g_XYViewerOn = 0;
    g_FreqStep = 0;
    g_FreqUnit.clear();
    for (auto &channel : g_FFTValues) channel.fill(0.0);
    g_WaveValues = TWaveValues{};
    g_FormatSettings = QLocale::system();
}

MainWindowFixture::~MainWindowFixture()
{
    if (m_form)
        tearDown();
}

TForm1 &MainWindowFixture::setUp(const MainWindowOptions &options)
{
    // Calling setUp twice is allowed: the earlier window is torn down, which resets the shared
    // state once more before the new window is made.
    if (m_form)
        tearDown();
    resetSharedState();
    m_form = makeMainWindow(options.show, options.programDir);
    // After the window, whose constructor takes the system's number format.
    if (options.englishNumbers)
        g_FormatSettings = QLocale(QLocale::English, QLocale::UnitedStates);
    if (options.hiddenWindows)
        TForm1::CreateHiddenWindows();
    return *m_form;
}

void MainWindowFixture::closeWindows()
{
    delete frmPrtPreview;
    delete frmXY;
    delete frmFFTViewer;
    m_form.reset();
}

void MainWindowFixture::tearDown()
{
    closeWindows();
    resetSharedState();
}

} // namespace testsupport
