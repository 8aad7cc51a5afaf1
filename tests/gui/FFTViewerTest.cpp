// The spectrum window on the real windows: readouts after showing, knob drags and their limits, the
// level range and the sensor, the band filter switch and its band on the chart, closing, saved
// settings, captions from a language file, and the waterfalls.
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "recording/FormatSettings.h"
#include "settings/core/WindowPositions.h"
#include "viewers/FFTViewer.h"
#include "viewers/SpeedButton.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/WaterfallImage.h"
#include "common/Utils.h"
#include "platform/widgets/FormUtils.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/PixelCount.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include <qcustomplot.h>

using namespace testsupport;

class FFTViewerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readoutsRightAfterShow_data();
    void readoutsRightAfterShow();
    void frequencyTextsAtTheRightEdge_data();
    void frequencyTextsAtTheRightEdge();
    void knobsStopOnThePlotEdges();
    void crossingKnobsGiveTheSmallerAndLargerBin();
    void sensorChangeKeepsTheItemsAndChangesTheRange();
    void rangeSelectionMovesTheAxisAndTheLevelReadouts();
    void filterSwitchLocksHammingAndNamesTheKind();
    void closingWithTheFilterOnSwitchesEverythingBack();
    void restoredSettingsReachTheAxisAtOnce();
    void captionsFromTheLanguageFile_data();
    void captionsFromTheLanguageFile();
    void maximizeOrRestorePutsTheKnobsBackOnTheEdges();
    void chartIsOnePixelPerBinAndTheBandCoversTheKnobs();
    void waterfallOfAHiddenChannelStaysBlank();
    void loadingAndShowingBlankBothWaterfalls();
    void windowListIsWhiteOnBlack();

private:
    void makeViewer();
    void showViewer();
    void open();
    int column(const ImageBox *knob) const { return knob->x() + 6; }
    int row(const ImageBox *knob) const { return knob->y() + 6; }
    void placeAtBin(ImageBox *knob, int bin);
    void drag(ImageBox *knob, int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void setSensor(int sensor);
    QImage chartPicture();

    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    std::unique_ptr<TfrmFFTViewer> m_view;
};

// Runs before every test function, so each test gets a fresh fixture, a fresh spectrum window and
// the frequency step reset after tests that change it.
void FFTViewerTest::init()
{
    // The readout strings compared below are all written with a decimal point.
    m_fixture.setUp({.englishNumbers = true});
    // At this step the right plot edge, bin 512, is 512 × 97.65625 = 50000 Hz, which is the
    // "50.000 KHz" the readouts expect; bin 100 is 9765.625 Hz, shown as "9.766 KHz".
    g_FreqStep = 97.65625; // "DL" at 100000 Sa/s
    makeViewer();
}

// The window is destroyed, and the global pointer to it cleared, before the fixture tears the main
// window down, so nothing reaches the freed window through frmFFTViewer.
void FFTViewerTest::cleanup()
{
    m_view.reset();
    frmFFTViewer = nullptr;
    m_fixture.tearDown();
}

// Destroys any earlier window before building the next, so tests that change globals or the
// language file and then call this get a window built from the new state.
void FFTViewerTest::makeViewer()
{
    m_view.reset();
    m_view = std::make_unique<TfrmFFTViewer>();
    frmFFTViewer = m_view.get();
}

// Showing alone is not enough for the knob checks: the knobs get their places only on the first
// chart draw, which this waits for.
void FFTViewerTest::showViewer()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    // The first chart draw lays the knobs out.
    QTRY_VERIFY(!m_view->FNeedLayout);
}

// Loads an empty recording through the main window's open dialog; tests use it to reach the states
// that need a file, such as the spectrum menu and the blanking on load.
void FFTViewerTest::open()
{
    const QString path = makeRecordingFile(QStringLiteral("fft.dat"), {});
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
}

// Places the knob so that its tip, six pixels right of its left edge, stands on the given bin's
// column; moving it this way bypasses the drag handling, so readouts are not updated.
void FFTViewerTest::placeAtBin(ImageBox *knob, int bin)
{
    knob->move(m_view->FFTChartRect.left() + bin - 6, knob->y());
}

