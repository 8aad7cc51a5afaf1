/*
 * Finds the first sample pair at which one channel of an interleaved CH1/CH2 byte stream crosses a
 * level, and skips whole search blocks that hold no crossing. findFirstCrossing checks its
 * arguments, clamps the level and dispatches on the edge to a template. That template uses SSE2
 * vectors where the build has them and a plain loop otherwise. The vector path only finds a group
 * of pairs that holds a hit and hands that group to the plain loop for the exact index.
 * findCrossingInBlock bounds the scan to one frame; MissBlockSkipper reads large chunks into its
 * own buffer and turns the first hit in a chunk into a count of blocks passed.
 */
#include "mainwindow/core/TriggerScan.h"

#include "mainwindow/core/FrameReader.h"

#include <algorithm>
#include <cstring>
#include "platform/Checked.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trigscan {
namespace {

// Levels are 0..255: every level above 255 behaves like 256 and every level below 0 like -1,
// which keeps the comparisons inside 16-bit lanes.
int normalisedLevel(int level)
{
    return std::clamp(level, -1, 256);
}

template <int E>
inline bool crosses(int p, int c, int level)
{
    if constexpr (E == EdgeRise) {
        return p <= level && c > level;
    } else if constexpr (E == EdgeFall) {
        return p >= level && c < level;
    } else {
        return (p <= level && c > level) || (p >= level && c < level);
    }
}

template <int E>
qint64 scalarScan(const quint8 *pairs, qint64 first, qint64 last, int channel, int level)
{
    for (qint64 k = first; k <= last; ++k) {
        // Byte 2k is CH1 and byte 2k + 1 is CH2 of pair k, so `channel` selects the byte; k >= 1
        // keeps pair k - 1 inside the buffer.
        if (crosses<E>(pairs[2 * (k - 1) + channel], pairs[2 * k + channel], level)) {
            return k;
        }
    }
    return -1;
}

#if defined(__SSE2__)
// Eight pairs per 16-byte vector: lane m holds pair k + m as a little-endian 16-bit word, CH1 in
// the low byte, CH2 in the high byte. The previous pairs come from the same load one pair earlier.
template <int E, int Ch>
inline __m128i laneHits(const quint8 *at, __m128i levelVec)
{
    __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    // The load one pair back reaches pair k - 1, which exists because first >= 1.
    __m128i prev = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at - 2));
    if constexpr (Ch == 0) {
        const __m128i lowBytes = _mm_set1_epi16(0x00FF);
        // Masking the low byte (CH1) or shifting the high byte down (CH2) leaves each sample as
        // 0..255 in a 16-bit lane. The signed compare against a level of -1..256 then gives the
        // same answer as the plain loop.
        cur = _mm_and_si128(cur, lowBytes);
        prev = _mm_and_si128(prev, lowBytes);
    } else {
        cur = _mm_srli_epi16(cur, 8);
        prev = _mm_srli_epi16(prev, 8);
    }
    __m128i hits = _mm_setzero_si128();
    if constexpr (E == EdgeRise || E == EdgeBoth) {
        const __m128i curAbove = _mm_cmpgt_epi16(cur, levelVec);
        const __m128i prevAbove = _mm_cmpgt_epi16(prev, levelVec);
        // andnot keeps lanes where cur > level and prev is not above it (prev <= level), the same
        // rise test that crosses uses; the fall test below mirrors it.
        hits = _mm_or_si128(hits, _mm_andnot_si128(prevAbove, curAbove));
    }
    if constexpr (E == EdgeFall || E == EdgeBoth) {
        const __m128i curBelow = _mm_cmpgt_epi16(levelVec, cur);
        const __m128i prevBelow = _mm_cmpgt_epi16(levelVec, prev);
        hits = _mm_or_si128(hits, _mm_andnot_si128(prevBelow, curBelow));
    }
    return hits;
}

template <int E, int Ch>
qint64 vectorScan(const quint8 *pairs, qint64 first, qint64 last, int level)
{
    const __m128i levelVec = _mm_set1_epi16(static_cast<short>(level));
    qint64 k = first;
    // 32 pairs per round; the branch is taken only when a round holds a crossing.
    for (; k + 31 <= last; k += 32) {
        const quint8 *at = pairs + 2 * k;
        const __m128i h0 = laneHits<E, Ch>(at, levelVec);
        const __m128i h1 = laneHits<E, Ch>(at + 16, levelVec);
        const __m128i h2 = laneHits<E, Ch>(at + 32, levelVec);
        const __m128i h3 = laneHits<E, Ch>(at + 48, levelVec);
        const __m128i any = _mm_or_si128(_mm_or_si128(h0, h1), _mm_or_si128(h2, h3));
        if (_mm_movemask_epi8(any) != 0) {
            // A set lane does not tell which pair came first, so the plain loop rescans these 32
            // pairs to return the lowest crossing index.
            return scalarScan<E>(pairs, k, k + 31, Ch, level);
        }
    }
    for (; k + 7 <= last; k += 8) {
        if (_mm_movemask_epi8(laneHits<E, Ch>(pairs + 2 * k, levelVec)) != 0) {
            return scalarScan<E>(pairs, k, k + 7, Ch, level);
        }
    }
    // The tail of fewer than eight pairs goes to the plain loop.
    return k <= last ? scalarScan<E>(pairs, k, last, Ch, level) : -1;
}
#endif

