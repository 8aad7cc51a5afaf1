/*
 * Sets up a private print queue whose jobs land as PDF files in a test folder, and reads those
 * files back with command-line PDF tools. The constructor checks that the print system runs,
 * writes the queue's configuration, adds the queue and only then sets PRINTER and ok. Each failure
 * stores a reason and stops there. The destructor removes the queue only when it was fully added,
 * and deletes the configuration file whenever it was created.
 */
#include "gui/PdfQueue.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace testsupport {

namespace {

// Stdout and stderr are merged into one channel, so a failing command's message also reaches
// `output`. The result is false when the program runs past 60 s, crashes or exits non-zero.
bool run(const QString &program, const QStringList &args, QString *output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return false;
    if (output != nullptr)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

PdfQueue::PdfQueue()
{
    // The process id keeps two test processes on one machine from sharing a queue.
    m_name = QStringLiteral("veltra-test-%1").arg(QCoreApplication::applicationPid());
    m_dir = tempDir() + QStringLiteral("pdf");
    QDir().mkpath(m_dir);
    QFile::setPermissions(m_dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                              QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                              QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    QString out;
    // A failing call and any answer without "is running" both count as the print system not
    // running.
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out) || !out.contains(QStringLiteral("is running"))) {
        m_why = QStringLiteral("the print system is not running");
        return;
    }
    // A cups-pdf:/<name> queue reads its settings from /etc/cups/cups-pdf-<name>.conf.
    m_conf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_name);
    QFile conf(m_conf);
    if (!conf.open(QIODevice::WriteOnly)) {
        m_why = QStringLiteral("cannot write ") + m_conf;
        m_conf.clear();
        return;
    }
    conf.write(QStringLiteral("Out %1\nAnonDirName %1\n").arg(m_dir).toLocal8Bit());
    conf.close();
    // -E enables the queue and lets it accept jobs as soon as it is added.
    if (!run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), m_name, QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + m_name,
              QStringLiteral("-m"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"),
              // pdftocairo keeps the fonts, so the text can be read back
              QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo"), QStringLiteral("-E")},
             &out)) {
        m_why = QStringLiteral("lpadmin: ") + out;
        return;
    }
    // Set only after the queue exists, so a failed set-up never changes where the process prints.
    qputenv("PRINTER", m_name.toLocal8Bit());
    m_ok = true;
}

PdfQueue::~PdfQueue()
{
    if (m_ok) {
        run(QStringLiteral("cancel"), {QStringLiteral("-a"), m_name});
        run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name});
        qunsetenv("PRINTER");
    }
    if (!m_conf.isEmpty())
        QFile::remove(m_conf);
}

bool PdfQueue::setAccepting(bool accepting)
{
    return run(accepting ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"), {m_name});
}

QStringList PdfQueue::waitForPdfs(int count)
{
    // Oldest first: Time sorts newest first, and Reversed turns that order around.
    auto pdfs = [this] {
        QDir dir(m_dir);
        QStringList list;
        for (const QFileInfo &info :
             dir.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            list.append(info.absoluteFilePath());
        return list;
    };
    auto pending = [this] {
        QString out;
        run(QStringLiteral("lpstat"), {QStringLiteral("-o"), m_name}, &out);
        return !out.trimmed().isEmpty();
    };
    // Polls every 100 ms for 600 rounds, at least a minute in all, while qWait keeps the event
    // loop running. On success the files are listed again, so the returned list includes any
    // written during the job check.
    for (int i = 0; i < 600; ++i) {
        if (pdfs().size() >= count && !pending())
            return pdfs();
        QTest::qWait(100);
    }
    return QStringList();
}

void PdfQueue::removePdfs()
{
    QDir dir(m_dir);
    for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files)) dir.remove(name);
}

// Waits up to 60 s and returns whatever standard output exists, which is empty when the tool
// cannot start; the exit status plays no part.
QByteArray runPdfTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

int pdfPageCount(const QString &pdf)
{
    const QString info = QString::fromUtf8(runPdfTool(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfTitle(const QString &pdf)
{
    const QString info = QString::fromUtf8(runPdfTool(QStringLiteral("pdfinfo"), {pdf}));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

QString pdfPageText(const QString &pdf, int page)
{
    const QString p = QString::number(page);
    return QString::fromUtf8(runPdfTool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-f"), p, QStringLiteral("-l"), p, pdf, QStringLiteral("-")}));
}

QImage pdfPageImage(const QString &pdf, int page, int dpi)
{
    const QString p = QString::number(page);
    const QString prefix = tempDir() + QStringLiteral("page");
    // -singlefile drops the page-number suffix, so the image lands exactly at prefix plus ".png"
    // and each call overwrites it.
    runPdfTool(QStringLiteral("pdftoppm"),
               {QStringLiteral("-f"), p, QStringLiteral("-l"), p, QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

double pdfWordTop(const QString &pdf, int page, const QString &word)
{
    const QString p = QString::number(page);
    const QString html = QString::fromUtf8(runPdfTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-f"), p, QStringLiteral("-l"), p, pdf, QStringLiteral("-")}));
    // Group 1 is yMin and group 2 is the word's text, which is compared exactly. For example,
    // yMin="72.5" around "Total" gives 72.5 for "Total".
    const QRegularExpression re(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2) == word)
            return m.captured(1).toDouble();
    }
    return -1;
}

} // namespace testsupport