// Drags with a real press, move and release on the knob itself, as a user would.
void FFTViewerTest::drag(ImageBox *knob, int x, int y, Qt::MouseButton button)
{
    // Pressed on the knob, then the pointer moves to (x, y) in the knob's own pixels: the knob's edge
    // follows by that much.
    QTest::mousePress(knob, button, {}, QPoint(6, 6));
    const QPoint to(x, y);
    // The move event is built by hand so that the held button appears in its buttons() while its
    // own button is NoButton, as a real drag reports it.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(knob->mapToGlobal(to)), Qt::NoButton, button, {});
    QApplication::sendEvent(knob, &move);
    QTest::mouseRelease(knob, button, {}, to);
}

// Changing the index alone does not run the main window's handler, so it is called directly to
// apply the sensor's level range.
void FFTViewerTest::setSensor(int sensor)
{
    m_form->cmbAttachedSensor->setCurrentIndex(sensor);
    m_form->cmbAttachedSensorSelect();
}

// Replots first so the grab shows the current knob places and filter state; the RGB32 conversion
// lets pixels be compared with QRgb values.
QImage FFTViewerTest::chartPicture()
{
    m_view->ChartFFT->replot();
    return m_view->ChartFFT->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// ------------------------------------------------------------------ readouts

void FFTViewerTest::readoutsRightAfterShow_data()
{
    // Each row gives a sensor index and the level readouts expected for the top knob, the bottom
    // knob and their difference.
    QTest::addColumn<int>("sensor");
    QTest::addColumn<QString>("y1");
    QTest::addColumn<QString>("y2");
    QTest::addColumn<QString>("dy");
    // Index 0 uses dBV and the -80 .. 40 range; the other sensors use dB and 40 .. 160, so the
    // level knobs span 120 in every row.
    QTest::newRow("probe") << 0 << "40.000 dBV"
                           << "-80.000 dBV"
                           << "120.000 dBV";
    QTest::newRow("accelerometer") << 1 << "160.000 dB"
                                   << "40.000 dB"
                                   << "120.000 dB";
    QTest::newRow("seventh sensor") << 6 << "160.000 dB"
                                    << "40.000 dB"
                                    << "120.000 dB";
}

void FFTViewerTest::readoutsRightAfterShow()
{
    QFETCH(int, sensor);
    // When the list has fewer items, it is padded with "S" items so that the wanted index exists
    // before it is selected.
    if (sensor >= m_form->cmbAttachedSensor->count())
        m_form->cmbAttachedSensor->addItems(QStringList(sensor + 1 - m_form->cmbAttachedSensor->count(), "S"));
    setSensor(sensor);
    showViewer();
    // The frequency knobs on the plot's left and right edges (axis 0 and 512), the level knobs on
    // its top and bottom edges (the axis maximum and minimum).
    QCOMPARE(m_view->lblCurX1Val->text(), QStringLiteral("0.000 Hz"));
    QCOMPARE(m_view->lblCurX2Val->text(), QStringLiteral("50.000 KHz"));
    QCOMPARE(m_view->lblDeltaXVal->text(), QStringLiteral("50.000 KHz"));
    QCOMPARE(g_FreqUnit, QStringLiteral("KHz"));
    QTEST(m_view->lblCurY1Val->text(), "y1");
    QTEST(m_view->lblCurY2val->text(), "y2");
    QTEST(m_view->lblDeltaYVal->text(), "dy");
}

void FFTViewerTest::frequencyTextsAtTheRightEdge_data()
{
    // The frequency at bin 512 and the text and unit the right knob must show for it.
    QTest::addColumn<double>("hertz");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    // The rows pin the unit limits: exactly 1000 Hz stays in Hz and exactly 1000000 Hz stays in
    // KHz; only a larger value moves up to the next unit.
    QTest::newRow("1000 Hz") << 1000.0 << "1000.000 Hz"
                             << "Hz";
    QTest::newRow("1000000 Hz") << 1000000.0 << "1000.000 KHz"
                                << "KHz";
    QTest::newRow("1000001 Hz") << 1000001.0 << "1.000 MHz"
                                << "MHz";
}

void FFTViewerTest::frequencyTextsAtTheRightEdge()
{
    QFETCH(double, hertz);
    // Spreading the frequency over 512 bins puts exactly that frequency on the right knob at the
    // plot's right edge.
    g_FreqStep = hertz / 512;
    showViewer();
    QTEST(m_view->lblCurX2Val->text(), "text");
    QTEST(g_FreqUnit, "unit");
    QCOMPARE(m_view->lblCurX1Val->text(), QStringLiteral("0.000 Hz"));
}

// The knobs start on the plot edges, so each drag below starts from the place the drag before it
// left.
void FFTViewerTest::knobsStopOnThePlotEdges()
{
    showViewer();
    const QRect plot = m_view->FFTChartRect;
    ImageBox *x1 = m_view->ImgFFTX1, *x2 = m_view->ImgFFTX2, *y1 = m_view->ImgFFTY1, *y2 = m_view->ImgFFTY2;

    drag(x1, 100, 0);
    QCOMPARE(column(x1), plot.left() + 100);
    QCOMPARE(m_view->lblCurX1Val->text(), QStringLiteral("9.766 KHz"));
    // From bin 100, a 300-pixel move to the left would pass the left edge, so the knob stops on
    // it.
    drag(x1, -300, 0);
    QCOMPARE(column(x1), plot.left());
    QCOMPARE(m_view->lblCurX1Val->text(), QStringLiteral("0.000 Hz"));
    drag(x1, 2000, 0); // past the right edge: stops on it, over the other knob
    QCOMPARE(column(x1), plot.right());
    QCOMPARE(m_view->lblDeltaXVal->text(), QStringLiteral("0.000 Hz"));
    // The right knob already sits on the right edge, so a further move right changes nothing.
    drag(x2, 50, 0);
    QCOMPARE(column(x2), plot.right());

    // Level knobs move vertically; the top knob starts on the plot's top edge and cannot rise
    // above it.
    drag(y1, 0, -50);
    QCOMPARE(row(y1), plot.top());
    QCOMPARE(m_view->lblCurY1Val->text(), QStringLiteral("40.000 dBV"));
    // Moved down onto the bottom edge, the top knob reads the range minimum and meets the bottom
    // knob, so their difference is zero.
    drag(y1, 0, 1000);
    QCOMPARE(row(y1), plot.bottom());
    QCOMPARE(m_view->lblCurY1Val->text(), QStringLiteral("-80.000 dBV"));
    QCOMPARE(m_view->lblDeltaYVal->text(), QStringLiteral("0.000 dBV"));
    drag(y2, 0, 20);
    QCOMPARE(row(y2), plot.bottom());

    // A move without a left-button press, or after the release, does nothing.
    const QPoint before = x1->pos();
    // A right-button drag must leave the knob where it was and leave no drag in progress.
    drag(x1, -100, 0, Qt::RightButton);
    QCOMPARE(x1->pos(), before);
    QVERIFY(!m_view->FDragging);
}

// The band is taken from the two knobs whichever side each is on, so crossed knobs still give a
// valid band.
void FFTViewerTest::crossingKnobsGiveTheSmallerAndLargerBin()
{
    showViewer();
    placeAtBin(m_view->ImgFFTX1, 300);
    placeAtBin(m_view->ImgFFTX2, 100);
    int lo = -1, hi = -1;
    m_view->FilterBandBins(lo, hi);
    QCOMPARE(lo, 100);
    QCOMPARE(hi, 300);
    // Called directly because placeAtBin moves the knobs without updating the labels.
    m_view->UpdateKnobReadouts(0);
    // Bin 300 is 300 × 97.65625 = 29296.875 Hz and bin 100 is 9765.625 Hz; each label keeps its
    // own knob's value even when crossed.
    QCOMPARE(m_view->lblCurX1Val->text(), QStringLiteral("29.297 KHz"));
    QCOMPARE(m_view->lblCurX2Val->text(), QStringLiteral("9.766 KHz"));
    QCOMPARE(m_view->lblDeltaXVal->text(), QStringLiteral("19.531 KHz")); // 200 bins

    // The whole band, from the left edge to the right edge, gives the full 0 .. 512 bin range.
    placeAtBin(m_view->ImgFFTX1, 0);
    placeAtBin(m_view->ImgFFTX2, 512);
    m_view->FilterBandBins(lo, hi);
    QCOMPARE(lo, 0);
    QCOMPARE(hi, 512);
}

// ------------------------------------------------------------------ level range

void FFTViewerTest::sensorChangeKeepsTheItemsAndChangesTheRange()
{
    // The probe sensor is the default, with its range of -80 .. 40.
    showViewer();
    const QCPAxis *axis = m_view->ChartFFT->yAxis;
    QCOMPARE(axis->range().upper, 40.0);
    QCOMPARE(axis->range().lower, -80.0);

    // Changing the sensor replaces the range lists' items and picks the items that give 40 .. 160;
    // the axis, the main window's stored limits, the limit labels and the level readouts all
    // follow.
    setSensor(1); // an accelerometer
    QCOMPARE(m_view->cmbFFTRMax->currentIndex(), 6);
    QCOMPARE(m_view->cmbFFTRMin->currentIndex(), 4);
    QCOMPARE(m_view->cmbFFTRMax->currentText(), QStringLiteral("160 dB"));
    QCOMPARE(axis->range().upper, 160.0);
    QCOMPARE(axis->range().lower, 40.0);
    QCOMPARE(m_form->FFftDbMax, 160.0);
    QCOMPARE(m_form->FFftDbMin, 40.0);
    QCOMPARE(m_view->lblMaxdB->text(), QStringLiteral("160 dB"));
    QCOMPARE(m_view->lblMindB->text(), QStringLiteral("40 dB"));
    QCOMPARE(m_view->lblCurY1Val->text(), QStringLiteral("160.000 dB"));
    QCOMPARE(m_view->lblCurY2val->text(), QStringLiteral("40.000 dB"));

    // Going back to the probe restores its range and the dBV unit.
    setSensor(0);
    QCOMPARE(axis->range().upper, 40.0);
    QCOMPARE(axis->range().lower, -80.0);
    QCOMPARE(m_view->lblCurY1Val->text(), QStringLiteral("40.000 dBV"));
}

void FFTViewerTest::rangeSelectionMovesTheAxisAndTheLevelReadouts()
{
    showViewer();
    // The lowest maximum and the highest minimum of the probe lists.
    m_view->cmbFFTRMax->setCurrentIndex(0);
    emit m_view->cmbFFTRMax->activated(0);
    m_view->cmbFFTRMin->setCurrentIndex(6);
    emit m_view->cmbFFTRMin->activated(6);
    // Max -20 and min -60 put the top knob at -20 and the bottom knob 40 below it.
    QCOMPARE(m_view->ChartFFT->yAxis->range().upper, -20.0);
    QCOMPARE(m_view->ChartFFT->yAxis->range().lower, -60.0);
    QCOMPARE(m_form->FFftDbMax, -20.0);
    QCOMPARE(m_form->FFftDbMin, -60.0);
    QCOMPARE(m_view->lblMaxdB->text(), QStringLiteral("-20 dB"));
    QCOMPARE(m_view->lblMindB->text(), QStringLiteral("-60 dB"));
    QCOMPARE(m_view->lblCurY1Val->text(), QStringLiteral("-20.000 dBV"));
    QCOMPARE(m_view->lblDeltaYVal->text(), QStringLiteral("40.000 dBV"));
}

// ------------------------------------------------------------------ filter switch and closing

void FFTViewerTest::filterSwitchLocksHammingAndNamesTheKind()
{
    showViewer();
    // With the filter off, the band-pass button is already down but cannot be used.
    QVERIFY(!m_view->spdBPF->isEnabled());
    QVERIFY(m_view->spdBPF->isChecked());
    QCOMPARE(m_view->lblIFFT->text(), QStringLiteral("IFFT OFF"));

    // Switching the filter on selects the Hamming window and locks the window list, enables both
    // kind buttons and enables the main window's IFFT wave choice.
    m_view->chkFilOn->setChecked(true);
    QCOMPARE(m_view->cmbWndFunc->currentIndex(), 2);
    QVERIFY(!m_view->cmbWndFunc->isEnabled());
    QVERIFY(m_view->spdBPF->isEnabled() && m_view->spdBEF->isEnabled());
    QCOMPARE(m_view->lblIFFT->text(), QStringLiteral("IFFT ON (BPF)"));
    QVERIFY(m_form->rdbIFFTW->isEnabled());

    // The band-stop button releases the band-pass button and sets the main window's filter kind to
    // 1.
    QTest::mouseClick(m_view->spdBEF, Qt::LeftButton);
    QVERIFY(m_view->spdBEF->isChecked() && !m_view->spdBPF->isChecked());
    QCOMPARE(m_form->FFftFilter, 1);
    QCOMPARE(m_view->lblIFFT->text(), QStringLiteral("IFFT ON (BEF)"));
    QTest::mouseClick(m_view->spdBEF, Qt::LeftButton); // pressing the down button keeps it down
    QVERIFY(m_view->spdBEF->isChecked());

    // Switching off unlocks the window list, disables the kind buttons and moves the main window
    // back to the raw wave, whose choice is disabled again.
    m_view->chkFilOn->setChecked(false);
    QCOMPARE(m_view->lblIFFT->text(), QStringLiteral("IFFT OFF"));
    QVERIFY(m_view->cmbWndFunc->isEnabled());
    QVERIFY(!m_view->spdBEF->isEnabled());
    QVERIFY(!m_form->rdbIFFTW->isEnabled());
    QVERIFY(m_form->rdbRawW->isChecked());

    // With the band-stop kind kept, switching on again presses its button and names it.
    m_view->chkFilOn->setChecked(true);
    QCOMPARE(m_view->lblIFFT->text(), QStringLiteral("IFFT ON (BEF)"));
    QVERIFY(m_view->spdBEF->isChecked());
    // Another window than "Hamming" switches the filter off.
    m_view->cmbWndFunc->setCurrentIndex(1);
    emit m_view->cmbWndFunc->activated(1);
    QVERIFY(!m_view->chkFilOn->isChecked());
    QCOMPARE(m_view->lblIFFT->text(), QStringLiteral("IFFT OFF"));
    QCOMPARE(m_view->cmbWndFunc->currentIndex(), 1);
}

void FFTViewerTest::closingWithTheFilterOnSwitchesEverythingBack()
{
    // A file is loaded first so that the menu entry opens the spectrum window.
    open();
    m_form->mnuFFT1Click(); // shows the window
    QVERIFY(m_view->isVisible());
    QVERIFY(m_form->mnuFFT1->isChecked());
    QTRY_VERIFY(!m_view->FNeedLayout);
    m_view->chkFilOn->setChecked(true);
    QTest::mouseClick(m_view->spdBEF, Qt::LeftButton);
    m_form->rdbIFFTW->setChecked(true);
    // The peak labels are filled so the test can see that closing clears them.
    for (QLabel *label : {m_form->lblCH1Fpeak, m_form->lblCH1FMax, m_form->lblCH2Fpeak, m_form->lblCH2FMax})
        label->setText(QStringLiteral("1.00KHz"));
    // A known place, so the saved position can be compared with it.
    m_view->move(123, 145);

    // Closing with the filter on and the IFFT wave selected must undo all of it: filter off,
    // viewer flag 0, menu unchecked, raw wave selected and the peak labels cleared.
    m_view->close();
    QVERIFY(!m_view->isVisible());
    QVERIFY(!m_view->chkFilOn->isChecked());
    QCOMPARE(g_FFTViewerOn, 0);
    QVERIFY(!m_form->mnuFFT1->isChecked());
    QVERIFY(m_form->mnuWCNone->isChecked());
    QVERIFY(m_form->rdbRawW->isChecked());
    for (QLabel *label : {m_form->lblCH1Fpeak, m_form->lblCH1FMax, m_form->lblCH2Fpeak, m_form->lblCH2FMax})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName()));
    // The settings to be saved at exit.
    QCOMPARE(g_FFTViewerSettings.WindowFunc, 2);
    QCOMPARE(g_FFTViewerSettings.Filter, 1);
    QCOMPARE(g_FFTViewerSettings.MaxCmbIndex, 6);
    QCOMPARE(g_FFTViewerSettings.MinCmbIndex, 4);
    QCOMPARE(QPoint(g_FFTLeft, g_FFTTop), m_view->pos());
}

