#pragma once
// Level-crossing scan of the trigger search over the sample pairs of a recording.
//
// A sample pair is two bytes, CH1 then CH2. "Crossing at k" means that the pair (k - 1, k) of the
// trigger channel crosses the level in the chosen direction:
//   RISE: previous <= level and current > level
//   FALL: previous >= level and current < level
//   BOTH: either of the two.
#include "recording/Header.h"

#include <QDeadlineTimer>
#include <QtGlobal>

#include <vector>

class QIODevice;
class TFrameReader;

namespace trigscan {

enum Edge { EdgeRise = 0, EdgeFall = 1, EdgeBoth = 2 };

// A search block is one frame (kFrameBytes, kFrameSamples pairs).
constexpr int kSteadyAdvance =
    kFrameBytes - 2; // a block scanned from pair 1 is followed by one that overlaps it by a pair

// First k in [first, last] (pair indices into `pairs`, first >= 1) at which the pair (k - 1, k) of
// `channel` crosses `level` in direction `edge`; -1 when there is none. An edge outside 0..2 never
// crosses. Throws RangeError for a channel other than 0 or 1.
qint64 findFirstCrossing(const quint8 *pairs, qint64 first, qint64 last, int channel, int edge, int level);

// The block scan: the first pair index i, start <= i <= 1023 and i below pairCount, whose pair
// (i - 1, i) crosses; -1 when none does.
int findCrossingInBlock(const quint8 *pairs, int pairCount, int start, int channel, int edge, int level);

// Result of skipping the search blocks that are read in full and hold no crossing.
struct MissRun {
    qint64 blocks = 0; // search steps that were skipped
    qint64 readPos = 0; // data position of the next block to scan
};

// Runs ahead of the block-by-block search while it scans consecutive blocks from pair 1: every
// block that would be read in full (kFrameBytes) without a crossing among its pairs 1..1023 is
// skipped, exactly as a search step would have passed it (the next block starting 2046 bytes
// further on). Stops before the first block that holds a crossing or would be read short, or once
// the deadline has passed (after at least one chunk). Nothing at or past `dataSize` (a data
// position) is read. The skipped steps leave the last block they read in `lastBlock` (kFrameBytes,
// untouched when no block was skipped).
class MissBlockSkipper {
public:
    explicit MissBlockSkipper(qint64 chunkBytes = 4 * 1024 * 1024);

    // Over the data part of a recording read through `reader` (its data size bounds the reads).
    MissRun skip(TFrameReader &reader, qint64 readPos, int channel, int edge, int level, const QDeadlineTimer &deadline,
                 quint8 *lastBlock);
    // Over a device holding `headerSize` bytes of header and then `dataSize` bytes of sample pairs.
    MissRun skip(QIODevice &device, qint64 headerSize, qint64 dataSize, qint64 readPos, int channel, int edge,
                 int level, const QDeadlineTimer &deadline, quint8 *lastBlock);

private:
    std::vector<quint8> m_buffer;
};

} // namespace trigscan
