// File > Print on the real main window: the screen-size check (on X servers of the sizes in
// question), the captured pictures and pages, the monochrome rules seen on the window's own pixels,
// the "Fixed" label around a capture, and the windows put back after the preview.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "platform/widgets/ImageBox.h"
#include "output/PrtPreview.h"
#include "viewers/FFTViewer.h"
#include "viewers/XYViewer.h"
#include "common/Utils.h"
#include "viewers/core/SpectrumGlobals.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <functional>

using namespace testsupport;

namespace {

// Runs `inside` once the preview is the modal window, then closes the preview with CLOSE.
void WhilePreviewShows(const std::function<void()> &inside)
{
    // The timer is started before the print command is called, and its ticks run from whatever
    // event loop is spinning, so they can act while the preview is still up inside that call.
    auto *poll = new QTimer;
    // With the timer as the connection's context, the connection ends when deleteLater removes the
    // timer.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inside] {
        // Ticks before the preview exists, or before it is the active modal widget, do nothing, so
        // `inside` always sees a preview on screen.
        if (frmPrtPreview == nullptr || QApplication::activeModalWidget() != frmPrtPreview)
            return;
        // Stopping first keeps a slow `inside` from being entered again by a later tick.
        // deleteLater waits for the event loop, so `poll` stays valid until this lambda returns.
        poll->stop();
        poll->deleteLater();
        inside();
        // Cancelling the preview lets the print command return to its caller.
        frmPrtPreview->btnCancel->click();
    });
    poll->start(10);
}

// Compares only red, green and blue; alpha is ignored.
bool IsColour(QRgb p, int r, int g, int b)
{
    return qRed(p) == r && qGreen(p) == g && qBlue(p) == b;
}

// The child run of the screen check: prints what File > Print > Color did on this X server.
int ScreenCheckChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    auto form = makeMainWindow(true);
    MessageBoxRecorder boxes;
    bool previewShown = false;
    WhilePreviewShows([&] { previewShown = true; });
    form->mnuPrtClick(form->mnuPrtNormal);
    for (const ShownMessageBox &box : boxes.boxes())
        std::printf("box:%s|%s|%d\n", qPrintable(box.caption), qPrintable(box.text), int(box.icon));
    std::printf("preview:%d\n", previewShown ? 1 : 0);
    std::fflush(stdout);
    // The preview the print made is still alive here, so the child deletes it before the process
    // ends.
    delete frmPrtPreview;
    return 0;
}

} // namespace

class CaptureTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screenSizeCheck_data();
    void screenSizeCheck();
    void mainWindowAlone();
    void monochromeMainWindow();
    void xyWindowMakesPageTwo();
    void spectrumWindowInGreyLevels();

private:
    // Gives the main window's capture as it was while the preview showed, and runs `inside` at
    // that same moment.
    QImage capture(QAction *item, const std::function<void()> &inside = {});
    MainWindowFixture m_fixture;
    // A reference to the fixture's owning pointer, so it follows each setUp and tearDown instead
    // of holding one stale window.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
};

// Each test starts with a generated recording open: a 100 amplitude on CH1 and a square signal on
// CH2, so both traces have something to draw.
void CaptureTest::init()
{
    m_fixture.setUp();
    const QString path = makeRecordingFile(
        QStringLiteral("cap.dat"),
        {QStringLiteral("--ch1-amp"), QStringLiteral("100"), QStringLiteral("--ch2-signal"), QStringLiteral("square")});
    QVERIFY(!path.isEmpty());
    MessageBoxRecorder boxes;
    chooseInOpenDialog(*m_form, path);
    QVERIFY(g_FileOpened);
}

void CaptureTest::cleanup()
{
    m_fixture.tearDown();
}

QImage CaptureTest::capture(QAction *item, const std::function<void()> &inside)
{
    QImage picture;
    WhilePreviewShows([&] {
        // Copied while the preview shows, because the preview releases the pictures when it closes
        // (mainWindowAlone checks that Bitmap is null afterwards).
        picture = m_form->FCapture[kCaptureMain].Bitmap;
        if (inside)
            inside();
    });
    MessageBoxRecorder boxes;
    m_form->mnuPrtClick(item);
    // QVERIFY returns from its enclosing function without a value, which this QImage function
    // cannot do; the lambda gives it a void function to leave, and the failure is still recorded.
    [&] { QVERIFY(boxes.boxes().isEmpty()); }();
    return picture;
}

