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
        for (auto &l : layer)
            l = MakeLayerImage(kGraphWidth, kGraphHeight);
    }
    LayerSet set() const
    {
        return {layer[0], layer[1], layer[2],  layer[3],  cursor, background,
                &spans[0], &spans[1], &spans[2], &spans[3]};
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
