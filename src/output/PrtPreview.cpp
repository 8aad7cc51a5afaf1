/*
 * Builds the preview dialog's fixed layout, tracks the page shown and one comment per page, and
 * routes button and key presses. A non-spontaneous show resets to page 1 with one empty comment
 * per page. Every activation reads the printer through QPrinterInfo and redraws the current
 * capture. Paging stores the memo into FPageComments for the page being left before loading the
 * next page's comment, so the single memo edits one page at a time. Closing drops the captures'
 * bitmaps and all comments.
 */
#include "output/PrtPreview.h"

#include "common/Locale.h"
#include "common/MyTables.h"
#include "mainwindow/core/MainWindowLink.h"
#include "output/ProMemo.h"
#include "output/core/CaptureRecord.h"
#include "output/core/PreviewRules.h"
#include "platform/IniFile.h"
#include "platform/widgets/CaptionApplier.h"
#include "platform/widgets/FormUtils.h"
#include "platform/widgets/Pictures.h"
#include "settings/core/LanguageSections.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QToolButton>

#include <memory>

TfrmPrtPreview *frmPrtPreview = nullptr;
TProMemo *g_CommentMemo = nullptr;
int TfrmPrtPreview::s_PrintResolution = 0;

namespace {

const QColor kFormGrey(0x4C, 0x4C, 0x4C);
constexpr int kFormWidth = 1024;
constexpr int kFormHeight = 768;
constexpr int kPreviewWidth = 1280;
constexpr int kPreviewHeight = 750;
// The capture is painted at this offset into the white 1280x750 preview picture.
const QPoint kPictureOrigin(150, 50);

QFont FormFont(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Text colour goes to both WindowText and ButtonText, and background to both Window and Button.
// opaque decides whether the widget fills that background itself.
void SetColours(QWidget *widget, const QColor &text, const QColor &background, bool opaque)
{
    QPalette pal = widget->palette();
    setEnabledTextColour(pal, QPalette::WindowText, text);
    setEnabledTextColour(pal, QPalette::ButtonText, text);
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::Button, background);
    widget->setPalette(pal);
    widget->setAutoFillBackground(opaque);
}

} // namespace

TfrmPrtPreview::TfrmPrtPreview(QWidget *parent) : QDialog(parent)
{
    FormCreate();
}

TfrmPrtPreview::~TfrmPrtPreview()
{
    FormDestroy();
    if (frmPrtPreview == this)
        frmPrtPreview = nullptr;
}

