// "ex_param.qzr" with the real main window: the saved places and settings read at start-up, the
// window placed or centred, the file written at the end; and the places kept for the capture.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "settings/BkPos.h"
#include "settings/core/WindowPositions.h"
#include "viewers/FFTViewer.h"
#include "viewers/SpeedButton.h"
#include "viewers/XYViewer.h"
#include "viewers/core/SpectrumGlobals.h"

#include "TestSupport.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/ProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <qcustomplot.h>

using namespace testsupport;

// Qt Test cases that start the real main window through MainWindowFixture in a fresh ProgramFolder
// and check how "ex_param.qzr" is read, applied and written back. Each case writes or makes the
// file before the fixture is built, because reading happens while the window starts. The file is
// written only when the window closes, so it is read back after close, closeWindows, tearDown or
// the end of the fixture's scope. The held globals such as g_MainLeft, g_FFTLeft and g_ExPrmLoaded
// outlive the window after closeWindows and are checked afterwards. MessageBoxRecorder catches any
// box the program raises, so a case can require none or exactly one.
class ExParameterFileTest : public QObject {
    Q_OBJECT

private slots:
    void startReadsTheFile();
    void withoutAFileTheWindowIsCentredAndAFileIsWritten();
    void savedSensorIsShownByTheListThatHoldsIt();
    void fileThatIsNotARegularFileIsLeftAlone();
    void viewersNeverShownComeBackAsTheyStarted();
    void shownViewersCloseWithTheMainWindowAndKeepTheirPlaces();
    void placesAreKeptForTheCapture();
};

