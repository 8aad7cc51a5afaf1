/*
 * Scans one frame of interleaved sample pairs, keeping each channel's lowest and highest level;
 * the start values 255 and 0 are replaced by any sample.
 */
#include "recording/LevelStats.h"

namespace meas {

LevelStats ComputeLevelStats(const quint8 *pairs)
{
    LevelStats stats;
    for (int i = 0; i < kFrameSamples; ++i) {
        for (int ch = 0; ch < 2; ++ch) {
            const int level = pairs[2 * i + ch];
            if (level > stats.high[ch])
                stats.high[ch] = level;
            if (level < stats.low[ch])
                stats.low[ch] = level;
        }
    }
    return stats;
}

} // namespace meas
