// Printing through the real print preview onto a PDF print queue, read back with the poppler tools:
// page count, job title, footers, comment rows, pictures that keep their aspect ratio, the same page
// on a 300 and a 600 pixel-per-inch printer, a printer that refuses the job, and Enter and Space on
// the focused button against Enter on the default button.
#include "common/Locale.h"
#include "mainwindow/Form1.h"
#include "output/ProMemo.h"
#include "output/PrtPreview.h"
#include "output/core/CaptureRecord.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/MessageBoxRecorder.h"
#include "gui/PdfQueue.h"

#include <QDateTime>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

// Solid pictures whose colours appear nowhere else on a page.
const QColor kMainColour(255, 0, 0);
const QColor kSpectrumColour(0, 200, 0);
const QColor kXYColour(255, 0, 255);

// Uses Format_RGB32 so every pixel of the picture is exactly one of the colours above, which BoxOf
// then looks for on the rendered page.
QImage Solid(QSize size, const QColor &colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// The bounding box of the pixels near a colour.
QRect BoxOf(const QImage &img, const QColor &colour)
{
    // Starts empty, and each matching pixel is united in as a 1x1 rectangle, so the result is the
    // smallest rectangle holding all of them; it stays empty when no pixel matches, which callers
    // check with isEmpty.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Each channel may differ from the target by at most 39, which allows for small shifts
            // in the rendered colour without picking up the black text or the blue rule.
            if (qAbs(qRed(p) - colour.red()) < 40 && qAbs(qGreen(p) - colour.green()) < 40 &&
                qAbs(qBlue(p) - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The first row, from the bottom of the page upwards, that holds a long run of the rule's blue.
int RuleRow(const QImage &img)
{
    // Rows are scanned from the bottom of the page upwards; within a row, the count of consecutive
    // strongly blue pixels drops to zero at any other pixel, so only an unbroken line wider than
    // half the page counts.
    for (int y = img.height() - 1; y >= 0; --y) {
        int run = 0;
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            run = (qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60) ? run + 1 : 0;
            if (run > img.width() / 2)
                return y;
        }
    }
    // -1 when no row has such a run; callers require a positive row.
    return -1;
}

} // namespace

// Each test starts with an emptied PDF queue, a hidden main window and a new preview that is also
// stored in frmPrtPreview, so code that goes through that global reaches the preview under test.
class PrintJobTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void onePageJob();
    void threePagesKeepOrderCommentsAndThePageShown();
    void sameLayoutAt300And600PixelsPerInch();
    void refusedJobKeepsThePreviewAndItsComments();
    void printerGoneSinceActivation();
    void enterAndSpaceActOnTheFocusedButton_data();
    void enterAndSpaceActOnTheFocusedButton();

private:
    void setCaptures(bool spectrum, bool xy);
    void showPreview();
    // Created once in initTestCase and shared by every test; init only removes the PDFs that
    // earlier tests left behind.
    std::unique_ptr<PdfQueue> m_queue;
    MainWindowFixture m_fixture;
    // Bound to the fixture's owner pointer, so it follows every setUp and tearDown; it must be
    // declared after m_fixture, because members are initialised in declaration order.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    // Reset in cleanup before the fixture tears down the main window that was passed to its
    // constructor.
    std::unique_ptr<TfrmPrtPreview> m_preview;
};

void PrintJobTest::initTestCase()
{
    m_queue = std::make_unique<PdfQueue>();
    // Every test prints to this queue, so without one the whole test case is skipped with the
    // queue's reason instead of failing.
    if (!m_queue->ok())
        QSKIP(qPrintable(QStringLiteral("no PDF print queue: ") + m_queue->why()));
}

void PrintJobTest::init()
{
    m_queue->removePdfs();
    // The main window stays hidden; only the preview is shown, by showPreview.
    m_fixture.setUp({.show = false});
    m_preview = std::make_unique<TfrmPrtPreview>(m_form.get());
    frmPrtPreview = m_preview.get();
    // The resolution is static, so it is reset before each test; only
    // sameLayoutAt300And600PixelsPerInch sets a nonzero value.
    TfrmPrtPreview::s_PrintResolution = 0;
}

void PrintJobTest::cleanup()
{
    // The preview goes first, while the main window it was built with still exists.
    m_preview.reset();
    m_fixture.tearDown();
}

void PrintJobTest::setCaptures(bool spectrum, bool xy)
{
    // The main picture is always valid; spectrum and xy decide whether the second and third
    // captures are valid and so how many pages the preview gets.
    const struct {
        QSize size;
        QColor colour;
        bool valid;
    } pictures[3] = {
        {{1102, 586}, kMainColour, true}, {{706, 545}, kSpectrumColour, spectrum}, {{523, 549}, kXYColour, xy}};
    for (int i = 0; i < 3; ++i) {
        TCapture &c = m_form->FCapture[i];
        // Resetting to a default TCapture drops the bitmap and paper size of an earlier call, so
        // an invalid capture carries nothing over.
        c = TCapture();
        c.Width = pictures[i].size.width();
        c.Height = pictures[i].size.height();
        c.Valid = pictures[i].valid;
        if (c.Valid) {
            c.Bitmap = Solid(pictures[i].size, pictures[i].colour);
            // Only valid captures get a bitmap and a paper size.
            SetCapturePaperSize(c);
        }
    }
    // Set on the preview directly, before it is shown: one page with no optional capture, three
    // with both, two with one of them.
    m_preview->FPageCount = CapturePageCount(m_form->FCapture);
}

void PrintJobTest::showPreview()
{
    m_preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    // The label must name the queue from initTestCase as the default printer, so that every job in
    // these tests lands in that queue.
    QCOMPARE(m_preview->lblPrinterInfo->text(), m_queue->name()); // the default printer
    QVERIFY(m_preview->btnPrint->isEnabled());
}

void PrintJobTest::onePageJob()
{
    setCaptures(false, false);
    showPreview();
    g_CommentMemo->setFocus();
    QTest::keyClicks(g_CommentMemo, QStringLiteral("alpha"));
    // Two Returns leave an empty line between alpha and gamma, and that line must keep its own row
    // on the printed page.
    QTest::keyClick(g_CommentMemo, Qt::Key_Return);
    QTest::keyClick(g_CommentMemo, Qt::Key_Return);
    QTest::keyClicks(g_CommentMemo, QStringLiteral("gamma"));

    // One second of slack on each side of the click, since the title below only carries whole
    // seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    MessageBoxRecorder boxes;
    m_preview->btnPrint->click();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QVERIFY(boxes.boxes().isEmpty());
    // A one-page job leaves the preview open on its only page, so BACK and NEXT stay greyed while
    // PRINT and CLOSE still work.
    QVERIFY(!m_preview->btnBack->isEnabled());
    QVERIFY(!m_preview->btnNext->isEnabled());
    QVERIFY(m_preview->btnPrint->isEnabled());
    QVERIFY(m_preview->btnCancel->isEnabled());
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("alpha\n\ngamma"));

    // The PDF is written by the print queue, so the test waits for one file instead of reading the
    // queue at once.
    const QStringList pdfs = m_queue->waitForPdfs(1);
    QCOMPARE(pdfs.size(), 1);
    const QString pdf = pdfs.first();
    QCOMPARE(pdfPageCount(pdf), 1);
    // The job is titled with the time of printing.
    const QString title = QFileInfo(pdf).fileName().left(14);
    // The first 14 characters of the file name carry the job title as yyyyMMddhhmmss.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}$")).match(title).hasMatch(), qPrintable(pdf));
    const QDateTime printed = QDateTime::fromString(title, QStringLiteral("yyyyMMddhhmmss"));
    // before already holds one second of slack and gets one more, so a title stamped at the very
    // start of that second still passes.
    QVERIFY(printed >= before.addSecs(-1) && printed <= after);
    QVERIFY2(pdfTitle(pdf).contains(title), qPrintable(pdfTitle(pdf)));
    // The footer is read from the page text and must show the page number followed by the date and
    // time.
    const QString text = pdfPageText(pdf, 1);
    QVERIFY2(
        QRegularExpression(QStringLiteral("Page1: \\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}")).match(text).hasMatch(),
        qPrintable(text));
    // The empty line keeps its row: gamma stands two rows (2 x 70 of 4960 units) below alpha.
    const double alpha = pdfWordTop(pdf, 1, QStringLiteral("alpha"));
    const double gamma = pdfWordTop(pdf, 1, QStringLiteral("gamma"));
    QVERIFY(alpha > 0 && gamma > 0);
    const double pageWidthPt = 595.28;
    // Two rows of 70 units on a page 4960 units wide, turned into points with the page width of
    // 595.28 points, with half a point of tolerance.
    QVERIFY2(qAbs((gamma - alpha) - 2 * 70 * pageWidthPt / 4960) < 0.5, qPrintable(QString::number(gamma - alpha)));
    // The first row lies 40 units below the box's top edge, T = B + 210 with B = 200 + 4660 x 586/1102.
    const double t = 200 + int(4660 * (1550.0 / 2915.0)) + 210;
    // alpha's top must lie between 40 and 110 units below T, with two points of slack on the upper
    // bound.
    QVERIFY(alpha > (t + 40) * pageWidthPt / 4960 - 2 && alpha < (t + 110) * pageWidthPt / 4960);

    // The picture keeps the window's aspect ratio and spans 150 .. R across the page.
    const QImage page = pdfPageImage(pdf, 1, 100);
    // The page is rendered at 100 pixels per inch, so edges are compared as fractions of the image
    // width rather than in fixed pixels.
    const QRect box = BoxOf(page, kMainColour);
    QVERIFY(!box.isEmpty());
    QVERIFY2(qAbs(double(box.height()) / box.width() - 586.0 / 1102.0) < 0.01,
             qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    // QRect::right is the last pixel inside the box, so one is added to compare the far edge with
    // 4810 of 4960 units; both edges get two pixels of tolerance.
    QVERIFY(qAbs(box.left() - 150.0 / 4960 * page.width()) <= 2);
    QVERIFY(qAbs(box.right() + 1 - 4810.0 / 4960 * page.width()) <= 2);
}

void PrintJobTest::threePagesKeepOrderCommentsAndThePageShown()
{
    setCaptures(true, true);
    showPreview();
    QVERIFY(!m_preview->btnBack->isEnabled());
    QVERIFY(m_preview->btnNext->isEnabled());
    // Each page gets its own comment before NEXT; BACK then returns to page 2, which printing must
    // leave on screen.
    g_CommentMemo->SetText(QStringLiteral("one"));
    m_preview->btnNext->click();
    g_CommentMemo->SetText(QStringLiteral("two"));
    m_preview->btnNext->click();
    g_CommentMemo->SetText(QStringLiteral("three"));
    m_preview->btnBack->click();
    QCOMPARE(m_preview->FCurPage, 2);

    MessageBoxRecorder boxes;
    m_preview->btnPrint->click();
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(m_preview->FCurPage, 2);
    // The comment of the page shown comes back with a final line break after printing, as it does
    // after paging.
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("two\n"));
    QVERIFY(m_preview->btnBack->isEnabled());
    QVERIFY(m_preview->btnNext->isEnabled());

    const QStringList pdfs = m_queue->waitForPdfs(1);
    QCOMPARE(pdfs.size(), 1);
    // All three captures go into one job, one page each, in the order main, spectrum, XY.
    QCOMPARE(pdfPageCount(pdfs.first()), 3);
    const QString comments[3] = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    const QColor colours[3] = {kMainColour, kSpectrumColour, kXYColour};
    const double ratios[3] = {586.0 / 1102, 545.0 / 706, 549.0 / 523};
    int mainBottom = -1;
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfPageText(pdfs.first(), page);
        QVERIFY2(text.contains(QStringLiteral("Page%1: ").arg(page)), qPrintable(text));
        QVERIFY2(text.contains(comments[page - 1]), qPrintable(text));
        // Rendered at 60 pixels per inch, so the ratio tolerance here is 0.02 against 0.01 at 100
        // in onePageJob.
        const QImage image = pdfPageImage(pdfs.first(), page, 60);
        const QRect box = BoxOf(image, colours[page - 1]);
        QVERIFY2(qAbs(double(box.height()) / box.width() - ratios[page - 1]) < 0.02, qPrintable(QString::number(page)));
        // Page 1 sets the bottom edge; pages 2 and 3 must end within one pixel of it.
        if (page == 1)
            mainBottom = box.bottom();
        else
            QVERIFY(qAbs(box.bottom() - mainBottom) <= 1); // every picture shares the bottom edge B
    }
}

