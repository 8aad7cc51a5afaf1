// The X-Y viewer on the real windows: its layout, the plot of the frame on screen redrawn with every
// frame, switching it on and off from the Calculation menu and its own close box (with the FFT view
// off and on), and its place on the screen, saved or centred.
#include "common/Utils.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "settings/core/WindowPositions.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"
#include "viewers/core/SpectrumGlobals.h"
#include "viewers/core/XYPlot.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace testsupport;

namespace {

// The white pixels of the plot, as a bounding box (x0, y0, x1, y1) and a count.
struct WhiteArea {
    QRect box;
    int count = 0;
};

WhiteArea WhiteOf(const QImage &image)
{
    WhiteArea a;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == RgbFromBgr(xy::kDotColourBgr)) {
                a.box = a.box.united(QRect(x, y, 1, 1));
                ++a.count;
            }
    return a;
}

} // namespace

class XYViewerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndCaption();
    void switchedOnItPlotsTheFrameOnScreen();
    void everyFrameRedrawsThePlot();
    void ptRecordingUsesItsOwnPositions();
    void closeBoxSwitchesTheViewOff_data();
    void closeBoxSwitchesTheViewOff();
    void menuSwitchesItOffAndMainWindowCloseClosesIt();
    void placeSavedOrCentred();

private:
    void open(const QStringList &args);
    MainWindowFixture m_fixture;
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

void XYViewerTest::init()
{
    m_fixture.setUp({.hiddenWindows = true});
    QVERIFY(frmXY != nullptr);
}

void XYViewerTest::cleanup()
{
    delete frmXY;
    QVERIFY(frmXY == nullptr);
    m_fixture.tearDown();
}

void XYViewerTest::open(const QStringList &args)
{
    const QString path = makeRecordingFile(QStringLiteral("xy.dat"), args);
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
}

void XYViewerTest::layoutAndCaption()
{
    QVERIFY(!frmXY->isVisible());
    QCOMPARE(frmXY->objectName(), QStringLiteral("frmXY"));
    QCOMPARE(frmXY->size(), QSize(523, 549));
    QCOMPARE(frmXY->windowTitle(), QStringLiteral("X-Y viewer"));
    QCOMPARE(frmXY->Label1->objectName(), QStringLiteral("Label1"));
    QCOMPARE(frmXY->Label1->text(), QStringLiteral(" X:CH1 Y:CH2"));
    QCOMPARE(frmXY->Label1->geometry(), QRect(222, 3, 79, 16));
    QCOMPARE(frmXY->Image1->objectName(), QStringLiteral("Image1"));
    QCOMPARE(frmXY->Image1->geometry(), QRect(5, 25, 512, 512));
    QCOMPARE(frmXY->Image1->picture().size(), QSize(512, 512));
    QCOMPARE(frmXY->FDotColor, 0xFFFFFFu);
    QCOMPARE(frmXY->palette().color(QPalette::Window), QColor(Qt::black));
}

void XYViewerTest::switchedOnItPlotsTheFrameOnScreen()
{
    // Both channels constant at their zero levels (position 139 in the file: zero at level 128).
    open({"--ch1-signal", "constant", "--ch1-offset", "128", "--ch2-signal", "constant", "--ch2-offset", "128"});
    m_form->mnuXY1->trigger();
    QVERIFY(frmXY->isVisible());
    QCOMPARE(g_XYViewerOn, 1);
    QVERIFY(m_form->mnuXY1->isChecked());
    QVERIFY(!m_form->mnuWCNone->isChecked());
    const QImage &plot = frmXY->Image1->picture();
    const WhiteArea white = WhiteOf(plot);
    QCOMPARE(white.box, QRect(QPoint(254, 256), QPoint(256, 258)));
    QCOMPARE(white.count, 9);
    QCOMPARE(plot.pixel(0, 0), RgbFromBgr(xy::kFrameColourBgr));
    QCOMPARE(plot.pixel(1, 256), RgbFromBgr(xy::kFrameColourBgr));
}

