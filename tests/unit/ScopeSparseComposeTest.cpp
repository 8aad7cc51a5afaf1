// Composing only where the traces lie must give exactly the picture of the full composition.
#include "mainwindow/core/ScopeDisplay.h"

#include "common/Utils.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRandomGenerator>

using namespace scope;

namespace {

FrameLevels RandomLevels(QRandomGenerator &rng, int swing)
{
    FrameLevels levels;
    int level = 128;
    for (auto &l : levels) {
        level = std::clamp(level + static_cast<int>(rng.bounded(2 * swing + 1)) - swing, 0, 255);
        l = static_cast<quint8>(level);
    }
    return levels;
}

struct Traces {
    QImage layer[4];
    TraceSpans spans[4];
    QImage cursor = MakeLayerImage(kGraphWidth, kGraphHeight);
    QImage background = MakeGraticule();

    Traces()
    {
        for (auto &l : layer) l = MakeLayerImage(kGraphWidth, kGraphHeight);
    }
    LayerSet set() const
    {
        return {layer[0], layer[1], layer[2], layer[3], cursor, background, &spans[0], &spans[1], &spans[2], &spans[3]};
    }
    void draw(QRandomGenerator &rng, int swing)
    {
        const quint32 pens[4] = {kCh1RawPenBgr, kCh2RawPenBgr, kCh1IfftPenBgr, kCh2IfftPenBgr};
        for (int k = 0; k < 4; ++k) {
            ClearTrace(layer[k], spans[k]);
            DrawTrace(layer[k], RandomLevels(rng, swing), RgbFromBgr(pens[k]), &spans[k]);
        }
    }
};

QImage Full(const Traces &t, bool ch1, bool ch2, WaveKind kind)
{
    QImage graph(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
    ComposeLayers(graph, t.set(), ch1, ch2, kind);
    return graph;
}

} // namespace

TEST(ScopeSparseCompose, MatchesTheFullCompositionFrameAfterFrame)
{
    QRandomGenerator rng(7);
    Traces t;
    ComposeCache cache;
    QImage graph(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
    const WaveKind kinds[] = {WaveKind::Raw, WaveKind::Ifft, WaveKind::Both};
    for (int frame = 0; frame < 24; ++frame) {
        // Gentle traces, steep noise and full-swing jumps between rows 1 and 256.
        t.draw(rng, frame % 3 == 0 ? 2 : frame % 3 == 1 ? 40 : 255);
        if (frame % 4 == 1) {
            // The cursor layer changes between frames: the kept base must follow.
            BlackenPixels(t.cursor);
            LayerPen pen(t.cursor, RgbFromBgr(kCursorPenBgr));
            const int x = static_cast<int>(rng.bounded(kGraphWidth));
            pen.moveTo(x, 0);
            pen.lineTo(x, kGraphHeight);
            pen.moveTo(0, frame * 7 % kGraphHeight);
            pen.lineTo(kGraphWidth, frame * 7 % kGraphHeight);
        }
        const bool ch1 = frame % 5 != 2;
        const bool ch2 = frame % 7 != 3;
        const WaveKind kind = kinds[frame % 3];
        ComposeLayers(graph, t.set(), ch1, ch2, kind, &cache);
        ASSERT_EQ(graph, Full(t, ch1, ch2, kind)) << "frame " << frame;
    }
}

TEST(ScopeSparseCompose, ClearTraceLeavesTheLayerBlack)
{
    QRandomGenerator rng(11);
    Traces t;
    t.draw(rng, 255);
    ClearTrace(t.layer[0], t.spans[0]);
    EXPECT_EQ(t.layer[0], MakeLayerImage(kGraphWidth, kGraphHeight));
}

TEST(ScopeSparseCompose, ALayerChangedBehindItsSpansIsComposedInFull)
{
    QRandomGenerator rng(3);
    Traces t;
    ComposeCache cache;
    t.draw(rng, 4);
    // A pixel drawn outside the trace after the spans were taken: the spans no longer describe the layer.
    QPainter(&t.layer[1]).fillRect(5, 5, 3, 3, QColor(0, 0, 255));
    QImage graph(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
    ComposeLayers(graph, t.set(), true, true, WaveKind::Both, &cache);
    EXPECT_EQ(graph, Full(t, true, true, WaveKind::Both));
    EXPECT_EQ(graph.pixel(6, 6) & 0xFF, 0xFFu);

    // Clearing by stale spans would leave that pixel: the whole layer is blackened instead.
    ClearTrace(t.layer[1], t.spans[1]);
    EXPECT_EQ(t.layer[1], MakeLayerImage(kGraphWidth, kGraphHeight));
}

namespace {

// A trace drawn segment by segment with the layer pen: the picture DrawTrace must give.
QImage PenTrace(const FrameLevels &levels, int height, QRgb colour)
{
    QImage layer = MakeLayerImage(kGraphWidth, height);
    LayerPen pen(layer, colour);
    pen.moveTo(0, LevelToY(levels[0], height));
    for (int i = 1; i < kFrameSamples; ++i) pen.lineTo(i, LevelToY(levels[static_cast<std::size_t>(i)], height));
    return layer;
}

// Frames whose segments together run between every pair of levels, in both directions.
std::vector<FrameLevels> EveryLevelPair()
{
    std::vector<FrameLevels> frames;
    FrameLevels levels{};
    int i = 0;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // Segment i-1 -> i runs from a to b; a frame's first sample starts the next frame's pairs.
            if (i == 0) {
                levels[0] = static_cast<quint8>(a);
                i = 1;
            } else if (levels[static_cast<std::size_t>(i - 1)] != a) {
                levels[static_cast<std::size_t>(i++)] = static_cast<quint8>(a);
                if (i == kFrameSamples) {
                    frames.push_back(levels);
                    levels[0] = static_cast<quint8>(a);
                    i = 1;
                }
            }
            levels[static_cast<std::size_t>(i++)] = static_cast<quint8>(b);
            if (i == kFrameSamples) {
                frames.push_back(levels);
                levels[0] = static_cast<quint8>(b);
                i = 1;
            }
        }
    for (; i < kFrameSamples; ++i) levels[static_cast<std::size_t>(i)] = static_cast<quint8>(i % 256);
    frames.push_back(levels);
    return frames;
}

} // namespace

TEST(ScopeTraceSpans, TracesArePenPolylinesAndTheSpansNameExactlyTheirPixels)
{
    // Every climb and fall between two levels, on the graph and on pictures that clip the trace.
    const QRgb colour = RgbFromBgr(kCh2RawPenBgr);
    const std::vector<FrameLevels> frames = EveryLevelPair();
    for (int height : {kGraphHeight, 100, 1}) {
        // Clipping needs no more than a sample of the climbs.
        const std::size_t every = height == kGraphHeight ? 1 : 9;
        for (std::size_t f = 0; f < frames.size(); f += every) {
            const FrameLevels &levels = frames[f];
            QImage layer = MakeLayerImage(kGraphWidth, height);
            TraceSpans spans;
            DrawTrace(layer, levels, colour, &spans);
            ASSERT_EQ(layer, PenTrace(levels, height, colour)) << "height " << height;
            ASSERT_TRUE(spans.describes(layer));
            if (height != kGraphHeight)
                continue;
            for (int y = 0; y < height; ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
                for (int x = 0; x < kGraphWidth; ++x) {
                    const bool inSpan =
                        y >= spans.top[static_cast<std::size_t>(x)] && y <= spans.bottom[static_cast<std::size_t>(x)];
                    if (inSpan != (row[x] != qRgb(0, 0, 0)))
                        FAIL() << "height " << height << " column " << x << " row " << y;
                }
            }
        }
    }
}

TEST(ScopeTraceSpans, RedrawingGivesTheFreshTraceWhateverWasThereBefore)
{
    QRandomGenerator rng(5);
    QImage layer = MakeLayerImage(kGraphWidth, kGraphHeight);
    TraceSpans spans;
    const QRgb pens[] = {RgbFromBgr(kCh1RawPenBgr), RgbFromBgr(kCh1IfftPenBgr)};
    for (int frame = 0; frame < 30; ++frame) {
        if (frame % 7 == 3) // drawn on behind the spans' back: they no longer describe the layer
            QPainter(&layer).fillRect(frame, 10, 20, 40, Qt::red);
        if (frame == 20) // spans that belong to another picture
            spans = TraceSpans();
        const QRgb pen = pens[frame % 10 == 9 ? 1 : 0];
        const FrameLevels levels = RandomLevels(rng, frame % 3 == 0 ? 1 : frame % 3 == 1 ? 60 : 255);
        RedrawTrace(layer, levels, pen, spans);
        QImage fresh = MakeLayerImage(kGraphWidth, kGraphHeight);
        DrawTrace(fresh, levels, pen);
        ASSERT_EQ(layer, fresh) << "frame " << frame;
        ASSERT_TRUE(spans.describes(layer));
    }
}

TEST(ScopeSparseCompose, BuildsOnTheLastCompositionOnlyWhileTheGraphIsUntouched)
{
    // Redrawn traces composed onto the same graph frame after frame, with the things that happen to the
    // graph between frames: a mark painted on it, a copy kept of it, a new picture in another row layout,
    // hidden channels and changes of the wave kind.
    QRandomGenerator rng(9);
    Traces t;
    ComposeCache cache;
    QImage graph = MakeLayerImage(kGraphWidth, kGraphHeight);
    QImage kept;
    const quint32 pens[4] = {kCh1RawPenBgr, kCh2RawPenBgr, kCh1IfftPenBgr, kCh2IfftPenBgr};
    const WaveKind kinds[] = {WaveKind::Raw, WaveKind::Both, WaveKind::Ifft};
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 4; ++k)
            if (frame % 6 != 5 || k == 1) // sometimes only one layer changes
                RedrawTrace(t.layer[k], RandomLevels(rng, frame % 4 == 0 ? 3 : 255), RgbFromBgr(pens[k]), t.spans[k]);
        switch (frame % 8) {
        case 2:
            QPainter(&graph).fillRect(900, 4, 100, 14, Qt::white);
            break;
        case 4:
            kept = graph;
            break;
        case 6:
            graph = QImage(kGraphWidth, kGraphHeight, QImage::Format_RGB32);
            graph.fill(Qt::green);
            break;
        default:
            break;
        }
        if (frame == 13)
            t.background.setPixel(40, 40, qRgb(1, 2, 3));
        const bool ch1 = frame % 5 != 2;
        const bool ch2 = frame % 9 != 4;
        const WaveKind kind = kinds[(frame / 3) % 3];
        ComposeLayers(graph, t.set(), ch1, ch2, kind, &cache);
        ASSERT_EQ(graph, Full(t, ch1, ch2, kind)) << "frame " << frame;
    }
}
