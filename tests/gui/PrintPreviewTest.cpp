// The print preview and its comment memo on the real window: the 48-line limit (wrapped lines,
// a final empty line, the caret, pasting), comments per page, BACK and NEXT (greyed when they do
// not work), the page pictures, the captions from the language file, no printer, and a fresh start
// at every showing.
#include "mainwindow/Form1.h"
#include "output/ProMemo.h"
#include "output/PrtPreview.h"
#include "platform/widgets/FormUtils.h"

#include "TestSupport.h"
#include "gui/Form1Harness.h"
#include "gui/MainWindowFixture.h"
#include "gui/PixelCount.h"

#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <cups/cups.h>

using namespace testsupport;

namespace {

// Lines prefix1 .. prefixN joined by line breaks with no final break; Lines(48) fills the memo's
// 48-line limit exactly.
QString Lines(int count, const QString &prefix = QStringLiteral("line"))
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines.append(prefix + QString::number(i));
    return lines.join(u'\n');
}

} // namespace

// Each test builds its preview through makePreview on a hidden main window;
// captionsFromTheLanguageFile builds one per case, each replacing the last.
class PrintPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fortyEightLinesAndAFinalEmptyLineAreAccepted();
    void aFortyNinthLineIsUndoneWithTheCaret();
    void wrappedLinesCount();
    void pastingIsLimitedLikeTyping();
    void commentsComeBackWithAFinalLineBreak();
    void pageButtonsAndPictures();
    void xyWindowIsPageTwoWithoutSpectrum();
    void everyShowingStartsAfresh();
    void captionsFromTheLanguageFile();
    void noPrinter();

private:
    void makePreview();
    void setCaptures(bool spectrum, bool xy);
    void show();
    MainWindowFixture m_fixture;
    // Bound to the fixture's owner pointer and declared after m_fixture, since members are
    // initialised in declaration order.
    std::unique_ptr<TForm1> &m_form = m_fixture.owner();
    std::unique_ptr<TfrmPrtPreview> m_preview;
};

void PrintPreviewTest::init()
{
    m_fixture.setUp({.show = false});
}

void PrintPreviewTest::cleanup()
{
    // The preview goes first, while the main window passed to its constructor still exists.
    m_preview.reset();
    m_fixture.tearDown();
}

void PrintPreviewTest::makePreview()
{
    // A new preview per call, so captions read from the language file at construction come from
    // the current file.
    m_preview = std::make_unique<TfrmPrtPreview>(m_form.get());
    frmPrtPreview = m_preview.get();
}

void PrintPreviewTest::setCaptures(bool spectrum, bool xy)
{
    // Red main, green spectrum and blue XY, so a pixel of the preview picture tells which capture
    // is on the page.
    const QColor colours[3] = {Qt::red, Qt::green, Qt::blue};
    const QSize sizes[3] = {{1102, 586}, {706, 545}, {523, 549}};
    const bool valid[3] = {true, spectrum, xy};
    for (int i = 0; i < 3; ++i) {
        TCapture &c = m_form->FCapture[i];
        // Resetting drops the bitmap of an earlier call, so an invalid capture carries nothing
        // over.
        c = TCapture();
        c.Valid = valid[i];
        if (valid[i]) {
            c.Bitmap = QImage(sizes[i], QImage::Format_RGB32);
            c.Bitmap.fill(colours[i]);
            SetCapturePaperSize(c);
        }
    }
    // The page count is set before show: one page, two with one optional capture, three with both.
    m_preview->FPageCount = CapturePageCount(m_form->FCapture);
}

void PrintPreviewTest::show()
{
    m_preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    // The memo takes focus so that the key clicks of each test land in it.
    g_CommentMemo->setFocus();
}

void PrintPreviewTest::fortyEightLinesAndAFinalEmptyLineAreAccepted()
{
    makePreview();
    setCaptures(false, false);
    show();
    g_CommentMemo->SetText(Lines(48));
    QCOMPARE(g_CommentMemo->Text(), Lines(48));
    g_CommentMemo->moveCursor(QTextCursor::End);
    // A Return at the end of the 48 lines opens a 49th line that stays empty, which the limit
    // allows.
    QTest::keyClick(g_CommentMemo, Qt::Key_Return); // a 49th line, empty
    QCOMPARE(g_CommentMemo->Text(), Lines(48) + u'\n');
    // The empty final line counts as a display line of its own: 49 in all.
    QCOMPARE(g_CommentMemo->DisplayLines().size(), std::size_t(49));
}