void ExParameterFileTest::startReadsTheFile()
{
    // The edge cases are built from the screen height: a top of height - 29 is too low, and the
    // expected results show such a value read back as 0.
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    struct Case {
        const char *name;
        QByteArray text;
        QPoint main;
        QPoint fft;
        QPoint xy;
        int sensor;
        TFFTViewerSettings fftSettings;
    };
    // Rejected values become 0, and the boundaries are exact. MainLeft -1088 and -1085 are kept
    // but -1089 resets to 0. FFTLeft 5 is too close to the left edge and becomes 0, while XYLeft
    // 20 is kept. deviceIndex 7 and -1 become 0 while 6 is kept. An unknown section before the
    // known ones does not stop them being read. A lower-case section name is not matched.
    const Case cases[] = {
        {"only FFT viewer, MaxCmbIndex 9",
         "[FFT viewer]\r\nWindowFunc=3\r\nMaxCmbIndex=9\r\n",
         {0, 0},
         {0, 0},
         {0, 0},
         0,
         {3, 0, 0, 0}},
        {"MaxCmbIndex missing", "[FFT viewer]\r\nFilter=1\r\n", {0, 0}, {0, 0}, {0, 0}, 0, {0, 1, 0, 4}},
        {"MaxCmbIndex abc", "[FFT viewer]\r\nMaxCmbIndex=abc\r\n", {0, 0}, {0, 0}, {0, 0}, 0, {0, 0, 0, 4}},
        {"main window partly off the left edge, viewer too close to it",
         "[Window state]\r\nMainLeft=-500\r\nMainTop=40\r\nFFTLeft=5\r\nFFTTop=60\r\nXYLeft=20\r\nXYTop=" +
             QByteArray::number(screenHeight - 29) + "\r\n",
         {-500, 40},
         {0, 60},
         {20, 0},
         0,
         {}},
        {"main window at 20 - its designed outer width",
         "[Window state]\r\nMainLeft=-1088\r\n",
         {-1088, 0},
         {0, 0},
         {0, 0},
         0,
         {}},
        {"main window further left than 20 - its client width",
         "[Window state]\r\nMainLeft=-1085\r\n",
         {-1085, 0},
         {0, 0},
         {0, 0},
         0,
         {}},
        {"main window one pixel too far left", "[Window state]\r\nMainLeft=-1089\r\n", {0, 0}, {0, 0}, {0, 0}, 0, {}},
        {"main window too low",
         "[Window state]\r\nMainLeft=10\r\nMainTop=" + QByteArray::number(screenHeight - 29),
         {10, 0},
         {0, 0},
         {0, 0},
         0,
         {}},
        {"device 7", "[Attached device]\r\ndeviceIndex=7\r\n", {0, 0}, {0, 0}, {0, 0}, 0, {}},
        {"device -1", "[Attached device]\r\ndeviceIndex=-1\r\n", {0, 0}, {0, 0}, {0, 0}, 0, {}},
        {"device 6", "[Attached device]\r\ndeviceIndex=6\r\n", {0, 0}, {0, 0}, {0, 0}, 6, {}},
        {"fourth section not found",
         "[Other]\r\n[Window state]\r\nMainLeft=200\r\nMainTop=100\r\n[Attached device]\r\ndeviceIndex=2\r\n"
         "[FFT viewer]\r\nFilter=1\r\n",
         {200, 100},
         {0, 0},
         {0, 0},
         2,
         {}},
        {"section name in lower case", "[window state]\r\nMainLeft=200\r\n", {0, 0}, {0, 0}, {0, 0}, 0, {}},
        {"empty file", "", {0, 0}, {0, 0}, {0, 0}, 0, {}},
    };
    // Each case gets its own folder and window. Where the file says nothing the expected value is
    // 0, so every start must reset the held values rather than keep those of the previous case.
    for (const Case &c : cases) {
        const ProgramFolder folder;
        folder.write("ex_param.qzr", c.text);
        MessageBoxRecorder boxes;
        MainWindowFixture form({.programDir = folder.dir});
        const QByteArray name(c.name);
        // Set even for the empty file: the file only has to exist to count as loaded.
        QVERIFY2(g_ExPrmLoaded, name);
        // Bad values are replaced quietly; no case may raise a message box.
        QVERIFY2(boxes.boxes().isEmpty(), name);
        QCOMPARE(QPoint(g_MainLeft, g_MainTop), c.main);
        QCOMPARE(form->pos(), c.main); // placed at the values held, 0, 0 without the section
        QCOMPARE(QPoint(g_FFTLeft, g_FFTTop), c.fft);
        QCOMPARE(QPoint(g_XYLeft, g_XYTop), c.xy);
        QCOMPARE(form->FSensor, c.sensor);
        QCOMPARE(g_FFTViewerSettings.WindowFunc, c.fftSettings.WindowFunc);
        QCOMPARE(g_FFTViewerSettings.Filter, c.fftSettings.Filter);
        QCOMPARE(g_FFTViewerSettings.MinCmbIndex, c.fftSettings.MinCmbIndex);
        QCOMPARE(g_FFTViewerSettings.MaxCmbIndex, c.fftSettings.MaxCmbIndex);
        // The form's own filter copy must agree with the filter loaded into the global settings.
        QCOMPARE(form->FFftFilter, c.fftSettings.Filter);
        if (QTest::currentTestFailed())
            qWarning("case: %s", c.name);
    }
}

