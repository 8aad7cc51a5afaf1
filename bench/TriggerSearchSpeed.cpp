// Trigger search throughput of the real main window over a recording without any crossing,
// against reading the same file in plain 2 KiB blocks in the same run.
// Usage: bench_TriggerSearchSpeed [pairs] [file]   (default 2^29 pairs = 1 GiB of samples; the
// file is made with make-recording when missing and kept for the next run)
// Targets: search at least 1 GB/s and at least a quarter of the plain 2 KiB-read throughput.
#include "OpenInWindow.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "mainwindow/core/TriggerScan.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

#include <cstdio>
#include <vector>

namespace {

// Bytes before the samples. Both the plain reads and the scanner start here, and a file of N pairs
// is expected to be kHeader + 2 N bytes long.
constexpr qint64 kHeader = 72;

// Times sequential 2 KiB reads from the first sample to the end of the file and reports the bytes
// read through `bytes`. It returns -1 without touching `bytes` when the file cannot be opened.
double plainReadSeconds(const QString &path, qint64 &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    f.seek(kHeader);
    char block[2048];
    bytes = 0;
    QElapsedTimer t;
    t.start();
    for (;;) {
        const qint64 got = f.read(block, sizeof block);
        // A read of zero at the end of the file, or -1 on an error, ends the loop.
        if (got <= 0)
            break;
        bytes += got;
    }
    return t.nsecsElapsed() / 1e9;
}

// Times the trigger scanner alone over the samples, at level 100 on both edges like the window
// set-up below, and reports its read position through `bytes`.
double scannerSeconds(const QString &path, qint64 &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    trigscan::MissBlockSkipper skipper(1024 * 1024);
    std::vector<quint8> last(2048);
    QElapsedTimer t;
    t.start();
    const trigscan::MissRun run = skipper.skip(f, kHeader, f.size() - kHeader, 2048, 0, trigscan::EdgeBoth, 100,
                                               QDeadlineTimer(QDeadlineTimer::Forever), last.data());
    bytes = run.readPos;
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString pairs = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("536870912");
    const QString path = argc > 2
        ? QString::fromLocal8Bit(argv[2])
        : QDir::tempPath() + QStringLiteral("/veltra-bench-flat-") + pairs + QStringLiteral(".dat");
    // The recording is made again only when its size does not match. With the default 536870912
    // pairs, that is any size other than 72 + 1073741824 bytes; a file of the right size is
    // reused.
    if (QFileInfo(path).size() != kHeader + 2 * pairs.toLongLong()) {
        // Both channels are constant, at 60 and 200, so the trigger level of 100 set below is
        // never crossed.
        const QStringList args = {QStringLiteral("--out"),        path,
                                  QStringLiteral("--samples"),    pairs,
                                  QStringLiteral("--ch1-signal"), QStringLiteral("constant"),
                                  QStringLiteral("--ch1-offset"), QStringLiteral("60"),
                                  QStringLiteral("--ch2-signal"), QStringLiteral("constant"),
                                  QStringLiteral("--ch2-offset"), QStringLiteral("200")};
        if (QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/make-recording"), args) != 0) {
            std::fprintf(stderr, "make-recording failed\n");
            return 2;
        }
    }

    // Warm the page cache, then measure the plain reads.
    qint64 plainBytes = 0;
    // This first pass only warms the page cache. Its time is dropped, and the second pass
    // overwrites plainBytes.
    plainReadSeconds(path, plainBytes);
    const double plainSeconds = plainReadSeconds(path, plainBytes);

    qint64 scanBytes = 0;
    const double scanSeconds = scannerSeconds(path, scanBytes);

    TForm1 form;
    Form1 = &form;
    form.show();
    if (!OpenInWindow(form, path))
        return 2;
    int endMessages = 0;
    QElapsedTimer searchTimer;
    double searchSeconds = 0;
    // Only the first message box marks the end of the search; its time is read before the box is
    // accepted. The count must end at exactly one for the targets to be met.
    SetMessageBoxHook([&](QMessageBox *box) {
        if (endMessages++ == 0)
            searchSeconds = searchTimer.nsecsElapsed() / 1e9; // the end of the search, before the box
        box->accept();
    });
    form.FCursors[0].TrigLevel = 100;
    form.PlaceTriggerMarker();
    form.cmbTrigEdge->setCurrentIndex(2);
    form.cmbTrigEdgeSelect();
    form.chkTrigSerch->setChecked(true);
    searchTimer.start();
    form.btnRunStopClick();
    // The hook is removed once btnRunStopClick has returned. The window's whole data size is taken
    // as the bytes searched.
    SetMessageBoxHook(nullptr);
    const qint64 searched = form.FDataSize;

    const double plainMBs = plainBytes / plainSeconds / 1e6;
    const double scanMBs = scanBytes / scanSeconds / 1e6;
    const double searchMBs = searched / searchSeconds / 1e6;
    // For example, plain reads at 4000 MB/s and a search at 1200 MB/s give 0.30, which is above
    // the 0.25 target.
    const double ratio = searchMBs / plainMBs;
    std::printf("recording: %s (%.2f GB of samples, no crossing)\n", qPrintable(path), searched / 1e9);
    std::printf("plain 2 KiB reads:        %8.0f MB/s (%.3f s)\n", plainMBs, plainSeconds);
    std::printf("scanner alone:            %8.0f MB/s (%.3f s)\n", scanMBs, scanSeconds);
    std::printf("window trigger search:    %8.0f MB/s (%.3f s, %d end message)\n", searchMBs, searchSeconds,
                endMessages);
    std::printf("search / plain read:      %8.2f\n", ratio);
    // A pass needs at least 1000 MB/s, at least a quarter of the plain-read rate, and exactly one
    // end message.
    const bool met = searchMBs >= 1000 && ratio >= 0.25 && endMessages == 1;
    std::printf("targets (>= 1000 MB/s, >= 0.25 of plain reads): %s\n", met ? "met" : "missed");
    Form1 = nullptr;
    return met ? 0 : 1;
}