// Both sides are checked separately: 1280x768 passes, while one pixel fewer in width (1279) or in
// height (767) must be refused.
void CaptureTest::screenSizeCheck_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1280x768") << "1280x768x24" << true;
    QTest::newRow("1279x1024") << "1279x1024x24" << false;
    QTest::newRow("1920x767") << "1920x767x24" << false;
}

void CaptureTest::screenSizeCheck()
{
    QFETCH(QString, screen);
    QFETCH(bool, accepted);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child runs on the X server that ON_OWN_DISPLAY_PATH starts with `--screen`. Passing this
    // program's own path with `--screen-check` sends main to ScreenCheckChild.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(ON_OWN_DISPLAY_PATH),
                {QStringLiteral("--screen"), screen, QCoreApplication::applicationFilePath(),
                 QStringLiteral("--screen-check")});
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0, qPrintable(out + QString::fromLocal8Bit(child.readAllStandardError())));
    if (accepted) {
        QCOMPARE(out.trimmed(), QStringLiteral("preview:1"));
    } else {
        // A refused screen gives exactly one critical box, with the CAPT0001 caption and MSGE0735
        // text, and then no preview.
        const QString box = QStringLiteral("box:%1|%2|%3\npreview:0")
                                .arg(GetMsg(QStringLiteral("CAPT0001")), GetMsg(QStringLiteral("MSGE0735")))
                                .arg(int(QMessageBox::Critical));
        QCOMPARE(out.trimmed(), box);
    }
}

