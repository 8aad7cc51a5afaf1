#include "mainwindow/core/TriggerScan.h"

#include <QBuffer>
#include <QByteArray>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include "platform/Checked.h"
#include <vector>

using namespace trigscan;

namespace {

// The plain definition of a crossing, written out without any of the scanner's shortcuts.
bool referenceCrossing(int p, int c, int edge, int level)
{
    const bool rise = p <= level && c > level;
    const bool fall = p >= level && c < level;
    return edge == EdgeRise ? rise : edge == EdgeFall ? fall : edge == EdgeBoth ? (rise || fall) : false;
}

qint64 referenceFirst(const std::vector<quint8> &pairs, qint64 first, qint64 last, int ch, int edge, int level)
{
    for (qint64 k = first; k <= last; ++k) {
        if (referenceCrossing(pairs[2 * (k - 1) + ch], pairs[2 * k + ch], edge, level)) {
            return k;
        }
    }
    return -1;
}

// Pairs whose channel `ch` holds `levels` and whose other channel holds noise that would cross
// any level, so that a scan of the wrong channel shows.
std::vector<quint8> pairsOf(const std::vector<int> &levels, int ch)
{
    std::vector<quint8> out(2 * levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        out[2 * i + ch] = static_cast<quint8>(levels[i]);
        out[2 * i + 1 - ch] = static_cast<quint8>(i % 2 ? 0 : 255);
    }
    return out;
}

} // namespace

TEST(TriggerScan, EdgesAtTheLevel)
{
    const int L = 100;
    struct Case {
        int p, c;
        bool rise, fall;
    } cases[] = {
        {L, L + 1, true, false}, // leaving the level upwards is a rise
        {L - 1, L, false, false}, // arriving at the level is not
        {L, L - 1, false, true}, // leaving the level downwards is a fall
        {L + 1, L, false, false}, {L - 50, L + 50, true, false}, {L + 50, L - 50, false, true},
        {L, L, false, false},     {0, 255, true, false},         {255, 0, false, true},
    };
    for (const Case &cs : cases) {
        for (int ch = 0; ch < 2; ++ch) {
            // Pad with the first value so that the crossing can only be at pair 40.
            std::vector<int> levels(40, cs.p);
            levels.push_back(cs.c);
            levels.resize(64, cs.c);
            const auto pairs = pairsOf(levels, ch);
            const qint64 last = 63;
            SCOPED_TRACE(testing::Message() << "p " << cs.p << " c " << cs.c << " ch " << ch);
            EXPECT_EQ(findFirstCrossing(pairs.data(), 1, last, ch, EdgeRise, L), cs.rise ? 40 : -1);
            EXPECT_EQ(findFirstCrossing(pairs.data(), 1, last, ch, EdgeFall, L), cs.fall ? 40 : -1);
            EXPECT_EQ(findFirstCrossing(pairs.data(), 1, last, ch, EdgeBoth, L), (cs.rise || cs.fall) ? 40 : -1);
        }
    }
}

TEST(TriggerScan, FlatRunAtTheLevelIsReportedAtTheRiseAndBothTakesTheFirstCrossing)
{
    std::vector<int> levels(300, 90);
    for (int i = 100; i < 200; ++i) levels[i] = 120; // the level itself
    for (int i = 200; i < 300; ++i) levels[i] = 121; // the rise
    levels[250] = 119; // a fall later on
    const auto pairs = pairsOf(levels, 1);
    EXPECT_EQ(findFirstCrossing(pairs.data(), 1, 299, 1, EdgeRise, 120), 200);
    EXPECT_EQ(findFirstCrossing(pairs.data(), 1, 299, 1, EdgeFall, 120), 250);
    EXPECT_EQ(findFirstCrossing(pairs.data(), 1, 299, 1, EdgeBoth, 120), 200);
    EXPECT_EQ(findFirstCrossing(pairs.data(), 1, 299, 1, EdgeBoth, 100), 100);
}

