#pragma once
// Sample levels of one channel, generated block by block so that large recordings stream
// through a fixed buffer. The output depends only on the settings (and the seed for noise).
#include <cstdint>
#include <string>

namespace mkrec {

enum class Shape { Sine, Square, Triangle, Noise, Bursts, Constant };

bool shapeFromName(const std::string &name, Shape &shape);

struct SignalSpec {
    Shape shape = Shape::Sine;
    double period = 100.0; // samples per cycle (sine, square, triangle) or per pulse (bursts)
    double amplitude = 64.0; // levels, peak
    double offset = 128.0; // levels, the middle of the signal
    double phase = 0.0; // start phase in cycles (0..1)
    uint64_t seed = 1; // noise
    int burstPulses = 3; // pulses per burst
    int64_t burstEvery = 4096; // samples from the start of one burst to the start of the next
};

class SignalGenerator {
public:
    explicit SignalGenerator(const SignalSpec &signal);

    // Writes the levels of samples [first, first + count) to out[0], out[stride], ...
    // Blocks must be asked for in order (the noise source runs on).
    void fill(int64_t first, int64_t count, uint8_t *out, int stride);

private:
    uint8_t toLevel(double v) const;
    double periodicValue(double cyclePos) const; // -1..1 at the cycle position p (0..1)
    uint64_t nextRandom();

    SignalSpec m_signal;
    uint64_t m_state;
    double m_sineTable[4096 + 1];
};

} // namespace mkrec