void TfrmPrtPreview::CreateComponents()
{
    setObjectName(QStringLiteral("frmPrtPreview"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kFormWidth, kFormHeight);
    setFont(FormFont(QStringLiteral("Tahoma"), 11));
    SetColours(this, Qt::white, kFormGrey, true);

    imgHeadPanel = new QLabel(this);
    imgHeadPanel->setObjectName(QStringLiteral("imgHeadPanel"));
    const QImage head = Picture(QStringLiteral("preview-head"));
    // The head panel takes the full form width and the height of its picture.
    imgHeadPanel->setGeometry(0, 0, kFormWidth, head.height());
    imgHeadPanel->setPixmap(QPixmap::fromImage(head));

    GroupBox1 = new QGroupBox(QStringLiteral("Printer"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(12, 32, 316, 66);
    GroupBox1->setFont(FormFont(QStringLiteral("Tahoma"), 12, true));
    SetColours(GroupBox1, Qt::white, kFormGrey, true);
    lblPrinterInfo = new QLabel(GroupBox1);
    lblPrinterInfo->setObjectName(QStringLiteral("lblPrinterInfo"));
    lblPrinterInfo->setGeometry(28, 28, 280, 20);
    lblPrinterInfo->setFont(FormFont(QStringLiteral("Tahoma"), 15));
    SetColours(lblPrinterInfo, Qt::white, kFormGrey, true);

    btnPrint = MakeButton("btnPrint", QStringLiteral("PRINT"), QStringLiteral("glyph-print"), 334);
    btnCancel = MakeButton("btnCancel", QStringLiteral("CLOSE"), QStringLiteral("glyph-close"), 408);
    btnBack = MakeButton("btnBack", QStringLiteral("BACK"), QStringLiteral("glyph-back"), 480);
    btnNext = MakeButton("btnNext", QStringLiteral("NEXT"), QStringLiteral("glyph-next"), 552);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmPrtPreview::btnPrintClick);
    connect(btnCancel, &QToolButton::clicked, this, &TfrmPrtPreview::btnCancelClick);
    connect(btnBack, &QToolButton::clicked, this, &TfrmPrtPreview::btnBackClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmPrtPreview::btnNextClick);

    scbox = new QScrollArea(this);
    scbox->setObjectName(QStringLiteral("scbox"));
    scbox->setGeometry(12, 120, 1000, 500);
    // Created without a parent; setWidget below hands it to the scroll area.
    imgPreview = new QLabel;
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setFixedSize(kPreviewWidth, kPreviewHeight);
    // Larger than the 1000x500 scroll area, so the page scrolls in both directions.
    FPreviewPicture = QImage(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
    FPreviewPicture.fill(Qt::white);
    imgPreview->setPixmap(QPixmap::fromImage(FPreviewPicture));
    scbox->setWidget(imgPreview);

    lblComment = new QLabel(QStringLiteral("Comment"), this);
    lblComment->setObjectName(QStringLiteral("lblComment"));
    lblComment->move(49, 632);
    lblComment->setFont(FormFont(QStringLiteral("Tahoma"), 13));
    SetColours(lblComment, Qt::white, kFormGrey, false);
    // Sized after its font is set, so the label fits its caption.
    lblComment->adjustSize();
}

QToolButton *TfrmPrtPreview::MakeButton(const char *name, const QString &caption, const QString &glyph, int left)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    // All four buttons share top, width and height; only the left edge differs.
    button->setGeometry(left, 41, 65, 57);
    button->setText(caption);
    button->setIcon(QIcon(QPixmap::fromImage(Picture(glyph))));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SetColours(button, Qt::black, QColor(0xF0, 0xF0, 0xF0), false);
    return button;
}

void TfrmPrtPreview::FormCreate()
{
    CreateComponents();
    // A default count only; the capture sets the real count before each showing.
    FPageCount = 3;
    ApplyCaptions();
    FFontName = QStringLiteral("Tahoma");
    // Width follows the scroll area: 1000 - 80 = 920 pixels.
    g_CommentMemo = new TProMemo(this);
    g_CommentMemo->setGeometry(50, 650, scbox->width() - 80, 100);
    g_CommentMemo->FPrintIndent = kCommentPrintIndent;
    g_CommentMemo->setTabChangesFocus(true);
    g_CommentMemo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    g_CommentMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(FFontName);
    memoFont.setPointSize(10);
    g_CommentMemo->setFont(memoFont);
    // The default printer is taken only when at least one printer is listed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        FPrinterDevice = QPrinterInfo::defaultPrinterName();
    RestorePosition();
}

void TfrmPrtPreview::ApplyCaptions()
{
    // With no main window the language file name is empty.
    LocalizePrintPreview(this, MainWindowLink() != nullptr ? MainWindowLink()->View().FLanguageFile : QString(),
                         QStringLiteral("PRTPREVIEW_FORM"));
}

void TfrmPrtPreview::RestorePosition()
{
    CenterFormOnScreen(this);
}

void TfrmPrtPreview::RefreshFromState()
{
    // The picture is cleared first, so a page without a capture stays white.
    ClearPreview();
    DrawPreviewPage();
}

void TfrmPrtPreview::FormDestroy()
{
    // The global is nulled so nothing reaches the deleted memo through it.
    delete g_CommentMemo;
    g_CommentMemo = nullptr;
}

void TfrmPrtPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows from the window system skip the reset, so the page shown and the comments
    // survive.
    if (event->spontaneous())
        return;
    FormShow();
    // The window becomes the active one as it is shown; a window manager may or may not say so.
    FormActivate();
}

void TfrmPrtPreview::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        FormActivate();
}

void TfrmPrtPreview::FormShow()
{
    FCurPage = 1;
    g_CommentMemo->SetText(QString());
    btnBack->setEnabled(false);
    btnNext->setEnabled(FPageCount > 1);
    // One empty comment per page; a negative count gives none.
    FPageComments.assign(static_cast<std::size_t>(std::max(FPageCount, 0)), QStringList());
}

void TfrmPrtPreview::FormActivate()
{
    // FormActivate does not run inside itself; an activation arriving while one is in progress is
    // ignored.
    if (m_activating)
        return;
    m_activating = true;
    // With no printer listed only CLOSE stays usable; paging is disabled too.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        lblPrinterInfo->clear();
        btnPrint->setEnabled(false);
        btnCancel->setEnabled(true);
        btnBack->setEnabled(false);
        btnNext->setEnabled(false);
    } else if (ReadCurrentPrinter()) {
        lblPrinterInfo->setText(FPrinterDevice);
        // PRINT needs a non-empty device name in the box.
        btnPrint->setEnabled(!lblPrinterInfo->text().isEmpty());
    } else {
        lblPrinterInfo->clear();
        btnPrint->setEnabled(false);
    }
    RefreshFromState();
    m_activating = false;
}

void TfrmPrtPreview::ClearPreview()
{
    FPreviewPicture.fill(Qt::white);
    imgPreview->setPixmap(QPixmap::fromImage(FPreviewPicture));
}

