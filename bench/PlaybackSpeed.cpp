// Steps per second of the real main window playing recordings at speed x1, no viewers on: first a sine on
// CH1 with a square wave on CH2, then the same with noise on CH2 (the costliest trace to draw), in one run.
// Usage: bench_PlaybackSpeed [seconds per recording]   (default 5; run under a display, e.g. xvfb-run)
// BENCH_HIDDEN=1 leaves the window hidden (no painting); BENCH_NOISE=1 plays only the noise recording,
// BENCH_NOISE=0 only the sine + square one (for profiling either alone).
// Targets: sine + square at least 2,000 steps/s; noise at least 1,500 steps/s and at least 60 % of the
// sine + square rate of the same run.
#include "OpenInWindow.h"
#include "PlayFor.h"
#include "mainwindow/Form1.h"
#include "mainwindow/Globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr double kSineTarget = 2000;
constexpr double kNoiseTarget = 1500;
constexpr double kNoiseShareTarget = 0.6;

// A sample recording of 4 Mi pairs, more than a run reaches: a sine on CH1, a square wave or noise on CH2.
bool MakeSample(const QString &path, bool noise)
{
    QStringList args = {QStringLiteral("--out"),        path,
                        QStringLiteral("--samples"),    QStringLiteral("4194304"),
                        QStringLiteral("--ch1-period"), QStringLiteral("250"),
                        QStringLiteral("--ch2-signal"), noise ? QStringLiteral("noise") : QStringLiteral("square"),
                        QStringLiteral("--ch2-period"), QStringLiteral("400")};
    return QProcess::execute(QCoreApplication::applicationDirPath() + QStringLiteral("/make-recording"), args) == 0;
}

// Plays the recording open in `form` for `seconds` and returns the steps per second.
double PlaySteps(TForm1 &form, double seconds, const char *name)
{
    const PlayResult run = PlayFor(form, seconds);
    const long long steps = run.steps;
    const double elapsed = run.seconds;
    const double rate = steps / elapsed;
    std::printf("%-14s %lld steps in %.2f s: %.0f steps/s; resume position %lld\n", name, steps, elapsed, rate,
                static_cast<long long>(form.FSavedPos));
    return rate;
}

std::optional<double> Run(TForm1 &form, const QString &dir, double seconds, bool noise)
{
    const QString path = dir + (noise ? QStringLiteral("/noise.dat") : QStringLiteral("/sine-square.dat"));
    if (!MakeSample(path, noise)) {
        std::fprintf(stderr, "make-recording failed\n");
        return std::nullopt;
    }
    if (!OpenInWindow(form, path))
        return std::nullopt;
    return PlaySteps(form, seconds, noise ? "noise on CH2:" : "sine + square:");
}

const char *Verdict(bool met)
{
    return met ? "met" : "missed";
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const double seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 5.0;
    const QByteArray only = qgetenv("BENCH_NOISE");
    const bool runSine = only != "1";
    const bool runNoise = only != "0";
    QTemporaryDir dir;

    TForm1 form;
    Form1 = &form;
    if (!qEnvironmentVariableIsSet("BENCH_HIDDEN"))
        form.show();
    std::optional<double> sine;
    std::optional<double> noise;
    if (runSine && !(sine = Run(form, dir.path(), seconds, false)))
        return 2;
    if (runNoise && !(noise = Run(form, dir.path(), seconds, true)))
        return 2;
    Form1 = nullptr;

    bool met = true;
    if (sine) {
        std::printf("sine + square: %.2f x the target of %.0f steps/s (%s)\n", *sine / kSineTarget, kSineTarget,
                    Verdict(*sine >= kSineTarget));
        met = met && *sine >= kSineTarget;
    }
    if (noise) {
        std::printf("noise on CH2:  %.2f x the target of %.0f steps/s (%s)\n", *noise / kNoiseTarget, kNoiseTarget,
                    Verdict(*noise >= kNoiseTarget));
        met = met && *noise >= kNoiseTarget;
    }
    if (sine && noise) {
        const double share = *noise / *sine;
        std::printf("noise / sine + square: %.2f (target at least %.2f: %s)\n", share, kNoiseShareTarget,
                    Verdict(share >= kNoiseShareTarget));
        met = met && share >= kNoiseShareTarget;
    }
    return met ? 0 : 1;
}