template <int E>
qint64 scanEdge(const quint8 *pairs, qint64 first, qint64 last, int channel, int level)
{
#if defined(__SSE2__)
    // Choosing the template by channel fixes the byte selection at compile time.
    return channel == 0 ? vectorScan<E, 0>(pairs, first, last, level) : vectorScan<E, 1>(pairs, first, last, level);
#else
    return scalarScan<E>(pairs, first, last, channel, level);
#endif
}

} // namespace

qint64 findFirstCrossing(const quint8 *pairs, qint64 first, qint64 last, int channel, int edge, int level)
{
    if (channel != 0 && channel != 1) {
        throw RangeError("trigger channel out of range");
    }
    // A first of 0 is refused because pair -1 would be read.
    if (first < 1) {
        throw RangeError("a crossing needs a previous sample pair");
    }
    if (last < first) {
        return -1;
    }
    level = normalisedLevel(level);
    switch (edge) {
    case EdgeRise:
        return scanEdge<EdgeRise>(pairs, first, last, channel, level);
    case EdgeFall:
        return scanEdge<EdgeFall>(pairs, first, last, channel, level);
    case EdgeBoth:
        return scanEdge<EdgeBoth>(pairs, first, last, channel, level);
    default:
        return -1;
    }
}

int findCrossingInBlock(const quint8 *pairs, int pairCount, int start, int channel, int edge, int level)
{
    // The scan ends at the frame or at the pairs given, whichever is fewer: pairCount 500 gives
    // last 499. A start of 0 is raised to 1, and pairCount <= 1 returns -1 through last < first.
    const int last = std::min(kFrameSamples, pairCount) - 1;
    return static_cast<int>(findFirstCrossing(pairs, std::max(start, 1), last, channel, edge, level));
}

MissBlockSkipper::MissBlockSkipper(qint64 chunkBytes)
    : m_buffer(static_cast<size_t>(std::max<qint64>(chunkBytes, 64 * kFrameBytes)))
{}

MissRun MissBlockSkipper::skip(QIODevice &device, qint64 headerSize, qint64 dataSize, qint64 readPos, int channel,
                               int edge, int level, const QDeadlineTimer &deadline, quint8 *lastBlock)
{
    TDeviceFrameReader reader(&device, headerSize, dataSize);
    return skip(reader, readPos, channel, edge, level, deadline, lastBlock);
}

MissRun MissBlockSkipper::skip(TFrameReader &reader, qint64 readPos, int channel, int edge, int level,
                               const QDeadlineTimer &deadline, quint8 *lastBlock)
{
    MissRun run;
    run.readPos = readPos;
    const qint64 dataSize = reader.DataSize();
    const qint64 capacity = static_cast<qint64>(m_buffer.size());
    for (;;) {
        const qint64 wanted = std::min(capacity, dataSize - run.readPos);
        // Less than one frame left before dataSize means no block can be read in full.
        if (wanted < kFrameBytes) {
            return run;
        }
        const qint64 got = reader.ReadAhead(run.readPos, m_buffer.data(), wanted);
        if (got < kFrameBytes) {
            return run; // unreadable, or the next block would be read short: the step itself handles it
        }
        // Blocks j = 0 .. full-1 start at 2046 j and end inside the chunk; block j compares the
        // pairs (k - 1, k) for k = 1023 j + 1 .. 1023 j + 1023.
        const qint64 full = (got - kFrameBytes) / kSteadyAdvance + 1;
        // Consecutive blocks share one pair, so a single scan over pairs 1 .. 1023 * full covers
        // every block of the chunk without gaps.
        const qint64 hit = findFirstCrossing(m_buffer.data(), 1, (kFrameSamples - 1) * full, channel, edge, level);
        // A hit at k lies in block (k - 1) / 1023. A hit at 1500 gives 1, so block 0 is skipped
        // and block 1 is left to the search step.
        const qint64 missed = hit < 0 ? full : (hit - 1) / (kFrameSamples - 1);
        if (missed > 0) {
            // Only the last skipped block is kept; its offset is (missed - 1) * kSteadyAdvance in
            // the buffer.
            std::memcpy(lastBlock, m_buffer.data() + (missed - 1) * kSteadyAdvance, kFrameBytes);
            run.blocks += missed;
            run.readPos += missed * kSteadyAdvance;
        }
        // A chunk read shorter than asked is the last one read, since the next position was not
        // delivered.
        if (hit >= 0 || got < wanted || deadline.hasExpired()) {
            return run;
        }
    }
}

} // namespace trigscan
