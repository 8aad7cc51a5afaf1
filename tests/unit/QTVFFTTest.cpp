/*
 * Checks TQTVFFT. FFT reads Re/Im and writes the natural-order result to XRe/XIm, scaled by 1/N
 * when the direction is 1 and unscaled for any other direction. It also leaves the unscaled result
 * in Re/Im in bit-reversed order. Two long double references are used: a direct O(N²) DFT for
 * accuracy, and a pass-by-pass radix-2 transform that must match the class bit for bit. Window
 * tables and their means are checked against the cosine-sum formulas.
 */
#include "viewers/core/FftWindows.h"
#include "viewers/core/QTVFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

namespace {

using Complex = std::complex<long double>;
constexpr long double kTwoPi = 6.283185307179586476925286766559L;

// The plain definition: forward X[k] = 1/N sum x[n] e^(-2 pi i k n / N), inverse unscaled with +.
std::array<Complex, kFftSize> PlainDft(const std::array<Complex, kFftSize> &x, int direction)
{
    std::array<Complex, kFftSize> out{};
    // A negative exponent sign gives the forward transform and a positive one the inverse.
    const long double sign = direction == 1 ? -1.0L : 1.0L;
    std::array<Complex, kFftSize> unit{}; // e^(sign 2 pi i m / N)
    for (int m = 0; m < kFftSize; ++m) {
        const long double angle = kTwoPi * m / kFftSize;
        // One table of the N unit roots serves every bin. Index (k*n) % N uses their period; k*n
        // is at most 1023*1023, which fits in an int.
        unit[m] = Complex(std::cos(angle), sign * std::sin(angle));
    }
    for (int k = 0; k < kFftSize; ++k) {
        Complex sum = 0;
        for (int n = 0; n < kFftSize; ++n) sum += x[n] * unit[(k * n) % kFftSize];
        out[k] = direction == 1 ? sum / static_cast<long double>(kFftSize) : sum;
    }
    return out;
}

// Largest difference between the transform's output and the reference, relative to the reference's
// largest magnitude.
long double RelativeError(const TQTVFFT &fft, const std::array<Complex, kFftSize> &reference)
{
    long double maxDiff = 0, maxRef = 0;
    for (int k = 0; k < kFftSize; ++k) {
        maxDiff = std::max(maxDiff, std::abs(Complex(fft.XRe[k], fft.XIm[k]) - reference[k]));
        maxRef = std::max(maxRef, std::abs(reference[k]));
    }
    // The error is relative to the largest reference magnitude, so the 1e-12 bounds below hold for
    // inputs of any size.
    return maxDiff / maxRef;
}

// The transform written out pass by pass, one butterfly at a time, with its twiddles built afresh.
void RadixTwoPasses(TFftArray &re, TFftArray &im, TFftArray &xre, TFftArray &xim, int direction)
{
    // m = 10 bits index the 1024 points.
    const int n = kFftSize, m = 10;
    std::array<long double, kFftSize / 2> cosines{}, sines{};
    for (int k = 0; k < n / 2; ++k) {
        cosines[k] = std::cos(kTwoPi * k / n);
        // The negated sine makes the forward twiddle e^(-2 pi i k / n); s below flips it for the
        // inverse.
        sines[k] = -std::sin(kTwoPi * k / n);
    }
    // Reverses the low 10 bits of j: rev(1) = 512, rev(3) = 768.
    auto rev = [m](int j) {
        int r = 0;
        for (int b = 0; b < m; ++b, j /= 2) r = 2 * r + j % 2;
        return r;
    };
    const long double s = direction == 1 ? 1.0L : -1.0L;
    for (int p = 1; p <= m; ++p) {
        // Pass p pairs j with j + span inside blocks of 2*span. Pass 1 pairs 0..511 with
        // 512..1023, and pass 10 pairs neighbours (0,1), (2,3) and so on.
        const int step = 1 << p, span = n >> p;
        int j = 0;
        while (j < n - 1) {
            for (int c = 0; c < span; ++c, ++j) {
                // For j < 512, rev(j) is even, so pass 1 (step 2) always uses k = 0, a twiddle of
                // 1.
                const int k = (rev(j) % step) * span;
                const long double wc = cosines[k], ws = s * sines[k];
                const int b = j + span;
                const long double tr = re[b] * wc - im[b] * ws;
                const long double ti = re[b] * ws + im[b] * wc;
                // re[b] and im[b] must be written before re[j] and im[j], because they need the
                // old values at j.
                re[b] = re[j] - tr;
                im[b] = im[j] - ti;
                re[j] = re[j] + tr;
                im[j] = im[j] + ti;
            }
            // Skips the upper half of the block, which was just written through b.
            j += span;
        }
    }
    for (int i = 0; i < n; ++i) {
        // Writing to rev(i) restores natural order. re and im stay as the unscaled bit-reversed
        // work arrays, which the equality test also compares with fft.Re and fft.Im.
        xre[rev(i)] = direction == 1 ? re[i] / n : re[i];
        xim[rev(i)] = direction == 1 ? im[i] / n : im[i];
    }
}

} // namespace