void PrintJobTest::sameLayoutAt300And600PixelsPerInch()
{
    setCaptures(false, false);
    showPreview();
    g_CommentMemo->SetText(QStringLiteral("resolution"));
    QImage pages[2];
    const int resolutions[2] = {300, 600};
    for (int i = 0; i < 2; ++i) {
        // The queue is emptied before each print, so waitForPdfs finds only the file of this
        // resolution.
        m_queue->removePdfs();
        TfrmPrtPreview::s_PrintResolution = resolutions[i];
        MessageBoxRecorder boxes;
        m_preview->btnPrint->click();
        QVERIFY(boxes.boxes().isEmpty());
        const QStringList pdfs = m_queue->waitForPdfs(1);
        QCOMPARE(pdfs.size(), 1);
        // Both PDFs are rendered at the same 72 pixels per inch, so a layout that depended on the
        // printer's resolution would show up as a difference in pixels.
        pages[i] = pdfPageImage(pdfs.first(), 1, 72);
    }
    QCOMPARE(pages[0].size(), pages[1].size());
    // The picture must land on exactly the same pixels in both renderings.
    QCOMPARE(BoxOf(pages[0], kMainColour), BoxOf(pages[1], kMainColour));
    const int rule = RuleRow(pages[0]);
    QVERIFY(rule > 0);
    QCOMPARE(RuleRow(pages[1]), rule);
    // The rule lies at T + 3500 of 7016 units, inside the page on both.
    const double t = 200 + int(4660 * (1550.0 / 2915.0)) + 210;
    QVERIFY(qAbs(rule - (t + 3500) / 4960.0 * pages[0].width()) <= 2);
}