void FFTViewerTest::restoredSettingsReachTheAxisAtOnce()
{
    // With the saved settings marked as loaded, the window built next takes its place, window,
    // kind and level range from them.
    g_ExPrmLoaded = true;
    g_FFTLeft = 110;
    g_FFTTop = 130;
    g_FFTViewerSettings = TFFTViewerSettings{3, 1, 0, 2}; // Blackman, BEF, MIN -120 dB, MAX 0 dB
    // Built after the globals are set, since the constructor reads them.
    makeViewer();
    QCOMPARE(m_view->pos(), QPoint(110, 130));
    QCOMPARE(m_view->cmbWndFunc->currentIndex(), 3);
    QVERIFY(m_view->spdBEF->isChecked());
    QCOMPARE(m_view->lblMaxdB->text(), QStringLiteral("0 dB"));
    QCOMPARE(m_view->lblMindB->text(), QStringLiteral("-120 dB"));
    // The axis and the main window's limits take the saved range in the constructor itself, before
    // the window is shown.
    QCOMPARE(m_view->ChartFFT->yAxis->range().upper, 0.0);
    QCOMPARE(m_view->ChartFFT->yAxis->range().lower, -120.0);
    QCOMPARE(m_form->FFftDbMax, 0.0);
    QCOMPARE(m_form->FFftDbMin, -120.0);
    // The filter itself is never restored.
    QVERIFY(!m_view->chkFilOn->isChecked());
    // After showing, the level knobs lie on the restored edges and read 0 and -120.
    showViewer();
    QCOMPARE(m_view->lblCurY1Val->text(), QStringLiteral("0.000 dBV"));
    QCOMPARE(m_view->lblCurY2val->text(), QStringLiteral("-120.000 dBV"));
}