void ExParameterFileTest::withoutAFileTheWindowIsCentredAndAFileIsWritten()
{
    const ProgramFolder folder;
    {
        MainWindowFixture form({.programDir = folder.dir});
        QVERIFY(!g_ExPrmLoaded);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // With no file the window is centred across the screen, using the outer frame width rather
        // than the client width.
        QCOMPARE(form->x(), (screen.width() - form->frameGeometry().width()) / 2);
        form->move(60, 70);
        // Lets the move be processed before closing, so the place kept at close is 60, 70.
        QTest::qWait(50);
        form->close();
        form.closeWindows(); // the place it kept stays for the checks
    }
    // Three sections in order; without viewer windows their places and settings stay as held (0).
    QCOMPARE(folder.read("ex_param.qzr"),
             QByteArray("[Window state]\r\nMainLeft=" + QByteArray::number(g_MainLeft) +
                        "\r\nMainTop=" + QByteArray::number(g_MainTop) +
                        "\r\nFFTLeft=0\r\nFFTTop=0\r\nXYLeft=0\r\nXYTop=0\r\n"
                        "[Attached device]\r\ndeviceIndex=0\r\n"
                        "[FFT viewer]\r\nWindowFunc=0\r\nFilter=0\r\nMinCmbIndex=0\r\nMaxCmbIndex=0\r\n"));
    // The file's MainLeft and MainTop were built from these globals, so this also proves that 60,
    // 70 is what was written.
    QCOMPARE(QPoint(g_MainLeft, g_MainTop), QPoint(60, 70));
}

void ExParameterFileTest::savedSensorIsShownByTheListThatHoldsIt()
{
    // Built-in texts: the list names five sensors. One it holds is selected at the start, so that the
    // list, its caption and the readouts agree, run after run; one it cannot show stays the run's sensor
    // while the list keeps its first item, and the list's item is what is written.
    struct Case {
        const char *name;
        int saved;
        int listIndex;
        QString caption;
        int written;
    };
    // For sensor 5, the first run keeps 5 as the run's sensor while the list shows item 0. What is
    // written is the list's 0, so the second run starts with 0.
    const Case cases[] = {
        {"sensor 3", 3, 3, QStringLiteral("MIC Lo"), 3},
        {"sensor 4, the last of the list", 4, 4, QStringLiteral("MIC Hi"), 4},
        {"sensor 5, not in the list", 5, 0, QStringLiteral("Probe"), 0},
    };
    for (const Case &c : cases) {
        const QByteArray name(c.name);
        const ProgramFolder folder;
        folder.write("ex_param.qzr", "[Attached device]\r\ndeviceIndex=" + QByteArray::number(c.saved) + "\r\n");
        // The second run reads what the first wrote, so it checks that a held sensor survives a
        // full write and read.
        for (int run = 1; run <= 2; ++run) {
            MainWindowFixture form({.show = false, .programDir = folder.dir});
            QCOMPARE(form->FSensor, run == 1 ? c.saved : c.written);
            QCOMPARE(form->cmbAttachedSensor->currentIndex(), c.listIndex);
            QCOMPARE(form->lblAttachedSensor->text(), c.caption);
            form->close();
            // The file is written during teardown, so it is read only after this.
            form.tearDown();
            QVERIFY2(folder.read("ex_param.qzr")
                         .contains("[Attached device]\r\ndeviceIndex=" + QByteArray::number(c.written) + "\r\n"),
                     name);
        }
        if (QTest::currentTestFailed())
            qWarning("case: %s", c.name);
    }
}

void ExParameterFileTest::fileThatIsNotARegularFileIsLeftAlone()
{
    // Neither read at the start (as if there were none: the window is centred) nor at the end, where
    // the write is refused with the program's warning; nothing waits on a pipe or reads without end.
    for (const OddFile kind : {OddFile::Folder, OddFile::Pipe, OddFile::DeviceLink}) {
        const QByteArray name(oddFileName(kind));
        const ProgramFolder folder;
        QVERIFY2(makeOddFile(folder.path("ex_param.qzr"), kind), name);
        // Fails the case instead of hanging if the program blocks on the pipe or reads the device
        // without end.
        const Watchdog watchdog(name.constData());
        MessageBoxRecorder boxes;
        QString warning;
        {
            MainWindowFixture form({.show = false, .programDir = folder.dir});
            QVERIFY2(g_StartupOK, name);
            QVERIFY2(!g_ExPrmLoaded, name);
            QVERIFY2(boxes.boxes().isEmpty(), name);
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            QCOMPARE(form->x(), (screen.width() - form->frameGeometry().width()) / 2);
            // The expected text of the single warning is taken from the program's own message
            // table.
            warning = GetMsg("MSGE0005");
            form->close();
        }
        // The box appears only when the window closes and the write is refused, that is, after the
        // scope ends.
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, warning);
        QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
        // The odd entry is neither replaced nor removed by the refused write.
        QVERIFY2(isOddFile(folder.path("ex_param.qzr"), kind), name);
        // Only these two names remain, so the refused write leaves no extra file behind.
        QCOMPARE(QDir(folder.dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 (QStringList{"ex_param.qzr", "param.qzr"}));
        if (QTest::currentTestFailed())
            qWarning("case: %s", name.constData());
    }
}

