// The printer of the print preview and the printing of all pages as one job. The print system is
// asked on threads of their own (output/PrintServer.h); the window takes the answers as they come.
#include "output/PrtPreview.h"

#include "common/Locale.h"
#include "mainwindow/core/MainWindowLink.h"
#include "output/ProMemo.h"
#include "output/core/PrintPages.h"
#include "platform/DetachedJob.h"
#include "platform/widgets/MessageBox.h"

#include <QDateTime>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The resolution of the printed pages, in pixels per inch, unless a test sets one.
constexpr int kPrintResolution = 1200;

void ShowPrintFailed(QWidget *parent)
{
    ShowMessageBox(parent, GetMsg(QStringLiteral("CAPT0001")), GetMsg(QStringLiteral("MSGE0400")), 2);
}

std::string Local8Bit(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

QString FromLocal8Bit(const std::string &text)
{
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

// FCurPage steps through the pages while they are laid out and goes back in every case.
class PageRestorer {
public:
    explicit PageRestorer(TfrmPrtPreview &form) : m_form(form) { m_form.FSavedPage = m_form.FCurPage; }
    ~PageRestorer() { m_form.FCurPage = m_form.FSavedPage; }
    PageRestorer(const PageRestorer &) = delete;
    PageRestorer &operator=(const PageRestorer &) = delete;

private:
    TfrmPrtPreview &m_form;
};

} // namespace

void TfrmPrtPreview::AskPrintSystem()
{
    if (m_asking) {
        m_askAgain = true;
        return;
    }
    const PrintServer server = CurrentPrintServer();
    const std::string device = Local8Bit(FPrinterDevice);
    m_asking = StartDetachedJob<PrinterAnswer>(
        m_printerMailbox, [server, device] { return AskPrinter(server, device); },
        [this](const PrinterAnswer &answer) { PrinterAnswered(answer); });
}

void TfrmPrtPreview::PrinterAnswered(const PrinterAnswer &answer)
{
    m_asking = false;
    // The first answer that lists any printer selects the default one.
    if (answer.Listed && FPrinterDevice.isEmpty())
        FPrinterDevice = FromLocal8Bit(answer.Device);
    m_printerAnswer = answer;
    // An answer older than the latest activation, or about another printer, waits for the next.
    if (m_askAgain || (answer.Listed && FromLocal8Bit(answer.Device) != FPrinterDevice)) {
        m_askAgain = false;
        AskPrintSystem();
        return;
    }
    if (isVisible())
        ShowPrinter();
}

void TfrmPrtPreview::ShowPrinter()
{
    if (m_printing)
        return; // PRINT's click enables the buttons again when the job is done
    if (!m_printerAnswer) {
        // No answer yet: the printer box empty and PRINT disabled; paging goes on.
        lblPrinterInfo->clear();
        btnPrint->setEnabled(false);
        return;
    }
    if (!m_printerAnswer->Listed) {
        lblPrinterInfo->clear();
        btnPrint->setEnabled(false);
        btnCancel->setEnabled(true);
        btnBack->setEnabled(false);
        btnNext->setEnabled(false);
        return;
    }
    TakePrinterFields(*m_printerAnswer);
    if (FPrinterDevMode)
        lblPrinterInfo->setText(FPrinterDevice);
    else
        lblPrinterInfo->clear();
    btnPrint->setEnabled(!lblPrinterInfo->text().isEmpty());
}

void TfrmPrtPreview::TakePrinterFields(const PrinterAnswer &answer)
{
    FPrinterDevMode = answer.HasSettings && !FPrinterDevice.isEmpty() && FromLocal8Bit(answer.Device) == FPrinterDevice;
    FPrinterDriver = FPrinterDevMode ? FromLocal8Bit(answer.MakeAndModel) : QString();
    FPrinterPort = FPrinterDevMode ? FromLocal8Bit(answer.Location) : QString();
}

void TfrmPrtPreview::PrintPages()
{
    // The printer as the latest answer showed it; the job looks it up again.
    if (!FPrinterDevMode) {
        ShowPrintFailed(this);
        return;
    }

    TPrintLayout layout;
    {
        PageRestorer restore(*this);
        auto displayLines = [this](int page) {
            FCurPage = page;
            const std::size_t index = static_cast<std::size_t>(page - 1);
            if (page > 1)
                g_CommentMemo->SetText(QString());
            g_CommentMemo->SetText(index < FPageComments.size() ? CommentTextFromLines(FPageComments[index])
                                                                : QString());
            return g_CommentMemo->DisplayLineTexts();
        };
        layout =
            LayOutPrintPages(MainWindowLink()->Captures(), imgHeadPanel->pixmap().toImage(), g_CommentMemo->FMaxLines,
                             g_CommentMemo->FPrintIndent, displayLines, [] { return QDateTime::currentDateTime(); });
    }

    const QString title = PrintJobTitle(QDateTime::currentDateTime());
    const QFont font = PrintFont(FFontName, layout.Frame.h);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(title + QStringLiteral(".pdf"));
    const bool written = folder.isValid() &&
        WritePages(
                             pdf, title,
                             [&](QPainter &painter, int index) {
                                 DrawPrintedPage(painter, layout, layout.Pages[static_cast<std::size_t>(index)], font);
                             },
                             static_cast<int>(layout.Pages.size()));
    if (!written) {
        ShowPrintFailed(this);
        return;
    }
    const std::optional<PrintJobOutcome> outcome = SubmitPages(pdf, title);
    if (!outcome)
        return; // the program is ending
    TakePrinterFields(outcome->Printer);
    if (outcome->Job <= 0)
        ShowPrintFailed(this);
}

bool TfrmPrtPreview::WritePages(const QString &pdf, const QString &title,
                                const std::function<void(QPainter &, int)> &drawPage, int pageCount)
{
    QPdfWriter writer(pdf);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("VELTRASCAN"));
    writer.setResolution(s_PrintResolution > 0 ? s_PrintResolution : kPrintResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double scale = static_cast<double>(writer.width()) / kLayoutPageWidth;
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0 && !writer.newPage()) {
            painter.end();
            return false;
        }
        painter.save();
        painter.scale(scale, scale);
        drawPage(painter, i);
        painter.restore();
    }
    return painter.end();
}

// The print system takes the job on a thread of its own while the window goes on drawing (its buttons
// stay disabled meanwhile). No outcome when the program ends first.
std::optional<PrintJobOutcome> TfrmPrtPreview::SubmitPages(const QString &pdf, const QString &title)
{
    const PrintServer server = CurrentPrintServer();
    const std::string device = Local8Bit(FPrinterDevice);
    const std::string file = Local8Bit(pdf);
    const std::string jobTitle = Local8Bit(title);
    std::optional<PrintJobOutcome> outcome;
    QEventLoop wait;
    const auto mailbox = std::make_shared<JobMailbox>(&wait);
    const bool started = StartDetachedJob<PrintJobOutcome>(
        mailbox, [=] { return PrintFileOn(server, device, file, jobTitle); },
        [&](const PrintJobOutcome &done) {
            outcome = done;
            wait.quit();
        });
    if (!started) {
        PrintJobOutcome failed; // not printed; the printer stays as it was known
        failed.Printer =
            PrinterAnswer{true, device, FPrinterDevMode, Local8Bit(FPrinterDriver), Local8Bit(FPrinterPort)};
        return failed;
    }
    wait.exec();
    mailbox->Close();
    return outcome;
}