void PrintPreviewTest::aFortyNinthLineIsUndoneWithTheCaret()
{
    makePreview();
    setCaptures(false, false);
    show();
    g_CommentMemo->SetText(Lines(48) + u'\n');
    g_CommentMemo->moveCursor(QTextCursor::End);
    // Any character on the 49th line is refused: the text is restored and the caret stays at the
    // end.
    QTest::keyClick(g_CommentMemo, Qt::Key_X); // a character on the 49th line
    QCOMPARE(g_CommentMemo->Text(), Lines(48) + u'\n');
    QCOMPARE(g_CommentMemo->SelStart(), int(g_CommentMemo->Text().size()));

    // A break in the middle is refused too, and the caret stays where it was.
    const int middle = int(Lines(10).size());
    // middle is the position just after line10, the end of the tenth line.
    g_CommentMemo->SetSelStart(middle);
    // Backspace removes the final 0 of line10, so the caret moves to middle - 1.
    QTest::keyClick(g_CommentMemo, Qt::Key_Backspace); // accepted: the caret moves back one
    QCOMPARE(g_CommentMemo->SelStart(), middle - 1);
    // Typing 0 puts the line back as it was and the caret returns to middle.
    QTest::keyClick(g_CommentMemo, Qt::Key_0);
    QCOMPARE(g_CommentMemo->SelStart(), middle);
    QTest::keyClick(g_CommentMemo, Qt::Key_Return);
    QCOMPARE(g_CommentMemo->Text(), Lines(48) + u'\n');
    QCOMPARE(g_CommentMemo->SelStart(), middle);
}

void PrintPreviewTest::wrappedLinesCount()
{
    makePreview();
    setCaptures(false, false);
    show();
    // One long line shows as several.
    const QString longLine = QStringLiteral("word ").repeated(200);
    // 200 words of five characters: 1000 characters on a single line.
    g_CommentMemo->SetText(longLine);
    const std::size_t wrapped = g_CommentMemo->DisplayLines().size();
    QVERIFY2(wrapped >= 3, qPrintable(QString::number(wrapped)));
    // Joining the wrapped pieces gives the line back unchanged, so wrapping neither drops nor adds
    // characters.
    QCOMPARE(g_CommentMemo->DisplayLineTexts().join(QString()), longLine);

    // With 47 lines above it, typing stops where the long line would wrap onto a 49th line.
    g_CommentMemo->SetText(Lines(47) + u'\n');
    g_CommentMemo->moveCursor(QTextCursor::End);
    // Typed one key at a time; typing stops once the next character would wrap onto a 49th line.
    QTest::keyClicks(g_CommentMemo, QStringLiteral("word ").repeated(40));
    const QString text = g_CommentMemo->Text();
    QVERIFY(text.startsWith(Lines(47) + u'\n'));
    const int typed = int(text.size() - (Lines(47).size() + 1));
    // Some, but not all 200, of the typed characters were kept.
    QVERIFY2(typed > 0 && typed < 200, qPrintable(QString::number(typed)));
    std::vector<DisplayLine> lines = g_CommentMemo->DisplayLines();
    // After the refused keys the memo holds exactly 48 counted display lines.
    QCOMPARE(CountedDisplayLines(lines), 48);
}

void PrintPreviewTest::pastingIsLimitedLikeTyping()
{
    makePreview();
    setCaptures(false, false);
    show();
    g_CommentMemo->SetText(QStringLiteral("kept"));
    g_CommentMemo->moveCursor(QTextCursor::End);
    // A break plus 48 lines after "kept" would make 49 lines, so the whole paste is refused and
    // the caret stays after the 4 characters of kept.
    QGuiApplication::clipboard()->setText(u'\n' + Lines(48, QStringLiteral("p")));
    g_CommentMemo->paste();
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("kept"));
    QCOMPARE(g_CommentMemo->SelStart(), 4);
    // A break plus 47 lines makes exactly 48, so this paste goes in whole.
    QGuiApplication::clipboard()->setText(u'\n' + Lines(47, QStringLiteral("p")));
    g_CommentMemo->paste();
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("kept\n") + Lines(47, QStringLiteral("p")));
}

