// A print server that accepts connections and never answers (CUPS_SERVER points at it): the
// preview is made at start-up and the main window takes input, File > Print opens the preview and
// the windows close, each within 3 s, with the printer box empty and PRINT disabled while the
// answer is out. The process ends with the questions still waiting.
#include "mainwindow/Form1.h"
#include "output/PrtPreview.h"

#include "SilentServer.h"
#include "TestSupport.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

constexpr qint64 kHeldAtMostMs = 3000;

// Runs until the event loop has turned once; its time is how long the windows kept input waiting.
void TakeInput()
{
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    QTRY_VERIFY_WITH_TIMEOUT(turned, 60000);
}

// Starts its clock when the widget it watches is shown (before the widget's own show handling).
class ShowClock : public QObject {
public:
    explicit ShowClock(QWidget *widget) { widget->installEventFilter(this); }
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !clock.isValid())
            clock.start();
        return false;
    }
};

} // namespace

class SilentPrintServerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startPrintAndCloseAreNotHeld();

private:
    SilentServer m_server; // stops when the test object goes, after the windows
    MainWindowFixture m_fixture;
};

void SilentPrintServerTest::initTestCase()
{
    QVERIFY(m_server.ok());
    // Before anything in this process asks the print system.
    qputenv("CUPS_SERVER", m_server.address().toLatin1());
}

void SilentPrintServerTest::startPrintAndCloseAreNotHeld()
{
    // Start-up: the preview, made hidden after the main window, asks the print system.
    TForm1 &form = m_fixture.setUp({.show = true});
    QElapsedTimer clock;
    clock.start();
    frmPrtPreview = new TfrmPrtPreview(&form);
    TakeInput();
    const qint64 startUp = clock.elapsed();
    QVERIFY2(startUp < kHeldAtMostMs, qPrintable(QString::number(startUp)));
    QTRY_VERIFY_WITH_TIMEOUT(m_server.connections() > 0, 60000); // the question is out and waits
    TForm1::CreateHiddenWindows(); // the others

    // File > Print: from its showing, the preview is on the screen within 3 s, without a printer
    // while the answer is out.
    const ShowClock shown(frmPrtPreview);
    qint64 opened = -1;
    QString printerBox = QStringLiteral("unset");
    bool printEnabled = true, closeEnabled = false, pending = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget() != frmPrtPreview || !frmPrtPreview->isVisible())
            return;
        poll.stop();
        opened = shown.clock.isValid() ? shown.clock.elapsed() : -1;
        printerBox = frmPrtPreview->lblPrinterInfo->text();
        printEnabled = frmPrtPreview->btnPrint->isEnabled();
        closeEnabled = frmPrtPreview->btnCancel->isEnabled();
        pending = frmPrtPreview->PrinterAnswerPending();
        frmPrtPreview->btnCancel->click();
    });
    poll.start(10);
    MessageBoxRecorder boxes;
    form.mnuPrtClick(form.mnuPrtNormal);
    QVERIFY(boxes.boxes().isEmpty());
    QVERIFY2(opened >= 0 && opened < kHeldAtMostMs, qPrintable(QString::number(opened)));
    QCOMPARE(printerBox, QString());
    QVERIFY(!printEnabled);
    QVERIFY(closeEnabled);
    QVERIFY(pending);

    // Closing: the windows go at once, the questions still waiting.
    clock.restart();
    m_fixture.tearDown();
    TakeInput();
    QVERIFY2(clock.elapsed() < kHeldAtMostMs, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(SilentPrintServerTest)
#include "SilentPrintServerTest.moc"
