#include "viewers/core/QTVFFT.h"

#include "viewers/core/SpectrumRules.h"

#include <cstddef>

namespace {

constexpr int kFftBits = 10; // log2 of the size
constexpr int kHalf = kFftSize / 2;
constexpr long double kTwoPi = 6.283185307179586476925286766559L;

// Twiddles cos(2 pi k / N) and -sin(2 pi k / N), k = 0..511, the sines of the inverse direction
// (sin(2 pi k / N): the same values negated, which is exact), and the bit reversal of 0..1023.
struct FftTables {
    std::array<long double, kHalf> cosines{};
    std::array<long double, kHalf> sines{};
    std::array<long double, kHalf> inverseSines{};
    std::array<int, kFftSize> reversed{};

    FftTables()
    {
        for (int k = 0; k < kHalf; ++k) {
            const long double angle = kTwoPi * k / kFftSize;
            cosines[static_cast<std::size_t>(k)] = std::cos(angle);
            sines[static_cast<std::size_t>(k)] = -std::sin(angle);
            inverseSines[static_cast<std::size_t>(k)] = -sines[static_cast<std::size_t>(k)];
        }
        for (int j = 0; j < kFftSize; ++j) {
            int r = 0;
            int v = j;
            for (int b = 0; b < kFftBits; ++b) {
                r = 2 * r + v % 2;
                v /= 2;
            }
            reversed[static_cast<std::size_t>(j)] = r;
        }
    }
};

const FftTables &Tables()
{
    static const FftTables tables;
    return tables;
}

} // namespace

namespace {

// One butterfly: b is turned by (wc + i ws), then a, b := a + b', a - b'.
inline void Butterfly(long double &ra, long double &ia, long double &rb, long double &ib, long double wc,
                      long double ws)
{
    const long double tr = rb * wc - ib * ws;
    const long double ti = rb * ws + ib * wc;
    rb = ra - tr;
    ib = ia - ti;
    ra = ra + tr;
    ia = ia + ti;
}

// The butterfly with twiddle 1.
inline void PlainButterfly(long double &ra, long double &ia, long double &rb, long double &ib)
{
    const long double tr = rb;
    const long double ti = ib;
    rb = ra - tr;
    ib = ia - ti;
    ra = ra + tr;
    ia = ia + ti;
}

} // namespace

namespace {

// The twiddle of a group of butterflies, read from the tables where it is used: held in locals it
// would take two of the eight extended-precision registers for the whole loop.
struct Twiddle {
    const long double *cos;
    const long double *sin;
};

// Two passes on the four elements a, a + half, a + span, a + span + half (span = 2 * half): the
// butterflies (a, a + span) and (a + half, a + span + half) turned by w1, then (a, a + half) by w2
// and (a + span, a + span + half) by w3. `Plain` is the group whose w1 and w2 are 1.
template <bool Plain>
inline void TwoPasses(long double *re, long double *im, int a, int half, Twiddle w1, Twiddle w2, Twiddle w3)
{
    const int a1 = a + half, a2 = a1 + half, a3 = a2 + half;
    long double r0 = re[a], i0 = im[a], r2 = re[a2], i2 = im[a2];
    if (Plain)
        PlainButterfly(r0, i0, r2, i2);
    else
        Butterfly(r0, i0, r2, i2, *w1.cos, *w1.sin);
    long double r1 = re[a1], i1 = im[a1], r3 = re[a3], i3 = im[a3];
    if (Plain)
        PlainButterfly(r1, i1, r3, i3);
    else
        Butterfly(r1, i1, r3, i3, *w1.cos, *w1.sin);
    Butterfly(r2, i2, r3, i3, *w3.cos, *w3.sin);
    re[a2] = r2, im[a2] = i2, re[a3] = r3, im[a3] = i3;
    if (Plain)
        PlainButterfly(r0, i0, r1, i1);
    else
        Butterfly(r0, i0, r1, i1, *w2.cos, *w2.sin);
    re[a] = r0, im[a] = i0, re[a1] = r1, im[a1] = i1;
}

} // namespace