void XYViewerTest::everyFrameRedrawsThePlot()
{
    // Constant levels: CH1 100 puts the dot at x 227, CH2 200 at y 185.
    open({"--ch1-signal", "constant", "--ch1-offset", "100", "--ch2-signal", "constant", "--ch2-offset", "200"});
    m_form->mnuXY1->trigger();
    QCOMPARE(WhiteOf(frmXY->Image1->picture()).box, QRect(QPoint(226, 184), QPoint(228, 186)));
    // The next frame read replaces the plot; nothing of the one before stays.
    m_form->FReadBuf.fill(TSamplePair{20, 30});
    m_form->RefreshWaveform(true);
    QCOMPARE(WhiteOf(frmXY->Image1->picture()).box, QRect(QPoint(146, 354), QPoint(148, 356)));
    // While the view is off the plot is left as it was.
    m_form->mnuXY1->trigger();
    m_form->FReadBuf.fill(TSamplePair{128, 128});
    m_form->RefreshWaveform(true);
    QCOMPARE(WhiteOf(frmXY->Image1->picture()).box, QRect(QPoint(146, 354), QPoint(148, 356)));
}

void XYViewerTest::ptRecordingUsesItsOwnPositions()
{
    // Positions 12 (0 after the offset of 12) and 267 (255): CH1 level 0 on column 0, CH2 level 0 on row 257.
    open({"--kind", "PT", "--ch1-pos", "12", "--ch2-pos", "267", "--ch1-signal", "constant", "--ch1-offset", "0",
          "--ch2-signal", "constant", "--ch2-offset", "0"});
    QCOMPARE(m_form->FFileType, 1);
    m_form->mnuXY1->trigger();
    const WhiteArea white = WhiteOf(frmXY->Image1->picture());
    QCOMPARE(white.box, QRect(QPoint(0, 256), QPoint(1, 258)));
    QCOMPARE(white.count, 6);
}

void XYViewerTest::closeBoxSwitchesTheViewOff_data()
{
    QTest::addColumn<bool>("fftOn");
    QTest::newRow("FFT view off: None checked") << false;
    QTest::newRow("FFT view on: None stays unchecked") << true;
}

void XYViewerTest::closeBoxSwitchesTheViewOff()
{
    QFETCH(bool, fftOn);
    open({});
    if (fftOn) {
        m_form->mnuFFT1->trigger();
        QCOMPARE(g_FFTViewerOn, 1);
    }
    m_form->mnuXY1->trigger();
    QVERIFY(frmXY->isVisible());
    frmXY->move(150, 120);
    QTRY_COMPARE(frmXY->pos(), QPoint(150, 120));
    QVERIFY(frmXY->close());
    QVERIFY(!frmXY->isVisible());
    QCOMPARE(g_XYViewerOn, 0);
    QVERIFY(!m_form->mnuXY1->isChecked());
    QCOMPARE(m_form->mnuWCNone->isChecked(), !fftOn);
    QCOMPARE(m_form->mnuFFT1->isChecked(), fftOn);
    QCOMPARE(QPoint(g_XYLeft, g_XYTop), QPoint(150, 120));
    // The window is only hidden: the menu shows it again.
    m_form->mnuXY1->trigger();
    QVERIFY(frmXY->isVisible());
    QVERIFY(!m_form->mnuWCNone->isChecked());
}

void XYViewerTest::menuSwitchesItOffAndMainWindowCloseClosesIt()
{
    open({});
    m_form->mnuXY1->trigger();
    m_form->mnuXY1->trigger();
    QVERIFY(!frmXY->isVisible());
    QVERIFY(m_form->mnuWCNone->isChecked());
    QCOMPARE(g_XYViewerOn, 0);

    m_form->mnuXY1->trigger();
    QVERIFY(frmXY->isVisible());
    frmXY->move(210, 90);
    QTRY_COMPARE(frmXY->pos(), QPoint(210, 90));
    m_form->close();
    QVERIFY(!frmXY->isVisible());
    QCOMPARE(g_XYViewerOn, 0);
    QCOMPARE(QPoint(g_XYLeft, g_XYTop), QPoint(210, 90));
}

void XYViewerTest::placeSavedOrCentred()
{
    // Without the extended parameter file: centred on the screen.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    frmXY->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmXY));
    const QSize outer = frmXY->frameGeometry().size();
    delete frmXY;
    frmXY = new TfrmXY;
    frmXY->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmXY));
    QTRY_COMPARE(frmXY->pos(), QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));

    // With it: the saved place.
    delete frmXY;
    g_ExPrmLoaded = true;
    g_XYLeft = 333;
    g_XYTop = 222;
    frmXY = new TfrmXY;
    frmXY->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmXY));
    QTRY_COMPARE(frmXY->pos(), QPoint(333, 222));
}

QTEST_MAIN(XYViewerTest)
#include "XYViewerTest.moc"
