// The spectrum as the main window computes and shows it: the FFT command with the spectrum window,
// FPEAK and FFTMAX of a known sine, the sensor change, a hidden channel's series and the filtered
// (IFFT) trace drawn on the scope display.
#include "common/MyTables.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "recording/FormatSettings.h"
#include "recording/ValueConversion.h"
#include "viewers/FFTViewer.h"
#include "viewers/SpeedButton.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/SpectrumRules.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"
#include "platform/widgets/ImageBox.h"
#include "platform/widgets/TrackBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <qcustomplot.h>

#include <cmath>

using namespace testsupport;

namespace {

// CH1: 20 whole cycles in the first frame (bin 20 at 97.65625 Hz per bin), 64 levels peak at
// 100 mV/div: 0.2 V. CH2: constant on its zero line.
const QStringList kSineAndZero = {
    QStringLiteral("--ch1-signal"), QStringLiteral("sine"), QStringLiteral("--ch1-period"), QStringLiteral("51.2"),
    QStringLiteral("--ch1-amp"),    QStringLiteral("64"),   QStringLiteral("--ch2-signal"), QStringLiteral("constant")};

double LabelNumber(const QLabel *label)
{
    QString text = label->text();
    while (!text.isEmpty() && !text.back().isDigit()) text.chop(1);
    return text.toDouble();
}

} // namespace

class SpectrumMainTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fftCommandShowsAndClosesTheSpectrumWindow();
    void peakAndLevelOfAKnownSine();
    void sensorChangeRecomputesTheSpectrum();
    void hiddenChannelSeriesLiesBelowEveryRange();
    void filteredTraceFollowsTheBand();
    void waterfallTakesRowsOnlyFromMovingFrames();
    void finishingPlaybackBlanksBothWaterfalls();
    void loadingRefreshesTheShownSpectrumWindow();

private:
    void open(const QStringList &args);
    void switchFftOn();
    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void SpectrumMainTest::init()
{
    m_fixture.setUp({.englishNumbers = true});
    frmFFTViewer = new TfrmFFTViewer;
}

void SpectrumMainTest::cleanup()
{
    m_fixture.tearDown();
}

void SpectrumMainTest::open(const QStringList &args)
{
    const QString path = makeRecordingFile(QStringLiteral("spectrum.dat"), args);
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
}

void SpectrumMainTest::switchFftOn()
{
    m_form->mnuFFT1Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmFFTViewer));
    QCoreApplication::processEvents(); // the first chart draw lays the knobs out on the plot edges
}

void SpectrumMainTest::fftCommandShowsAndClosesTheSpectrumWindow()
{
    open(kSineAndZero);
    QVERIFY(!frmFFTViewer->isVisible());
    switchFftOn();
    QVERIFY(frmFFTViewer->isVisible());
    QVERIFY(m_form->mnuFFT1->isChecked());
    QVERIFY(!m_form->mnuWCNone->isChecked());
    QCOMPARE(g_FFTViewerOn, 1);
    QVERIFY(g_FFTMenuUsed);
    QCOMPARE(g_FreqStep, 97.65625); // "DL" interval index 0: 100000 Sa/s over 1024 bins
    // The chart shows what was computed.
    QCOMPARE(frmFFTViewer->FFTSeriesCH1->data()->at(20)->value, g_FFTValues[0][20]);
    QVERIFY(g_FFTValues[0][20] > -10.0);

    m_form->mnuFFT1Click();
    QVERIFY(!frmFFTViewer->isVisible());
    QVERIFY(!m_form->mnuFFT1->isChecked());
    QVERIFY(m_form->mnuWCNone->isChecked());
    QCOMPARE(g_FFTViewerOn, 0);
}

