// Drawing layers of the scope display and their composition onto the graph.
#include "mainwindow/Form1.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include "common/Utils.h"
#include "mainwindow/ProgramWindows.h"
#include "mainwindow/core/ScopeDisplay.h"
#include "platform/Checked.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/ImageBox.h"

namespace {

// One channel's levels of a frame.
scope::FrameLevels ChannelLevels(const TFrame &frame, int channel)
{
    scope::FrameLevels levels{};
    for (std::size_t i = 0; i < frame.size(); ++i) levels[i] = channel == 0 ? frame[i].CH1 : frame[i].CH2;
    return levels;
}

} // namespace

void TForm1::CreateWaveLayers()
{
    // The graph's own picture is the graticule, drawn pixel for pixel; the background layer keeps a copy.
    ImageGraph->setPicture(scope::MakeGraticule());
    // The composed picture covers the whole graph: nothing behind it needs painting first.
    ImageGraph->setAttribute(Qt::WA_OpaquePaintEvent);
    const int w = ImageGraph->width();
    const int h = ImageGraph->height();
    for (QImage *layer :
         {&FLayerCh1Raw, &FLayerCh2Raw, &FLayerCh1Ifft, &FLayerCh2Ifft, &FLayerCursor, &FLayerBackground})
        *layer = MakeLayerImage(w, h);
    CopyPixels(FLayerBackground, ImageGraph->picture().convertToFormat(QImage::Format_RGB32));
    FTrigPen = QPen(ColorFromBgr(kTrigPenBgr), 1);
}

int TForm1::LevelToY(int level)
{
    return scope::LevelToY(level, ImageGraph->height());
}

int TForm1::LevelToPixel(int value)
{
    return value;
}

void TForm1::DrawRawWaves()
{
    scope::RedrawTrace(FLayerCh1Raw, ChannelLevels(FFrame, 0), RgbFromBgr(kCh1RawPenBgr), FSpansCh1Raw);
    scope::RedrawTrace(FLayerCh2Raw, ChannelLevels(FFrame, 1), RgbFromBgr(kCh2RawPenBgr), FSpansCh2Raw);
}

void TForm1::DrawIfftWaves()
{
    scope::RedrawTrace(FLayerCh1Ifft, ChannelLevels(FFrameIfft, 0), RgbFromBgr(kCh1IfftPenBgr), FSpansCh1Ifft);
    scope::RedrawTrace(FLayerCh2Ifft, ChannelLevels(FFrameIfft, 1), RgbFromBgr(kCh2IfftPenBgr), FSpansCh2Ifft);
}

void TForm1::DrawAllWaves()
{
    DrawRawWaves();
    DrawIfftWaves();
}

void TForm1::RefreshWaveform(bool takeFrame)
{
    if (takeFrame && !FKeepFrame)
        FFrame = FReadBuf;
    RunFrameChain(FSensor, {.Statistics = true, .Spectrum = FCalcFFT, .XY = FCalcXY});
    if (FCalcFFT) {
        FillSpectrumSeries();
        AddSpectrumWaterfallRow();
    }
    switch (FWaveKind) {
    case scope::WaveKind::Raw:
        DrawRawWaves();
        break;
    case scope::WaveKind::Ifft:
        DrawIfftWaves();
        break;
    case scope::WaveKind::Both:
        DrawAllWaves();
        break;
    }
    if (FCalcXY)
        RefreshWindow(XYView());
    UpdateMeasurements(FSensor);
    ComposeGraph();
    FFrameHasTrigger = false;
}

void TForm1::ComposeGraph()
{
    // Nothing to compose before the layers exist (a start-up that stopped early).
    if (FLayerBackground.isNull())
        return;
    const scope::LayerSet layers{FLayerCh1Raw,     FLayerCh2Raw,  FLayerCh1Ifft, FLayerCh2Ifft,  FLayerCursor,
                                 FLayerBackground, &FSpansCh1Raw, &FSpansCh2Raw, &FSpansCh1Ifft, &FSpansCh2Ifft};
    scope::ComposeLayers(ImageGraph->picture(), layers, FShowCh1, FShowCh2, FWaveKind, &FComposeCache);
    DrawFileEndMark();
    ImageGraph->update();
}

void TForm1::DrawFileEndMark()
{
    const qint64 remaining = CheckedSub(FDataSize, FReadPos);
    // A fresh drawing surface's default face, at 11 points on a 96 dpi screen.
    const QFont font = SansFont(scope::kFileEndFontPixels);
    const QString text = QString::fromLatin1(scope::kFileEndText);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    const std::optional<int> left = scope::FileEndMarkLeft(remaining, width);
    if (!left)
        return;
    // Drawn like text on a fresh bitmap canvas: black on an opaque white background.
    QPainter painter(&ImageGraph->picture());
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(*left, scope::kFileEndTop, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

void TForm1::ClearWaveLayers()
{
    if (!FLayerCh1Raw.isNull()) {
        scope::ClearTrace(FLayerCh1Raw, FSpansCh1Raw);
        scope::ClearTrace(FLayerCh2Raw, FSpansCh2Raw);
        scope::ClearTrace(FLayerCh1Ifft, FSpansCh1Ifft);
        scope::ClearTrace(FLayerCh2Ifft, FSpansCh2Ifft);
    }
    ComposeGraph();
}

void TForm1::SetTimeLabelsVisible(bool visible)
{
    for (int i = 1; i <= 9; ++i)
        if (auto *label = findChild<QLabel *>(QStringLiteral("lblTime%1").arg(i)))
            label->setVisible(visible);
}
