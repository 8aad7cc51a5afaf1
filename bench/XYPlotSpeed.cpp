// Time of one X-Y plot redraw (clear, frame and cross, 1024 dots), which runs once per frame shown
// while the X-Y view is on. Printed against the per-step budget of playback at 2,000 steps per second.
// Usage: bench_XYPlotSpeed [redraws]   (default 20000)
#include "viewers/core/XYPlot.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char **argv)
{
    const int redraws = argc > 1 ? std::atoi(argv[1]) : 20000;
    std::mt19937 random(1);
    std::uniform_int_distribution<int> level(0, 255);
    TFrame frame;
    for (TSamplePair &pair : frame)
        pair = TSamplePair{static_cast<quint8>(level(random)), static_cast<quint8>(level(random))};

    QImage image = xy::NewPlotImage();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < redraws; ++i) xy::DrawXYPlot(image, frame, 127 - (i & 7), 127, xy::kDotColourBgr);
    const double usPerRedraw = timer.nsecsElapsed() / 1000.0 / redraws;
    constexpr double kStepBudgetUs = 500.0;
    std::printf("X-Y redraw: %.1f us; %.3f of the %.0f us step budget\n", usPerRedraw, usPerRedraw / kStepBudgetUs,
                kStepBudgetUs);
    return usPerRedraw <= kStepBudgetUs ? 0 : 1;
}
