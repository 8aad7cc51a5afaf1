// What the main window produces for the frame on screen, against the core routines run with the
// settings the spectrum window shows: the values, the spectrum and the filtered frame for every window
// function and for band-pass and band-stop over a band set with the knobs, the level statistics of
// the block read last, and the X-Y plot of the frame on screen.
#include "mainwindow/Form1.h"
#include "platform/widgets/ImageBox.h"
#include "mainwindow/core/Measurements.h"
#include "platform/widgets/TrackBar.h"
#include "recording/ValueConversion.h"
#include "settings/core/WindowPositions.h"
#include "viewers/FFTViewer.h"
#include "viewers/SpeedButton.h"
#include "viewers/XYViewer.h"
#include "viewers/core/QTVFFT.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/XYPlot.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <cstring>

using namespace testsupport;

namespace {

// A sine on CH1 and a square wave on CH2, with their own ranges and positions.
const QStringList kSineAndSquare = {
    QStringLiteral("--samples"),    QStringLiteral("8192"),   QStringLiteral("--ch1-period"), QStringLiteral("37.5"),
    QStringLiteral("--ch1-amp"),    QStringLiteral("80"),     QStringLiteral("--ch1-probe"),  QStringLiteral("1"),
    QStringLiteral("--ch2-signal"), QStringLiteral("square"), QStringLiteral("--ch2-period"), QStringLiteral("90"),
    QStringLiteral("--ch2-pos"),    QStringLiteral("170"),    QStringLiteral("--ch2-vdiv"),   QStringLiteral("5")};

bool SameFrame(const TFrame &a, const TFrame &b)
{
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

struct Expected {
    TWaveValues values{};
    TSpectrumLevels spectrum{};
    TFrame ifft{};
};

} // namespace

class FrameResultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWindowFunction();
    void filterKindAndBand_data();
    void filterKindAndBand();
    void knobDragWithTheFilterOnRecomputesWithTheNewBand();
    void levelStatisticsAndXYPlotAfterATrackBarMove();

private:
    Expected coreResults(int window, bool filterOn, int kind, int lo, int hi) const;
    void compareWithCore(int window, bool filterOn, int kind, int lo, int hi);
    void compareShown(const Expected &e);
    void placeAtBin(ImageBox *knob, int bin);
    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void FrameResultsTest::init()
{
    m_fixture.setUp({.hiddenWindows = true});
    QVERIFY(frmFFTViewer != nullptr);
    QVERIFY(!openNewRecording(*m_form, QStringLiteral("frame.dat"), kSineAndSquare).isEmpty());
    m_form->mnuFFT1Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmFFTViewer));
    QTRY_VERIFY(!frmFFTViewer->FNeedLayout); // the first chart draw lays the knobs out
}

void FrameResultsTest::cleanup()
{
    m_fixture.tearDown();
}

Expected FrameResultsTest::coreResults(int window, bool filterOn, int kind, int lo, int hi) const
{
    const TForm1 &f = *m_form;
    Expected e;
    e.ifft = f.FFrameIfft; // left as it was while the filter is off
    FrameToValues(f.FFrame, f.FFileType, f.FDLHeader, f.FPTHeader, f.FSensor, false, kGraphHeight, e.values);
    TQTVFFT fft;
    fft.Compute({window, f.FSensor, filterOn, kind, lo, hi}, e.values, e.spectrum);
    if (filterOn)
        IfftToFrameLevels(e.ifft, f.FFileType, f.FDLHeader, f.FPTHeader, f.FSensor, kGraphHeight, e.values);
    return e;
}

void FrameResultsTest::compareWithCore(int window, bool filterOn, int kind, int lo, int hi)
{
    const Expected e = coreResults(window, filterOn, kind, lo, hi);
    m_form->RefreshWaveform(false);
    compareShown(e);
}

void FrameResultsTest::compareShown(const Expected &e)
{
    QVERIFY(g_FFTValues == e.spectrum);
    QVERIFY(g_WaveValues == e.values);
    for (int n = 0; n < kFrameSamples; ++n) {
        QCOMPARE(m_form->FFrameIfft[n].CH1, e.ifft[n].CH1);
        QCOMPARE(m_form->FFrameIfft[n].CH2, e.ifft[n].CH2);
    }
}

void FrameResultsTest::placeAtBin(ImageBox *knob, int bin)
{
    knob->move(frmFFTViewer->FFTChartRect.left() + bin - TfrmFFTViewer::kKnobTip, knob->y());
}

