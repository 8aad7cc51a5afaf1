// The trigger search's level-crossing scans against a plain loop over the same sample pairs: the first
// crossing, the crossing inside one block, the run of blocks without a crossing skipped ahead of the
// block-by-block search, and the hits of a whole search run through the search step, with and without
// that run-ahead. No difference is allowed.
#include "FuzzSupport.h"

#include "mainwindow/core/FrameReader.h"
#include "mainwindow/core/PlaybackSteps.h"
#include "mainwindow/core/TriggerScan.h"
#include "platform/Checked.h"

#include <QBuffer>

#include <algorithm>
#include <vector>

namespace {

bool Crosses(int previous, int current, int edge, int level)
{
    const bool rise = previous <= level && current > level;
    const bool fall = previous >= level && current < level;
    return edge == trigscan::EdgeRise ? rise
        : edge == trigscan::EdgeFall  ? fall
                                      : edge == trigscan::EdgeBoth && (rise || fall);
}

qint64 PlainFirstCrossing(const quint8 *pairs, qint64 first, qint64 last, int channel, int edge, int level)
{
    for (qint64 k = first; k <= last; ++k)
        if (Crosses(pairs[2 * (k - 1) + channel], pairs[2 * k + channel], edge, level))
            return k;
    return -1;
}

// The hits of a search from sample `start` to the end of `pairCount` sample pairs, as sample indices
// of the crossings, walked with the plain definition: a fresh block (the first, and the one after
// each hit, starting two samples after the hit frame) is compared from its pair (511, 512), the
// blocks after it from their pair (0, 1), so that they overlap the block before by one sample.
std::vector<qint64> PlainSearchHits(const quint8 *pairs, qint64 pairCount, qint64 start, int channel, int edge,
                                    int level)
{
    std::vector<qint64> hits;
    qint64 s = start;
    bool fresh = true;
    for (;;) {
        const qint64 last = std::min(s + kFrameSamples - 1, pairCount - 1);
        const qint64 hit = PlainFirstCrossing(pairs, s + (fresh ? kFrameSamples / 2 : 1), last, channel, edge, level);
        if (hit >= 0) {
            hits.push_back(hit);
            s = hit - kFrameSamples / 2 + 2;
            fresh = true;
            continue;
        }
        const qint64 read = std::clamp<qint64>(pairCount - s, 0, kFrameSamples);
        if (read == kFrameSamples) {
            s += fresh ? kFrameSamples : kFrameSamples - 1;
            fresh = false;
        } else if (!fresh) {
            s += read - 1; // a short block: a fresh one at its last sample ends the search
            fresh = true;
        } else {
            return hits;
        }
    }
}

// Draws nothing; checks that every frame shown has the crossing between columns 511 and 512.
class CheckingView : public playback::TStepView {
public:
    CheckingView(const TRecordingState &rec, int channel, int edge, int level)
        : m_rec(rec), m_channel(channel), m_edge(edge), m_level(level)
    {}
    void ShowFrame() override
    {
        const auto level = [&](int i) { return m_channel == 0 ? m_rec.FReadBuf[i].CH1 : m_rec.FReadBuf[i].CH2; };
        FUZZ_CHECK(Crosses(level(kFrameSamples / 2 - 1), level(kFrameSamples / 2), m_edge, m_level));
    }
    void EndOfDataMarked() override {}

private:
    const TRecordingState &m_rec;
    int m_channel, m_edge, m_level;
};

// The hits of a search run from data position `readPos` through the search step, as sample indices of
// the crossings (column 512 of each hit frame).
std::vector<qint64> SteppedSearchHits(QIODevice &device, qint64 headerSize, qint64 dataSize, qint64 readPos,
                                      int channel, int edge, int level, bool runAhead)
{
    TPlaybackState play;
    TTriggerSearchState search;
    TRecordingState rec;
    rec.FDataSize = dataSize;
    play.FViewState = TViewState::Normal;
    play.FReadPos = readPos;
    search.FTrigSearch = true;
    search.FTrigChanged = true;
    search.FTrigCh = channel;
    search.FTrigEdge = edge;
    TDeviceFrameReader reader(&device, headerSize, dataSize);
    CheckingView view(rec, channel, edge, level);
    trigscan::MissBlockSkipper skipper(0);
    playback::TStepInput input;
    input.trigLevel = level;
    input.runAhead = runAhead ? &skipper : nullptr;
    input.runAheadDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
    std::vector<qint64> hits;
    for (qint64 steps = 1;; ++steps) {
        // Every step moves on by at least two sample pairs.
        FUZZ_CHECK(steps <= dataSize / 4 + 3);
        const playback::TStepResult step = playback::ReadNextFrame({play, search, rec}, reader, view, input);
        FUZZ_CHECK(step.outcome != playback::TStepOutcome::ReadError);
        if (step.outcome == playback::TStepOutcome::Hit)
            hits.push_back(step.shownPos / 2 + kFrameSamples / 2);
        if (step.outcome == playback::TStepOutcome::SearchEnded)
            return hits;
        FUZZ_CHECK(!play.FStopped);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const int channel = in.takeInt(-1, 2);
    const int edge = in.takeInt(-1, 3);
    // Mostly inside the levels, now and then far outside them.
    const int level = in.take<uint8_t>() % 4 == 0 ? in.takeInt(-100000, 100000) : in.takeInt(-2, 257);
    const int firstPick = in.takeInt(0, 4000);
    const int lastPick = in.takeInt(-2, 4000);
    const int headerSize = in.takeInt(0, 80);
    const int readPosPick = in.takeInt(0, 1 << 20);
    const int pattern = in.takeInt(0, 3);
    // The samples: the input's bytes, or those bytes stretched into long flat runs (blocks without a
    // crossing are the interesting case of the skip).
    QByteArray samples = in.rest();
    if (pattern == 1) {
        QByteArray runs;
        for (char b : samples) runs += QByteArray(1 + static_cast<uchar>(b) * 16, b);
        samples = runs.left(200000);
    }
    const qint64 pairCount = samples.size() / 2;
    const auto *pairs = reinterpret_cast<const quint8 *>(samples.constData());

    if (pairCount >= 2) {
        const qint64 first = 1 + firstPick % (pairCount - 1);
        const qint64 last = std::min<qint64>(lastPick, pairCount - 1);
        try {
            const qint64 found = trigscan::findFirstCrossing(pairs, first, last, channel, edge, level);
            FUZZ_CHECK(channel == 0 || channel == 1);
            FUZZ_CHECK(found == PlainFirstCrossing(pairs, first, last, channel, edge, level));
            const int start = firstPick % 1100;
            const int inBlock = trigscan::findCrossingInBlock(
                pairs, static_cast<int>(std::min<qint64>(pairCount, 5000)), start, channel, edge, level);
            const qint64 blockLast = std::min<qint64>(kFrameSamples, pairCount) - 1;
            FUZZ_CHECK(inBlock == PlainFirstCrossing(pairs, std::max(start, 1), blockLast, channel, edge, level));
        } catch (const RangeError &) {
            FUZZ_CHECK(channel != 0 && channel != 1);
        }
    }

    if (channel != 0 && channel != 1)
        return 0;
    // The skip over a "file" of header bytes and samples, against stepping block by block.
    QByteArray file = QByteArray(headerSize, 'H') + samples;
    QBuffer device(&file);
    FUZZ_CHECK(device.open(QIODevice::ReadOnly));
    const qint64 readPos = samples.isEmpty() ? 0 : readPosPick % samples.size();
    std::vector<quint8> lastBlock(kFrameBytes, 0x5A);
    trigscan::MissBlockSkipper skipper(0); // the smallest chunk it takes
    const trigscan::MissRun run = skipper.skip(device, headerSize, samples.size(), readPos, channel, edge, level,
                                               QDeadlineTimer::Forever, lastBlock.data());
    qint64 blocks = 0;
    qint64 pos = readPos;
    std::vector<quint8> expectedLast(kFrameBytes, 0x5A);
    for (;;) {
        if (pos + kFrameBytes > samples.size())
            break;
        const auto *block = pairs + pos;
        if (PlainFirstCrossing(block, 1, kFrameSamples - 1, channel, edge, level) >= 0)
            break;
        std::copy(block, block + kFrameBytes, expectedLast.begin());
        ++blocks;
        pos += trigscan::kSteadyAdvance;
    }
    FUZZ_CHECK(run.blocks == blocks);
    FUZZ_CHECK(run.readPos == pos);
    FUZZ_CHECK(lastBlock == expectedLast);

    // A whole search from the same place (a read position is always a whole sample pair).
    const qint64 dataSize = samples.size() & ~qint64(1);
    const qint64 searchStart = readPos & ~qint64(1);
    const std::vector<qint64> expectedHits =
        PlainSearchHits(pairs, dataSize / 2, searchStart / 2, channel, edge, level);
    FUZZ_CHECK(SteppedSearchHits(device, headerSize, dataSize, searchStart, channel, edge, level, false) ==
               expectedHits);
    FUZZ_CHECK(SteppedSearchHits(device, headerSize, dataSize, searchStart, channel, edge, level, true) ==
               expectedHits);
    return 0;
}