TEST(TriggerScan, LevelsBeyondTheSampleRangeNeverCross)
{
    std::mt19937 rng(7);
    std::vector<quint8> pairs(2 * 5000);
    for (auto &b : pairs) b = static_cast<quint8>(rng());
    for (int ch = 0; ch < 2; ++ch) {
        for (int level : {255, 256, 300, 100000}) {
            EXPECT_EQ(findFirstCrossing(pairs.data(), 1, 4999, ch, EdgeRise, level), -1) << level;
        }
        for (int level : {0, -1, -300, -100000}) {
            EXPECT_EQ(findFirstCrossing(pairs.data(), 1, 4999, ch, EdgeFall, level), -1) << level;
        }
        EXPECT_EQ(findFirstCrossing(pairs.data(), 1, 4999, ch, 3, 128), -1); // no such edge
    }
}

TEST(TriggerScan, AgreesWithThePlainDefinitionOnRandomData)
{
    // Sparse crossings at every offset exercise the vector rounds, their tails and the lane order.
    std::mt19937 rng(12345);
    for (int round = 0; round < 400; ++round) {
        const int count = 1 + static_cast<int>(rng() % 700);
        std::vector<quint8> pairs(2 * count);
        const int base = static_cast<int>(rng() % 256);
        for (auto &b : pairs) b = static_cast<quint8>(rng() % 6 == 0 ? rng() : base);
        const int level = static_cast<int>(rng() % 260) - 2;
        const int edge = static_cast<int>(rng() % 3);
        const int ch = static_cast<int>(rng() % 2);
        const qint64 first = 1 + rng() % 40;
        const qint64 last = count - 1 - static_cast<qint64>(rng() % 40);
        ASSERT_EQ(findFirstCrossing(pairs.data(), first, last, ch, edge, level),
                  referenceFirst(pairs, first, last, ch, edge, level))
            << "round " << round;
    }
}

TEST(TriggerScan, BlockScanHonoursItsStartAndTheSamplesRead)
{
    std::vector<int> levels(1024, 10);
    levels[300] = 50; // rise at 300 (before the fresh-block start), fall at 301
    levels[700] = 50; // rise at 700
    const auto pairs = pairsOf(levels, 0);
    EXPECT_EQ(findCrossingInBlock(pairs.data(), 1024, 1, 0, EdgeRise, 20), 300);
    EXPECT_EQ(findCrossingInBlock(pairs.data(), 1024, 512, 0, EdgeRise, 20), 700);
    EXPECT_EQ(findCrossingInBlock(pairs.data(), 1024, 512, 0, EdgeFall, 20), 701);
    // A short read: only the pairs below the count are looked at.
    EXPECT_EQ(findCrossingInBlock(pairs.data(), 701, 512, 0, EdgeRise, 20), 700);
    EXPECT_EQ(findCrossingInBlock(pairs.data(), 700, 512, 0, EdgeRise, 20), -1);
    EXPECT_EQ(findCrossingInBlock(pairs.data(), 0, 512, 0, EdgeRise, 20), -1);
    EXPECT_THROW(findCrossingInBlock(pairs.data(), 1024, 1, 2, EdgeRise, 20), RangeError);
}

namespace {

struct SteadyResult {
    qint64 blocks = 0;
    qint64 readPos = 0;
    QByteArray lastBlock;
};

// What consecutive search steps scanning from pair 1 do, one 2048-byte block at a time.
SteadyResult blockByBlock(const QByteArray &file, qint64 header, qint64 pos, int ch, int edge, int level)
{
    SteadyResult r;
    r.readPos = pos;
    for (;;) {
        const QByteArray block = file.mid(header + r.readPos, kFrameBytes);
        if (block.size() < kFrameBytes)
            return r;
        const auto *p = reinterpret_cast<const quint8 *>(block.constData());
        if (findCrossingInBlock(p, kFrameSamples, 1, ch, edge, level) >= 0)
            return r;
        ++r.blocks;
        r.lastBlock = block;
        r.readPos += kSteadyAdvance;
    }
}

QByteArray recordingWithRiseAt(qint64 header, qint64 pairCount, qint64 risePair, int ch)
{
    QByteArray file(header + 2 * pairCount + 1, '\0'); // an odd trailing byte as well
    std::fill(file.begin(), file.begin() + header, 'H');
    for (qint64 k = 0; k < pairCount; ++k) {
        file[header + 2 * k + ch] = static_cast<char>(k >= risePair ? 200 : 20 + (k % 7));
        file[header + 2 * k + 1 - ch] = static_cast<char>(k % 2 ? 0 : 255);
    }
    return file;
}

} // namespace