void PrintPreviewTest::commentsComeBackWithAFinalLineBreak()
{
    makePreview();
    setCaptures(true, false);
    show();
    QTest::keyClicks(g_CommentMemo, QStringLiteral("abc"));
    m_preview->btnNext->click();
    QCOMPARE(g_CommentMemo->Text(), QString());
    QTest::keyClicks(g_CommentMemo, QStringLiteral("second"));
    m_preview->btnBack->click();
    // The comment is stored without the line break (checked below) and shown with one when its
    // page comes back.
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("abc\n"));
    QCOMPARE(m_preview->FPageComments[0], QStringList{QStringLiteral("abc")});
    m_preview->btnNext->click();
    QCOMPARE(g_CommentMemo->Text(), QStringLiteral("second\n"));
    // A full stored comment fits again when it comes back.
    g_CommentMemo->SetText(Lines(48));
    m_preview->btnBack->click();
    m_preview->btnNext->click();
    QCOMPARE(g_CommentMemo->Text(), Lines(48) + u'\n');
}

void PrintPreviewTest::pageButtonsAndPictures()
{
    makePreview();
    setCaptures(false, false);
    show();
    // With a single page both page buttons are greyed.
    QVERIFY(!m_preview->btnBack->isEnabled());
    QVERIFY(!m_preview->btnNext->isEnabled());
    // Closed before new captures are set, so the next show starts afresh with three pages.
    m_preview->close();

    setCaptures(true, true);
    show();
    QCOMPARE(m_preview->FCurPage, 1);
    QVERIFY(!m_preview->btnBack->isEnabled());
    QVERIFY(m_preview->btnNext->isEnabled());
    // The caption under the glyph: black on a button that works, greyed on one that does not.
    const auto captionPixels = [](QToolButton *button, const QColor &colour) {
        // The bottom 18 pixels of the button, where its caption is drawn.
        const QRect caption(0, button->height() - 18, button->width(), 18);
        return pixelsNear(button->grab().toImage(), colour, 16, caption);
    };
    QVERIFY(captionPixels(m_preview->btnNext, Qt::black) > 0);
    QCOMPARE(captionPixels(m_preview->btnBack, Qt::black), 0);
    QVERIFY(captionPixels(m_preview->btnBack, GreyedTextColour()) > 0);
    const QImage &picture = m_preview->FPreviewPicture;
    // The main picture of 1102x586 is drawn unscaled at (150, 50), so red covers x 150..1251 and y
    // 50..635, and x 149 and x 1252 are white.
    QCOMPARE(picture.size(), QSize(1280, 750));
    QCOMPARE(picture.pixelColor(150, 50), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(149, 50), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(150 + 1101, 50 + 585), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(150 + 1102, 50), QColor(Qt::white));

    struct Step {
        QToolButton *button;
        int page;
        bool back, next;
        QColor at;
        QColor beyond;
    };
    // The second sample, at (950, 630), lies inside the main picture but outside the spectrum (up
    // to 855, 594) and the XY picture, so white there shows that the earlier picture was cleared.
    const Step steps[] = {
        {m_preview->btnBack, 1, false, true, Qt::red, Qt::red}, // nothing on page 1
        {m_preview->btnNext, 2, true, true, Qt::green, Qt::white}, // the spectrum window
        {m_preview->btnNext, 3, true, false, Qt::blue, Qt::white},
        {m_preview->btnNext, 3, true, false, Qt::blue, Qt::white}, // nothing on the last page
        {m_preview->btnBack, 2, true, true, Qt::green, Qt::white}, // the old picture is cleared
    };
    for (const Step &s : steps) {
        s.button->click();
        QCOMPARE(m_preview->FCurPage, s.page);
        QCOMPARE(m_preview->btnBack->isEnabled(), s.back);
        QCOMPARE(m_preview->btnNext->isEnabled(), s.next);
        QCOMPARE(picture.pixelColor(150, 50), s.at);
        QCOMPARE(picture.pixelColor(150 + 800, 50 + 580), s.beyond);
    }
}