void PrintJobTest::refusedJobKeepsThePreviewAndItsComments()
{
    // Main and XY captures only, so the XY window is page 2.
    setCaptures(false, true);
    showPreview();
    g_CommentMemo->SetText(QStringLiteral("first page"));
    m_preview->btnNext->click();
    g_CommentMemo->SetText(QStringLiteral("kept"));
    // The queue refuses jobs only around the click and accepts again before any check, so a
    // failing check cannot leave it refusing for later tests.
    QVERIFY(m_queue->setAccepting(false));
    MessageBoxRecorder boxes;
    m_preview->btnPrint->click();
    QVERIFY(m_queue->setAccepting(true));
    // Exactly one warning box, with the message and caption from the language file.
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0400")));
    QCOMPARE(boxes.boxes().first().caption, GetMsg(QStringLiteral("CAPT0001")));
    QCOMPARE(boxes.boxes().first().icon, QMessageBox::Warning);
    QVERIFY(m_preview->isVisible());
    QCOMPARE(m_preview->FCurPage, 2);
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("kept"));
    QVERIFY(m_preview->btnPrint->isEnabled());
    // The XY picture is still held after the refusal, and PRINT stays enabled, so the job can be
    // sent again.
    QVERIFY(!m_form->FCapture[kCaptureXY].Bitmap.isNull());
    m_preview->btnBack->click();
    // BACK brings back the first page's comment, with the final line break stored comments return
    // with.
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("first page\n"));
}