TEST(TriggerScan, SkippingMissBlocksMatchesTheBlockByBlockSearch)
{
    const qint64 header = 26;
    const qint64 pairs = 300000; // several chunks of the smallest chunk size
    MissBlockSkipper skipper(128 * 1024);
    std::vector<quint8> last(kFrameBytes);
    const qint64 starts[] = {0, 2, 4096 + 10};
    for (qint64 start : starts) {
        const qint64 q = start / 2;
        // Crossings on both sides of block and chunk boundaries, and none at all.
        std::vector<qint64> rises = {q + 1,         q + 1022,          q + 1023,      q + 1024,
                                     q + 1023 * 64, q + 1023 * 64 + 1, q + 1023 * 65, q + 1023 * 140 + 5,
                                     pairs - 600,   pairs + 10};
        for (qint64 rise : rises) {
            for (int ch = 0; ch < 2; ++ch) {
                QByteArray file = recordingWithRiseAt(header, pairs, rise, ch);
                QBuffer dev(&file);
                ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
                std::fill(last.begin(), last.end(), 0xEE);
                const MissRun run = skipper.skip(dev, header, 2 * pairs, start, ch, EdgeRise, 100,
                                                 QDeadlineTimer(QDeadlineTimer::Forever), last.data());
                const SteadyResult ref = blockByBlock(file, header, start, ch, EdgeRise, 100);
                SCOPED_TRACE(testing::Message() << "start " << start << " rise " << rise << " ch " << ch);
                EXPECT_EQ(run.blocks, ref.blocks);
                EXPECT_EQ(run.readPos, ref.readPos);
                if (ref.blocks > 0) {
                    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(last.data()), kFrameBytes), ref.lastBlock);
                } else {
                    EXPECT_EQ(last[0], 0xEE);
                }
            }
        }
    }
}

TEST(TriggerScan, SkippingStopsAtTheDeadlineAfterOneChunk)
{
    const qint64 header = 72;
    QByteArray file = recordingWithRiseAt(header, 400000, 400001, 0);
    QBuffer dev(&file);
    ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
    MissBlockSkipper skipper(128 * 1024);
    std::vector<quint8> last(kFrameBytes);
    const qint64 dataSize = 2 * 400000;
    const MissRun first = skipper.skip(dev, header, dataSize, 0, 0, EdgeRise, 100, QDeadlineTimer(0), last.data());
    EXPECT_EQ(first.blocks, (128 * 1024 - kFrameBytes) / kSteadyAdvance + 1);
    // Going on from there ends where an uninterrupted run ends.
    const MissRun rest = skipper.skip(dev, header, dataSize, first.readPos, 0, EdgeRise, 100,
                                      QDeadlineTimer(QDeadlineTimer::Forever), last.data());
    const SteadyResult ref = blockByBlock(file, header, 0, 0, EdgeRise, 100);
    EXPECT_EQ(first.blocks + rest.blocks, ref.blocks);
    EXPECT_EQ(rest.readPos, ref.readPos);
}

TEST(TriggerScan, SkippingReadsNothingPastTheDataSize)
{
    // Bytes after the data part (appended since the file was opened) hold no crossing, so a run
    // that read them would pass blocks the search step never reads in full.
    const qint64 header = 72;
    QByteArray file = recordingWithRiseAt(header, 100000, 100001, 0);
    MissBlockSkipper skipper(128 * 1024);
    std::vector<quint8> last(kFrameBytes);
    struct Case {
        qint64 dataSize;
        qint64 blocks;
    };
    const Case cases[] = {
        {kFrameBytes - 2, 0}, // less than one block
        {kFrameBytes, 1}, // exactly one block
        {kFrameBytes + kSteadyAdvance - 2, 1}, // the second block would end two bytes too late
        {kFrameBytes + 3 * kSteadyAdvance, 4},
        {150000, (150000 - kFrameBytes) / kSteadyAdvance + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "data size " << c.dataSize);
        QBuffer dev(&file);
        ASSERT_TRUE(dev.open(QIODevice::ReadOnly));
        const MissRun run = skipper.skip(dev, header, c.dataSize, 0, 0, EdgeRise, 100,
                                         QDeadlineTimer(QDeadlineTimer::Forever), last.data());
        EXPECT_EQ(run.blocks, c.blocks);
        EXPECT_EQ(run.readPos, c.blocks * kSteadyAdvance);
    }
}