void SpectrumMainTest::peakAndLevelOfAKnownSine()
{
    open(kSineAndZero);
    m_form->mnuAMxxClick(m_form->mnuAMBoth);
    switchFftOn();
    // Bin 20: 20 x 97.65625 Hz = 1953.125 Hz. 0.2 V peak reads 20 log10(0.1) + 12.05 dBV.
    QCOMPARE(m_form->lblCH1Fpeak->text(), QStringLiteral("1.95KHz"));
    QVERIFY(m_form->lblCH1FMax->text().endsWith(QStringLiteral("dBV")));
    QVERIFY(std::fabs(LabelNumber(m_form->lblCH1FMax) - (20.0 * std::log10(0.1) + 12.05)) < 0.02);
    // CH2 is flat: every bin is empty (-120 with the probe), so the lowest searched bin is the peak.
    QCOMPARE(m_form->lblCH2Fpeak->text(), QStringLiteral("97.66Hz"));
    QCOMPARE(m_form->lblCH2FMax->text(), QStringLiteral("-120.000dBV"));
}

void SpectrumMainTest::sensorChangeRecomputesTheSpectrum()
{
    open(kSineAndZero);
    switchFftOn();
    // CH2 sits on its zero line: every value 0, so every bin is exactly empty.
    QCOMPARE(g_FFTValues[1][5], -120.0);
    const double ch1Probe = g_FFTValues[0][20];

    m_form->cmbAttachedSensor->setCurrentIndex(1);
    m_form->cmbAttachedSensorSelect();
    QCOMPARE(g_FFTValues[1][5], 0.0); // an empty bin reads 0 dB for an accelerometer
    QCOMPARE(g_FFTValues[1][0], -120.0); // the mean's level, floored
    QVERIFY(g_FFTValues[0][20] > ch1Probe + 100.0); // the spectrum input is scaled to the sensor
    // The range lists follow the sensor.
    QCOMPARE(frmFFTViewer->cmbFFTRMax->itemText(0), SensorDbMaxNames[0]);
}

void SpectrumMainTest::hiddenChannelSeriesLiesBelowEveryRange()
{
    open(kSineAndZero);
    switchFftOn();
    const auto spectrumCh2 = g_FFTValues[1];
    m_form->mnuDispxxClick(m_form->mnuDispCh1);
    const auto &ch2 = *frmFFTViewer->FFTSeriesCH2->data();
    QCOMPARE(ch2.size(), kSpectrumBins);
    for (int i = 0; i < kSpectrumBins; ++i) QCOMPARE(ch2.at(i)->value, kHiddenSeriesDb);
    QCOMPARE(frmFFTViewer->FFTSeriesCH1->data()->at(20)->value, g_FFTValues[0][20]);
    QVERIFY(g_FFTValues[1] == spectrumCh2); // measurements and the CSV export still see it

    m_form->mnuDispxxClick(m_form->mnuDispBoth);
    QCOMPARE(frmFFTViewer->FFTSeriesCH2->data()->at(5)->value, g_FFTValues[1][5]);
}

void SpectrumMainTest::filteredTraceFollowsTheBand()
{
    open(kSineAndZero);
    switchFftOn();
    // Before the filter is on, IFFT falls back to the raw trace.
    m_form->rdbIFFTW->click();
    QVERIFY(m_form->rdbRawW->isChecked());

    frmFFTViewer->chkFilOn->click();
    QVERIFY(frmFFTViewer->chkFilOn->isChecked());
    QVERIFY(m_form->rdbIFFTW->isEnabled());
    // The knobs sit on the plot's edges: band-pass over bins 0..512 keeps the whole sine.
    int lo = -1, hi = -1;
    frmFFTViewer->FilterBandBins(lo, hi);
    QCOMPARE(lo, 0);
    QCOMPARE(hi, 512);
    m_form->rdbIFFTW->click();
    QVERIFY(m_form->rdbIFFTW->isChecked());
    for (int n = 0; n < kFrameSamples; ++n) {
        // Half the amplitude comes back from the one-sided spectrum and is doubled for display.
        QVERIFY2(std::abs(m_form->FFrameIfft[n].CH1 - m_form->FFrame[n].CH1) <= 2, qPrintable(QString::number(n)));
        QCOMPARE(int(m_form->FFrameIfft[n].CH2), 128); // CH2's zero line
    }
    // The trace is drawn into its layer, one pixel or more per sample.
    int ifftPixels = 0;
    for (int x = 0; x < m_form->FLayerCh1Ifft.width(); ++x)
        for (int y = 0; y < m_form->FLayerCh1Ifft.height(); ++y)
            ifftPixels += (m_form->FLayerCh1Ifft.pixel(x, y) & 0xFFFFFF) != 0;
    QVERIFY(ifftPixels >= kFrameSamples);

    // Band-stop over the whole band passes nothing: both filtered channels lie on their zero lines.
    frmFFTViewer->spdBEF->click();
    QCOMPARE(m_form->FFftFilter, 1);
    m_form->RefreshWaveform(false);
    for (int n = 0; n < kFrameSamples; ++n) QCOMPARE(int(m_form->FFrameIfft[n].CH1), 128);

    // Filter off: the raw trace comes back and the wave choice is locked again.
    frmFFTViewer->chkFilOn->click();
    QVERIFY(m_form->rdbRawW->isChecked());
    QVERIFY(!m_form->rdbIFFTW->isEnabled());
}