void FFTViewerTest::captionsFromTheLanguageFile_data()
{
    // The file is an INI-style text with the captions under one section; the second column is the
    // window title, the third the label's text.
    QTest::addColumn<QString>("content"); // empty: no language file
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label1");
    QTest::newRow("built-in texts") << QString() << "FFT viewer"
                                    << "WINDOW";
    // CRLF line ends are read as well as plain newlines.
    QTest::newRow("both keys") << "[FFT_FORM]\r\nCAPT0001=Spektrum\r\nCAPT0002=FENSTER\r\n"
                               << "Spektrum"
                               << "FENSTER";
    // The section and key names match in any case; an empty value keeps the built-in caption, and
    // "&&" in the file becomes one "&" in the label.
    QTest::newRow("empty caption kept") << "[fft_form]\nCAPT0001=\ncapt0002=W&&F\n"
                                        << "FFT viewer"
                                        << "W&F";
    // Keys under any other section are ignored.
    QTest::newRow("other section") << "[MAIN]\nCAPT0001=Main\n"
                                   << "FFT viewer"
                                   << "WINDOW";
}

void FFTViewerTest::captionsFromTheLanguageFile()
{
    QFETCH(QString, content);
    // Cleared first so a row without content builds the window with no language file.
    m_form->FLanguageFile.clear();
    if (!content.isEmpty()) {
        m_form->FLanguageFile = tempDir() + QStringLiteral("viewer.lang");
        // The file closes when this block ends, so its content is written before the window reads
        // it.
        QFile file(m_form->FLanguageFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.toUtf8());
    }
    makeViewer();
    QTEST(m_view->windowTitle(), "caption");
    QTEST(m_view->Label1->text(), "label1");
}

