#include "platform/Checked.h"
#include "viewers/core/QTVFFT.h"
#include "viewers/core/SpectrumRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559L;

TWaveValues Constant(double ch1, double ch2)
{
    TWaveValues v{};
    v[0].fill(ch1);
    v[1].fill(ch2);
    return v;
}

// A cosine of amplitude `a` that completes `cycles` cycles in the frame, on both channels.
TWaveValues Cosine(double a, int cycles)
{
    TWaveValues v{};
    for (int n = 0; n < kFftSize; ++n)
        v[0][n] = v[1][n] = static_cast<double>(a * std::cos(kTwoPi * cycles * n / kFftSize));
    return v;
}

TSpectrumLevels Spectrum(TWaveValues &values, const TSpectrumParams &params)
{
    TSpectrumLevels levels{};
    TQTVFFT().Compute(params, values, levels);
    return levels;
}

} // namespace

TEST(Spectrum, EmptyAndConstantFrames)
{
    struct Case {
        double value; // every sample of both channels
        int sensor;
        double meanLevel; // bins 0 and 512
        double otherBins; // every other bin
    };
    const Case cases[] = {
        {0.0, 0, -120.0, -120.0}, // all zero, probe
        {0.0, 3, -120.0, 0.0}, // all zero, another sensor: the mean is floored, other bins 0
        {0.25, 0, 20.0 * std::log10(0.25), -120.0},
        {-4.0, 5, 20.0 * std::log10(4.0), 0.0}, // the mean's magnitude
        {2e-7, 0, -120.0, -120.0}, // a mean below 1e-6 reads -120
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " sensor " << c.sensor);
        TWaveValues values = Constant(c.value, c.value);
        const TSpectrumLevels levels = Spectrum(values, {.WindowFunc = 0, .Sensor = c.sensor});
        for (int ch = 0; ch < 2; ++ch) {
            for (int i = 0; i < kFftSize; ++i) {
                const double expected = (i == 0 || i == 512) ? c.meanLevel : c.otherBins;
                ASSERT_NEAR(levels[ch][i], expected, 1e-12) << "ch " << ch << " bin " << i;
            }
        }
    }
}

TEST(Spectrum, CosineOfWholeCyclesReadsHalfAmplitudePlusOffset)
{
    const double expected = 20.0 * std::log10(0.5) + 12.05; // about 6.03 for A = 1
    EXPECT_NEAR(expected, 6.03, 0.005);
    for (int window = 0; window < kWindowFuncCount; ++window) {
        for (int k : {1, 37, 200, 511}) {
            // Near bin 0 and bin 512 a window's main lobe meets its mirror image: exact only without one.
            if (window != 0 && (k == 1 || k == 511))
                continue;
            SCOPED_TRACE(testing::Message() << "window " << window << " k " << k);
            TWaveValues values = Cosine(1.0, k);
            const TSpectrumLevels levels = Spectrum(values, {.WindowFunc = window, .Sensor = 0});
            // Exact with "None"; the other windows, normalised by their mean, come close.
            EXPECT_NEAR(levels[0][k], expected, window == 0 ? 1e-12 : 0.05);
            EXPECT_EQ(levels[1][k], levels[0][k]);
            if (window == 0 && k > 1) {
                EXPECT_LT(levels[0][k - 1], -200.0); // nothing leaks without a window
            }
        }
    }
    // The other channel is computed from its own values, with its own mean.
    TWaveValues values = Cosine(2.0, 50);
    values[1].fill(0.0);
    const TSpectrumLevels levels = Spectrum(values, {.WindowFunc = 1, .Sensor = 1});
    EXPECT_NEAR(levels[0][50], 20.0 * std::log10(1.0) + 12.05, 0.05);
    EXPECT_EQ(levels[1][50], 0.0);
    EXPECT_EQ(levels[1][0], -120.0);
}