void TfrmPrtPreview::DrawPreviewPage()
{
    if (MainWindowLink() == nullptr)
        return;
    const TCaptures &captures = MainWindowLink()->Captures();
    // A negative index means no capture belongs to this page, so the preview stays white.
    const int index = CaptureOfPage(captures, FCurPage);
    if (index < 0)
        return;
    const QImage &picture = captures[static_cast<std::size_t>(index)].Bitmap;
    if (picture.isNull())
        return;
    {
        // The painter is scoped so it has finished before the picture is converted for display.
        QPainter painter(&FPreviewPicture);
        painter.drawImage(kPictureOrigin, picture);
    }
    imgPreview->setPixmap(QPixmap::fromImage(FPreviewPicture));
}

void TfrmPrtPreview::StoreComment()
{
    // Pages count from 1. A page of 0 wraps to a huge index, which the size check then skips.
    const std::size_t index = static_cast<std::size_t>(FCurPage - 1);
    if (index < FPageComments.size())
        FPageComments[index] = CommentLinesFromText(g_CommentMemo->Text());
}

void TfrmPrtPreview::LoadComment()
{
    const std::size_t index = static_cast<std::size_t>(FCurPage - 1);
    // Pages with no stored comment get an empty memo.
    g_CommentMemo->SetText(index < FPageComments.size() ? CommentTextFromLines(FPageComments[index]) : QString());
}

void TfrmPrtPreview::TurnTo(int page)
{
    // The memo is stored before FCurPage changes; otherwise it would land on the new page.
    StoreComment();
    FCurPage = page;
    LoadComment();
    const PageButtons buttons = PageButtonsAfterPaging(FCurPage, FPageCount);
    btnBack->setEnabled(buttons.Back);
    btnNext->setEnabled(buttons.Next);
    RefreshFromState();
    // Repaints the memo's viewport after its text has been replaced.
    g_CommentMemo->viewport()->update();
}

void TfrmPrtPreview::btnBackClick()
{
    // BACK and NEXT do nothing at the first and last page, even when called directly.
    if (FCurPage != 1)
        TurnTo(FCurPage - 1);
}

void TfrmPrtPreview::btnNextClick()
{
    if (FCurPage < FPageCount)
        TurnTo(FCurPage + 1);
}

void TfrmPrtPreview::btnCancelClick()
{
    close();
}

void TfrmPrtPreview::SetButtonsEnabled(bool enable)
{
    // Only direct children are searched, and names missing from PrtPreviewNames are skipped.
    for (const QString &name : PrtPreviewNames)
        if (auto *button = findChild<QToolButton *>(name, Qt::FindDirectChildrenOnly))
            button->setEnabled(enable);
}

void TfrmPrtPreview::btnPrintClick()
{
    SetButtonsEnabled(false);
    StoreComment();
    // PrintPages rewrites the memo once per page, so the text on screen is saved here and put back
    // afterwards.
    const QString memoText = g_CommentMemo->Text();
    PrintPages();
    g_CommentMemo->SetText(memoText);
    // With one page, BACK and NEXT stay disabled from the SetButtonsEnabled(false) call above.
    if (FPageCount >= 2) {
        const PageButtons buttons = PageButtonsAfterPrint(FCurPage, FPageCount);
        btnBack->setEnabled(buttons.Back);
        btnNext->setEnabled(buttons.Next);
    }
    btnPrint->setEnabled(true);
    btnCancel->setEnabled(true);
    g_CommentMemo->viewport()->update();
}

void TfrmPrtPreview::done(int result)
{
    // Runs on every route through done, so accept, reject and close all release the bitmaps and
    // comments.
    FormClose();
    QDialog::done(result);
}

void TfrmPrtPreview::FormClose()
{
    if (MainWindowLink() != nullptr)
        for (TCapture &capture : MainWindowLink()->Captures()) capture.Bitmap = QImage();
    FPageComments.clear();
}

void TfrmPrtPreview::keyPressEvent(QKeyEvent *event)
{
    // Enter acts on the button that has the focus; PRINT, the default button, when none has it.
    // CLOSE is the cancel button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        QToolButton *button = btnPrint;
        // A focused tool button counts only if it is a direct child of the dialog; otherwise Enter
        // goes to PRINT.
        if (auto *focused = qobject_cast<QToolButton *>(focusWidget()); focused != nullptr && focused->parent() == this)
            button = focused;
        // A disabled target ignores Enter, and so does Escape with CLOSE disabled.
        if (button->isEnabled())
            button->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (btnCancel->isEnabled())
            btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmPrtPreview::LocalizePrintPreview(QWidget *form, const QString &languageFile, const QString &section)
{
    const std::shared_ptr<const IniFile> language = ParsedLanguageFile(languageFile);
    // Without a parsed language file the captions stay as CreateComponents set them.
    if (!language)
        return;
    // The preview's label shows its caption as it is: "&" is no accelerator mark there.
    CaptionApplier(*form, {.AcceleratorLabels = false}).Apply(PrtPreviewSectionTexts(*language, section));
}