TEST(QTVFFT, SameRoundingAsPlainRadixTwoPasses)
{
    // Random data, a constant and an impulse, both directions: equal to the last bit.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    for (int shape = 0; shape < 3; ++shape) {
        for (int direction : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " direction " << direction);
            TQTVFFT fft;
            for (int n = 0; n < kFftSize; ++n) {
                // Shape 0 is random, shape 1 is a constant 0.3 and shape 2 is an impulse at n = 5.
                // Only shape 0 takes numbers from the generator.
                fft.Re[n] = shape == 0 ? value(random) : shape == 1 ? 0.3L : (n == 5 ? 1.0L : 0.0L);
                fft.Im[n] = shape == 0 ? value(random) : 0.0L;
            }
            TFftArray re = fft.Re, im = fft.Im, xre{}, xim{};
            RadixTwoPasses(re, im, xre, xim, direction);
            fft.FFT(direction);
            for (int i = 0; i < kFftSize; ++i) {
                ASSERT_EQ(fft.XRe[i], xre[i]) << i;
                ASSERT_EQ(fft.XIm[i], xim[i]) << i;
                ASSERT_EQ(fft.Re[i], re[i]) << i;
                ASSERT_EQ(fft.Im[i], im[i]) << i;
            }
        }
    }
}

TEST(QTVFFT, ForwardMatchesPlainDftForEveryWindow)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    for (int window = 0; window < kWindowFuncCount; ++window) {
        SCOPED_TRACE(window);
        TQTVFFT fft;
        std::array<Complex, kFftSize> input{};
        for (int n = 0; n < kFftSize; ++n) {
            // Windowed real input with a zero imaginary part, the way a measured trace would be
            // transformed.
            fft.Re[n] = WindowTable(window)[n] * value(random);
            fft.Im[n] = 0;
            input[n] = fft.Re[n];
        }
        fft.FFT(1);
        EXPECT_LT(RelativeError(fft, PlainDft(input, 1)), 1e-12L);
    }
}

TEST(QTVFFT, InverseMatchesPlainDftAndUndoesForward)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    TQTVFFT fft;
    std::array<Complex, kFftSize> spectrum{};
    for (int k = 0; k < kFftSize; ++k) {
        spectrum[k] = Complex(value(random), value(random));
        fft.Re[k] = spectrum[k].real();
        fft.Im[k] = spectrum[k].imag();
    }
    fft.FFT(-1); // the program passes -1; any direction but 1 is the inverse
    EXPECT_LT(RelativeError(fft, PlainDft(spectrum, -1)), 1e-12L);

    // Forward then inverse returns the (complex) input.
    for (int window = 0; window < kWindowFuncCount; ++window) {
        SCOPED_TRACE(window);
        TFftArray re{}, im{};
        for (int n = 0; n < kFftSize; ++n) {
            re[n] = fft.Re[n] = WindowTable(window)[n] * value(random);
            im[n] = fft.Im[n] = value(random);
        }
        fft.FFT(1);
        fft.Re = fft.XRe;
        fft.Im = fft.XIm;
        // The forward pass divided by N and the inverse does not scale, so the round trip returns
        // the input.
        fft.FFT(7);
        for (int n = 0; n < kFftSize; ++n) {
            ASSERT_NEAR(fft.XRe[n], re[n], 1e-15L) << n;
            ASSERT_NEAR(fft.XIm[n], im[n], 1e-15L) << n;
        }
    }
}