TEST(Spectrum, EveryBinTakesTheRuleOfItsOwnTransformOutput)
{
    // The upper half mirrors the lower one only nearly: each of the 1024 levels must still be exactly
    // the rule applied to its own bin (CH2, the last channel computed, is left in XRe/XIm).
    TWaveValues values{};
    std::uint32_t seed = 12345;
    for (int n = 0; n < kFftSize; ++n) {
        seed = seed * 1664525u + 1013904223u;
        values[0][n] = std::sin(0.37 * n);
        values[1][n] = 3.0 * std::cos(0.011 * n * n) + (seed >> 8) * 1e-7;
    }
    values[1][700] = 0.0;
    for (int window : {0, 1, 4}) {
        SCOPED_TRACE(window);
        TWaveValues input = values;
        TSpectrumLevels levels{};
        TQTVFFT fft;
        fft.Compute({.WindowFunc = window, .Sensor = 0}, input, levels);
        long double sum = 0.0L;
        for (int n = 0; n < kFftSize; ++n) sum += values[1][n];
        const TBinLevelRule rule(WindowMean(window), sum / kFftSize, 0);
        for (int i = 0; i < kFftSize; ++i)
            ASSERT_EQ(levels[1][i], static_cast<double>(rule(i, fft.XRe[i], fft.XIm[i]))) << i;
    }
}

TEST(Spectrum, FilterOffLeavesValuesAlone)
{
    TWaveValues values = Cosine(1.5, 20);
    const TWaveValues before = values;
    Spectrum(values, {.WindowFunc = 2, .Sensor = 0, .FilterOn = false, .FilterKind = 0, .Lo = 0, .Hi = 512});
    EXPECT_EQ(values, before);
}