void PrintJobTest::printerGoneSinceActivation()
{
    setCaptures(false, false);
    showPreview();
    // A device name that no queue has makes printing fail; the result must be the same warning as
    // a refused job, with the preview left on page 1.
    m_preview->FPrinterDevice = QStringLiteral("veltra-no-such-queue");
    MessageBoxRecorder boxes;
    m_preview->btnPrint->click();
    QCOMPARE(boxes.boxes().size(), 1);
    QCOMPARE(boxes.boxes().first().text, GetMsg(QStringLiteral("MSGE0400")));
    QVERIFY(m_preview->isVisible());
    QCOMPARE(m_preview->FCurPage, 1);
}

void PrintJobTest::enterAndSpaceActOnTheFocusedButton_data()
{
    QTest::addColumn<QString>("focus"); // the widget that Tab from the memo stops at
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<int>("page"); // the page shown afterwards; 0: the preview closed
    QTest::addColumn<bool>("printed");
    const int enter = Qt::Key_Return;
    QTest::newRow("Enter on NEXT") << "btnNext" << enter << 1 << 2 << false;
    QTest::newRow("Enter (Key_Enter) on NEXT") << "btnNext" << int(Qt::Key_Enter) << 1 << 2 << false;
    QTest::newRow("Space on NEXT") << "btnNext" << int(Qt::Key_Space) << 1 << 2 << false;
    QTest::newRow("Enter on BACK") << "btnBack" << enter << 2 << 1 << false;
    QTest::newRow("Space on BACK") << "btnBack" << int(Qt::Key_Space) << 3 << 2 << false;
    QTest::newRow("Enter on CLOSE") << "btnCancel" << enter << 1 << 0 << false;
    QTest::newRow("Space on CLOSE") << "btnCancel" << int(Qt::Key_Space) << 2 << 0 << false;
    // PRINT rows expect a job and no change of page; CLOSE rows expect the preview hidden; BACK
    // and NEXT rows expect a move of one page.
    QTest::newRow("Enter on PRINT") << "btnPrint" << enter << 2 << 2 << true;
    // The page picture is not a button, so Enter there goes to the window's default button, which
    // prints and keeps page 1.
    QTest::newRow("Enter on the page picture: the default button") << "scbox" << enter << 1 << 1 << true;
}