void PrintPreviewTest::xyWindowIsPageTwoWithoutSpectrum()
{
    makePreview();
    setCaptures(false, true);
    show();
    // Main and XY only: two pages.
    QCOMPARE(m_preview->FPageCount, 2);
    m_preview->btnNext->click();
    // The XY window, blue, is drawn on page 2 in place of the spectrum.
    QCOMPARE(m_preview->FPreviewPicture.pixelColor(150, 50), QColor(Qt::blue));
    QVERIFY(!m_preview->btnNext->isEnabled());
}

void PrintPreviewTest::everyShowingStartsAfresh()
{
    makePreview();
    setCaptures(true, false);
    show();
    QTest::keyClicks(g_CommentMemo, QStringLiteral("gone"));
    m_preview->btnNext->click();
    // CLOSE, from page 2.
    m_preview->btnCancel->click();
    QVERIFY(!m_preview->isVisible());
    // Closing releases the pictures and the comments.
    QVERIFY(m_form->FCapture[0].Bitmap.isNull());
    QVERIFY(m_form->FCapture[1].Bitmap.isNull());
    QVERIFY(m_preview->FPageComments.empty());

    setCaptures(true, false);
    show();
    QCOMPARE(m_preview->FCurPage, 1);
    QCOMPARE(g_CommentMemo->Text(), QString());
    // One comment slot per page of the new showing, both empty.
    QCOMPARE(m_preview->FPageComments.size(), std::size_t(2));
    m_preview->btnNext->click();
    m_preview->btnBack->click();
    // The comment typed before the close does not come back on page 2 either.
    QCOMPARE(g_CommentMemo->Text(), QString());
}

void PrintPreviewTest::captionsFromTheLanguageFile()
{
    // The language file is written to the temporary directory and rewritten for each case.
    const QString path = tempDir() + QStringLiteral("Deutsch.lang");
    struct Case {
        QByteArray section;
        QStringList captions;
    };
    // An empty C, a missing F and a complete section: only the complete one gives every caption
    // from the file, the first keeps A and B, and the second keeps none.
    const Case cases[] = {
        {"A=Drucker\r\nB=DRUCKEN\r\nC=\r\nD=ZURUECK\r\nE=WEITER\r\nF=Kommentar\r\n",
         {"Drucker", "DRUCKEN", "CLOSE", "BACK", "NEXT", "Comment"}},
        {"A=Drucker\r\nB=DRUCKEN\r\nC=SCHLIESSEN\r\nD=ZURUECK\r\nE=WEITER\r\n",
         {"Printer", "PRINT", "CLOSE", "BACK", "NEXT", "Comment"}},
        {"A=Drucker\r\nB=DRUCKEN\r\nC=SCHLIESSEN\r\nD=ZURUECK\r\nE=WEITER\r\nF=Kommentar\r\n",
         {"Drucker", "DRUCKEN", "SCHLIESSEN", "ZURUECK", "WEITER", "Kommentar"}},
    };
    for (const Case &c : cases) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[PRTPREVIEW_FORM]\r\n" + c.section);
        file.close();
        // Set before makePreview, because the captions are compared right after construction,
        // without showing the preview.
        m_form->FLanguageFile = path;
        makePreview();
        const QStringList shown = {m_preview->GroupBox1->title(), m_preview->btnPrint->text(),
                                   m_preview->btnCancel->text(),  m_preview->btnBack->text(),
                                   m_preview->btnNext->text(),    m_preview->lblComment->text()};
        QCOMPARE(shown, c.captions);
    }
}

void PrintPreviewTest::noPrinter()
{
    // A print system that cannot be reached lists no printer.
    cupsSetServer("/nonexistent/veltra-test.sock");
    makePreview();
    setCaptures(true, true);
    show();
    // nullptr restores the default server once the preview has been shown, so later code sees the
    // usual print system.
    cupsSetServer(nullptr);
    QCOMPARE(m_preview->lblPrinterInfo->text(), QString());
    QVERIFY(!m_preview->btnPrint->isEnabled());
    QVERIFY(!m_preview->btnBack->isEnabled());
    QVERIFY(!m_preview->btnNext->isEnabled());
    QVERIFY(m_preview->btnCancel->isEnabled());
}

QTEST_MAIN(PrintPreviewTest)
#include "PrintPreviewTest.moc"