void ExParameterFileTest::viewersNeverShownComeBackAsTheyStarted()
{
    // Two runs in a row that never show the viewers, the first without "ex_param.qzr": the second
    // places them and sets the spectrum window up as the first did.
    struct Seen {
        QPoint fft;
        QPoint xy;
        int windowFunc = -1;
        int minIndex = -1;
        int maxIndex = -1;
        bool bandStop = false;
        QCPRange axis;
    };
    const ProgramFolder folder;
    // Each call builds new viewer windows through the global pointers and reads their state
    // without showing them, then closes the main window so the file is written.
    const auto run = [&folder] {
        MainWindowFixture form({.show = false, .programDir = folder.dir});
        frmFFTViewer = new TfrmFFTViewer;
        frmXY = new TfrmXY;
        Seen seen;
        seen.fft = frmFFTViewer->pos();
        seen.xy = frmXY->pos();
        seen.windowFunc = frmFFTViewer->cmbWndFunc->currentIndex();
        seen.minIndex = frmFFTViewer->cmbFFTRMin->currentIndex();
        seen.maxIndex = frmFFTViewer->cmbFFTRMax->currentIndex();
        seen.bandStop = frmFFTViewer->spdBEF->isChecked();
        seen.axis = frmFFTViewer->ChartFFT->yAxis->range();
        form->close();
        form.closeWindows(); // the places and settings of the run stay for the checks
        return seen;
    };
    const Seen first = run();
    QVERIFY(!g_ExPrmLoaded);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Never shown, the viewers are centred using their designed client sizes, since no frame
    // exists yet.
    QCOMPARE(first.fft,
             QPoint((screen.width() - TfrmFFTViewer::kClientWidth) / 2,
                    (screen.height() - TfrmFFTViewer::kClientHeight) / 2));
    QCOMPARE(first.xy,
             QPoint((screen.width() - TfrmXY::kClientWidth) / 2, (screen.height() - TfrmXY::kClientHeight) / 2));
    // A spectrum viewer that was never shown writes MinCmbIndex 4 and MaxCmbIndex 6 with
    // WindowFunc and Filter 0.
    QCOMPARE(folder.read("ex_param.qzr"),
             QByteArray("[Window state]\r\nMainLeft=" + QByteArray::number(g_MainLeft) + "\r\nMainTop=" +
                        QByteArray::number(g_MainTop) + "\r\nFFTLeft=" + QByteArray::number(first.fft.x()) +
                        "\r\nFFTTop=" + QByteArray::number(first.fft.y()) + "\r\nXYLeft=" +
                        QByteArray::number(first.xy.x()) + "\r\nXYTop=" + QByteArray::number(first.xy.y()) +
                        "\r\n[Attached device]\r\ndeviceIndex=0\r\n"
                        "[FFT viewer]\r\nWindowFunc=0\r\nFilter=0\r\nMinCmbIndex=4\r\nMaxCmbIndex=6\r\n"));

    // Kept so the file can be compared after the second run reads it and writes it back.
    const QByteArray written = folder.read("ex_param.qzr");
    const Seen second = run();
    QVERIFY(g_ExPrmLoaded);
    QCOMPARE(second.fft, first.fft);
    QCOMPARE(second.xy, first.xy);
    QCOMPARE(second.windowFunc, first.windowFunc);
    QCOMPARE(second.minIndex, first.minIndex);
    QCOMPARE(second.maxIndex, first.maxIndex);
    QCOMPARE(second.bandStop, first.bandStop);
    // The vertical axis of the spectrum chart comes back as -80 to 40 after loading.
    QCOMPARE(second.axis.upper, 40.0);
    QCOMPARE(second.axis.lower, -80.0);
    // Loaded and never shown: what was read is written back.
    QCOMPARE(folder.read("ex_param.qzr"), written);
}