TEST(QTVFFT, WorkArraysHoldUnscaledResultInBitReversedOrder)
{
    TQTVFFT fft;
    fft.Re.fill(0);
    fft.Im.fill(0);
    fft.Re[0] = 1; // an impulse: every bin 1/1024
    fft.Re[3] = 2; // plus 2 e^(-2 pi i k 3/N)
    fft.FFT(1);
    for (int i : {0, 1, 5, 512, 700}) {
        int r = 0;
        // Reverses i in 10 bits: 1 gives 512, 5 gives 640, 512 gives 1.
        for (int b = 0, v = i; b < 10; ++b, v /= 2) r = 2 * r + v % 2;
        // Multiplying by 1024 (a power of two) undoes the division by N exactly, so equality
        // holds.
        EXPECT_EQ(fft.Re[i], fft.XRe[r] * kFftSize) << i;
        EXPECT_EQ(fft.Im[i], fft.XIm[r] * kFftSize) << i;
    }
    // At bin 256, 3*256/1024 = 0.75 and cos(1.5 pi) is about 0, so the expected value is about
    // 1/1024.
    EXPECT_NEAR(fft.XRe[256], (1.0L + 2.0L * std::cos(kTwoPi * 3 * 256 / kFftSize)) / kFftSize, 1e-18L);
}

TEST(FftWindows, ValuesAndMeans)
{
    struct Case {
        int window;
        long double atZero; // w(0) = w(1023)
        long double atMiddle; // w at x = pi would be the peak; n = 511.5 is not a sample, so check the formula
    };
    // With x = 2 pi n / 1023, n = 511 puts x just below pi.
    const long double x = 511 * kTwoPi / 1023.0L;
    const Case cases[] = {
        {0, 1.0L, 1.0L},
        {1, 0.0L, 0.5L - 0.5L * std::cos(x)},
        {2, 0.08L, 0.54L - 0.46L * std::cos(x)},
        {3, 0.42323L - 0.49755L + 0.07922L, 0.42323L - 0.49755L * std::cos(x) + 0.07922L * std::cos(2 * x)},
        {4, 0.35875L - 0.48829L + 0.14128L - 0.01168L,
         0.35875L - 0.48829L * std::cos(x) + 0.14128L * std::cos(2 * x) - 0.01168L * std::cos(3 * x)},
        {9, 1.0L, 1.0L}, // any other index acts as "None"
        {-1, 1.0L, 1.0L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_NEAR(WindowTable(c.window)[0], c.atZero, 1e-18L);
        EXPECT_NEAR(WindowTable(c.window)[1023], c.atZero, 1e-17L);
        // Exact equality: the table must evaluate the same long double expression.
        EXPECT_EQ(WindowTable(c.window)[511], c.atMiddle);
    }
    EXPECT_EQ(WindowMean(0), 1.0L);
    // 0.5 - 0.5/1024, since the cosine term averages 1/1024 over the 1024 samples.
    EXPECT_NEAR(WindowMean(1), 0.49951171875L, 1e-17L);
    EXPECT_NEAR(WindowMean(2), 0.54L - 0.46L / 1024, 1e-17L); // the cosine sums to 1 over 0..1022, n = 1023 adds 1
}