void PrintJobTest::enterAndSpaceActOnTheFocusedButton()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, startPage);
    QFETCH(int, page);
    QFETCH(bool, printed);
    setCaptures(true, true);
    showPreview();
    // NEXT is clicked startPage - 1 times to reach the starting page.
    for (int i = 1; i < startPage; ++i) m_preview->btnNext->click();
    QCOMPARE(m_preview->FCurPage, startPage);
    // The window's own focus widget: other windows on the screen may hold the activation.
    g_CommentMemo->setFocus(Qt::OtherFocusReason);
    QCOMPARE(m_preview->focusWidget(), g_CommentMemo);
    QWidget *target = m_preview->findChild<QWidget *>(focus);
    QVERIFY(target);
    // At most ten Tabs, so a target outside the tab chain fails the comparison below instead of
    // looping forever.
    for (int tabs = 0; m_preview->focusWidget() != target && tabs < 10; ++tabs)
        QTest::keyClick(m_preview->focusWidget(), Qt::Key_Tab);
    QCOMPARE(m_preview->focusWidget(), target);

    // Counts clicks of PRINT whether the key reached it through focus or as the default button.
    QSignalSpy prints(m_preview->btnPrint, &QToolButton::clicked);
    MessageBoxRecorder boxes;
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(boxes.boxes().isEmpty());
    QCOMPARE(prints.size(), printed ? 1 : 0);
    if (printed)
        QCOMPARE(m_queue->waitForPdfs(1).size(), 1);
    // A page of 0 in the data means the key closed the preview.
    QCOMPARE(m_preview->isVisible(), page != 0);
    if (page != 0)
        QCOMPARE(m_preview->FCurPage, page);
}

QTEST_MAIN(PrintJobTest)
#include "PrintJobTest.moc"