void FrameResultsTest::everyWindowFunction()
{
    for (int window = 0; window < 5; ++window) {
        frmFFTViewer->cmbWndFunc->setCurrentIndex(window);
        emit frmFFTViewer->cmbWndFunc->activated(window);
        compareWithCore(window, false, m_form->FFftFilter, 0, 0);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("window %1").arg(window)));
    }
}

void FrameResultsTest::filterKindAndBand_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("bin1");
    QTest::addColumn<int>("bin2");
    QTest::newRow("band-pass") << false << 30 << 250;
    QTest::newRow("band-pass, knobs crossed") << false << 250 << 30;
    QTest::newRow("band-pass, one bin") << false << 28 << 28;
    QTest::newRow("band-stop") << true << 10 << 40;
    QTest::newRow("band-stop, whole band") << true << 0 << 512;
}

void FrameResultsTest::filterKindAndBand()
{
    QFETCH(bool, stop);
    QFETCH(int, bin1);
    QFETCH(int, bin2);
    frmFFTViewer->chkFilOn->click();
    QVERIFY(frmFFTViewer->chkFilOn->isChecked());
    (stop ? frmFFTViewer->spdBEF : frmFFTViewer->spdBPF)->click();
    QCOMPARE(m_form->FFftFilter, stop ? kFilterBEF : kFilterBPF);
    placeAtBin(frmFFTViewer->ImgFFTX1, bin1);
    placeAtBin(frmFFTViewer->ImgFFTX2, bin2);
    int lo = -1, hi = -1;
    frmFFTViewer->FilterBandBins(lo, hi);
    QCOMPARE(lo, std::min(bin1, bin2));
    QCOMPARE(hi, std::max(bin1, bin2));
    compareWithCore(kWindowHamming, true, stop ? kFilterBEF : kFilterBPF, lo, hi);
}

void FrameResultsTest::knobDragWithTheFilterOnRecomputesWithTheNewBand()
{
    frmFFTViewer->chkFilOn->click();
    m_form->RefreshWaveform(false); // filtered over the whole band, 0..512
    const TFrame wholeBand = m_form->FFrameIfft;
    // The right frequency knob dragged down to bin 62: the sine on CH1 (near bin 27) stays, the
    // square wave on CH2 loses its harmonics above. The drag itself recomputes the frame on screen.
    ImageBox *knob = frmFFTViewer->ImgFFTX2;
    const QPoint to(-450, 6);
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(6, 6));
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(knob->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(knob, &move);
    QTest::mouseRelease(knob, Qt::LeftButton, {}, to);
    QCOMPARE(knob->x() + TfrmFFTViewer::kKnobTip, frmFFTViewer->FFTChartRect.left() + 62);
    const Expected e = coreResults(kWindowHamming, true, kFilterBPF, 0, 62);
    QVERIFY(!SameFrame(e.ifft, wholeBand));
    compareShown(e);
}

void FrameResultsTest::levelStatisticsAndXYPlotAfterATrackBarMove()
{
    m_form->mnuXY1Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmXY));
    const TFrame first = m_form->FFrame;
    m_form->TrackBar1->setPosition(5); // shows the frame there
    const TFrame shown = m_form->FFrame;
    QVERIFY(SameFrame(shown, m_form->FReadBuf));
    QVERIFY(!SameFrame(shown, first));
    // A block read but not shown, as the trigger search reads them: the statistics describe it, the
    // spectrum and the X-Y plot the frame on screen.
    m_form->FReadBuf.fill(TSamplePair{3, 250});
    m_form->FReadBuf[700] = TSamplePair{40, 251};
    m_form->RefreshWaveform(false);
    QVERIFY(SameFrame(m_form->FFrame, shown));
    QVERIFY((m_form->FLevelStats.low == std::array<int, 2>{3, 250}));
    QVERIFY((m_form->FLevelStats.high == std::array<int, 2>{40, 251}));
    const Expected e = coreResults(frmFFTViewer->cmbWndFunc->currentIndex(), false, 0, 0, 0);
    QVERIFY(g_FFTValues == e.spectrum);
    QVERIFY(g_WaveValues == e.values);

    QImage plot = xy::NewPlotImage();
    xy::DrawXYPlot(plot, shown, m_form->FDLHeader.Pos[0], m_form->FDLHeader.Pos[1], xy::kDotColourBgr);
    QCOMPARE(frmXY->Image1->picture(), plot);
}

QTEST_MAIN(FrameResultsTest)
#include "FrameResultsTest.moc"
