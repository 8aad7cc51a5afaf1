// Steps per second of the real main window playing a sine + square recording at speed x1, first with
// the spectrum window closed, then with it showing (chart, waterfalls, readouts), in one run.
// Usage: bench_SpectrumPlaybackSpeed [seconds per part]   (default 5; run under a display, e.g. xvfb-run)
// Targets: at least 700 steps per second with the window showing, and at least 35 % of the rate with
// the window closed.
#include "OpenInWindow.h"
#include "SampleRecording.h"
#include "PlayFor.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"
#include "viewers/FFTViewer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 5.0;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sample.dat");
    // 16 Mi pairs: more than both parts reach.
    if (!MakeSampleRecording(path, 16777216))
        return 2;

    TForm1 form;
    Form1 = &form;
    form.show();
    TForm1::CreateHiddenWindows();
    if (!OpenInWindow(form, path))
        return 2;

    const double closed = PlayFor(form, seconds).rate();
    form.mnuFFT1Click(); // the spectrum window shows
    if (!frmFFTViewer || !frmFFTViewer->isVisible()) {
        std::fprintf(stderr, "the spectrum window did not show\n");
        return 2;
    }
    QElapsedTimer settle; // let the window appear and draw once
    settle.start();
    while (settle.elapsed() < 500) QCoreApplication::processEvents();
    const double shown = PlayFor(form, seconds).rate();
    form.mnuFFT1Click();

    const double ratio = shown / closed;
    const bool met = shown >= 700 && ratio >= 0.35;
    std::printf("playback x1, spectrum window closed: %.0f steps/s\n", closed);
    std::printf("playback x1, spectrum window showing: %.0f steps/s (target 700: %s)\n", shown,
                shown >= 700 ? "met" : "missed");
    std::printf("ratio showing / closed: %.2f (target 0.35: %s)\n", ratio, ratio >= 0.35 ? "met" : "missed");
    Form1 = nullptr;
    return met ? 0 : 1;
}
