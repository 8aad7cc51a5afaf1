// The printer of the print preview and the printing of all pages as one job.
#include "output/PrtPreview.h"

#include "common/Locale.h"
#include "mainwindow/core/MainWindowLink.h"
#include "output/PrintSubmit.h"
#include "output/ProMemo.h"
#include "output/core/PrintPages.h"
#include "platform/widgets/MessageBox.h"

#include <QDateTime>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace {

void ShowPrintFailed(QWidget *parent)
{
    // One message covers every failure: no usable printer, no PDF, or a refused job.
    ShowMessageBox(parent, GetMsg(QStringLiteral("CAPT0001")), GetMsg(QStringLiteral("MSGE0400")), 2);
}

// FCurPage steps through the pages while they are laid out and goes back in every case.
class PageRestorer {
public:
    // FCurPage is saved at construction and restored at destruction, so laying out pages cannot
    // leave another page current.
    explicit PageRestorer(TfrmPrtPreview &form) : m_form(form) { m_form.FSavedPage = m_form.FCurPage; }
    ~PageRestorer() { m_form.FCurPage = m_form.FSavedPage; }
    PageRestorer(const PageRestorer &) = delete;
    PageRestorer &operator=(const PageRestorer &) = delete;

private:
    TfrmPrtPreview &m_form;
};

} // namespace

bool TfrmPrtPreview::ReadCurrentPrinter()
{
    // An empty device falls back to the system default printer.
    if (FPrinterDevice.isEmpty())
        FPrinterDevice = QPrinterInfo::defaultPrinterName();
    FPrinterDriver.clear();
    FPrinterPort.clear();
    const QPrinterInfo info = QPrinterInfo::printerInfo(FPrinterDevice);
    // True only when there is a name and QPrinterInfo finds that printer.
    FPrinterDevMode = !FPrinterDevice.isEmpty() && !info.isNull();
    if (FPrinterDevMode) {
        FPrinterDriver = info.makeAndModel();
        FPrinterPort = info.location();
    }
    return FPrinterDevMode;
}

void TfrmPrtPreview::PrintPages()
{
    if (!ReadCurrentPrinter()) {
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
            // These are the lines as wrapped at the memo's width, so the print breaks lines where
            // the screen does.
            return g_CommentMemo->DisplayLineTexts();
        };
        // The layout calls displayLines once per page, which moves FCurPage; the restorer's scope
        // ends right after this.
        layout =
            LayOutPrintPages(MainWindowLink()->Captures(), imgHeadPanel->pixmap().toImage(), g_CommentMemo->FMaxLines,
                             g_CommentMemo->FPrintIndent, displayLines, [] { return QDateTime::currentDateTime(); });
    }

    const QString title = PrintJobTitle(QDateTime::currentDateTime());
    // The font size follows the height of the layout frame.
    const QFont font = PrintFont(FFontName, layout.Frame.h);
    const bool printed = SubmitPages(
        title,
        [&](QPainter &painter, int index) {
            DrawPrintedPage(painter, layout, layout.Pages[static_cast<std::size_t>(index)], font);
        },
        static_cast<int>(layout.Pages.size()));
    if (!printed)
        ShowPrintFailed(this);
}

bool TfrmPrtPreview::SubmitPages(const QString &title, const std::function<void(QPainter &, int)> &drawPage,
                                 int pageCount)
{
    // QTemporaryDir deletes the folder and the PDF when the function returns, after submission.
    QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString pdf = folder.filePath(title + QStringLiteral(".pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setDocName(title);
        printer.setCreator(QStringLiteral("VELTRASCAN"));
        int resolution = s_PrintResolution;
        if (resolution <= 0) {
            // Unless the test seam sets a resolution, the selected printer's own high-resolution
            // value is used.
            const QPrinter device(QPrinterInfo::printerInfo(FPrinterDevice), QPrinter::HighResolution);
            resolution = device.resolution();
        }
        printer.setResolution(resolution);
        // Full page with zero margins: drawing coordinates start at the paper's edge.
        printer.setFullPage(true);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        // drawPage works in layout units, kLayoutPageWidth across one page; this scale maps them
        // to the printer's pixel width.
        const double scale = static_cast<double>(printer.width()) / kLayoutPageWidth;
        for (int i = 0; i < pageCount; ++i) {
            // Every page after the first needs a new sheet. If that fails, the painter is ended
            // and nothing is submitted.
            if (i > 0 && !printer.newPage()) {
                painter.end();
                return false;
            }
            painter.save();
            painter.scale(scale, scale);
            drawPage(painter, i);
            painter.restore();
        }
        if (!painter.end())
            return false;
    }
    QString error;
    // Any positive job number counts as success; the error text is not used.
    return SubmitPrintFile(FPrinterDevice, pdf, title, &error) > 0;
}