void CaptureTest::mainWindowAlone()
{
    // A known position, so that the centring during the capture and the move back afterwards can
    // both be seen.
    m_form->move(37, 41);
    QTRY_COMPARE(m_form->pos(), QPoint(37, 41));
    // Status text and a typed count limit set before printing, so the print's clearing of the one
    // and taking over of the other can be checked.
    m_form->SetStatusText(QStringLiteral("hint"));
    m_form->Edit2->setText(QStringLiteral("25"));
    QPoint during;
    int pages = 0;
    const QImage picture = capture(m_form->mnuPrtNormal, [&] {
        during = m_form->pos();
        pages = frmPrtPreview->FPageCount;
    });
    QCOMPARE(pages, 1);
    QCOMPARE(picture.size(), QSize(1102, 586));
    const TCapture &main = m_form->FCapture[kCaptureMain];
    QVERIFY(main.Valid);
    QCOMPARE(main.Width, 1102);
    QCOMPARE(main.Height, 586);
    // Both sizes agree with 254/96 tenths of a millimetre per pixel, cut to a whole number:
    // 1102*254/96 = 2915.7 gives 2915, and 586*254/96 = 1550.5 gives 1550.
    QCOMPARE(main.WidthMM10, 2915);
    QCOMPARE(main.HeightMM10, 1550);
    QVERIFY(!m_form->FCapture[kCaptureSpectrum].Valid);
    QVERIFY(!m_form->FCapture[kCaptureXY].Valid);
    // The preview released the pictures when it closed.
    QVERIFY(main.Bitmap.isNull());
    // Centred while captured, back in place afterwards.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The frame geometry is centred on the primary screen: (screen width - frame width) / 2, and
    // the same for the height.
    QCOMPARE(during,
             QPoint((screen.width() - m_form->frameGeometry().width()) / 2,
                    (screen.height() - m_form->frameGeometry().height()) / 2));
    QTRY_COMPARE(m_form->pos(), QPoint(37, 41));
    // The status text was cleared and the count limit typed was taken over.
    QCOMPARE(m_form->StatBarPanel1->text(), QString());
    QCOMPARE(m_form->FTrigCountLimit, 25);
    // The colour picture is the window as it shows.
    QCOMPARE(picture, m_form->ClientArea->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void CaptureTest::monochromeMainWindow()
{
    // Shows the "Fixed" label, Label12, so its highlight can be followed through a colour and a
    // monochrome capture.
    m_form->SetFixedMarkShown(true);
    const QPalette before = m_form->Label12->palette();
    QPalette labelDuring;
    const QImage colour = capture(m_form->mnuPrtNormal, [&] { labelDuring = m_form->Label12->palette(); });
    QCOMPARE(labelDuring.color(QPalette::Window), before.color(QPalette::Window)); // colour: unchanged
    const QImage mono = capture(m_form->mnuPrtInverse, [&] { labelDuring = m_form->Label12->palette(); });
    QCOMPARE(labelDuring.color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(labelDuring.color(QPalette::WindowText), QColor(Qt::black));
    // Put back after the preview: red again, with its former text colour.
    QCOMPARE(m_form->Label12->palette().color(QPalette::Window), QColor(240, 0, 0));
    QCOMPARE(m_form->Label12->palette().color(QPalette::WindowText), before.color(QPalette::WindowText));
    QVERIFY(m_form->FixedMarkShown());

    QCOMPARE(mono.size(), colour.size());
    // Every monochrome pixel must be a pure grey, with red, green and blue equal.
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x) {
            const QRgb p = mono.pixel(x, y);
            QVERIFY(qRed(p) == qGreen(p) && qRed(p) == qBlue(p));
        }
    // The graph: black background prints white, the yellow CH1 trace black.
    const QRect graph(m_form->ImageGraph->mapTo(m_form->ClientArea, QPoint()), m_form->ImageGraph->size());
    int background = 0, trace = 0;
    for (int y = graph.top(); y <= graph.bottom(); ++y)
        for (int x = graph.left(); x <= graph.right(); ++x) {
            const QRgb c = colour.pixel(x, y);
            if (IsColour(c, 0, 0, 0)) {
                ++background;
                QCOMPARE(qRed(mono.pixel(x, y)), 255);
            } else if (IsColour(c, 255, 255, 0)) {
                ++trace;
                QCOMPARE(qRed(mono.pixel(x, y)), 0);
            }
        }
    // Lower bounds, so the loop above is known to have met the background and the trace, not
    // passed with nothing checked.
    QVERIFY(background > 100000);
    QVERIFY(trace > 500);
    // The status bar's rows print white.
    for (int y = 586 - m_form->StatBar->height(); y < 586; ++y)
        for (int x = 0; x < 1102; ++x) QCOMPARE(mono.pixel(x, y), qRgb(255, 255, 255));
    // The highlighted label prints as white text on a black box.
    const QRect label(m_form->Label12->mapTo(m_form->ClientArea, QPoint()), m_form->Label12->size());
    int black = 0, white = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            const int v = qRed(mono.pixel(x, y));
            black += v == 0;
            white += v >= 200;
            // Inside the label the colour picture has its red box and no pure black, so every
            // black mono pixel there comes from the inversion of that box.
            QVERIFY(IsColour(colour.pixel(x, y), 240, 0, 0) || !IsColour(colour.pixel(x, y), 0, 0, 0));
        }
    QVERIFY2(black > label.width() * label.height() / 2, qPrintable(QString::number(black)));
    QVERIFY(white > 5);
}

void CaptureTest::xyWindowMakesPageTwo()
{
    TForm1::CreateHiddenWindows();
    m_form->mnuXY1Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmXY));
    QCOMPARE(g_XYViewerOn, 1);
    frmXY->move(60, 70);
    m_form->move(90, 30);
    QTRY_COMPARE(frmXY->pos(), QPoint(60, 70));
    QTRY_COMPARE(m_form->pos(), QPoint(90, 30));
    // The same two-page check for the colour print and for the inverse print, each with its own
    // centring and move back of the XY window.
    for (QAction *item : {m_form->mnuPrtNormal, m_form->mnuPrtInverse}) {
        int pages = 0;
        QImage xy;
        QPoint during;
        capture(item, [&] {
            pages = frmPrtPreview->FPageCount;
            xy = m_form->FCapture[kCaptureXY].Bitmap;
            during = frmXY->pos();
        });
        QCOMPARE(pages, 2);
        QVERIFY(!m_form->FCapture[kCaptureSpectrum].Valid);
        QVERIFY(m_form->FCapture[kCaptureXY].Valid);
        QCOMPARE(m_form->FCapture[kCaptureXY].WidthMM10, 1383);
        QCOMPARE(m_form->FCapture[kCaptureXY].HeightMM10, 1452);
        QCOMPARE(xy.size(), QSize(523, 549));
        // The black background prints white in grey levels.
        QCOMPARE(xy.pixel(2, 2), item == m_form->mnuPrtInverse ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(during,
                 QPoint((screen.width() - frmXY->frameGeometry().width()) / 2,
                        (screen.height() - frmXY->frameGeometry().height()) / 2));
        QTRY_COMPARE(frmXY->pos(), QPoint(60, 70));
        QTRY_COMPARE(m_form->pos(), QPoint(90, 30));
    }
    m_form->mnuWCNoneClick();
}