void FFTViewerTest::maximizeOrRestorePutsTheKnobsBackOnTheEdges()
{
    // The right knob is moved away from the edge so the test can see the relayout bring it back.
    showViewer();
    placeAtBin(m_view->ImgFFTX2, 200);
    // A new window size makes the window lay its knobs out again, which again ends in FNeedLayout
    // being cleared.
    m_view->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!m_view->FNeedLayout);
    QCOMPARE(column(m_view->ImgFFTX2), m_view->FFTChartRect.right());
    QCOMPARE(m_view->lblCurX2Val->text(), QStringLiteral("50.000 KHz"));
}

// ------------------------------------------------------------------ chart pixels

void FFTViewerTest::chartIsOnePixelPerBinAndTheBandCoversTheKnobs()
{
    showViewer();
    // The plot is exactly 512 pixels wide, one pixel per frequency bin, so bin n is column left +
    // n.
    const QRect plot = m_view->PlotRect();
    QCOMPARE(plot.right() - plot.left(), 512);
    QCOMPARE(m_view->ChartFFT->axisRect()->width(), 512);
    QCOMPARE(plot.top(), 10);
    // The frequency knobs sit on the row just below the plot.
    QCOMPARE(m_view->ImgFFTX2->y(), plot.bottom() + 1);

    placeAtBin(m_view->ImgFFTX1, 300); // crossed: the band runs from the smaller to the larger
    placeAtBin(m_view->ImgFFTX2, 100);
    const int a = plot.left() + 100, b = plot.left() + 300;
    // The picture with the filter off, against which each band picture is compared.
    const QImage plain = chartPicture();
    // The orange cursor lines stand on the knobs' columns from the plot's top to its bottom.
    const QRgb orange = RgbFromBgr(0x0080FF);
    // Checked at the top, middle and just above the bottom of the plot, on both knob columns.
    for (int y : {plot.top(), (plot.top() + plot.bottom()) / 2, plot.bottom() - 1})
        for (int x : {a, b}) QCOMPARE(plain.pixel(x, y), orange);

    const auto bandColumns = [&](const QImage &with) {
        // Columns of the plot's middle row that the band changed.
        QList<int> changed;
        // Three rows below the middle, away from the top and bottom edges where the level cursor
        // lines stand.
        const int y = (plot.top() + plot.bottom()) / 2 + 3;
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != plain.pixel(x, y))
                changed << x;
        return changed;
    };
    // Columns from "from" up to but not including "to".
    const auto span = [](int from, int to) {
        QList<int> xs;
        for (int x = from; x < to; ++x) xs << x;
        return xs;
    };
    // Band-pass fills only the columns strictly between the two knobs, for 100 and 300 columns 101
    // .. 299 past the plot's left.
    m_view->chkFilOn->setChecked(true);
    QList<int> cols = bandColumns(chartPicture());
    cols.removeAll(a); // the cursor lines are drawn over the band
    cols.removeAll(b);
    QCOMPARE(cols, span(a + 1, b));
    // Top to bottom: from the plot's top edge to its bottom edge (the level cursors' lines stand on
    // both edges), nothing above.
    const QImage bpf = chartPicture();
    // A column well inside the band-pass band.
    const int x = a + 20;
    QVERIFY(bpf.pixel(x, plot.top() + 1) != plain.pixel(x, plot.top() + 1));
    QVERIFY(bpf.pixel(x, plot.bottom() - 1) != plain.pixel(x, plot.bottom() - 1));
    QCOMPARE(bpf.pixel(x, plot.top() - 1), plain.pixel(x, plot.top() - 1));
    // The top edge row shows the level cursor line over the band.
    QCOMPARE(bpf.pixel(x, plot.top()), orange);

    // Band-stop fills from the plot's left up to the lower knob and from just past the higher knob
    // to the column before the plot's right.
    QTest::mouseClick(m_view->spdBEF, Qt::LeftButton); // the two outer parts, at once
    cols = bandColumns(chartPicture());
    cols.removeAll(a);
    cols.removeAll(b);
    QCOMPARE(cols, span(plot.left(), a) + span(b + 1, plot.right()));

    // Both knobs on one column: band-stop covers everything (the line stands on the column);
    // band-pass draws no band.
    placeAtBin(m_view->ImgFFTX1, 100);
    cols = bandColumns(chartPicture());
    cols.removeAll(a);
    cols.removeAll(b);
    QCOMPARE(cols, span(plot.left(), a) + span(a + 1, b) + span(b + 1, plot.right()));
    // Band-pass with a zero-width band must leave the chart as it is with the filter off.
    QTest::mouseClick(m_view->spdBPF, Qt::LeftButton);
    const QImage none = chartPicture();
    m_view->chkFilOn->setChecked(false);
    QCOMPARE(none, chartPicture());
}

