/*
 * Turns a SignalSpec into one channel of byte levels. The constructor fills a 4097-entry sine
 * table and seeds the noise state from the seed; fill then writes one block for the chosen shape,
 * going through periodicValue for sine, square and triangle and through toLevel for rounding and
 * clamping. Every shape except noise is computed from the absolute sample index alone, so its
 * output for a block depends only on first and count. Noise draws from nextRandom, so its output
 * depends on the order of fill calls.
 */
#include "SignalGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mkrec {

// Unknown names return false and leave shape unchanged.
bool shapeFromName(const std::string &name, Shape &shape)
{
    static const struct {
        const char *name;
        Shape shape;
    } names[] = {{"sine", Shape::Sine},   {"square", Shape::Square}, {"triangle", Shape::Triangle},
                 {"noise", Shape::Noise}, {"bursts", Shape::Bursts}, {"constant", Shape::Constant}};
    for (const auto &n : names) {
        if (name == n.name) {
            shape = n.shape;
            return true;
        }
    }
    return false;
}

SignalGenerator::SignalGenerator(const SignalSpec &signal)
    : m_signal(signal), m_state(signal.seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
{
    // The extra entry past 4095 covers the end of the cycle, so interpolation can read i + 1 for i
    // = 4095.
    for (int i = 0; i <= 4096; ++i) {
        m_sineTable[i] = std::sin(2.0 * std::numbers::pi * i / 4096.0);
    }
    // A xorshift state of zero stays zero forever, so it is moved to 1.
    if (m_state == 0) {
        m_state = 1;
    }
}

uint64_t SignalGenerator::nextRandom()
{
    // xorshift64*: fixed, portable sequence for a given seed.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 0x2545F4914F6CDD1Dull;
}

uint8_t SignalGenerator::toLevel(double v) const
{
    // Halves round up, e.g. 127.5 gives 128 and 127.49 gives 127, then the result is clamped to
    // 0..255.
    const double r = std::floor(v + 0.5);
    if (r <= 0.0) {
        return 0;
    }
    if (r >= 255.0) {
        return 255;
    }
    return static_cast<uint8_t>(r);
}

double SignalGenerator::periodicValue(double p) const
{
    switch (m_signal.shape) {
    case Shape::Sine: {
        const double x = p * 4096.0;
        // The clamp keeps p close to 1 inside the last table interval; p = 0.25 gives x = 1024 and
        // the table's peak of 1.
        const int i = std::min(static_cast<int>(x), 4095);
        return m_sineTable[i] + (m_sineTable[i + 1] - m_sineTable[i]) * (x - i);
    }
    case Shape::Square:
        return p < 0.5 ? 1.0 : -1.0;
    case Shape::Triangle:
        // 0 at p = 0, 1 at 0.25, 0 at 0.5, -1 at 0.75 and back to 0 at 1.
        if (p < 0.25) {
            return 4.0 * p;
        }
        if (p < 0.75) {
            return 2.0 - 4.0 * p;
        }
        return 4.0 * p - 4.0;
    // Noise, bursts and constant are handled in fill before reaching here.
    default:
        return 0.0;
    }
}

void SignalGenerator::fill(int64_t first, int64_t count, uint8_t *out, int stride)
{
    const double amp = m_signal.amplitude;
    const double off = m_signal.offset;
    switch (m_signal.shape) {
    case Shape::Constant: {
        const uint8_t level = toLevel(off);
        for (int64_t i = 0; i < count; ++i) {
            out[i * stride] = level;
        }
        return;
    }
    case Shape::Noise:
        for (int64_t i = 0; i < count; ++i) {
            // 53 random bits -> [0, 1) -> [-1, 1)
            const double u = static_cast<double>(nextRandom() >> 11) * (1.0 / 9007199254740992.0);
            out[i * stride] = toLevel(off + amp * (2.0 * u - 1.0));
        }
        return;
    case Shape::Bursts: {
        const double period = m_signal.period;
        // High (off + amp) for the first half of each pulse in a burst, at off otherwise; e.g.
        // period 100, 3 pulses, every 4096: samples 0..49, 100..149 and 200..249 are high, the
        // rest of 0..4095 at off.
        const double burstLength = period * m_signal.burstPulses;
        for (int64_t i = 0; i < count; ++i) {
            const int64_t inBurst = (first + i) % m_signal.burstEvery;
            double v = off;
            if (inBurst < burstLength) {
                const double p = std::fmod(static_cast<double>(inBurst), period) / period;
                if (p < 0.5) {
                    v = off + amp;
                }
            }
            out[i * stride] = toLevel(v);
        }
        return;
    }
    default: {
        // Position within the cycle, 0..1. An integer period counts samples exactly, so the
        // cycle restarts on exactly every P-th sample however long the recording is.
        const double period = m_signal.period;
        // Reduced into 0..1: phase 1.25 gives 0.25 and -0.25 gives 0.75.
        const long double startPhase = m_signal.phase - std::floor(m_signal.phase);
        if (period == std::floor(period) && period <= 2147483647.0) {
            const auto P = static_cast<int64_t>(period);
            int64_t k = first % P;
            for (int64_t i = 0; i < count; ++i) {
                double p = static_cast<double>(k) / period + static_cast<double>(startPhase);
                // Both terms are below 1, so one subtraction wraps: period 100, phase 0.3 and k =
                // 80 give 1.1, then 0.1.
                if (p >= 1.0) {
                    p -= 1.0;
                }
                out[i * stride] = toLevel(off + amp * periodicValue(p));
                if (++k == P) {
                    k = 0;
                }
            }
        } else {
            for (int64_t i = 0; i < count; ++i) {
                // Without an integer period the position comes from the absolute index each time,
                // so nothing carries between samples or blocks.
                const long double x = static_cast<long double>(first + i) / period + startPhase;
                out[i * stride] = toLevel(off + amp * periodicValue(static_cast<double>(x - std::floor(x))));
            }
        }
        return;
    }
    }
}

} // namespace mkrec
