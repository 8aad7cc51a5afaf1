// The trigger search's level-crossing scans against a plain loop over the same sample pairs: the first
// crossing, the crossing inside one block, and the run of blocks without a crossing skipped ahead of the
// block-by-block search. No difference is allowed.
#include "FuzzSupport.h"

#include "mainwindow/core/TriggerScan.h"
#include "platform/Checked.h"

#include <QBuffer>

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
    return 0;
}