void TQTVFFT::FFT(int direction)
{
    // Ten radix-2 passes in place; pass p (1..10) has span N / 2^p and turns the second element of
    // each butterfly by the twiddle (rev(j) mod 2^p) * span, the same for every j of a group of
    // `span` butterflies starting at j = 2 * g * span. Two passes at a time are done on four
    // elements held in registers: every element still goes through the same butterflies in the same
    // order, only the memory traffic is halved. The first group of every pass has twiddle 1 (k = 0),
    // whose products change nothing but the sign of a zero, so it is done without them.
    // The time goes into loading and storing extended-precision values, not into the arithmetic:
    // the loops are kept free of anything else (no branch inside, twiddles read where they are used).
    const FftTables &t = Tables();
    const long double *sines = direction == 1 ? t.sines.data() : t.inverseSines.data();
    auto twiddle = [&](int j0, int step, int span) {
        const auto k = static_cast<std::size_t>((t.reversed[static_cast<std::size_t>(j0)] & (step - 1)) * span);
        return Twiddle{&t.cosines[k], &sines[k]};
    };
    long double *re = Re.data();
    long double *im = Im.data();
    for (int p = 1; p < kFftBits; p += 2) {
        const int step = 1 << p;
        const int span = kFftSize >> p;
        const int half = span / 2;
        for (int j0 = 0; j0 < kFftSize - 1; j0 += 2 * span) {
            const Twiddle w1 = twiddle(j0, step, span); // pass p
            const Twiddle w2 = twiddle(j0, 2 * step, half); // pass p + 1, first half of the group
            const Twiddle w3 = twiddle(j0 + span, 2 * step, half); // pass p + 1, second half
            if (j0 == 0) {
                for (int a = 0; a < half; ++a) TwoPasses<true>(re, im, a, half, w1, w2, w3);
            } else {
                for (int a = j0; a < j0 + half; ++a) TwoPasses<false>(re, im, a, half, w1, w2, w3);
            }
        }
    }
    for (int i = 0; i < kFftSize; ++i) {
        const auto r = static_cast<std::size_t>(t.reversed[static_cast<std::size_t>(i)]);
        if (direction == 1) {
            XRe[r] = re[i] / kFftSize;
            XIm[r] = im[i] / kFftSize;
        } else {
            XRe[r] = re[i];
            XIm[r] = im[i];
        }
    }
}

void TQTVFFT::LevelsOfBins(const TBinLevelRule &level, std::array<double, kFftSize> &out) const
{
    // The bins above 512 mirror those below: for a real input their power is nearly always the same
    // double, and then so is the level, without a second logarithm. Any other bin is worked out.
    std::array<double, kNyquistBin + 1> keys{};
    for (std::size_t i = 0; i <= kNyquistBin; ++i) {
        keys[i] = TBinLevelRule::PowerKey(XRe[i], XIm[i]);
        out[i] = static_cast<double>(level(static_cast<int>(i), XRe[i], XIm[i]));
    }
    for (std::size_t i = kNyquistBin + 1; i < kFftSize; ++i) {
        const std::size_t mirror = kFftSize - i;
        const double key = TBinLevelRule::PowerKey(XRe[i], XIm[i]);
        out[i] = key >= 0.0 && key == keys[mirror] ? out[mirror]
                                                   : static_cast<double>(level(static_cast<int>(i), XRe[i], XIm[i]));
    }
}

void TQTVFFT::Compute(const TSpectrumParams &params, TWaveValues &values, TSpectrumLevels &levels)
{
    const TFftArray &w = WindowTable(params.WindowFunc);
    const long double meanW = WindowMean(params.WindowFunc);
    for (std::size_t ch = 0; ch < 2; ++ch) {
        std::array<double, kFftSize> &x = values[ch];
        long double sumX = 0.0L;
        for (std::size_t n = 0; n < kFftSize; ++n) {
            Re[n] = w[n] * x[n];
            Im[n] = 0.0L;
            sumX += x[n];
        }
        const long double meanX = sumX / kFftSize;
        FFT(1);
        XRe[0] = 0.0L;
        XIm[0] = 0.0L;
        const TBinLevelRule level(meanW, meanX, params.Sensor);
        LevelsOfBins(level, levels[ch]);

        if (!params.FilterOn)
            continue;
        for (std::size_t i = 0; i < kFftSize; ++i) {
            const bool passes = BandBinPasses(params.FilterKind, params.Lo, params.Hi, static_cast<int>(i));
            Re[i] = passes ? XRe[i] : 0.0L;
            Im[i] = passes ? XIm[i] : 0.0L;
        }
        FFT(-1);
        for (std::size_t n = 0; n < kFftSize; ++n) x[n] = static_cast<double>(XRe[n] / w[n]);
    }
}
