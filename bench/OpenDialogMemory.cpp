// Memory of the real main window over many File > Open commands: each one runs the open dialog
// modally and accepts a recording in it, as a user would. Prints the resident size and the number of
// objects under the main window after a warm-up and after every further step of opens.
// Usage: bench_OpenDialogMemory [opens]   (default 3000; run under a display, e.g. xvfb-run)
// Target: the resident size grows by less than 1 MB over the opens after the warm-up, and the number
// of objects stays the same. (A dialog that keeps what every run left behind grew by about 0.7 kB an
// open: 0.7 MB over 1,000 opens, 2 MB over 3,000.)
#include "ResidentSize.h"
#include "SampleRecording.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>

#include <cstdio>

namespace {

constexpr int kWarmUp = 20;
constexpr int kReportEvery = 500;
constexpr double kGrowthTargetMb = 1.0;

// The resident set size in kB, with the allocator's free memory given back first.
long TrimmedResidentKb()
{
    malloc_trim(0);
    return ResidentKb();
}

int ObjectsUnder(const QObject &root)
{
    return int(root.findChildren<QObject *>().size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int opens = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3000;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sample.dat");
    if (!MakeSampleRecording(path, 65536))
        return 2;

    TForm1 form;
    Form1 = &form;
    form.show();
    // The program's own dialog runner, with the file chosen and accepted as soon as the dialog runs.
    const auto runDialog = TForm1::s_RunOpenDialog;
    TForm1::s_RunOpenDialog = [&](QFileDialog &dialog) {
        QTimer::singleShot(0, &dialog, [&dialog, &path] {
            dialog.selectFile(path);
            QMetaObject::invokeMethod(&dialog, "accept"); // as the Open button does
        });
        return runDialog(dialog);
    };
    const auto openOnce = [&] {
        g_FileOpened = false;
        form.menuFileOpenClick();
        QCoreApplication::processEvents();
        return g_FileOpened;
    };

    for (int i = 0; i < kWarmUp; ++i)
        if (!openOnce()) {
            std::fprintf(stderr, "the recording did not open\n");
            return 2;
        }
    const long startKb = TrimmedResidentKb();
    const int startObjects = ObjectsUnder(form);
    std::printf("after %d opens (warm-up): %ld kB resident, %d objects under the main window\n", kWarmUp, startKb,
                startObjects);
    long endKb = startKb;
    int endObjects = startObjects;
    for (int i = 1; i <= opens; ++i) {
        if (!openOnce()) {
            std::fprintf(stderr, "the recording did not open at open %d\n", i);
            return 2;
        }
        if (i % kReportEvery == 0 || i == opens) {
            endKb = TrimmedResidentKb();
            endObjects = ObjectsUnder(form);
            std::printf("after %d more opens: %ld kB resident (%+ld kB), %d objects\n", i, endKb, endKb - startKb,
                        endObjects);
        }
    }
    TForm1::s_RunOpenDialog = runDialog;
    Form1 = nullptr;

    const double growthMb = double(endKb - startKb) / 1024.0;
    const bool met = growthMb < kGrowthTargetMb && endObjects == startObjects;
    std::printf("growth over %d opens: %.2f MB (%.1f kB per open), objects %+d (target under %.0f MB and none: %s)\n",
                opens, growthMb, double(endKb - startKb) / opens, endObjects - startObjects, kGrowthTargetMb,
                met ? "met" : "missed");
    return met ? 0 : 1;
}
