// Steps per second of the real main window playing a recording at speed x1, no viewers on.
// Usage: bench_PlaybackSpeed [seconds]   (default 5; run under a display, e.g. xvfb-run)
// BENCH_HIDDEN=1 leaves the window hidden (no painting), BENCH_NOISE=1 plays noise on CH2.
// Target: at least 2,000 steps per second.
#include "OpenInWindow.h"
#include "SampleRecording.h"
#include "TurnCounter.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 5.0;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/sample.dat");
    // 4 Mi pairs, more than the run reaches.
    if (!MakeSampleRecording(path, 4194304))
        return 2;

    TForm1 form;
    Form1 = &form;
    if (!qEnvironmentVariableIsSet("BENCH_HIDDEN"))
        form.show();
    if (!OpenInWindow(form, path))
        return 2;

    long long steps = 0;
    QElapsedTimer timer;
    TurnCounter turns;
    turns.onTurn = [&] {
        if (steps == 0)
            timer.start();
        ++steps;
        if (timer.elapsed() >= seconds * 1000 && !form.FStopRequested)
            form.btnRunStopClick(); // Pause
    };
    turns.start();
    form.btnRunStopClick();
    turns.active = false;
    const double elapsed = timer.elapsed() / 1000.0;
    // The turn that paused took one more step; the first turn came before the first step.
    const double rate = steps / elapsed;
    std::printf("playback x1: %lld steps in %.2f s: %.0f steps/s (target 2000: %s); resume position %lld\n", steps,
                elapsed, rate, rate >= 2000 ? "met" : "missed", static_cast<long long>(form.FSavedPos));
    Form1 = nullptr;
    return rate >= 2000 ? 0 : 1;
}