void SpectrumMainTest::waterfallTakesRowsOnlyFromMovingFrames()
{
    open(kSineAndZero);
    m_form->mnuDispxxClick(m_form->mnuDispCh1);
    switchFftOn();
    const QImage blank = frmFFTViewer->Image1->picture();
    const int bottom = blank.height() - 1;
    // A still picture adds no row.
    m_form->RefreshWaveform(false);
    QCOMPARE(frmFFTViewer->Image1->picture(), blank);
    // A track-bar move does, for the shown channel only.
    m_form->TrackBar1->setPosition(5);
    const QImage moved = frmFFTViewer->Image1->picture();
    QVERIFY(moved.pixel(20, bottom) != blank.pixel(20, bottom)); // the sine's line
    QCOMPARE(moved.pixel(20, bottom - 1), blank.pixel(20, bottom - 1));
    QCOMPARE(frmFFTViewer->Image2->picture(), blank);
}

void SpectrumMainTest::finishingPlaybackBlanksBothWaterfalls()
{
    open(kSineAndZero);
    switchFftOn();
    const QImage blank = frmFFTViewer->Image1->picture();
    m_form->TrackBar1->setPosition(5);
    QVERIFY(frmFFTViewer->Image1->picture() != blank);
    QVERIFY(frmFFTViewer->Image2->picture() != blank);
    // The rewind to the first frame comes first; the waterfalls are blank after it.
    m_form->btnPlayFinClick();
    QCOMPARE(frmFFTViewer->Image1->picture(), blank);
    QCOMPARE(frmFFTViewer->Image2->picture(), blank);
}

void SpectrumMainTest::loadingRefreshesTheShownSpectrumWindow()
{
    open(kSineAndZero);
    switchFftOn();
    QCOMPARE(frmFFTViewer->lblCurX2Val->text(), QStringLiteral("50.000 KHz")); // 512 x 97.65625 Hz
    // An accelerometer's level ranges ...
    m_form->cmbAttachedSensor->setCurrentIndex(1);
    m_form->cmbAttachedSensorSelect();
    QCOMPARE(frmFFTViewer->cmbFFTRMax->itemText(0), SensorDbMaxNames[0]);

    // ... until a recording with a 10:1 probe forces the probe: the range lists follow at once. Its
    // rate (2000 Sa/s) gives new bin widths, which the shown readouts take up after the load.
    open(kSineAndZero +
         QStringList{QStringLiteral("--ch1-probe"), QStringLiteral("1"), QStringLiteral("--index"),
                     QStringLiteral("5")});
    QCOMPARE(m_form->FSensor, 0);
    QCOMPARE(frmFFTViewer->cmbFFTRMax->itemText(0), VoltDbMaxNames[0]);
    QCOMPARE(g_FreqStep, 1.953125);
    QCOMPARE(frmFFTViewer->lblCurX2Val->text(), QStringLiteral("1000.000 Hz"));
}

QTEST_MAIN(SpectrumMainTest)
#include "SpectrumMainTest.moc"