void ExParameterFileTest::shownViewersCloseWithTheMainWindowAndKeepTheirPlaces()
{
    const ProgramFolder folder;
    MainWindowFixture form({.programDir = folder.dir});
    frmFFTViewer = new TfrmFFTViewer;
    frmXY = new TfrmXY;
    // The menu actions show both viewers, which sets g_FFTViewerOn and g_XYViewerOn.
    form->mnuFFT1Click();
    form->mnuXY1Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmFFTViewer));
    QVERIFY(QTest::qWaitForWindowExposed(frmXY));
    frmFFTViewer->move(40, 50);
    frmXY->move(300, 310);
    // The window system may apply a move late; QTRY_COMPARE polls until the place takes effect.
    QTRY_COMPARE(frmFFTViewer->pos(), QPoint(40, 50));
    QTRY_COMPARE(frmXY->pos(), QPoint(300, 310));

    // Closing the main window also hides both viewers and clears their shown flags.
    form->close();
    QVERIFY(!frmFFTViewer->isVisible());
    QVERIFY(!frmXY->isVisible());
    QCOMPARE(g_FFTViewerOn, 0);
    QCOMPARE(g_XYViewerOn, 0);
    // The file is written here, with the places the viewers had when they were hidden.
    form.tearDown();
    // The file's contents are printed on failure so the written places can be seen.
    QVERIFY2(folder.read("ex_param.qzr").contains("FFTLeft=40\r\nFFTTop=50\r\nXYLeft=300\r\nXYTop=310\r\n"),
             folder.read("ex_param.qzr").constData());
}

void ExParameterFileTest::placesAreKeptForTheCapture()
{
    // No program folder is given; this case touches only window places, not the file.
    MainWindowFixture form({.show = true});
    QWidget fft, xy;
    // These object names are what the capture looks up, so plain widgets with these names are
    // saved and restored.
    fft.setObjectName("frmFFTViewer");
    xy.setObjectName("frmXY");
    for (QWidget *w : {&fft, &xy}) {
        w->resize(200, 100);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    form->move(100, 110);
    fft.move(300, 310);
    xy.move(500, 510);
    QTest::qWait(50);
    // These flags, not the widgets' visibility, decide which viewers are restored: both widgets
    // are shown, but only XY counts as on.
    g_FFTViewerOn = 0;
    g_XYViewerOn = 1;

    form->SetStatusText("Capturing");
    TBkPos places; // finds the windows of the run by their names
    places.Clear();
    // Clearing the capture also empties the status bar text set just before.
    QCOMPARE(form->StatBarPanel1->text(), QString());
    places.Save();
    QCOMPARE(places.FFTShown, 0);
    QCOMPARE(places.XYShown, 1);
    // Everything is moved away so that Restore has to move it back.
    form->move(10, 10);
    fft.move(20, 20);
    xy.move(30, 30);
    QTest::qWait(50);
    // Restores the main window and the XY window to the places saved before the moves.
    places.Restore();
    QTest::qWait(50);
    QCOMPARE(form->pos(), QPoint(100, 110));
    QCOMPARE(xy.pos(), QPoint(500, 510));
    QCOMPARE(fft.pos(), QPoint(20, 20)); // its view was off: not moved
}

QTEST_MAIN(ExParameterFileTest)
#include "ExParameterFileTest.moc"