// ------------------------------------------------------------------ waterfalls

void FFTViewerTest::waterfallOfAHiddenChannelStaysBlank()
{
    showViewer();
    // The colour of rows not drawn yet, in the same BGR form as the heat colours.
    const QRgb blank = RgbFromBgr(spectrum::kWaterfallBlankBgr);
    const int bottom = spectrum::kWaterfallHeight - 1;
    // -20 is 60 above -80 in a range of 120, half the scale, which maps to heat index 128; 40 is
    // the top, index 255.
    g_FFTValues[0].fill(-20.0); // the middle of -80 .. 40
    g_FFTValues[1].fill(40.0);
    // Argument 2 adds a row to both waterfalls, 0 only to CH1 and 1 only to CH2.
    m_view->AddWaterfallRow(2);
    QCOMPARE(m_view->Image1->picture().pixel(10, bottom), RgbFromBgr(HeatIndexToColor(128)));
    QCOMPARE(m_view->Image2->picture().pixel(10, bottom), RgbFromBgr(HeatIndexToColor(255)));

    // Only CH1 shown: CH1 advances, CH2 is blanked and stays blank.
    for (int i = 0; i < 3; ++i) m_view->AddWaterfallRow(0);
    // Each new row goes in at the bottom and older rows move up, so after three more rows the
    // first one stands three rows up.
    QCOMPARE(m_view->Image1->picture().pixel(10, bottom - 3), RgbFromBgr(HeatIndexToColor(128)));
    // The hidden channel's picture must equal a freshly made blank waterfall.
    QImage blankImage = spectrum::MakeWaterfallImage();
    QCOMPARE(m_view->Image2->picture(), blankImage);
    // And the other way round.
    m_view->AddWaterfallRow(1);
    QCOMPARE(m_view->Image1->picture(), blankImage);
    QCOMPARE(m_view->Image2->picture().pixel(10, bottom), RgbFromBgr(HeatIndexToColor(255)));
    // Just above CH2's new row the picture is blank, since CH2 was blanked while hidden.
    QCOMPARE(m_view->Image2->picture().pixel(10, bottom - 1), blank);
    // The rows are scaled to the current range: 40 dB is the bottom of a sensor's 40 .. 160.
    setSensor(1);
    m_view->AddWaterfallRow(1);
    // After the sensor change the range is 40 .. 160, so 40 is its bottom, heat index 0.
    QCOMPARE(m_view->Image2->picture().pixel(10, bottom), RgbFromBgr(HeatIndexToColor(0)));
    // What is on screen is the image.
    const QImage shown = m_view->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(10, bottom), RgbFromBgr(HeatIndexToColor(0)));
    // The legend, hottest at the top.
    QCOMPARE(m_view->ImageHeatmap->picture(), spectrum::MakeHeatmapLegend());
}

