#pragma once
// A print queue of the test's own that writes every job as a PDF file into a fresh folder, made the
// default printer of this test process (PRINTER). Needs a running print system (scripts/
// start-test-services) and the right to add queues; `ok()` is false otherwise.
#include <QImage>
#include <QString>
#include <QStringList>

namespace testsupport {

class PdfQueue {
public:
    PdfQueue();
    ~PdfQueue();
    PdfQueue(const PdfQueue &) = delete;
    PdfQueue &operator=(const PdfQueue &) = delete;

    bool ok() const { return m_ok; }
    QString why() const { return m_why; }
    const QString &name() const { return m_name; }

    // Refuses (false) or accepts (true) new jobs, as an administrator would.
    bool setAccepting(bool accepting);
    // Waits until `count` PDF files are there and no job of the queue is pending; their paths, oldest
    // first (empty on time-out).
    QStringList waitForPdfs(int count);
    void removePdfs();

private:
    QString m_name;
    QString m_dir;
    QString m_conf;
    bool m_ok = false;
    QString m_why;
};

// Runs a poppler tool (pdfinfo, pdftotext, pdftoppm) and returns its standard output.
QByteArray runPdfTool(const QString &tool, const QStringList &args);
// "Pages:" and "Title:" of pdfinfo.
int pdfPageCount(const QString &pdf);
QString pdfTitle(const QString &pdf);
// The text of one page (1-based) in reading order.
QString pdfPageText(const QString &pdf, int page);
// One page rendered at `dpi`.
QImage pdfPageImage(const QString &pdf, int page, int dpi);
// The top (in points from the page top) of the first word equal to `word` on the page; -1 when absent.
double pdfWordTop(const QString &pdf, int page, const QString &word);

} // namespace testsupport