TEST(Spectrum, BandFilterMasks)
{
    struct Case {
        int kind, lo, hi;
        std::vector<std::pair<int, int>> passing; // inclusive bin ranges that pass
    };
    const Case cases[] = {
        {kFilterBPF, 100, 100, {{100, 100}}}, // both knobs on one bin: that bin alone
        {kFilterBPF, 0, 1, {}}, // bins 0 and 1 never pass
        {kFilterBPF, 0, 512, {{2, 512}}},
        {kFilterBPF, 1, 3, {{2, 3}}},
        {kFilterBEF, 0, 512, {}}, // the stop band covers everything
        {kFilterBEF, 100, 100, {{2, 99}, {101, 510}}},
        {kFilterBEF, 0, 1, {{2, 510}}},
        {kFilterBEF, 505, 512, {{2, 504}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.lo << ".." << c.hi);
        for (int i = 0; i < kFftSize; ++i) {
            bool expected = false;
            for (const auto &[first, last] : c.passing) expected = expected || (first <= i && i <= last);
            ASSERT_EQ(BandBinPasses(c.kind, c.lo, c.hi, i), expected) << i;
        }
    }
}

TEST(Spectrum, BandFilterKeepsOrRemovesTheBandAtHalfAmplitude)
{
    const int k = 100;
    const long double a = 2.0L;
    // Band-pass around the line: the one-sided inverse gives back half the cosine, the window divided out.
    TWaveValues values = Cosine(static_cast<double>(a), k);
    const TSpectrumLevels levels = Spectrum(values,
                                            {.WindowFunc = kWindowHamming,
                                             .Sensor = 0,
                                             .FilterOn = true,
                                             .FilterKind = kFilterBPF,
                                             .Lo = k - 12,
                                             .Hi = k + 12});
    for (int n = 0; n < kFftSize; ++n)
        ASSERT_NEAR(values[0][n], a / 2 * std::cos(kTwoPi * k * n / kFftSize), 0.01 * a) << n;
    EXPECT_NEAR(levels[0][k], 20.0 * std::log10(1.0) + 12.05, 0.05); // the shown spectrum is unfiltered

    // Band-stop over the same band leaves only the window's far leakage.
    values = Cosine(static_cast<double>(a), k);
    Spectrum(values,
             {.WindowFunc = kWindowHamming,
              .Sensor = 0,
              .FilterOn = true,
              .FilterKind = kFilterBEF,
              .Lo = k - 12,
              .Hi = k + 12});
    for (int n = 0; n < kFftSize; ++n) ASSERT_LT(std::fabs(values[1][n]), 0.01 * a) << n;

    // Nothing passes: the filtered values are exactly 0.
    for (const TSpectrumParams &p : {TSpectrumParams{kWindowHamming, 0, true, kFilterBPF, 0, 1},
                                     TSpectrumParams{kWindowHamming, 0, true, kFilterBEF, 0, 512}}) {
        values = Cosine(static_cast<double>(a), k);
        Spectrum(values, p);
        for (int ch = 0; ch < 2; ++ch)
            for (int n = 0; n < kFftSize; ++n) ASSERT_EQ(values[ch][n], 0.0) << n;
    }

    // A single bin passes alone: a cosine of half amplitude at that bin's frequency, before the
    // window is divided out.
    values = Cosine(static_cast<double>(a), k);
    Spectrum(
        values,
        {.WindowFunc = kWindowHamming, .Sensor = 0, .FilterOn = true, .FilterKind = kFilterBPF, .Lo = 300, .Hi = 300});
    TQTVFFT fft;
    for (int n = 0; n < kFftSize; ++n) {
        fft.Re[n] = WindowTable(kWindowHamming)[n] * values[0][n];
        fft.Im[n] = 0;
    }
    fft.FFT(1);
    for (int i = 1; i < kFftSize; ++i) {
        if (i == 300 || i == kFftSize - 300)
            continue;
        ASSERT_LT(std::hypot(fft.XRe[i], fft.XIm[i]), 1e-15L) << i;
    }
}

TEST(Spectrum, KnobBinsRoundHalvesToEven)
{
    const std::pair<long double, int> cases[] = {{2.5L, 2}, {3.5L, 4},     {2.4999L, 2}, {2.5001L, 3},
                                                 {0.5L, 0}, {511.5L, 512}, {0.0L, 0},    {512.0L, 512}};
    for (const auto &[value, bin] : cases) EXPECT_EQ(BandBinOf(value), bin) << static_cast<double>(value);
    EXPECT_THROW(BandBinOf(std::numeric_limits<long double>::quiet_NaN()), OverflowError);
}

TEST(Spectrum, BinWidthFromTheRateTables)
{
    TDLHeader dl;
    TPTHeader pt;
    dl.IntervalIdx = 0;
    pt.RateIdx = 0;
    EXPECT_EQ(FftBinWidth(kFileTypeDL, dl, pt, 1.0), 97.65625); // 100000 Sa/s
    EXPECT_EQ(FftBinWidth(kFileTypePT, dl, pt, 1.0), 97656.25); // 100 MSa/s
    EXPECT_EQ(FftBinWidth(-1, dl, pt, 3.5), 3.5); // unchanged
    dl.IntervalIdx = 18;
    EXPECT_THROW(FftBinWidth(kFileTypeDL, dl, pt, 1.0), RangeError);
    pt.RateIdx = 22;
    EXPECT_GT(FftBinWidth(kFileTypePT, dl, pt, 1.0), 0.0);
    pt.RateIdx = 23;
    EXPECT_THROW(FftBinWidth(kFileTypePT, dl, pt, 1.0), RangeError);
}

TEST(Spectrum, WaterfallRowFollowsPlaybackTriggerAndShownChannels)
{
    struct Case {
        TWaterfallRowState state;
        int which;
    };
    // Fields: Stopped, TrackChanging, TrigSearch, FrameHasTrigger, ShowCh1, ShowCh2.
    const Case cases[] = {
        {{false, false, false, false, true, true}, 2},
        {{false, false, false, false, true, false}, 0},
        {{false, false, false, false, false, true}, 1},
        {{false, false, false, false, false, false}, kNoWaterfallRow},
        {{true, false, false, false, true, true}, kNoWaterfallRow}, // a still picture
        {{true, true, false, false, true, true}, 2}, // a track-bar move
        {{false, false, true, false, true, true}, kNoWaterfallRow}, // searching, no hit
        {{false, false, true, true, true, false}, 0}, // searching, a hit
    };
    for (const Case &c : cases) EXPECT_EQ(WaterfallRowChannels(c.state), c.which);
}
