#pragma once
// The lowest and the highest sample level per channel of a block of sample pairs.
#include "recording/Header.h"

#include <QtGlobal>

#include <array>

namespace meas {

// Lowest and highest sample level per channel (index 0 CH1, 1 CH2).
struct LevelStats {
    std::array<int, 2> low{255, 255};
    std::array<int, 2> high{0, 0};
};

// `pairs`: kFrameSamples sample pairs, CH1 byte then CH2 byte.
LevelStats ComputeLevelStats(const quint8 *pairs);

} // namespace meas
