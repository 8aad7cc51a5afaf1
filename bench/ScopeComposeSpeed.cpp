// Frames per second of the scope display's picture work alone: four traces drawn into their layers and
// the six layers composed into the graph picture, as one frame refresh does.
// Usage: bench_ScopeComposeSpeed [frames]   (default 5000)
// Target: at least 300 frames per second in a release build, well above what the window can repaint.
#include "common/Utils.h"
#include "mainwindow/core/ScopeDisplay.h"

#include <QElapsedTimer>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 5000;
    using namespace scope;

    QImage graph = MakeGraticule();
    const QImage background = MakeGraticule();
    QImage ch1Raw = MakeLayerImage(kGraphWidth, kGraphHeight);
    QImage ch2Raw = MakeLayerImage(kGraphWidth, kGraphHeight);
    QImage ch1Ifft = MakeLayerImage(kGraphWidth, kGraphHeight);
    QImage ch2Ifft = MakeLayerImage(kGraphWidth, kGraphHeight);
    QImage cursor = MakeLayerImage(kGraphWidth, kGraphHeight);
    const LayerSet layers{ch1Raw, ch2Raw, ch1Ifft, ch2Ifft, cursor, background};

    // A noisy sine with full-height steps: long vertical segments are the costly case.
    FrameLevels a{}, b{};
    for (int i = 0; i < kFrameSamples; ++i) {
        a[static_cast<std::size_t>(i)] = static_cast<quint8>(128 + 120 * std::sin(i * 0.3));
        b[static_cast<std::size_t>(i)] = (i / 7) % 2 ? 250 : 5;
    }

    QElapsedTimer timer;
    timer.start();
    for (int f = 0; f < frames; ++f) {
        for (QImage *layer : {&ch1Raw, &ch2Raw, &ch1Ifft, &ch2Ifft}) BlackenPixels(*layer);
        DrawTrace(ch1Raw, a, RgbFromBgr(kCh1RawPenBgr));
        DrawTrace(ch2Raw, b, RgbFromBgr(kCh2RawPenBgr));
        DrawTrace(ch1Ifft, b, RgbFromBgr(kCh1IfftPenBgr));
        DrawTrace(ch2Ifft, a, RgbFromBgr(kCh2IfftPenBgr));
        ComposeLayers(graph, layers, true, true, WaveKind::Both);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double rate = frames / seconds;
    std::printf("%d frames in %.3f s: %.0f frames/s (target 300)\n", frames, seconds, rate);
    return rate >= 300 ? 0 : 1;
}