// With the spectrum and XY windows both open, the print makes three pages.
void CaptureTest::spectrumWindowInGreyLevels()
{
    TForm1::CreateHiddenWindows();
    m_form->mnuFFT1Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmFFTViewer));
    m_form->mnuXY1Click();
    QVERIFY(QTest::qWaitForWindowExposed(frmXY));
    QImage colour, mono;
    int pages = 0;
    capture(m_form->mnuPrtNormal, [&] { colour = m_form->FCapture[kCaptureSpectrum].Bitmap; });
    capture(m_form->mnuPrtInverse, [&] {
        mono = m_form->FCapture[kCaptureSpectrum].Bitmap;
        pages = frmPrtPreview->FPageCount;
        QVERIFY(m_form->FCapture[kCaptureXY].Valid);
    });
    QCOMPARE(pages, 3);
    QCOMPARE(mono.size(), frmFFTViewer->size());
    QCOMPARE(colour.size(), mono.size());
    auto rectOf = [](QWidget *child) { return QRect(child->mapTo(frmFFTViewer, QPoint()), child->size()); };
    // The waterfalls: grey = heat index of the colour shown; the blank background $1E1E1E gives 4.
    int blank = 0;
    for (QWidget *waterfall :
         {static_cast<QWidget *>(frmFFTViewer->Image1), static_cast<QWidget *>(frmFFTViewer->Image2)}) {
        const QRect r = rectOf(waterfall);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                // The shown colour is turned into BGR order before its heat index is looked up;
                // the index is clamped to 0..255 to give the expected grey.
                const quint32 bgr = BgrFromRgb(colour.pixel(x, y));
                QCOMPARE(qRed(mono.pixel(x, y)), std::clamp(ColorToHeatIndex(bgr), 0, 255));
                if (bgr == 0x1E1E1E) {
                    ++blank;
                    QCOMPARE(qRed(mono.pixel(x, y)), 4);
                }
            }
    }
    QVERIFY(blank > 0);
    // The legend: a ramp from white at its top to black at its 256th row, whatever its colours.
    const QRect legend = rectOf(frmFFTViewer->ImageHeatmap);
    QCOMPARE(legend.height(), 256);
    // Row i must print as grey 255 - i: row 0 is white and row 255 is black, whatever colours the
    // legend shows.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(mono.pixel(legend.left() + legend.width() / 2, legend.top() + i), qRgb(255 - i, 255 - i, 255 - i));
    // Elsewhere the common rule: the minimum of the inverted components.
    const QRect waterfalls[2] = {rectOf(frmFFTViewer->Image1), rectOf(frmFFTViewer->Image2)};
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x) {
            if (waterfalls[0].contains(x, y) || waterfalls[1].contains(x, y) || legend.contains(x, y))
                continue;
            const QRgb c = colour.pixel(x, y);
            // For example, a colour of (200, 50, 30) gives min(55, 205, 225) = 55.
            const int expected = std::min({255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)});
            // QFAIL with the coordinates names the first wrong pixel, where a bare comparison
            // would not say where it was.
            if (qRed(mono.pixel(x, y)) != expected)
                QFAIL(qPrintable(QStringLiteral("grey at %1,%2").arg(x).arg(y)));
        }
    m_form->mnuWCNoneClick();
}

int main(int argc, char **argv)
{
    // The child's flag is checked before QApplication and QTest see the arguments, so the child
    // never runs the test class.
    if (argc > 1 && std::strcmp(argv[1], "--screen-check") == 0)
        return ScreenCheckChild(argc, argv);
    QApplication app(argc, argv);
    CaptureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CaptureTest.moc"
