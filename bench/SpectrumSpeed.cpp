// Cost of one spectrum run of the frame on screen against a well-tuned transform library.
// One run is what the main window does per frame with the band filter on: the spectrum step of the
// frame chain, that is the frame's values, the windowed spectrum of both channels (two forward
// transforms, 2048 levels) and the filtered waveform (two inverse transforms, de-windowing, display
// levels). The filter locks the window to
// "Hamming"; "Hanning" costs the same for the spectrum alone and is printed too.
// The reference is four 1024-point complex transforms of the long-double FFTW interface, planned
// once, measured in the same run.
// Usage: bench_SpectrumSpeed [runs]   (default 20000; the fastest of the batches of 100 counts)
// Target: a filtered run costs at most 2 times the four reference transforms (release build).
#include "viewers/core/FrameChain.h"

#include <QElapsedTimer>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

double volatile g_sink = 0; // keeps the results alive

TFrame SineAndSquare()
{
    TFrame frame{};
    for (int i = 0; i < kFrameSamples; ++i) {
        frame[static_cast<std::size_t>(i)].CH1 = static_cast<quint8>(128 + 100 * std::sin(i * 0.0613));
        frame[static_cast<std::size_t>(i)].CH2 = (i / 64) % 2 ? 200 : 60;
    }
    return frame;
}

// Nanoseconds per run of `body`.
template <typename Body>
double NsPerRun(int runs, Body body)
{
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < runs; ++r) body();
    return static_cast<double>(timer.nsecsElapsed()) / runs;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20000;
    const TFrame frame = SineAndSquare();
    TDLHeader dl;
    dl.Vdiv = {3, 4};
    dl.Pos = {128, 128};
    const TPTHeader pt;

    meas::LevelStats stats; // not asked for
    xy::TXYPoints points{};
    auto spectrumRun = [&](int window, bool filter) {
        TWaveValues values{};
        TSpectrumLevels levels{};
        TFrame frameIfft{};
        const TFFTViewerSettings settings{
            .WindowFunc = window, .Filter = kFilterBPF, .FilterOn = filter, .Lo = 40, .Hi = 300};
        RunFrameChain({frame, frame, kFileTypeDL, dl, pt, 0, settings, {.Spectrum = true}},
                      {stats, values, levels, frameIfft, points});
        g_sink = g_sink + levels[0][5] + levels[1][7] + frameIfft[9].CH1;
    };

    fftwl_complex *in = fftwl_alloc_complex(kFftSize);
    fftwl_complex *out = fftwl_alloc_complex(kFftSize);
    fftwl_complex *back = fftwl_alloc_complex(kFftSize);
    const fftwl_plan forward = fftwl_plan_dft_1d(kFftSize, in, out, FFTW_FORWARD, FFTW_MEASURE);
    const fftwl_plan inverse = fftwl_plan_dft_1d(kFftSize, out, back, FFTW_BACKWARD, FFTW_MEASURE);
    for (int n = 0; n < kFftSize; ++n) {
        in[n][0] = frame[static_cast<std::size_t>(n)].CH1 / 256.0L;
        in[n][1] = 0;
    }
    auto fourTransforms = [&] {
        for (int ch = 0; ch < 2; ++ch) {
            fftwl_execute(forward);
            fftwl_execute(inverse);
        }
        g_sink = g_sink + static_cast<double>(back[3][0]);
    };

    // Warm up the tables and the caches once.
    spectrumRun(kWindowHamming, true);
    fourTransforms();

    // Short batches of each kind taken in turn; the fastest batch of each kind counts, so that other
    // work on the machine disturbs the ratio as little as possible.
    constexpr int kBatch = 100;
    double reference = 1e30, filtered = 1e30, hanning = 1e30;
    for (int done = 0; done < runs; done += kBatch) {
        reference = std::min(reference, NsPerRun(kBatch, fourTransforms));
        filtered = std::min(filtered, NsPerRun(kBatch, [&] { spectrumRun(kWindowHamming, true); }));
        hanning = std::min(hanning, NsPerRun(kBatch, [&] { spectrumRun(1, false); }));
    }
    const double ratio = filtered / reference;
    std::printf("four long-double FFTW transforms:           %8.1f us\n", reference / 1000);
    std::printf("spectrum run, Hamming, filter on (2+2):      %8.1f us  ratio %.2f (target at most 2)\n",
                filtered / 1000, ratio);
    std::printf("spectrum run, Hanning, filter off (2):       %8.1f us  ratio %.2f\n", hanning / 1000,
                hanning / reference);

    fftwl_destroy_plan(forward);
    fftwl_destroy_plan(inverse);
    fftwl_free(in);
    fftwl_free(out);
    fftwl_free(back);
    return ratio <= 2.0 ? 0 : 1;
}
