/*
 * Computes every window function once, on the first call to Tables(), into a function-local static
 * of value and mean tables. WindowTable and WindowMean pass the index through EffectiveIndex
 * first, so an index outside the list reads window 0. WindowValue computes a single weight
 * directly and does not touch the tables.
 */
#include "viewers/core/FftWindows.h"

#include <cmath>

namespace {

constexpr long double kTwoPi = 6.283185307179586476925286766559L;

int EffectiveIndex(int windowFunc)
{
    // An index outside 0..kWindowFuncCount-1 becomes 0; for example -1 or kWindowFuncCount both
    // read the window that weights every sample by 1.
    return windowFunc >= 0 && windowFunc < kWindowFuncCount ? windowFunc : 0;
}

struct WindowTables {
    std::array<TFftArray, kWindowFuncCount> values{};
    std::array<long double, kWindowFuncCount> means{};

    WindowTables()
    {
        for (int f = 0; f < kWindowFuncCount; ++f) {
            // The sum is taken in n order, in long double, which gives the mean the header states.
            long double sum = 0.0L;
            for (int n = 0; n < kFftSize; ++n) {
                const long double w = WindowValue(f, n);
                values[static_cast<std::size_t>(f)][static_cast<std::size_t>(n)] = w;
                sum += w;
            }
            means[static_cast<std::size_t>(f)] = sum / kFftSize;
        }
    }
};

const WindowTables &Tables()
{
    static const WindowTables tables;
    return tables;
}

} // namespace

long double WindowValue(int windowFunc, int n)
{
    // WindowValue has no range check of its own, so an n outside 0..1023 is still computed from
    // this x.
    const long double x = static_cast<long double>(n) * kTwoPi / 1023.0L;
    switch (windowFunc) {
    case 1:
        return 0.5L - 0.5L * std::cos(x);
    case 2:
        return 0.54L - 0.46L * std::cos(x);
    case 3:
        return 0.42323L - 0.49755L * std::cos(x) + 0.07922L * std::cos(2.0L * x);
    case 4:
        return 0.35875L - 0.48829L * std::cos(x) + 0.14128L * std::cos(2.0L * x) - 0.01168L * std::cos(3.0L * x);
    default:
        return 1.0L;
    }
}

const TFftArray &WindowTable(int windowFunc)
{
    return Tables().values[static_cast<std::size_t>(EffectiveIndex(windowFunc))];
}

long double WindowMean(int windowFunc)
{
    return Tables().means[static_cast<std::size_t>(EffectiveIndex(windowFunc))];
}