void FFTViewerTest::loadingAndShowingBlankBothWaterfalls()
{
    showViewer();
    const QImage blank = spectrum::MakeWaterfallImage();
    // Filled and drawn first so that both pictures differ from blank before loading.
    g_FFTValues[0].fill(0.0);
    g_FFTValues[1].fill(0.0);
    m_view->AddWaterfallRow(2);
    QVERIFY(m_view->Image1->picture() != blank && m_view->Image2->picture() != blank);
    // Loading a file clears both waterfalls.
    open();
    QCOMPARE(m_view->Image1->picture(), blank);
    QCOMPARE(m_view->Image2->picture(), blank);

    g_FFTValues[0].fill(0.0);
    g_FFTValues[1].fill(0.0);
    m_view->AddWaterfallRow(2);
    // Hiding and showing again also clears both.
    m_view->hide();
    showViewer();
    QCOMPARE(m_view->Image1->picture(), blank);
    QCOMPARE(m_view->Image2->picture(), blank);
}

void FFTViewerTest::windowListIsWhiteOnBlack()
{
    // Closed and dropped down, the list is black with white text; disabled, its text is greyed.
    showViewer();
    QComboBox *list = m_view->cmbWndFunc;
    // QVERIFY inside this lambda returns only from the lambda, so each caller checks
    // currentTestFailed afterwards to stop there.
    const auto check = [](const QImage &image, const QRect &area, const QColor &text, const QString &what) {
        const int pixels = area.width() * area.height();
        // More than half of the area must be near black, within 16 per colour channel, and some
        // pixel must be near the text colour.
        QVERIFY2(pixelsNear(image, Qt::black, 16, area) * 2 > pixels,
                 qPrintable(what + QStringLiteral(": background")));
        QVERIFY2(pixelsNear(image, text, 16, area) > 0, qPrintable(what + QStringLiteral(": text")));
        // For any text colour other than white, no pixel may be near white.
        if (text != QColor(Qt::white))
            QVERIFY2(pixelsNear(image, Qt::white, 16, area) == 0, qPrintable(what + QStringLiteral(": no white")));
    };
    // Two pixels in from the frame, and 22 pixels clear of the drop-down arrow on the right.
    const QRect box = list->rect().adjusted(2, 2, -22, -2); // inside the frame, left of the arrow
    check(list->grab().toImage(), box, Qt::white, QStringLiteral("closed"));
    if (QTest::currentTestFailed())
        return;

    list->showPopup();
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    QWidget *popup = view->window();
    const QImage open = popup->grab().toImage();
    for (int item = 0; item < list->count(); ++item) {
        // The highlighted item has its own colours and is not checked here.
        if (item == view->currentIndex().row())
            continue; // the highlighted item
        const QRect rect = view->visualRect(view->model()->index(item, 0));
        // The item's rectangle is in the viewport's coordinates and is mapped into the popup's,
        // since the grabbed picture is of the popup.
        const QRect area(view->viewport()->mapTo(popup, rect.topLeft()), rect.size());
        check(open, area, Qt::white, list->itemText(item));
        if (QTest::currentTestFailed())
            break;
    }
    list->hidePopup();

    list->setEnabled(false);
    // Disabled, the text must be the greyed text colour, still on black and with no white left.
    check(list->grab().toImage(), box, GreyedTextColour(), QStringLiteral("disabled"));
}

// Builds the test program's main function around this class.
QTEST_MAIN(FFTViewerTest)
#include "FFTViewerTest.moc"
